/*
 * Shared ground for the fuzz targets: a private data folder, a page interface that checks the
 * order of a load's calls, and a splitter for inputs that hold several files. A target writes its
 * bytes with WriteFile, then loads from DataFolder. During a catalogue load TCheckedPages compares
 * each page step with the growing record list, and CheckEnd judges the final state. A broken rule
 * ends in Fail, which stops the process.
 */
#include "fuzz/FuzzSupport.h"

#include "catalogue/FileLayer.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>

namespace outfitter::fuzz {

// Does not return: abort raises a signal that libFuzzer reports as a crash, keeping the input.
void Fail(const char *rule)
{
    std::fprintf(stderr, "broken rule: %s\n", rule);
    std::abort();
}

namespace {

// Removed when the run ends; a crash leaves it, next to the reproducer that explains it.
struct TOwnFolder {
    TOwnFolder()
    {
        // On Linux this is kept in memory, so rewriting the files for every input stays off the
        // disk.
        const std::filesystem::path shm("/dev/shm");
        const std::filesystem::path base =
            std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        // The process number keeps fuzzers running side by side out of each other's files.
        Path = (base / ("outfitter-fuzz-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(Path);
    }
    ~TOwnFolder()
    {
        std::error_code ignored;
        // The form with an error code does not throw on a file system error, which matters in a
        // destructor.
        std::filesystem::remove_all(Path, ignored);
    }
    std::string Path;
};

} // namespace

const std::string &DataFolder()
{
    // Made on the first call and removed at normal exit.
    static const TOwnFolder folder;
    return folder.Path;
}

// Replaces the former contents, so nothing of a longer earlier input remains.
void WriteFile(const std::string &name, std::string_view bytes)
{
    std::ofstream out(DataFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(out.good(), "the fuzz target can write its data files");
}

void TCheckedPages::CreatePage(const std::string &)
{
    Check(!FPageOpen && !FTotalShown, "a page begins only after the last one finished");
    FPageOpen = true;
    // Remembers where the page begins in the record list; FinishPage subtracts it to get the
    // page's own count.
    FPageFirst = FItems.size();
    FRow = 0;
}

void TCheckedPages::CategoryFile(const std::string &name)
{
    Check(FPageOpen, "the category file belongs to an open page");
    // Throwing from inside the load ends it; LoadCheckedCatalogue turns this into Skipped.
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find("..") != std::string::npos)
        throw TOutsideDataFolder();
}

void TCheckedPages::CreateRow(int row, int)
{
    Check(FPageOpen, "a row belongs to an open page");
    Check(row == FRow + 1, "rows are numbered 1, 2, ... in order");
    FRow = row;
}

void TCheckedPages::CreateThumbnail(int index, int row, int column)
{
    Check(FPageOpen, "a thumbnail belongs to an open page");
    // For the third record index is 2: two thumbnails exist already and the list holds three
    // records.
    Check(index == Thumbnails && static_cast<std::size_t>(index) + 1 == FItems.size(),
          "thumbnails come in load order, each just after its record");
    Check(row == FRow && column >= 1, "a thumbnail sits in the current row");
    ++Thumbnails;
}

void TCheckedPages::FinishPage(int count)
{
    Check(FPageOpen, "only an open page finishes");
    // A page begun at 2 records and finished at 5 must report 3.
    Check(static_cast<std::size_t>(count) == FItems.size() - FPageFirst, "a page's count is its records");
    FPageOpen = false;
}

void TCheckedPages::ShowTotal(int total)
{
    Check(!FPageOpen && !FTotalShown, "the total comes once, after the last page");
    Check(static_cast<std::size_t>(total) == FItems.size(), "the total is the catalogue's size");
    FTotalShown = true;
}

void TCheckedPages::CheckEnd(bool threw) const
{
    // Exactly one of the two may be true.
    Check(threw != FTotalShown, "the total is shown exactly when the load succeeds");
    Check(FItems.size() <= MaxCatalogueRecords, "the catalogue stays under its ceiling");
    // The record being read when the load failed is kept, without a thumbnail.
    const auto complete = static_cast<std::size_t>(Thumbnails);
    // With 5 thumbnails, 6 records are accepted only after a failure, and 7 never.
    Check(FItems.size() == complete || (threw && FItems.size() == complete + 1),
          "every record but a failed last one has its thumbnail");
}

TLoadOutcome LoadCheckedCatalogue()
{
    std::vector<TArtifact> items;
    // The checker watches this list grow during the load, so the list is declared first and
    // outlives it.
    TCheckedPages pages(items);
    bool threw = false;
    try {
        LoadCatalogue(items, &pages, DataFolder());
    } catch (const TOutsideDataFolder &) {
        // Leaves without CheckEnd, because the checker and not the loader cut the load short.
        return TLoadOutcome::Skipped;
    } catch (const EInOutError &) {
        threw = true;
    } catch (const std::bad_alloc &) {
        // Running out of memory counts as a failed load, and the same end rules apply.
        threw = true;
    }
    pages.CheckEnd(threw);
    return threw ? TLoadOutcome::Failed : TLoadOutcome::Loaded;
}

// Gives exactly count parts, which point into data and live no longer than it. For a count of 4,
// "a\n--\nb" gives "a", "b" and two empty parts.
std::vector<std::string_view> SplitInput(const std::uint8_t *data, std::size_t size, std::size_t count)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    const std::string_view separator = "\n--\n";
    std::vector<std::string_view> parts;
    std::size_t at = 0;
    // Leaves room for the remainder, so separators beyond the last needed one stay inside the last
    // part.
    while (parts.size() + 1 < count) {
        const std::size_t next = input.find(separator, at);
        if (next == std::string_view::npos)
            break;
        parts.push_back(input.substr(at, next - at));
        at = next + separator.size();
    }
    parts.push_back(input.substr(std::min(at, input.size())));
    parts.resize(count);
    return parts;
}

} // namespace outfitter::fuzz
