#pragma once
// Where a thumbnail stands on its page, which catalogue page each artifact was laid out on,
// and the pages' captions, files and record counts as read. The outfit file names an artifact's page, and the find bar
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

// A thumbnail's place: its page and its grid cell (row and column count from 1).
struct TPlacement {
    int Page = -1;
    int Row = 0;
    int Column = 0;
};

// The pages as the load laid them out, recorded from its page steps.
class TPageMap : public ICataloguePages {
public:
    void CreatePage(const std::string &caption) override;
    void CategoryFile(const std::string &fileName) override;
    void CreateThumbnail(int index, int row, int column) override;
    void FinishPage(int count) override;
    void ShowTotal(int) override {}

    int PageCount() const { return static_cast<int>(FPages.size()); }
    // The caption as Gearlist.dat holds it (Windows-1251), without the count the tab adds.
    const std::string &Caption(int page) const { return At(page).Caption; }
    // The page's category file name as the index writes it.
    const std::string &FileName(int page) const { return At(page).FileName; }
    // The catalogue index of the page's first record.
    int First(int page) const { return At(page).First; }
    // The page's records: its count once its category file completed; else, for the page the
    // load stopped in, every record up to the end of the catalogue of itemCount records.
    int CountOf(int page, std::size_t itemCount) const;
    // The tab's caption after the load: with its count only when its category completed.
    std::string Tab(int page) const;

    // The page of a catalogue index, or -1 for a record that never got a thumbnail (the load
    // stopped inside it) and for an index outside the catalogue.
    int PageOf(std::int32_t index) const;
    // The page whose records hold an index, complete or not: the last page whose first record
    // is at or before it (-1 before the first page).
    int PageHolding(std::int32_t index) const;
    // Where a record's thumbnail stands, or null for a record without one.
    const TPlacement *PlacementOf(std::int32_t index) const;

private:
    struct TPage {
        std::string Caption;
        std::string FileName;
        int First = 0;
        int Count = -1; // -1 until its category file completes
    };
    const TPage &At(int page) const { return FPages.at(static_cast<std::size_t>(page)); }

    std::vector<TPage> FPages;
    std::vector<TPlacement> FPlacements;
};

} // namespace outfitter
