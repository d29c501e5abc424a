/*
 * Checks the small rules for putting an artifact on: who may wear it, which slot it goes to and
 * which picture is shown. Each rule is a plain function of its arguments, so the tests need no
 * catalogue or outfit.
 */
#include "outfit/OutfitRules.h"

#include "support/FixtureWriter.h"

#include <gtest/gtest.h>

using namespace outfitter;
using outfitter::test::Cp1251;

namespace {

TEST(OutfitRulesTest, OnlyTheExactMarkerForbidsTheOtherSex)
{
    struct TCase {
        const char *other;
        std::uint8_t sex;
        bool forbidden;
    };
    // The marker must match to the byte: another case, a blank on either side or a trailing line
    // break makes it ordinary text that forbids nothing.
    const TCase cases[] = {
        {"FONLY", SexMan, true},  {"FONLY", SexWoman, false}, {"MONLY", SexWoman, true},    {"MONLY", SexMan, false},
        {"fonly", SexMan, false}, {"FONLY ", SexMan, false},  {" MONLY", SexWoman, false},  {"FONLY!", SexMan, false},
        {"", SexMan, false},      {"Monly", SexWoman, false}, {"FONLY\r\n", SexMan, false},
    };
    // The sex is an 8-bit number, which a stream would print as a character without the int
    // conversion.
    for (const TCase &c : cases)
        EXPECT_EQ(IsForbidden(c.other, c.sex), c.forbidden) << '"' << c.other << "\" sex " << int(c.sex);
}

TEST(OutfitRulesTest, RefusalNamesTheSexThatMayWearIt)
{
    EXPECT_EQ(RefusalText("FONLY"), Cp1251("Этот артефакт - только для женщин!"));
    EXPECT_EQ(RefusalText("MONLY"), Cp1251("Этот артефакт - только для мужчин!"));
}

TEST(OutfitRulesTest, OnlyResultOneChoosesTheUpperRing)
{
    EXPECT_EQ(RingSlotFromResult(1), 0);
    // Zero and negative results also fall to the lower ring, slot 1.
    for (int result : {2, 0, -1, 3})
        EXPECT_EQ(RingSlotFromResult(result), 1) << result;
}

TEST(OutfitRulesTest, ASlotCodeAbove8HasNoTargetSlot)
{
    for (int slot : {0, 1, 2, 8})
        EXPECT_EQ(TargetSlot(test::MakeArtifact("a", slot)), std::optional<std::uint8_t>(slot)) << slot;
    // 9 is the first code past the last slot, and 255 is the largest an 8-bit code can hold.
    for (int slot : {9, 255})
        EXPECT_EQ(TargetSlot(test::MakeArtifact("a", slot)), std::nullopt) << slot;
    EXPECT_TRUE(IsRingSlot(0));
    EXPECT_TRUE(IsRingSlot(1));
    EXPECT_FALSE(IsRingSlot(2));
}

TEST(OutfitRulesTest, PictureNames)
{
    // The file number is the index plus one, with a "w" before the extension for a woman.
    EXPECT_EQ(DollPicture(0, SexMan), "Images\\kukla1.jpg");
    EXPECT_EQ(DollPicture(6, SexWoman), "Images\\kukla7w.jpg");
    EXPECT_EQ(DollPicture(3, SexWoman), "Images\\kukla4w.jpg");
    EXPECT_EQ(SlotPicture(nullptr), "Images\\NArt.jpg");
    const TArtifact a = test::MakeArtifact("a", 2, "Arts\\helm.jpg");
    // The slot's picture name is the artifact's own with an "s" added after the extension.
    EXPECT_EQ(SlotPicture(&a), "Arts\\helm.jpgs");
}

} // namespace
