#pragma once
// Reads the catalogue index "Gearlist.dat" and every category file it names, appending the
// records in load order and telling a page sink where each page and thumbnail belongs.

#include "catalogue/DataUnit.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace outfitter {

// The four page steps, at the moments the load reaches them. The main window builds its tab
// pages through it; the CLI and the tests record them.
class ICataloguePages {
public:
    virtual ~ICataloguePages() = default;
    // At the start of each index entry, before its category file is opened.
    virtual void CreatePage(const std::string &caption) = 0;
    // The page's category file name as read, just before the file is opened. Only the tools
    // that report the index need it.
    virtual void CategoryFile(const std::string &) {}
    // Before the records of each row, an empty row too (its number still counts). Only the
    // tools that reproduce the files need it.
    virtual void CreateRow(int /*row*/, int /*count*/) {}
    // After the record with this catalogue index is complete; row and column count from 1.
    virtual void CreateThumbnail(int index, int row, int column) = 0;
    // After the category file has been closed: the category's record count.
    virtual void FinishPage(int count) = 0;
    // After the index has been closed: the whole catalogue's record count.
    virtual void ShowTotal(int total) = 0;
};

inline constexpr const char *CatalogueIndexName = "Gearlist.dat";

// The most records one load may hold: far above any real catalogue (the demo set has about a
// hundred, merged fan sets some thousands), yet only about 200 MB. An index can name one
// category file any number of times, so a few KB of data could otherwise ask for any amount of
// memory. Reaching it fails as memory running out would.
inline constexpr std::size_t MaxCatalogueRecords = 1'000'000;

// Appends to items; on the first failure throws and leaves items as far as it got (the
// record being read is counted and keeps what was read). pages may be null. dataDir is the
// folder that every data name is relative to; empty means the working folder.
void LoadCatalogue(std::vector<TArtifact> &items, ICataloguePages *pages, const std::string &dataDir = {});

// Reads one category file (a path, not a data name), appending its records and telling pages
// of each row and thumbnail; CreatePage, CategoryFile and FinishPage are the caller's. Throws
// as LoadCatalogue does, leaving items as far as it got.
void LoadCategory(std::vector<TArtifact> &items, ICataloguePages *pages, const std::string &path);

// The index's lines, for a checker that looks at them before any category file is opened; throws
// on the first failure as LoadCatalogue does. dataDir as for LoadCatalogue.
std::vector<std::string> ReadIndexLines(const std::string &dataDir = {});

} // namespace outfitter
