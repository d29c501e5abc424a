/*
 * Tests that a list of owned artifacts survives writing and reading, even when the catalogue has
 * changed in between. Marks are one bool for each record in load order; on disk they become
 * entries of index, name and page, which reading matches against whatever catalogue it is given.
 * Entries that match nothing travel beside the marks and must be handed back on the next write, or
 * they are lost. One test pins the written text and the matching, one sorts damaged texts by fault
 * through the parser alone, and one reads real files to check messages, sizes and absence.
 */
#include "formats/OwnedFile.h"

#include "support/OutfitFixture.h"
#include "support/TempFolder.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// Writes with one catalogue, reads with a changed one, writes again from that one and reads with
// the first, so the marks must follow the artifacts and not their positions.
TEST(OwnedFileTest, RoundTripFindsTheSameArtifactsInAReorderedCatalogue)
{
    TTempFolder folder;
    const TFixtureCatalogue before(OutfitFixtureCategories());
    const std::string path = folder.Str() + "/owned/list.json"; // the folder is made on writing
    // Five marks for the five fixture records; the true ones at 1, 2 and 4 are the three entries
    // expected below.
    WriteOwnedFile(path, {false, true, true, false, true}, before);
    // The whole text is compared, so any change of spacing, key order or line ends in the writer
    // fails here. Names come out in UTF-8.
    EXPECT_EQ(folder.Read("owned/list.json"),
              "{\"outfitter\": \"owned\", \"version\": 1,\n"
              " \"items\": [\n"
              "  {\"index\": 1, \"name\": \"Кольцо охотника\", \"page\": \"Кольца\"},\n"
              "  {\"index\": 2, \"name\": \"Шлем охотника\", \"page\": \"Доспехи\"},\n"
              "  {\"index\": 4, \"name\": \"Новогодняя шапка\", \"page\": \"Доспехи\"}]}\n");

    const TOwnedList same = ReadOwnedFile(path, before);
    EXPECT_EQ(same.Fault, TOutfitFileFault::None);
    EXPECT_EQ(same.Owned, (std::vector<bool>{false, true, true, false, true}));
    EXPECT_TRUE(same.Unmatched.empty());
    EXPECT_EQ(same.Message, "");

    // Pages swapped and rows reversed; a namesake of the helmet first on another page, and the
    // hat gone: load order 0 foreign helmet | 1 cuirass, 2 helmet | 3 hunter ring, 4 ring of power.
    std::vector<TCategory> categories = OutfitFixtureCategories();
    // Must come before the reversal, while categories[1] is still the armour page; its last row
    // holds only the hat.
    categories[1].Rows.pop_back();
    std::reverse(categories.begin(), categories.end());
    // Reverses the records inside each row, not the order of the rows.
    for (TCategory &cat : categories)
        for (auto &row : cat.Rows)
            std::reverse(row.begin(), row.end());
    // Inserted after the reversals so that it stays first: its single record takes index 0 and
    // pushes the others back by one.
    categories.insert(categories.begin(), {Cp1251("Чужие"), "other.dat", {{MakeArtifact(Cp1251("Шлем охотника"))}}});
    const TFixtureCatalogue after(categories);
    const TOwnedList moved = ReadOwnedFile(path, after);
    // The ring was saved with index 1, where the cuirass now stands, so it is found at 3 by name
    // and page. The helmet is marked at 2, while its namesake at 0 stays unmarked because its page
    // differs.
    EXPECT_EQ(moved.Owned, (std::vector<bool>{false, false, true, true, false}));
    ASSERT_EQ(moved.Unmatched.size(), 1u);
    // The entry keeps its old index 4 and its UTF-8 texts, just as the file had them.
    EXPECT_EQ(moved.Unmatched[0], (TOwnedEntry{4, "Новогодняя шапка", "Доспехи"}));

    // What matched nothing is written back, so the hat is owned again once the catalogue has it.
    WriteOwnedFile(path, moved.Owned, after, moved.Unmatched);
    // The second file was written from the changed catalogue, where the ring has index 3. In the
    // first catalogue 3 is another artifact, so the ring must again be found by name, at 1.
    EXPECT_EQ(ReadOwnedFile(path, before).Owned, (std::vector<bool>{false, true, true, false, true}));
}

