#include "search/Comparison.h"

#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

#include <limits>

using namespace outfitter;
using namespace outfitter::test;

namespace {

TEST(ComparisonTest, BestIsMoreOfAStatAndLessOfEveryCost)
{
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    struct TCase {
        const char *What;
        std::vector<std::int32_t> Values;
        bool MoreHelps;
        std::vector<bool> Best;
    } cases[] = {
        {"the largest stat", {1, 4, 2, 3}, true, {false, true, false, false}},
        {"the smallest cost", {1, 4, 2, 3}, false, {true, false, false, false}},
        {"a tie marks both", {5, -2, 5}, true, {true, false, true}},
        {"a cost below nothing is cheapest", {0, -7, 3}, false, {false, true, false}},
        {"the ends of 32 bits", {Min, Max}, true, {false, true}},
        {"all equal marks all", {2, 2}, false, {true, true}},
        {"one outfit", {9}, true, {true}},
    };
    for (const TCase &c : cases)
        EXPECT_EQ(BestValues(c.Values, c.MoreHelps), c.Best) << c.What;
}

TEST(ComparisonTest, RowsAreTheFiguresThatDifferWithTheirBestMarked)
{
    const TFixtureCatalogue c(OutfitFixtureCategories());
    const std::vector<TSetBonus> sets = OutfitFixtureSets();
    TBaseTexts none{"0", "0", "0", "0", "0", "0", "0"};
    TBaseTexts strong = none;
    strong[0] = "2";
    // 0 the ring and the helmet; 1 the same with a base attack of 2; 2 nothing; 3 ring, helmet, cuirass.
    const std::vector<TComparedOutfit> outfits = {{Worn({{0, 0}, {2, 2}}), none},
                                                  {Worn({{0, 0}, {2, 2}}), strong},
                                                  {EmptyWorn(), none},
                                                  {Worn({{0, 0}, {2, 2}, {5, 3}, {7, 99}}), none}};
    const TComparison cmp = CompareOutfits(outfits, c.Items, sets);
    ASSERT_EQ(cmp.Totals.size(), 4u);
    EXPECT_EQ(cmp.Totals[3], ComputeTotals(outfits[3].Worn, c.Items, sets, none));

    std::vector<std::string> captions;
    for (const TComparedRow &row : cmp.Rows)
        captions.push_back(row.Caption);
    // No set amount is earned ("+1 к атаке" names none), so the stats differ with and without sets
    // alike; spell power, knowledge, luck, morale and the other resources are equal everywhere.
    EXPECT_EQ(captions,
              (std::vector<std::string>{"Атака", "Защита", "Инициатива", "Атака без комплектов",
                                        "Защита без комплектов", "Инициатива без комплектов", "Нужен уровень", "Золото",
                                        "Руда", "Всего в золоте", "Починка комплекта", "Стоимость 1-го боя"}));
    const TComparedRow &attack = cmp.Rows[0];
    EXPECT_EQ(attack.Values, (std::vector<std::int32_t>{1, 3, 0, 1}));
    EXPECT_EQ(attack.Best, (std::vector<bool>{false, true, false, false}));
    const TComparedRow &gold = cmp.Rows[9];
    EXPECT_EQ(gold.Best, (std::vector<bool>{false, false, true, false}));
    const TComparedRow &level = cmp.Rows[6];
    EXPECT_EQ(level.Values, (std::vector<std::int32_t>{4, 4, 1, 6})); // nothing worn needs level 1

    ASSERT_EQ(cmp.Slots.size(), std::size_t{SlotCount});
    EXPECT_EQ(cmp.Slots[0].Worn, (std::vector<std::int32_t>{0, 0, -1, 0}));
    EXPECT_TRUE(cmp.Slots[0].Differs);
    EXPECT_FALSE(cmp.Slots[1].Differs);
    // An index outside the catalogue is an empty slot, as the window shows it.
    EXPECT_EQ(cmp.Slots[7].Worn, (std::vector<std::int32_t>{-1, -1, -1, -1}));
    EXPECT_FALSE(cmp.Slots[7].Differs);

    // Outfits alike in every figure give no rows.
    EXPECT_TRUE(CompareOutfits({outfits[0], outfits[0]}, c.Items, sets).Rows.empty());
}

} // namespace
