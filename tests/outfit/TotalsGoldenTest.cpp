// Whole outfits on a data set written to disk and loaded as start-up loads it, with every
// read-out pinned: a guard against regressions anywhere between the files and the totals.

#include "CatalogueReader.h"
#include "OutfitFixture.h"
#include "Totals.h"

#include <gtest/gtest.h>

using namespace outfitter;
using namespace outfitter::test;

namespace {

class TotalsGoldenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        WriteOutfitFixture(FFolder);
        LoadCatalogue(FItems, nullptr, FFolder.Str());
        LoadSets(FSets, FFolder.Str());
        ASSERT_EQ(FItems.size(), 5u);
        ASSERT_EQ(FSets.size(), 5u);
    }

    TTotals Compute(const std::array<std::int32_t, SlotCount> &worn, const TBaseTexts &base) const
    {
        return ComputeTotals(worn, FItems, FSets, base);
    }

    TTempFolder FFolder;
    std::vector<TArtifact> FItems;
    std::vector<TSetBonus> FSets;
};

TEST_F(TotalsGoldenTest, ThreeHunterPiecesWithAPlainRing)
{
    TTotals expected;
    expected.Level = 6;
    expected.Stats = {6, 9, 2, 1, 0, 0, 9};
    // gold: 300 + repair 7 -> 18 + repair 5 -> 12 + 500; 1 wood; 2 ore
    expected.Resources = {830, 1, 2, 0, 0, 0, 0};
    expected.Repair = 172;
    expected.Combat = 5 + 4 + 0 + 8; // 5.25, 4.2, durability 0, 7.525
    expected.GoldTotal = 830 + 180 + 2 * 180;
    expected.Other = {Cp1251("Сопротивление магии 5%"), MemoSeparator, Cp1251("Охотник: +1 к атаке"), MemoSeparator,
                      Cp1251("Охотник: +2 к защите")};
    expected.SetWorn[0] = 1;
    expected.SetWorn[1] = 3;

    EXPECT_EQ(Compute({0, 1, 2, -1, -1, 3, -1, -1, -1}, {"5", "5", "2", "1", "0", "", "10"}), expected);
}

TEST_F(TotalsGoldenTest, NewYearHatWithOneRingTwice)
{
    TTotals expected;
    expected.Level = 3;
    expected.Stats = {2, 0, 0, 0, 3, 1, 0};
    expected.Resources = {600, 0, 0, 0, 0, 0, 1};
    expected.Repair = 120;
    expected.Combat = 5 + 5 + 13; // 5.25 twice, 12.6
    expected.GoldTotal = 600 + 360;
    expected.Other = {Cp1251("Праздник\r\nвторая строка"), MemoSeparator, Cp1251("Новый год: +1 к удаче")};
    expected.SetWorn[0] = 2;
    expected.SetWorn[12] = 1;

    EXPECT_EQ(Compute({0, 0, 4, -1, -1, -1, -1, -1, -1}, {"0", "0", "0", "0", "x2", "0", "0"}), expected);
}

} // namespace
