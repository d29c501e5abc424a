/*
 * Checks how LoadCatalogue turns an index file, Gearlist.dat, and the category files it names into
 * a list of artifacts and a sequence of page steps. The helpers at the top build file bytes by
 * hand, so a test can write counts, lengths and cuts that a well-formed catalogue would not have.
 * Load runs one load and returns artifacts, steps and error text together, which lets the table
 * tests compare whole results, also after a failure. Two tests call LoadCatalogue directly: one
 * expects std::bad_alloc, which Load does not catch, and the other runs in a child process.
 */
#include "catalogue/CatalogueReader.h"

#include "catalogue/CatalogueWriter.h"
#include "catalogue/FileLayer.h"
#include "support/FixtureWriter.h"
#include "support/Unprivileged.h"
#include "text/ErrorBox.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// A folder opened as a file: EISDIR on POSIX; Windows refuses it as access denied.
#ifdef _WIN32
constexpr const char *FolderAsFileError = "File access denied";
#else
// 21 is the value of EISDIR, which has no message of its own here, so the text carries the number
// instead.
constexpr const char *FolderAsFileError = "I/O error 21";
#endif

// Writes down the page steps in the order the load takes them.
class TPageLog : public ICataloguePages {
public:
    // Each step becomes one line of text, so a wrong order, a missing step and a wrong number all
    // show up in a single vector comparison.
    void CreatePage(const std::string &caption) override { Steps.push_back("page " + caption); }
    void CreateThumbnail(int index, int row, int column) override
    {
        // "thumb 2 3 1" is the artifact at index 2 of the whole list, placed in row 3, column 1 of
        // its page.
        Steps.push_back("thumb " + std::to_string(index) + " " + std::to_string(row) + " " + std::to_string(column));
    }
    // The count is that of one page, unlike the one ShowTotal gets: pages of 3 and 1 artifacts
    // give "finish 3", "finish 1" and then "total 4".
    void FinishPage(int count) override { Steps.push_back("finish " + std::to_string(count)); }
    void ShowTotal(int total) override { Steps.push_back("total " + std::to_string(total)); }

    std::vector<std::string> Steps;
};

using TSteps = std::vector<std::string>;

// Gives the four bytes of an integer as the files hold it, low byte first: 300 becomes 2C 01 00
// 00.
std::string Int(std::int32_t v)
{
    std::string out;
    AppendInt(out, v);
    return out;
}

// A text is its length in bytes followed by the bytes, without a terminator, so the empty text is
// four zero bytes.
std::string Str(const std::string &text) { return Int(static_cast<std::int32_t>(text.size())) + text; }

// One record's bytes, written value by value in file order (not through the encoder under test).
std::string RawRecord(const std::string &name, std::int32_t slot = 2, std::int32_t set = 0)
{
    std::string out = Str(name) + Int(slot);
    // Seven costs, then repair, level and durability, then seven bonuses: 17 zeros between the
    // slot and the set number.
    for (std::size_t i = 0; i < ResourceCount + 3 + StatCount; ++i)
        out += Int(0);
    // The three closing texts are description, other and image path. As they are empty here, the
    // last four bytes of a record are the length of the image path, and a file cut by one byte is
    // cut inside that length.
    return out + Int(set) + Str("") + Str("") + Str("");
}

// A category of one row holding the given records.
std::string OneRow(const std::vector<std::string> &records)
{
    // The file opens with its row count and each row with its record count, so the first record
    // starts at byte 8.
    std::string out = Int(1) + Int(static_cast<std::int32_t>(records.size()));
    for (const auto &r : records)
        out += r;
    return out;
}

// n must not exceed the size: the unsigned difference would wrap round and substr would give back
// the whole text.
std::string Cut(const std::string &bytes, std::size_t n) { return bytes.substr(0, bytes.size() - n); }

// Items and Steps are filled for a failed load too, so Error has to be checked before they are
// taken as complete.
struct TLoadResult {
    std::vector<TArtifact> Items;
    TSteps Steps;
    std::string Error; // empty when the load succeeded
};

TLoadResult Load(const TTempFolder &folder)
{
    TLoadResult r;
    TPageLog log;
    // Only EInOutError becomes part of the result; another exception passes through and fails the
    // calling test.
    try {
        LoadCatalogue(r.Items, &log, folder.Str());
    } catch (const EInOutError &e) {
        r.Error = e.what();
    }
    // Copied after the try block, so the steps taken before a failure are kept as well.
    r.Steps = log.Steps;
    return r;
}

