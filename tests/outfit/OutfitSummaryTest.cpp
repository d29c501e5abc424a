/*
 * Checks chosen lines of the summary text, built from an outfit state and the fixture catalogue.
 */
#include "outfit/OutfitSummary.h"

#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

using namespace outfitter;
using namespace outfitter::test;

namespace {

TEST(OutfitSummaryTest, AStatThatSetBonusesRaiseShowsItsTotalWithThem)
{
    const TFixtureCatalogue data(OutfitFixtureCategories());
    TOutfitState state;
    state.Worn = GoldenOutfits()[0].Worn; // three hunter pieces: "Защита +2" applies
    state.Base = {"5", "5", "$2", " 1", "0", "", "10"};
    const std::string text = OutfitSummary(state, data.Items, OutfitFixtureSets());
    // The 2 between 9 and 11 is the set's "Защита +2".
    EXPECT_NE(text.find("  Защита: 5 -> 9 (с бонусами комплектов: 11)\n"), std::string::npos) << text;
    // "+1 к атаке" puts the number before the stat, so it is no readable amount and this line has
    // no figure with sets.
    EXPECT_NE(text.find("  Атака: 5 -> 6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Охотник: +1 к атаке\n---------------------------------\nОхотник: Защита +2\n"),
              std::string::npos)
        << text;
}

} // namespace
