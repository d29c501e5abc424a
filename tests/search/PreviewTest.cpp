/*
 * Checks what a click on an artifact, or taking one off, is predicted to change before it is done.
 * A table of cases runs PreviewClick or PreviewTakeOff on a small fixed catalogue and compares the
 * slot, the replaced record and the delta, then rebuilds the slots and totals separately to
 * confirm the whole result. Further tests feed DeltaOf and DiffOutfits directly, and the last ones
 * check the text lines and tones made from a preview. They share one catalogue and one list of set
 * bonuses, addressed by index, so the order of those records matters throughout.
 */
#include "search/Preview.h"

#include "search/PreviewText.h"
#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace outfitter;
using namespace outfitter::test;

namespace outfitter {
// GoogleTest finds PrintTo through the argument's namespace, so it has to stand in outfitter and
// not in the unnamed namespace below. It makes a failed comparison of lines show text and tone.
void PrintTo(const TPreviewLine &line, std::ostream *out)
{
    *out << '{' << line.Text << ", " << static_cast<int>(line.Tone) << '}';
}
} // namespace outfitter

namespace {

// The ends of the range a stored figure can have. The difference of the two does not fit in 32
// bits, which several tests below rely on.
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();

TArtifact Piece(const char *name, int slot, std::uint8_t set = 0)
{
    TArtifact a = MakeArtifact(Cp1251(name), slot);
    a.SetIndex = set;
    // Without durability a record has no combat cost, and the combat line expected in the hint
    // test would vanish.
    a.Durability = 10;
    return a;
}

// Takes the record by value and returns the changed copy, so a record can be built and adjusted
// inside one push_back.
template <class F> TArtifact With(TArtifact a, F change)
{
    change(a);
    return a;
}

// Catalogue indexes:
//   0 plain ring (attack +1, 100 gold, level 2)    1 second ring (luck +1, 50 gold)
//   2 women's cloak ("FONLY")                       3 a record with no slot (slot code 9)
//   4..11 hunter pieces of set 1: ring 4, then slots 2..8 (8 head, 11 feet)
//   12..14 new-year pieces of set 12 (neck, right and left hand)
//   15 a head piece that costs the most gold a record can hold, attack +5
//   16 a head piece that costs the least, defence -3
const std::vector<TArtifact> &Items()
{
    // Built once, on the first call, and the same vector is returned afterwards. The order of the
    // push_back calls gives the indexes used in the tables: a record inserted in the middle shifts
    // all later ones, so add new records at the end.
    static const std::vector<TArtifact> items = [] {
        std::vector<TArtifact> v;
        v.push_back(With(Piece("Кольцо силы", 0), [](TArtifact &a) {
            a.Bonus[0] = 1;
            a.Cost[0] = 100;
            a.Level = 2;
        }));
        // Its own slot code is 1, the lower ring, so that a click which puts it in the upper slot
        // shows that the code is ignored.
        v.push_back(With(Piece("Кольцо удачи", 1), [](TArtifact &a) {
            a.Bonus[4] = 1;
            a.Cost[0] = 50;
        }));
        v.push_back(With(Piece("Плащ феи", 4), [](TArtifact &a) { a.Other = "FONLY"; }));
        v.push_back(Piece("Без места", 9));
        v.push_back(Piece("Кольцо охотника", 0, 1));
        // The index is the slot plus 3: slot 2 gives record 5 and slot 8 gives record 11. Each
        // adds 1 defence, unlike the hunter ring at index 4, which adds nothing.
        for (std::uint8_t slot = 2; slot < SlotCount; ++slot)
            v.push_back(With(Piece("Охотничья вещь", slot, 1), [](TArtifact &a) { a.Bonus[1] = 1; }));
        for (int slot : {3, 6, 7})
            v.push_back(Piece("Новогодняя вещь", slot, 12));
        v.push_back(With(Piece("Золотой шлем", 2), [](TArtifact &a) {
            a.Cost[0] = Max;
            a.Bonus[0] = 5;
        }));
        v.push_back(With(Piece("Долговой шлем", 2), [](TArtifact &a) {
            a.Cost[0] = Min;
            a.Bonus[1] = -3;
        }));
        return v;
    }();
    return items;
}

const std::vector<TSetBonus> &Sets()
{
    // Each entry is set number, piece count and text. These texts name no stat, so reaching a tier
    // changes the lists of set entries but no figure: the third hunter piece moves defence by 1
    // through its own bonus alone.
    static const std::vector<TSetBonus> sets = {
        {1, 3, "Hunter 3"}, {1, 6, "Hunter 6"}, {1, 9, "Hunter full"}, {12, 2, "New year 2"}, {12, 3, "New year 3"},
    };
    return sets;
}

// Base stats are passed as texts, as they would be typed. Only attack, the first, can be varied
// here; the rest stay "0".
TBaseTexts Base(const char *attack = "0")
{
    TBaseTexts base;
    base.fill("0");
    base[0] = attack;
    return base;
}

// Eight records make nine pieces, because the hunter ring, index 4, is worn in both ring slots.
TWorn HunterFull() { return Worn({{0, 4}, {1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 9}, {7, 10}, {8, 11}}); }

using TStats = std::array<std::int64_t, StatCount>;
using TTexts = std::vector<std::string>;

// A row of the table: a click (or a take-off) on an outfit, and what it should give. Built with
// Click or TakeOff and then the few expectations a row has; the rest are "no change".
struct TPreviewCase {
    const char *what = "";
    TWorn worn = EmptyWorn();
    int click = -1;   // a catalogue index, or -1 for a take-off
    int takeOff = -1; // a slot, or -1 for a click
    std::uint8_t sex = SexMan;
    const char *attack = "0"; // the base attack text
    int slot = -1;
    bool refused = false, alreadyWorn = false;
    std::int32_t replaces = NoArtifact;
    TStats stats{};
    std::int64_t gold = 0;
    TTexts gained{}, lost{};