// Each case changes one good text in one place, or replaces it, and checks only the fault, so the
// order in which the parser judges things shows: first whose file it is, then its version, then
// its items.
TEST(OwnedFileTest, DamagedForeignAndLaterListsAreToldApart)
{
    // Must parse without fault, or the altered cases below would prove nothing about their
    // alterations.
    const std::string good = "{\"outfitter\": \"owned\", \"version\": 1, \"items\": "
                             "[{\"index\": 2, \"name\": \"Шлем охотника\", \"page\": \"Доспехи\"}]}";
    // Gives a copy of the good text with the first occurrence of one piece replaced; good itself
    // stays as it is.
    const auto with = [&good](const std::string &from, const std::string &to) {
        std::string s = good;
        // The piece must occur in the good text: otherwise find gives npos and replace throws
        // std::out_of_range, which fails the test. Keep the pieces in step with good when editing
        // either.
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // The limits are tested from both sides: index -1 reads but -2 is broken, and 2147483648 is
    // one more than a signed 32-bit number holds. The last case has version 3 and no items at all,
    // yet must be Newer and not Broken, so the version has to be judged before the layout.
    const struct {
        std::string text;
        TOutfitFileFault fault;
        const char *why;
    } cases[] = {
        {good, TOutfitFileFault::None, "the reference"},
        {"\xEF\xBB\xBF" + good, TOutfitFileFault::None, "a byte-order mark is skipped"},
        {with("\"version\": 1", "\"version\": 1.0"), TOutfitFileFault::None, "version 1.0"},
        {with("\"index\": 2", "\"index\": -1"), TOutfitFileFault::None, "no index, matched by name"},
        {"", TOutfitFileFault::Broken, "empty"},
        {good.substr(0, good.size() - 2), TOutfitFileFault::Broken, "cut short"},
        {with("Шлем", "\xD8\xEB\xE5\xEC"), TOutfitFileFault::Broken, "Windows-1251 bytes, no UTF-8"},
        {with("\"index\": 2", "\"index\": 2.5"), TOutfitFileFault::Broken, "a fractional index"},
        {with("\"index\": 2", "\"index\": -2"), TOutfitFileFault::Broken, "an index below -1"},
        {with("\"index\": 2", "\"index\": 2147483648"), TOutfitFileFault::Broken, "an index beyond 32 bits"},
        {with(", \"page\": \"Доспехи\"", ""), TOutfitFileFault::Broken, "no page"},
        {with("\"name\": \"Шлем охотника\"", "\"name\": 7"), TOutfitFileFault::Broken, "a name that is no text"},
        {with("[{", "[3, {"), TOutfitFileFault::Broken, "an item that is no object"},
        {with("[{\"index\": 2, \"name\": \"Шлем охотника\", \"page\": \"Доспехи\"}]", "{}"), TOutfitFileFault::Broken,
         "items that are no list"},
        {with("\"version\": 1", "\"version\": 0"), TOutfitFileFault::Broken, "version 0"},
        {with("\"version\": 1", "\"version\": \"1\""), TOutfitFileFault::Broken, "version as text"},
        {"[1, 2]", TOutfitFileFault::Foreign, "JSON, no object"},
        {with("\"owned\"", "\"outfit\""), TOutfitFileFault::Foreign, "an outfit file"},
        {with("\"outfitter\"", "\"owner\""), TOutfitFileFault::Foreign, "no program word"},
        {with("\"version\": 1", "\"version\": 2"), TOutfitFileFault::Newer, "version 2"},
        {"{\"outfitter\": \"owned\", \"version\": 3, \"artifacts\": {}}", TOutfitFileFault::Newer,
         "a later layout is not judged by this one"},
    };
    // The reason is printed with a failure, since the text alone would not show which rule broke.
    for (const auto &c : cases)
        EXPECT_EQ(ParseOwnedFile(c.text).Fault, c.fault) << c.why;
}

// Whatever goes wrong, the caller still gets a list of the right length, with no marks set and a
// message to show.
TEST(OwnedFileTest, AListThatCannotBeReadGivesNoMarksAndSaysWhy)
{
    TTempFolder folder;
    const TFixtureCatalogue c(OutfitFixtureCategories());
    // Lacks the closing brace on purpose: as it stands it is the broken file, and with the brace
    // added it is a valid empty list.
    const std::string head = "{\"outfitter\": \"owned\", \"version\": 1, \"items\": []";
    folder.Write("broken.json", head);
    folder.Write("foreign.json", "{\"outfitter\": \"outfit\"}");
    folder.Write("later.json", "{\"outfitter\": \"owned\", \"version\": 2, \"items\": []}");
    folder.Write("unmatched.json", "{\"outfitter\": \"owned\", \"version\": 1, \"items\": ["
                                   "{\"index\": 0, \"name\": \"Шлем ёжика\", \"page\": \"Доспехи\"},"
                                   "{\"index\": 9, \"name\": \"Кольцо силы\", \"page\": \"Кольца\"}]}");
    // A valid list one byte over the cap, made sparse: its size is refused before any reading.
    folder.Write("big.json", head + "}");
    // The cap is 16777216 bytes, so this makes 16777217, the number the message must quote.
    std::filesystem::resize_file(folder.Path() / "big.json", MaxOwnedFileSize + 1);
    const struct {
        std::string name;
        TOutfitFileFault fault;
        // True only where nothing exists at the path; a folder in place of the file is a fault but
        // not an absence.
        bool absent;
        // Only the beginning of the message, because the end may depend on the system's error text
        // or on the path of the temporary folder.
        std::string message;
    } cases[] = {
        {"broken.json", TOutfitFileFault::Broken, false, "Список моих артефактов «broken.json» повреждён."},
        {"foreign.json", TOutfitFileFault::Foreign, false, "Файл «foreign.json» — не список моих артефактов."},
        {"later.json", TOutfitFileFault::Newer, false,
         "Список моих артефактов «later.json» записан более новой версией программы (версия файла 2, эта программа "
         "читает версию 1)."},
        {"big.json", TOutfitFileFault::TooLarge, false,
         "Файл «big.json» слишком велик для списка моих артефактов: 16777217 байт, а список бывает не больше "
         "16777216 байт (16 МиБ)."},
        {"", TOutfitFileFault::NotAFile, false, "«"}, // the folder, named by its path
        {"missing.json", TOutfitFileFault::Unreadable, true,
         "Не удалось прочитать список моих артефактов «missing.json»: файл или папка не найдены ("},
        {"unmatched.json", TOutfitFileFault::None, false, ""},
    };
    for (const auto &k : cases) {
        // The third argument is the name used in messages. With the empty name the path is the
        // folder itself.
        const TOwnedList list = ReadOwnedFile(folder.Str() + "/" + k.name, c, k.name);
        EXPECT_EQ(list.Fault, k.fault) << k.name;
        EXPECT_EQ(list.Absent, k.absent) << k.name;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(list.Message.rfind(k.message, 0), 0u) << list.Message;
        // Holds for failed reads too, so that marks can be indexed by record without looking at
        // the fault first.
        EXPECT_EQ(list.Owned.size(), c.Items.size()) << k.name;
        // The file that reads is left out because it does set a mark, checked after the loop.
        if (k.fault != TOutfitFileFault::None) {
            EXPECT_EQ(std::count(list.Owned.begin(), list.Owned.end(), true), 0) << k.name;
        }
    }
    // The ring of power is found by name and page though its index is wrong; the hedgehog's
    // helmet is kept aside.
    const TOwnedList unmatched = ReadOwnedFile(folder.Str() + "/unmatched.json", c);
    // Index 9 lies beyond the five records, yet its entry marks record 0. The other entry has
    // index 0 but a different name, so an index alone marks nothing.
    EXPECT_EQ(unmatched.Owned, (std::vector<bool>{true, false, false, false, false}));
    EXPECT_EQ(unmatched.Unmatched, (std::vector<TOwnedEntry>{{0, "Шлем ёжика", "Доспехи"}}));
    EXPECT_EQ(folder.Read("broken.json"), head); // reading never writes
}

} // namespace