TEST(LoadCatalogueTest, BuildsPagesAndThumbnailsInLoadOrder)
{
    // The helm's numbers all differ, so two fields swapped on the way would show. WriteCatalogue
    // makes the files here, which means a mistake made alike in writing and reading would pass;
    // the next test closes that gap by spelling out the bytes.
    TArtifact helm = MakeArtifact(Cp1251("Шлем"), 2, "Images\\helm.jpg");
    helm.Cost = {1, 2, 3, 4, 5, 6, 7};
    helm.Repair = 8;
    helm.Level = 9;
    helm.Durability = 10;
    helm.Bonus = {-1, 2, -3, 4, -5, 6, -7};
    helm.SetIndex = 12;
    helm.Description = Cp1251("Описание");
    helm.Other = "FONLY";
    const TArtifact cap = MakeArtifact("Cap");
    const TArtifact boots = MakeArtifact("Boots", 8);
    const TArtifact ring = MakeArtifact(Cp1251("Кольцо"), 0);

    TTempFolder folder;
    // Rows of 2, 0 and 1 records: the empty row still uses up its row number.
    WriteCatalogue(folder, {{Cp1251("Шлемы"), "Helm.dat", {{helm, cap}, {}, {boots}}},
                            {Cp1251("Кольца"), "Rings\\Ring.dat", {{ring}}}});
    const TLoadResult r = Load(folder);

    EXPECT_EQ(r.Error, "");
    // Artifact numbers run on across the categories, while rows and columns start again at 1 on
    // each page: the ring is number 3 of the list but stands in row 1, column 1.
    EXPECT_EQ(r.Steps, (TSteps{"page " + Cp1251("Шлемы"), "thumb 0 1 1", "thumb 1 1 2", "thumb 2 3 1", "finish 3",
                               "page " + Cp1251("Кольца"), "thumb 3 1 1", "finish 1", "total 4"}));
    EXPECT_EQ(r.Items, (std::vector<TArtifact>{helm, cap, boots, ring}));
}

TEST(LoadCatalogueTest, StoresTheValuesInTheOrderOfTheRecordFormat)
{
    // Each integer differs from its neighbours, so a reader that takes two of them in the wrong
    // order fails.
    std::string record = Str("N") + Int(3);
    for (std::int32_t v = 1; v <= 10; ++v) // seven costs, repair, level, durability
        record += Int(v);
    for (std::int32_t v = -1; v >= -7; --v)
        record += Int(v);
    record += Int(4) + Str("D") + Str("O") + Str("I");
    TTempFolder folder;
    // The index holds two lines for each category: the page caption, then the file name.
    folder.Write("Gearlist.dat", "A\r\nA.dat\r\n");
    folder.Write("A.dat", OneRow({record}));

    const TLoadResult r = Load(folder);
    ASSERT_EQ(r.Error, "");
    ASSERT_EQ(r.Items.size(), 1u);
    TArtifact expected;
    expected.Name = "N";
    expected.Slot = 3;
    expected.Cost = {1, 2, 3, 4, 5, 6, 7};
    expected.Repair = 8;
    expected.Level = 9;
    expected.Durability = 10;
    expected.Bonus = {-1, -2, -3, -4, -5, -6, -7};
    expected.SetIndex = 4;
    expected.Description = "D";
    expected.Other = "O";
    expected.ImagePath = "I";
    EXPECT_EQ(r.Items[0], expected);
}

TEST(LoadCatalogueTest, KeepsTheLow8BitsOfSlotAndSetAsTheyCome)
{
    // The stored code is the value modulo 256: 259 is 256 + 3 and gives 3, 268 is 256 + 12 and
    // gives 12, and -1 has every bit set and gives 255.
    struct TCase {
        std::int32_t slotValue, setValue;
        int slot, set;
    };
    // Out-of-range codes are stored, not refused: the outfit guards every use of them.
    const std::vector<TCase> cases = {{256, 0, 0, 0}, {9, 13, 9, 13}, {259, 268, 3, 12}, {-1, -1, 255, 255}};
    std::vector<std::string> records;
    for (const auto &c : cases)
        records.push_back(RawRecord("x", c.slotValue, c.setValue));
    TTempFolder folder;
    folder.Write("Gearlist.dat", "A\r\nA.dat\r\n");
    folder.Write("A.dat", OneRow(records));

    const TLoadResult r = Load(folder);
    ASSERT_EQ(r.Error, "");
    // This must be an ASSERT, because the loop below indexes Items by case number.
    ASSERT_EQ(r.Items.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(r.Items[i].Slot, cases[i].slot) << "slot value " << cases[i].slotValue;
        EXPECT_EQ(r.Items[i].SetIndex, cases[i].set) << "set value " << cases[i].setValue;
    }
}

