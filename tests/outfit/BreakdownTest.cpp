/*
 * Checks the text lines that explain where a stat, the level and the gold total come from. Items()
 * supplies a small catalogue, outfits point into it by index, and ComputeTotals turns both into
 * the totals handed to the line builders. The totals must come from the same outfit and catalogue
 * as the lines, because the pieces named have to add up to the closing sum.
 */
#include "outfit/Breakdown.h"

#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

using namespace outfitter;
using namespace outfitter::test;

namespace {

using TLines = std::vector<std::string>;

// 0 a ring: attack +2, luck -1, 300 gold, level 4
// 1 a helmet of set 3 named on two lines: attack +1, no gold price and repair 5 (12 gold), level 4
// 2 boots of set 3: nothing but level 2
std::vector<TArtifact> Items()
{
    TArtifact ring = MakeArtifact(Cp1251("Кольцо"), 0);
    ring.Bonus = {2, 0, 0, 0, -1};
    ring.Cost[0] = 300;
    ring.Level = 4;
    // The line break in this name has to come out as a space, so that the piece still takes one
    // line.
    TArtifact helmet = MakeArtifact(Cp1251("Шлем\r\nохотника"), 2);
    helmet.Bonus[0] = 1;
    helmet.Repair = 5;
    helmet.Level = 4;
    helmet.SetIndex = 3;
    TArtifact boots = MakeArtifact(Cp1251("Сапоги"), 8);
    boots.Level = 2;
    boots.SetIndex = 3;
    return {ring, helmet, boots};
}

// Both records need two pieces of set 3, which the helmet and the boots supply. The second has no
// amounts, so it gets no line under a stat.
const std::vector<TSetBonus> Sets = {{3, 2, Cp1251("Охотник: Атака +1, Удача +2")}, {3, 2, Cp1251("Без чисел")}};

TBaseTexts Base()
{
    TBaseTexts base;
    base.fill("0");
    // Hexadecimal, so the base line for attack reads 16.
    base[0] = "$10";
    return base;
}

TEST(BreakdownTest, EachStatListsItsBaseItsArtifactsItsSetEntriesAndTheTotalWithSets)
{
    const std::vector<TArtifact> items = Items();
    const TWorn worn = Worn({{0, 0}, {1, 0}, {2, 1}, {8, 2}});
    const TTotals totals = ComputeTotals(worn, items, Sets, Base());
    // 16 + 2 + 2 + 1 from the pieces and 1 from the set make 22; the boots add nothing and get no
    // line.
    EXPECT_EQ(StatSourceLines(0, worn, items, totals, Base()),
              (TLines{"База: 16", "Кольцо: +2", "Кольцо: +2", "Шлем охотника: +1", "«Охотник: Атака +1, Удача +2»: +1",
                      "С бонусами комплектов: 22"}));
    // Two rings at -1 and the set's +2 cancel out.
    EXPECT_EQ(StatSourceLines(4, worn, items, totals, Base()),
              (TLines{"База: 0", "Кольцо: -1", "Кольцо: -1", "«Охотник: Атака +1, Удача +2»: +2",
                      "С бонусами комплектов: 0"}));
    EXPECT_EQ(StatSourceLines(6, worn, items, totals, Base()), (TLines{"База: 0", "С бонусами комплектов: 0"}));
}

TEST(BreakdownTest, TheLevelNamesWhatRequiresItOnceEach)
{
    const std::vector<TArtifact> items = Items();
    const auto lines = [&](const TWorn &worn) {
        return LevelSourceLines(worn, items, ComputeTotals(worn, items, Sets, Base()));
    };
    // The ring fills two slots but is named once; the boots need only level 2, so they are left
    // out.
    EXPECT_EQ(lines(Worn({{0, 0}, {1, 0}, {2, 1}, {8, 2}})), (TLines{"Уровень 4 требует:", "Кольцо", "Шлем охотника"}));
    EXPECT_EQ(lines(Worn({{8, 2}})), (TLines{"Уровень 2 требует:", "Сапоги"}));
    EXPECT_EQ(lines(Worn({})), (TLines{"Уровень 1: надетое не требует большего"}));
}

TEST(BreakdownTest, TheGoldTotalListsEachWornShare)
{
    const std::vector<TArtifact> items = Items();
    const auto lines = [&](const TWorn &worn) {
        return GoldSourceLines(worn, items, ComputeTotals(worn, items, Sets, Base()));
    };
    // Repair 5 x 2.5 = 12.5 goes to 12, and 300 + 300 + 12 + 0 = 612. Here both rings and the free
    // boots keep their lines.
    EXPECT_EQ(lines(Worn({{0, 0}, {1, 0}, {2, 1}, {8, 2}})),
              (TLines{"Кольцо: 300", "Кольцо: 300", "Шлем охотника: 12", "Сапоги: 0", "Всего в золоте: 612"}));
    EXPECT_EQ(lines(Worn({})), (TLines{"Ничего не надето", "Всего в золоте: 0"}));
}

} // namespace
