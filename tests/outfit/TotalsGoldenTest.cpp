// Whole outfits on a data set written to disk and loaded as start-up loads it, with every
// read-out pinned; the CLI's totals are held to the same table.

#include "catalogue/CatalogueReader.h"
#include "outfit/Totals.h"
#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

using namespace outfitter;
using namespace outfitter::test;

namespace {

TEST(TotalsGoldenTest, EveryReadOutOfWholeOutfitsOnLoadedFiles)
{
    TTempFolder folder;
    WriteOutfitFixture(folder);
    std::vector<TArtifact> items;
    std::vector<TSetBonus> sets;
    LoadCatalogue(items, nullptr, folder.Str());
    LoadSets(sets, folder.Str());
    ASSERT_EQ(items.size(), 5u);
    ASSERT_EQ(sets.size(), 5u);
    for (const TGoldenOutfit &outfit : GoldenOutfits())
        EXPECT_EQ(ComputeTotals(outfit.Worn, items, sets, outfit.Base), outfit.Expected) << outfit.What;
}

} // namespace