// One folder of raw files and what loading it must give. The steps and the number of items are
// compared for failing cases too. The keys of files are data names, with a backslash between
// folders.
struct TFilesCase {
    const char *what;
    std::string index;
    std::map<std::string, std::string> files;
    TSteps steps;
    std::string error;
    std::size_t items;
};

void WriteFiles(const TTempFolder &folder, const TFilesCase &c)
{
    if (c.index != "<none>")
        folder.Write("Gearlist.dat", c.index);
    for (const auto &[name, bytes] : c.files)
        folder.Write(name, bytes);
}

TEST(LoadCatalogueTest, OddButWellFormedFilesLoad)
{
    const std::string one = OneRow({RawRecord("a")});
    // Each case bends the format without stopping the load, so the expected error is empty
    // throughout. The negative record count stands in the first of two rows, and the artifact
    // still arrives as "thumb 0 2 1": a row uses up its number even when it holds nothing. In the
    // last case substr(4) takes away the four-byte length of the empty name so that -5 can stand
    // in its place.
    const std::vector<TFilesCase> cases = {
        {"an empty index", "", {}, {"total 0"}, "", 0},
        {"an index of just byte 26", "\x1A", {}, {"total 0"}, "", 0},
        {"a last file name without line end",
         "A\r\nA.dat",
         {{"A.dat", one}},
         {"page A", "thumb 0 1 1", "finish 1", "total 1"},
         "",
         1},
        {"nothing after byte 26 is read",
         "A\r\nA.dat\r\n\x1A"
         "B\r\nmissing.dat\r\n",
         {{"A.dat", one}},
         {"page A", "thumb 0 1 1", "finish 1", "total 1"},
         "",
         1},
        {"a category of just the int 0",
         "A\r\nA.dat\r\n",
         {{"A.dat", Int(0)}},
         {"page A", "finish 0", "total 0"},
         "",
         0},
        {"a negative row count", "A\r\nA.dat\r\n", {{"A.dat", Int(-3)}}, {"page A", "finish 0", "total 0"}, "", 0},
        {"a negative record count is an empty row",
         "A\r\nA.dat\r\n",
         {{"A.dat", Int(2) + Int(-3) + Int(1) + RawRecord("a")}},
         {"page A", "thumb 0 2 1", "finish 1", "total 1"},
         "",
         1},
        {"bytes after the last row are ignored",
         "A\r\nA.dat\r\n",
         {{"A.dat", one + "garbage"}},
         {"page A", "thumb 0 1 1", "finish 1", "total 1"},
         "",
         1},
        {"a string length of -5 reads as empty",
         "A\r\nA.dat\r\n",
         {{"A.dat", OneRow({Int(-5) + RawRecord("").substr(4)})}},
         {"page A", "thumb 0 1 1", "finish 1", "total 1"},
         "",
         1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case keeps the files of one case from satisfying the next.
        TTempFolder folder;
        WriteFiles(folder, c);
        const TLoadResult r = Load(folder);
        EXPECT_EQ(r.Error, c.error);
        EXPECT_EQ(r.Steps, c.steps);
        EXPECT_EQ(r.Items.size(), c.items);
    }
}

// The load stops at the first failure: earlier categories stay complete, the failing page
// keeps its bare caption (no finish step), the record being read is counted without a
// thumbnail, there is no total, and no file stays open.
TEST(LoadCatalogueTest, FailureKeepsWhatWasLoadedBeforeIt)
{
    // With the last byte gone, three of the four bytes of b's image path length remain. By then b
    // is already in the list but has no thumbnail, hence two items and one "thumb" step.
    const std::string two = OneRow({RawRecord("a"), RawRecord("b")});
    // Swaps the length of an empty name for 2^31 - 1 and leaves the rest of a normal record behind
    // it, far fewer bytes than the length promises.
    const std::string hugeName = Int(INT_MAX) + RawRecord("").substr(4);
    // Reading past the last index line gives an empty file name, and an empty name is not found.
    // That is why a caption without a file name still begins its page and then fails. A lone line
    // feed does not end a line, so the index of line feeds is one long caption with nothing after
    // it. In the folder case Sub\x is written only to make Sub exist.
    const std::vector<TFilesCase> cases = {
        {"no index", "<none>", {}, {}, "File not found", 0},
        {"a missing category file", "A\r\nA.dat\r\n", {}, {"page A"}, "File not found", 0},
        {"a category in a missing folder", "A\r\nNowhere\\A.dat\r\n", {}, {"page A"}, "Invalid filename", 0},
        {"a category name that is a folder", "A\r\nSub\r\n", {{"Sub\\x", ""}}, {"page A"}, FolderAsFileError, 0},
        {"an odd number of index lines",
         "A\r\nA.dat\r\nB",
         {{"A.dat", two}},
         {"page A", "thumb 0 1 1", "thumb 1 1 2", "finish 2", "page B"},
         "File not found",
         2},
        {"an index ending in an empty line",
         "A\r\nA.dat\r\n\r\n",
         {{"A.dat", two}},
         {"page A", "thumb 0 1 1", "thumb 1 1 2", "finish 2", "page "},
         "File not found",
         2},
        {"an index of line feeds only", "A\nA.dat\n", {{"A.dat", two}}, {"page A\nA.dat\n"}, "File not found", 0},
        {"a category cut short by one byte",
         "A\r\nA.dat\r\n",
         {{"A.dat", Cut(two, 1)}},
         {"page A", "thumb 0 1 1"},
         "Read beyond end of file",
         2},
        {"a row count promising more rows",
         "A\r\nA.dat\r\n",
         {{"A.dat", Int(2) + Int(1) + RawRecord("a")}},
         {"page A", "thumb 0 1 1"},
         "Read beyond end of file",
         1},
        {"a name length of 2^31 - 1",
         "A\r\nA.dat\r\n",
         {{"A.dat", OneRow({RawRecord("a"), hugeName})}},
         {"page A", "thumb 0 1 1"},
         "Read beyond end of file",
         2},
        {"the second category failing",
         "A\r\nA.dat\r\nB\r\nB.dat\r\n",
         {{"A.dat", two}, {"B.dat", Cut(two, 1)}},
         {"page A", "thumb 0 1 1", "thumb 1 1 2", "finish 2", "page B", "thumb 2 1 1"},
         "Read beyond end of file",
         4},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TTempFolder folder;
        WriteFiles(folder, c);
        // The count is compared with the one before the load, since the test process has files of
        // its own open.
        const int openBefore = OpenFileCount();
        const TLoadResult r = Load(folder);
        EXPECT_EQ(r.Error, c.error);
        EXPECT_EQ(r.Steps, c.steps);
        // The record being read at the failure counts here, so this can be one more than the
        // number of "thumb" steps. A missing row adds nothing, because the load fails on its
        // record count.
        EXPECT_EQ(r.Items.size(), c.items);
        EXPECT_EQ(OpenFileCount(), openBefore);
    }
}

// Counts the page steps, for loads too large to write each one down.
class TPageCount : public ICataloguePages {
public:
    void CreatePage(const std::string &) override { ++Pages; }
    void CreateThumbnail(int, int, int) override { ++Thumbnails; }
    void FinishPage(int) override { ++Finished; }
    void ShowTotal(int) override { TotalShown = true; }

    int Pages = 0, Thumbnails = 0, Finished = 0;
    // Stays false unless the load reaches its last step, which a failure prevents.
    bool TotalShown = false;
};

TEST(LoadCatalogueTest, AnIndexNamingOneFileOverAndOverStopsAtTheCeilingAsOutOfMemory)
{
    // A few KB of index, a thousand records a time: the ceiling falls at the start of a page.
    const int perFile = 1000;
    // With k = MaxCatalogueRecords / 1000, k pages load in full, page k + 1 fails at its first
    // record, and one more is there to show that the load does not go on. That makes k + 2 copies.
    const int copies = static_cast<int>(MaxCatalogueRecords) / perFile + 2;
    TTempFolder folder;
    folder.Write("A.dat", OneRow(std::vector<std::string>(perFile, RawRecord("A"))));
    std::string index;
    for (int i = 0; i < copies; ++i)
        index += "P\r\nA.dat\r\n";
    folder.Write("Gearlist.dat", index);

    std::vector<TArtifact> items;
    TPageCount pages;
    try {
        LoadCatalogue(items, &pages, folder.Str());
        FAIL() << "loaded " << items.size() << " records";
    } catch (const std::bad_alloc &e) {
        // The ceiling is reported as std::bad_alloc, not as EInOutError, so it gets the text for
        // exhausted memory and not that of a file error.
        EXPECT_EQ(ErrorBoxText(e), "Out of memory.");
    }
    // Exactly the ceiling: the record that would pass it is not added, whereas a record cut short
    // by the end of the file stays in the list.
    EXPECT_EQ(items.size(), MaxCatalogueRecords);
    EXPECT_EQ(pages.Thumbnails, static_cast<int>(MaxCatalogueRecords));
    // The page that would pass the ceiling was begun and stays bare, as after any failure.
    EXPECT_EQ(pages.Pages, copies - 1);
    // This is k, the number of full pages, and one fewer than the pages begun.
    EXPECT_EQ(pages.Finished, copies - 2);
    EXPECT_FALSE(pages.TotalShown);
}

TEST(LoadCatalogueTest, RecordCutInsideItsValuesKeepsTheValuesReadBeforeTheCut)
{
    TArtifact full = MakeArtifact("Cut", 5, "img.jpg");
    full.Cost = {1, 2, 3, 4, 5, 6, 7};
    full.Repair = 8;
    full.Level = 9;
    full.Durability = 10;
    full.Description = "Description";
    std::string record;
    AppendArtifact(record, full);
    // Cut inside the description's text: everything before it is set, the rest stays empty.
    const std::size_t cut = record.find("Description") + 4;
    TTempFolder folder;
    folder.Write("Gearlist.dat", "A\r\nA.dat\r\n");
    // cut counts from the start of the record, and the row count and record count put 8 bytes in
    // front of it. Four of the eleven characters of the text are in the file, yet the description
    // is expected to be empty: a text is stored whole or not at all.
    folder.Write("A.dat", OneRow({record}).substr(0, 8 + cut));

    const TLoadResult r = Load(folder);
    EXPECT_EQ(r.Error, "Read beyond end of file");
    ASSERT_EQ(r.Items.size(), 1u);
    TArtifact expected = full;
    expected.Description.clear();
    expected.ImagePath.clear();
    EXPECT_EQ(r.Items[0], expected);
}

TEST(LoadCatalogueDeathTest, CategoryBeyondTheOpenFileLimitFailsWithTooManyOpenFiles)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no per-process limit of open files to lower";
#else
    // dup returns the lowest free descriptor, and the limit is one above the highest number
    // allowed: if 3 is free, a limit of 4 leaves room for 3 alone. The index takes that one and
    // stays open while the categories load, so opening A.dat fails.
    TTempFolder folder;
    folder.Write("Gearlist.dat", "A\r\nA.dat\r\n");
    folder.Write("A.dat", Int(0));
    // EXPECT_EXIT runs the block in a child process, so the lowered limit ends with that process.
    // The exit code tells the outcomes apart: 0 is a finished attempt, whose message is then
    // matched, 4 means the warm-up text was wrong, and 3 means the limit could not be set.
    EXPECT_EXIT(
        {
            // Room for the index only: the category file is one file too many. The undefined-
            // behaviour sanitizer needs a pipe the first time it checks a type's virtual
            // table, so the error type is checked once before the limit is lowered.
            const EInOutError warmUp(0, "warm-up");
            if (std::string(warmUp.what()) != "warm-up")
                std::_Exit(4);
            const int lowestFree = ::dup(0);
            ::close(lowestFree);
            rlimit limit{};
            ::getrlimit(RLIMIT_NOFILE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(lowestFree + 1);
            if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
                std::_Exit(3);
            std::vector<TArtifact> items;
            try {
                // No page object is passed. The caption step comes before the category file is
                // opened, so the load has to accept null there to reach the error this test is
                // after.
                LoadCatalogue(items, nullptr, folder.Str());
            } catch (const EInOutError &e) {
                // EXPECT_EXIT matches its pattern against what the child writes to stderr.
                std::fputs(e.what(), stderr);
            }
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(0), "Too many open files");
#endif
}

} // namespace
