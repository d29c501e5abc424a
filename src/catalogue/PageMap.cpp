#include "catalogue/PageMap.h"

namespace outfitter {

void TPageMap::CreatePage(const std::string &caption) { FCaptions.push_back(caption); }

void TPageMap::CreateThumbnail(int index, int, int)
{
    if (index < 0 || FCaptions.empty())
        return;
    const auto i = static_cast<std::size_t>(index);
    if (FPageOf.size() <= i)
        FPageOf.resize(i + 1, -1);
    FPageOf[i] = PageCount() - 1;
}

int TPageMap::PageOf(std::int32_t index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < FPageOf.size() ? FPageOf[static_cast<std::size_t>(index)]
                                                                          : -1;
}

} // namespace outfitter
