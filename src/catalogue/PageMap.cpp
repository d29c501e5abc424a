#include "catalogue/PageMap.h"

#include <algorithm>

namespace outfitter {

void TPageMap::CreatePage(const std::string &caption)
{
    // Only the last page can be cut short, and a load stops there, so every page before this
    // one has its count.
    const int first = FPages.empty() ? 0 : FPages.back().First + std::max(FPages.back().Count, 0);
    FPages.push_back({caption, std::string(), first, -1});
}

void TPageMap::CategoryFile(const std::string &fileName)
{
    if (!FPages.empty())
        FPages.back().FileName = fileName;
}

void TPageMap::CreateThumbnail(int index, int row, int column)
{
    if (index < 0 || FPages.empty())
        return;
    const auto i = static_cast<std::size_t>(index);
    if (FPlacements.size() <= i)
        FPlacements.resize(i + 1);
    FPlacements[i] = {PageCount() - 1, row, column};
}

void TPageMap::FinishPage(int count)
{
    if (!FPages.empty())
        FPages.back().Count = count;
}

int TPageMap::CountOf(int page, std::size_t itemCount) const
{
    const TPage &p = At(page);
    return p.Count >= 0 ? p.Count : static_cast<int>(itemCount) - p.First;
}

std::string TPageMap::Tab(int page) const
{
    const TPage &p = At(page);
    return p.Count >= 0 ? p.Caption + " (" + std::to_string(p.Count) + ")" : p.Caption;
}

int TPageMap::PageOf(std::int32_t index) const
{
    const TPlacement *at = PlacementOf(index);
    return at ? at->Page : -1;
}

// Pages' first records never decrease, so a binary search finds it: an index naming one file a
// thousand times must not make a listing cost pages x records.
int TPageMap::PageHolding(std::int32_t index) const
{
    const auto after = std::upper_bound(FPages.begin(), FPages.end(), index,
                                        [](std::int32_t i, const TPage &p) { return i < p.First; });
    return static_cast<int>(after - FPages.begin()) - 1;
}

const TPlacement *TPageMap::PlacementOf(std::int32_t index) const
{
    const auto i = static_cast<std::size_t>(index);
    return index >= 0 && i < FPlacements.size() && FPlacements[i].Page >= 0 ? &FPlacements[i] : nullptr;
}

} // namespace outfitter