    // This and the setters below return a changed copy and leave the original alone, so they can
    // be chained in any order after Click or TakeOff.
    TPreviewCase Woman() const
    {
        return With([](TPreviewCase &c) { c.sex = SexWoman; });
    }
    TPreviewCase Attack(const char *text) const
    {
        return With([text](TPreviewCase &c) { c.attack = text; });
    }
    // A refused click still reports the slot the artifact would have taken, so such a row names a
    // slot although the outfit stays the same.
    TPreviewCase Refused() const
    {
        return With([](TPreviewCase &c) { c.refused = true; });
    }
    TPreviewCase AlreadyWorn() const
    {
        return With([](TPreviewCase &c) { c.alreadyWorn = true; });
    }
    TPreviewCase Replaces(std::int32_t index) const
    {
        return With([index](TPreviewCase &c) { c.replaces = index; });
    }
    // A shorter list leaves the remaining stats at 0: {0, 1} expects defence +1 and nothing else.
    TPreviewCase Stats(TStats s) const
    {
        return With([s](TPreviewCase &c) { c.stats = s; });
    }
    TPreviewCase Gold(std::int64_t g) const
    {
        return With([g](TPreviewCase &c) { c.gold = g; });
    }
    TPreviewCase Sets(TTexts in, TTexts out) const
    {
        // Capturing by reference is enough, because With calls the lambda before it returns.
        return With([&](TPreviewCase &c) {
            c.gained = in;
            c.lost = out;
        });
    }

private:
    template <class F> TPreviewCase With(F change) const
    {
        TPreviewCase c = *this;
        change(c);
        return c;
    }
};

// A click on catalogue index `index`, expected to go into `slot` (-1: none).
TPreviewCase Click(const char *what, TWorn worn, int index, int slot)
{
    TPreviewCase c;
    c.what = what;
    c.worn = worn;
    c.click = index;
    c.slot = slot;
    return c;
}

// The slot is both what is asked for and what the preview should report. The click index stays at
// -1, which marks the row as a take-off.
TPreviewCase TakeOff(const char *what, TWorn worn, int slot)
{
    TPreviewCase c;
    c.what = what;
    c.worn = worn;
    c.takeOff = slot;
    c.slot = slot;
    return c;
}

class PreviewCaseTest : public ::testing::TestWithParam<TPreviewCase> {};

TEST_P(PreviewCaseTest, ChangesWhatTheClickWould)
{
    const TPreviewCase &c = GetParam();
    const TPreviewOutfit outfit{Items(), Sets(), c.worn, c.sex, Base(c.attack)};
    const TPreview p = c.takeOff >= 0 ? PreviewTakeOff(outfit, c.takeOff) : PreviewClick(outfit, c.click);
    SCOPED_TRACE(c.what);
    // A take-off reports the record the slot held, or NoArtifact for an empty slot. A click
    // reports the index it was given, even 999, which is outside the catalogue.
    EXPECT_EQ(p.Index, c.takeOff >= 0 ? c.worn[static_cast<std::size_t>(c.takeOff)] : c.click);
    EXPECT_EQ(p.Slot, c.slot);
    EXPECT_EQ(p.Refused, c.refused);
    EXPECT_EQ(p.Worn, c.alreadyWorn);
    EXPECT_EQ(p.Replaces, c.replaces);
    EXPECT_EQ(p.Delta.Stats, c.stats);
    EXPECT_EQ(p.Delta.GoldTotal, c.gold);
    EXPECT_EQ(p.Delta.SetsGained, c.gained);
    EXPECT_EQ(p.Delta.SetsLost, c.lost);

    // The slots afterwards are the click's, and the whole delta is theirs against the slots before.
    TWorn after = c.worn;
    // Worked out from the row alone, not from the preview. A refusal or a slot of -1 leaves the
    // outfit as it was, and for a record already worn the assignment writes back the same index.
    if (c.slot >= 0 && !c.refused)
        after[static_cast<std::size_t>(c.slot)] = c.takeOff >= 0 ? NoArtifact : c.click;
    EXPECT_EQ(p.After, after);
    // Compares the whole delta with one computed from both sets of slots, so figures the row
    // doesn't list, such as level, repair and combat cost, are covered too.
    EXPECT_EQ(p.Delta, DeltaOf(ComputeTotals(c.worn, Items(), Sets(), Base(c.attack)),
                               ComputeTotals(after, Items(), Sets(), Base(c.attack))));
}

// Numbers behind some rows: replacing the luck ring (50 gold) with the plain one (100 gold) gives
// attack +1, luck -1 and gold +50. With base attack at 2147483647 the helmet's +5 is cut off, so
// attack shows no change while gold rises by Max. Going from record 16 to 15 lifts defence from -3
// to 0, hence +3, and gold by 4294967295.
INSTANTIATE_TEST_SUITE_P(
    Table, PreviewCaseTest,
    ::testing::Values(
        // the ring rule: upper when empty, else lower, whatever the ring's own code says
        Click("a ring goes to the upper ring slot when it is empty", Worn({{1, 1}}), 0, 0).Stats({1}).Gold(100),
        Click("a lower ring's record goes to the upper slot too", Worn({}), 1, 0).Stats({0, 0, 0, 0, 1}).Gold(50),
        Click("with the upper filled a ring goes to the lower slot", Worn({{0, 1}}), 0, 1).Stats({1}).Gold(100),
        Click("with both filled it replaces the lower ring", Worn({{0, 1}, {1, 1}}), 0, 1)
            .Replaces(1)
            .Stats({1, 0, 0, 0, -1})
            .Gold(50),
        Click("the ring worn above goes on again below: worn twice", Worn({{0, 0}}), 0, 1).Stats({1}).Gold(100),
        Click("the ring already in the lower slot is worn", Worn({{0, 1}, {1, 0}}), 0, 1).AlreadyWorn(),
        // refused and worn change nothing
        Click("a man is refused the women's cloak", Worn({}), 2, 4).Refused(),
        Click("a woman may wear it", Worn({}), 2, 4).Woman(),
        Click("the helmet on the head is worn", Worn({{2, 15}}), 15, 2).AlreadyWorn(),
        Click("a record with no slot changes nothing", Worn({{2, 15}}), 3, -1),
        Click("an index outside the catalogue changes nothing", Worn({}), 999, -1),
        // set bonuses
        Click("the third hunter piece completes the first tier", Worn({{2, 5}, {3, 6}}), 7, 4)
            .Stats({0, 1})
            .Sets({"Hunter 3"}, {}),
        TakeOff("taking one piece off a full set breaks it", HunterFull(), 8)
            .Stats({0, -1})
            .Sets({"Hunter 6"}, {"Hunter full"}),
        Click("the ninth piece replaces the sixth tier with the full set",
              Worn({{0, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 9}, {7, 10}, {8, 11}}), 4, 1)
            .Sets({"Hunter full"}, {"Hunter 6"}),
        Click("set 12 shows only the exact tier: a third piece swaps the texts", Worn({{3, 12}, {6, 13}}), 14, 7)
            .Sets({"New year 3"}, {"New year 2"}),
        TakeOff("taking a new-year piece off swaps them back", Worn({{3, 12}, {6, 13}, {7, 14}}), 7)
            .Sets({"New year 2"}, {"New year 3"}),
        // clamped sums: the delta is between the figures shown
        Click("attack already at the top of the range stays there", Worn({}), 15, 2).Attack("2147483647").Gold(Max),
        Click("from the least gold total to the most takes 33 bits", Worn({{2, 16}}), 15, 2)
            .Replaces(16)
            .Stats({5, 3})
            .Gold(std::int64_t{Max} - Min),
        // taking off
        TakeOff("taking off a ring", Worn({{0, 0}, {1, 1}}), 0).Stats({-1}).Gold(-100),
        TakeOff("taking off an empty slot changes nothing", Worn({{0, 0}}), 5)));

TEST(PreviewTest, TakingOffOutsideTheNineSlotsChangesNothing)
{
    const TPreviewOutfit outfit{Items(), Sets(), Worn({{0, 0}}), SexMan, Base()};
    // SlotCount is the first number past the last slot, so it tests the upper bound exactly.
    for (int slot : {-1, static_cast<int>(SlotCount), 1000}) {
        const TPreview p = PreviewTakeOff(outfit, slot);
        EXPECT_EQ(p.Slot, -1);
        EXPECT_EQ(p.Index, NoArtifact);
        EXPECT_TRUE(p.Delta.Unchanged());
    }
}

TEST(DeltaOfTest, CountsSetEntriesAsMultisets)
{
    TTotals before, after;
    // One C and one A pair off between the two lists. That leaves D twice as gained, and B and the
    // second A as lost. The expected order shows that the first A is the one matched.
    before.SetEntries = {"A", "B", "A", "C"};
    after.SetEntries = {"C", "A", "D", "D"};
    const TOutfitDelta d = DeltaOf(before, after);
    EXPECT_EQ(d.SetsGained, (std::vector<std::string>{"D", "D"}));
    EXPECT_EQ(d.SetsLost, (std::vector<std::string>{"B", "A"}));
}

TEST(DeltaOfTest, EveryFigureIsAfterMinusBeforeIn64Bits)
{
    TTotals before, after;
    before.Level = 1;
    after.Level = Max;
    before.Stats[6] = Max;
    after.Stats[6] = Min;
    before.StatsWithSets[2] = Min;
    after.StatsWithSets[2] = Max;
    before.Resources[5] = 7;
    after.Resources[5] = 2;
    // The other side is 0, so the difference is 2147483648, one more than 32 bits can hold.
    before.Repair = Min;
    after.Combat = Max;
    after.GoldTotal = -1;
    const TOutfitDelta d = DeltaOf(before, after);
    EXPECT_EQ(d.Level, std::int64_t{Max} - 1);
    // The cast has to be on the first operand, so that the subtraction itself is done in 64 bits.
    // Subtracting two 32-bit values first would overflow before the result was widened.
    EXPECT_EQ(d.Stats[6], std::int64_t{Min} - Max);
    EXPECT_EQ(d.StatsWithSets[2], std::int64_t{Max} - Min);
    EXPECT_EQ(d.Resources[5], -5);
    EXPECT_EQ(d.Repair, -std::int64_t{Min});
    EXPECT_EQ(d.Combat, Max);
    EXPECT_EQ(d.GoldTotal, -1);
    EXPECT_FALSE(d.Unchanged());
    EXPECT_TRUE(DeltaOf(after, after).Unchanged());
}

TEST(DiffOutfitsTest, EachSideKeepsItsOwnBaseTexts)
{
    const TOutfitDiff diff = DiffOutfits(Worn({{0, 0}}), Base("3"), Worn({{2, 15}}), Base("1"), Items(), Sets());
    // Base 3 plus the ring's 1 gives 4; on the other side base 1 plus the helmet's 5 gives 6. One
    // shared base would make one of the two wrong.
    EXPECT_EQ(diff.A.Stats[0], 4);
    EXPECT_EQ(diff.B.Stats[0], 6);
    EXPECT_EQ(diff.Delta, DeltaOf(diff.A, diff.B));
    EXPECT_EQ(diff.SlotsA, Worn({{0, 0}}));
    EXPECT_EQ(diff.SlotsB, Worn({{2, 15}}));
}

TEST(DiffOutfitsTest, OnAndOffCountArtifactsNotSlots)
{
    using TIndexes = std::vector<std::int32_t>;
    struct TCase {
        const char *What;
        TWorn A, B;
        TIndexes On, Off;
    };
    // On lists what B wears beyond A, Off what A wears beyond B, with copies counted and each list
    // in slot order. In the helmet row B adds ring 1 and helmet 16, while A loses helmet 15 and
    // boots 11; in the second-copy row one of the two rings pairs off and one 0 remains.
    const TCase cases[] = {
        {"a ring moved to the other ring slot", Worn({{0, 0}}), Worn({{1, 0}}), {}, {}},
        {"the rings swapped", Worn({{0, 0}, {1, 1}}), Worn({{0, 1}, {1, 0}}), {}, {}},
        {"a second copy of a ring", Worn({{0, 0}}), Worn({{0, 0}, {1, 0}}), {0}, {}},
        {"a helmet for another, in slot order", Worn({{2, 15}, {8, 11}}), Worn({{0, 1}, {2, 16}}), {1, 16}, {15, 11}},
        {"an index outside the catalogue is nothing", Worn({{2, 999}}), Worn({}), {}, {}},
    };
    for (const TCase &c : cases) {
        const TOutfitDiff diff = DiffOutfits(c.A, Base(), c.B, Base(), Items(), Sets());
        EXPECT_EQ(diff.On, c.On) << c.What;
        EXPECT_EQ(diff.Off, c.Off) << c.What;
    }
}

// ---- the lines a hint shows ----

using TLines = std::vector<TPreviewLine>;

TEST(PreviewLinesTest, ReadAsTheHintShowsThem)
{
    // A take-off slot of 0 or more wins over the click index, so callers pass -1 for the one they
    // don't use. The last argument of PreviewLines has to agree with the kind of preview, as it
    // selects the heading.
    const auto lines = [](const TWorn &worn, std::uint8_t sex, int click, int takeOff) {
        const TPreviewOutfit outfit{Items(), Sets(), worn, sex, Base()};
        return takeOff >= 0 ? PreviewLines(PreviewTakeOff(outfit, takeOff), Items(), true)
                            : PreviewLines(PreviewClick(outfit, click), Items(), false);
    };
    constexpr TTone Plain = TTone::Plain, Helps = TTone::Helps, Hurts = TTone::Hurts;
    // A ring into the lower slot in place of the luck ring: attack up, luck down, a higher level
    // and more gold.
    EXPECT_EQ(lines(Worn({{0, 1}, {1, 1}}), SexMan, 0, -1), (TLines{{"Если надеть:", Plain},
                                                                    {"В нижнее кольцо", Plain},
                                                                    {"Снимется: Кольцо удачи", Plain},
                                                                    {"Атака: +1", Helps},
                                                                    {"Удача: -1", Hurts},
                                                                    {"Нужен уровень: +1", Hurts},
                                                                    {"Всего в золоте: +50", Hurts},
                                                                    {"Стоимость 1-го боя: +2", Hurts}}));
    // A lost set entry starts with the true minus sign U+2212, while negative figures use the
    // plain hyphen. A take-off has no line for the slot.
    EXPECT_EQ(
        lines(HunterFull(), SexMan, -1, 8),
        (TLines{{"Если снять:", Plain}, {"Защита: -1", Hurts}, {"+ Hunter 6", Helps}, {"\u2212 Hunter full", Hurts}}));
    // A refusal replaces the whole hint with its reason, so no heading or figures follow. A record
    // already worn is likewise a single line.
    EXPECT_EQ(lines(Worn({}), SexMan, 2, -1), (TLines{{"Этот артефакт - только для женщин!", Hurts}}));
    EXPECT_EQ(lines(Worn({{2, 15}}), SexMan, 15, -1), (TLines{{"Надето", Plain}}));
    EXPECT_EQ(lines(Worn({}), SexWoman, 2, -1), (TLines{{"Если надеть:", Plain}, {"Ничего не изменится", Plain}}));
    // With no slot to go to, or nothing in the slot to take off, there are no lines at all, unlike
    // the women's cloak above, which fits but changes no figure and says so.
    EXPECT_EQ(lines(Worn({}), SexMan, 3, -1), TLines{});
    EXPECT_EQ(lines(Worn({}), SexMan, -1, 3), TLines{});
}

TEST(PreviewLinesTest, LessGoldAndCostHelpAndALowerLevelHelps)
{
    TOutfitDelta d;
    d.Level = -3;
    d.GoldTotal = -150;
    d.Repair = 4;
    d.Combat = -1;
    d.StatsWithSets[5] = -2;
    d.Stats[0] = 9; // the hint shows the stats with set bonuses only
    // Set texts arrive in Windows-1251 with CR LF breaks; the expected line is UTF-8 with a bare
    // LF.
    d.SetsGained = {Cp1251("Праздник:\r\nМораль +1")};
    // Figures left at 0 produce no line. The tone follows the meaning, not the sign: -150 gold
    // helps, while -2 morale hurts.
    EXPECT_EQ(DeltaLines(d), (TLines{{"Мораль: -2", TTone::Hurts},
                                     {"Нужен уровень: -3", TTone::Helps},
                                     {"Всего в золоте: -150", TTone::Helps},
                                     {"Починка комплекта: +4", TTone::Hurts},
                                     {"Стоимость 1-го боя: -1", TTone::Helps},
                                     {"+ Праздник:\nМораль +1", TTone::Helps}}));
}

} // namespace
