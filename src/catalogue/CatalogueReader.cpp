/*
 * Reads the index as pairs of lines, a page caption and then a category file name, and appends
 * each file's records to one list. LoadCatalogue walks the index and LoadCategory the rows within
 * a file, both reporting to the optional page sink as they go. A record's place in the list is its
 * catalogue index, so nothing may be inserted or reordered during a load.
 */
#include "catalogue/CatalogueReader.h"

#include "catalogue/FileLayer.h"

namespace outfitter {
namespace {

// Reads one record's 23 values into a (already appended), in file order.
void ReadArtifact(TByteReader &file, TArtifact &a)
{
    a.Name = file.ReadStr();
    // Keeps the low byte only: 257 becomes 1 and -1 becomes 255.
    a.Slot = static_cast<std::uint8_t>(file.ReadInt() & 0xFF);
    for (auto &cost : a.Cost)
        cost = file.ReadInt();
    a.Repair = file.ReadInt();
    a.Level = file.ReadInt();
    a.Durability = file.ReadInt();
    for (auto &bonus : a.Bonus)
        bonus = file.ReadInt();
    a.SetIndex = static_cast<std::uint8_t>(file.ReadInt() & 0xFF);
    a.Description = file.ReadStr();
    a.Other = file.ReadStr();
    a.ImagePath = file.ReadStr();
}

} // namespace

void LoadCategory(std::vector<TArtifact> &items, ICataloguePages *pages, const std::string &path)
{
    TByteReader category(path);
    // 64-bit counters: a count of 2^31 - 1 must not overflow the loop.
    const std::int64_t rows = category.ReadInt();
    // A zero or negative count runs no pass.
    for (std::int64_t r = 1; r <= rows; ++r) {
        const std::int64_t count = category.ReadInt();
        if (pages)
            pages->CreateRow(static_cast<int>(r), static_cast<int>(count));
        for (std::int64_t c = 1; c <= count; ++c) {
            // Checked before the append, so the list never grows past the limit.
            if (items.size() >= MaxCatalogueRecords)
                throw EOutOfMemory();
            // Appended before it is read, so a record that fails midway stays in the list.
            items.emplace_back();
            ReadArtifact(category, items.back());
            if (pages)
                pages->CreateThumbnail(static_cast<int>(items.size() - 1), static_cast<int>(r), static_cast<int>(c));
        }
    }
}

void LoadCatalogue(std::vector<TArtifact> &items, ICataloguePages *pages, const std::string &dataDir)
{
    {
        TTextReader index(ResolveDataPath(dataDir, CatalogueIndexName));
        while (!index.Eof()) {
            const std::string caption = index.ReadLn();
            if (pages)
                pages->CreatePage(caption);
            // The list spans all categories, so the page's own count is the growth since here.
            const std::size_t before = items.size();
            const std::string fileName = index.ReadLn();
            if (pages)
                pages->CategoryFile(fileName);
            LoadCategory(items, pages, ResolveDataPath(dataDir, fileName));
            if (pages)
                pages->FinishPage(static_cast<int>(items.size() - before));
        }
    }
    // The block above has ended, which closes the index before the total is reported.
    if (pages)
        pages->ShowTotal(static_cast<int>(items.size()));
}

std::vector<std::string> ReadIndexLines(const std::string &dataDir)
{
    std::vector<std::string> lines;
    TTextReader index(ResolveDataPath(dataDir, CatalogueIndexName));
    while (!index.Eof())
        lines.push_back(index.ReadLn());
    return lines;
}

} // namespace outfitter
