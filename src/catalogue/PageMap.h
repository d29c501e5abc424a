#pragma once
// Where a thumbnail stands on its page, which catalogue page each artifact was laid out on,
// and the pages' captions as read. The outfit file names an artifact's page, and the find bar
// counts matches per page; the window and the CLI both fill it from the catalogue's page steps.

#include "catalogue/CatalogueReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace outfitter {

// Where a thumbnail stands on its page: 50 x 50 pixels in a grid of 58-pixel steps, the
// first at (8, 8). 64 bits, since a row or column number may be as large as the file says.
inline constexpr int ThumbnailSize = 50;
constexpr std::int64_t ThumbnailLeft(int column) { return 8 + std::int64_t{58} * (std::int64_t{column} - 1); }
constexpr std::int64_t ThumbnailTop(int row) { return ThumbnailLeft(row); }

class TPageMap : public ICataloguePages {
public:
    void CreatePage(const std::string &caption) override;
    void CreateThumbnail(int index, int row, int column) override;
    void FinishPage(int) override {}
    void ShowTotal(int) override {}

    int PageCount() const { return static_cast<int>(FCaptions.size()); }
    // The caption as Gearlist.dat holds it (Windows-1251), without the count the tab adds.
    const std::string &Caption(int page) const { return FCaptions.at(static_cast<std::size_t>(page)); }
    // The page of a catalogue index, or -1 for a record that never got a thumbnail (the load
    // stopped inside it) and for an index outside the catalogue.
    int PageOf(std::int32_t index) const;

private:
    std::vector<std::string> FCaptions;
    std::vector<int> FPageOf;
};

} // namespace outfitter
