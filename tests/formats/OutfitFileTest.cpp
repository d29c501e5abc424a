/*
 * Checks how outfits are written to a JSON file, read back and matched to a catalogue that may
 * have changed since. A worn state is written with the name and page of each artifact, read into a
 * plain structure, and then opened against a catalogue, which gives a new state plus lists of what
 * was missing or refused. Reading alone never needs the catalogue, so damage to the file and
 * absent artifacts are reported apart. Further tests cover file size and kind, and the length
 * limit of base texts. Most expected indexes depend on the load order of the shared fixture.
 */
#include "formats/OutfitFile.h"

#include "catalogue/FileSys.h"
#include "outfit/OutfitSummary.h"
#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"
#include "support/TempFolder.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>
#include <vector>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// The numbers in Worn are positions in the fixture's load order, so a change to the fixture has to
// be followed here. The sex must stay a woman's, or opening this outfit would refuse the ring in
// slot 1.
TOutfitState Dressed()
{
    TOutfitState s;
    s.Race = 5;
    s.Sex = SexWoman;
    s.Base = {"0", "$1F", "", "-2", " 7", "abc \"quoted\" \\", "∞"};
    s.Worn[0] = 0; // Кольцо силы, upper ring
    s.Worn[1] = 1; // Кольцо охотника, women only, lower ring
    s.Worn[2] = 2; // Шлем охотника
    s.Worn[5] = 3; // Кираса охотника
    return s;
}

// Compares the whole text, so a change in key order, spacing or line breaks fails here even if the
// reader would still accept it. One worn slot gives one entry: empty slots are not written.
TEST(OutfitFileTest, WritesTheDocumentedLayout)
{
    const TFixtureCatalogue c(OutfitFixtureCategories());
    TOutfitState s;
    s.Base = {"0", "$1F", "", "0", "0", "0", "0"};
    s.Worn[2] = 2;
    EXPECT_EQ(WriteOutfitFile(s, c.Items, c.Pages),
              "{\"outfitter\": \"outfit\", \"version\": 1, \"race\": 0, \"sex\": 0,\n"
              " \"base\": [\"0\", \"$1F\", \"\", \"0\", \"0\", \"0\", \"0\"],\n"
              " \"worn\": [\n"
              "  {\"slot\": 2, \"index\": 2, \"name\": \"Шлем охотника\", \"page\": \"Доспехи\"}]}\n");
}

TEST(OutfitFileTest, RoundTripGivesTheSameOutfit)
{
    const TFixtureCatalogue c(OutfitFixtureCategories());
    const TOutfitFileRead read = ReadOutfitFile(WriteOutfitFile(Dressed(), c.Items, c.Pages));
    ASSERT_EQ(read.Fault, TOutfitFileFault::None);
    // Entries come in slot order and only for filled slots. Four are worn here, so position 1 in
    // the list is slot 1. The ASSERT guards the indexing below.
    ASSERT_EQ(read.File.Worn.size(), 4u);
    EXPECT_EQ(read.File.Worn[1].Name, "Кольцо охотника");
    EXPECT_EQ(read.File.Worn[1].Page, "Кольца");
    const TOpenedOutfit opened = OpenOutfit(read.File, c.Items, c.Pages);
    EXPECT_EQ(opened.State, Dressed());
    EXPECT_TRUE(opened.Missing.empty());
    EXPECT_TRUE(opened.Refused.empty());
    // An empty report tells the caller that there is nothing to show.
    EXPECT_EQ(OpenedOutfitReport(opened), "");
}

// A saved index is only a hint. It counts if the item there still has the saved name and page.
// Otherwise the name on the same page is looked up, and last the name on any page.
TEST(OutfitFileTest, EntriesFindTheirArtifactsAfterTheCatalogueIsReordered)
{
    const TFixtureCatalogue before(OutfitFixtureCategories());
    const std::string file = WriteOutfitFile(Dressed(), before.Items, before.Pages);

    // Pages swapped, every row reversed, and a namesake of the helmet first on another page.
    std::vector<TCategory> categories = OutfitFixtureCategories();
    // Reversing moves nearly all indexes, so most entries can't be found by their old number.
    std::reverse(categories.begin(), categories.end());
    for (TCategory &cat : categories)
        for (auto &row : cat.Rows)
            std::reverse(row.begin(), row.end());
    categories.insert(categories.begin(), {Cp1251("Чужие"), "other.dat", {{MakeArtifact(Cp1251("Шлем охотника"))}}});
    const TFixtureCatalogue after(categories);
    // Load order now: 0 foreign helmet | 1 cuirass, 2 helmet, 3 hat | 4 hunter ring, 5 ring of power.
    const TOpenedOutfit opened = OpenOutfit(ReadOutfitFile(file).File, after.Items, after.Pages);
    // The ring of power was saved with index 0, where the foreign helmet now stands, so its name
    // and page lead to 5. The cuirass was saved with 3, which is now the hat, and is found at 1.
    TOutfitState expected = Dressed();
    expected.Worn[0] = 5;
    expected.Worn[1] = 4;
    expected.Worn[2] = 2; // on its own page, not the namesake that comes first
    expected.Worn[5] = 1;
    EXPECT_EQ(opened.State, expected);

    // Its page gone, an entry takes the first of its name anywhere.
    TOutfitEntry stray{2, 7, "Шлем охотника", "Пропавшая вкладка"};
    EXPECT_EQ(MatchOutfitEntry(stray, after.Items, after.Pages), 0);
    // An index that still holds the same name on the same page is taken as it is.
    TOutfitEntry exact{2, 2, "Шлем охотника", "Доспехи"};
    EXPECT_EQ(MatchOutfitEntry(exact, after.Items, after.Pages), 2);
}

TEST(OutfitFileTest, MissingAndRefusedArtifactsAreListedTogether)
{
    const TFixtureCatalogue c(OutfitFixtureCategories());
    TOutfitState man = Dressed();
    // Writing doesn't check whether an artifact suits the wearer. The women's ring gets into the
    // file and is refused only on opening.
    man.Sex = SexMan;
    std::string file = WriteOutfitFile(man, c.Items, c.Pages);
    // One entry renamed into something the catalogue lacks.
    const std::string helmet = "\"Шлем охотника\"";
    // The quotes make the search hit the whole value. The entry keeps index 2, where the real
    // helmet still is, but the name no longer agrees, so the index alone must not dress it.
    file.replace(file.find(helmet), helmet.size(), "\"Шлем ёжика\"");

    const TOpenedOutfit opened = OpenOutfit(ReadOutfitFile(file).File, c.Items, c.Pages);
    EXPECT_EQ(opened.Missing, std::vector<std::string>{"Шлем ёжика"});
    EXPECT_EQ(opened.Refused, std::vector<std::string>{"Кольцо охотника"});
    // Only the two failed slots become empty (-1). The other ring, the cuirass, the race and the
    // base texts are kept.
    TOutfitState expected = man;
    expected.Worn[1] = -1;
    expected.Worn[2] = -1;
    EXPECT_EQ(opened.State, expected);
    EXPECT_EQ(OpenedOutfitReport(opened), "Комплект открыт, но надето не всё.\n\n"
                                          "Нет в каталоге:\n    Шлем ёжика\n\n"
                                          "Не подходит по полу:\n    Кольцо охотника\n");
}

TEST(OutfitFileTest, BrokenForeignAndNewerFilesAreToldApart)
{
    const std::string good = "{\"outfitter\": \"outfit\", \"version\": 1, \"race\": 0, \"sex\": 0, "
                             "\"base\": [\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"], \"worn\": []}";
    // Replaces the first match only, and the text must occur: std::string::replace throws when
    // find returns npos. Searching for "outfit" with both quotes skips the key "outfitter", and
    // the closing bracket in the base pattern picks the last two base texts.
    const auto with = [&good](const std::string &from, const std::string &to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    // Kind and version are judged before the layout, so a file of version 7 without any known
    // field is newer, not broken. In the nesting rows the outer object counts as one level: 63
    // brackets make 64, which is accepted, and 64 make 65, which is not. Rows with a NUL byte give
    // the length explicitly, 21 being the NUL and 20 characters, because a plain literal would end
    // at the NUL.
    const struct {
        std::string text;
        TOutfitFileFault fault;
        const char *why;
    } cases[] = {
        {good, TOutfitFileFault::None, "the reference"},
        {"\xEF\xBB\xBF" + good, TOutfitFileFault::None, "a byte-order mark is skipped"},
        {"", TOutfitFileFault::Broken, "empty"},
        {good.substr(0, good.size() - 1), TOutfitFileFault::Broken, "cut short"},
        {good + "x", TOutfitFileFault::Broken, "trailing bytes"},
        {good + std::string("\0THIS IS NOT JSON {{{", 21), TOutfitFileFault::Broken, "rubbish behind a NUL byte"},
        {good + std::string("\0", 1), TOutfitFileFault::Broken, "a NUL byte at the end"},
        {good + " \r\n\t\n", TOutfitFileFault::None, "blanks after the value"},
        {std::string(100000, '['), TOutfitFileFault::Broken, "nesting without end"},
        {with("\"0\",\"0\"]", "\"0\",\"\xC0\"]"), TOutfitFileFault::Broken, "not UTF-8"},
        {with("\"race\": 0", "\"race\": 7"), TOutfitFileFault::Broken, "no such race"},
        {with("\"sex\": 0", "\"sex\": -1"), TOutfitFileFault::Broken, "no such sex"},
        {with("\"0\",\"0\"]", "\"0\"]"), TOutfitFileFault::Broken, "six base texts"},
        {with("\"0\",\"0\"]", "\"0\",0]"), TOutfitFileFault::Broken, "a base value that is no text"},
        {with("[]}", "[{\"slot\": 9, \"index\": 0, \"name\": \"a\", \"page\": \"b\"}]}"), TOutfitFileFault::Broken,
         "slot 9"},
        {with("[]}", "[{\"slot\": 2, \"index\": 0.5, \"name\": \"a\", \"page\": \"b\"}]}"), TOutfitFileFault::Broken,
         "a fractional index"},
        {with("[]}", "[{\"slot\": 2, \"index\": 0, \"page\": \"b\"}]}"), TOutfitFileFault::Broken, "no name"},
        {with("\"version\": 1", "\"version\": \"1\""), TOutfitFileFault::Broken, "version as text"},
        {with("\"version\": 1", "\"version\": 0"), TOutfitFileFault::Broken, "version 0"},
        {"[1, 2]", TOutfitFileFault::Foreign, "JSON, no object"},
        {"{\"items_total\": 3, \"pages\": []}", TOutfitFileFault::Foreign, "a catalogue export"},
        {with("\"outfit\"", "\"catalogue\""), TOutfitFileFault::Foreign, "another kind"},
        {with("\"version\": 1", "\"version\": 2"), TOutfitFileFault::Newer, "version 2"},
        // A version, as every whole number in the file, is any JSON number with an integer value.
        {with("\"version\": 1", "\"version\": 1.0"), TOutfitFileFault::None, "version 1.0"},
        {with("\"race\": 0", "\"race\": 0e5"), TOutfitFileFault::None, "race 0e5"},
        {with("\"version\": 1", "\"version\": 2.0"), TOutfitFileFault::Newer, "version 2.0"},
        {with("\"version\": 1", "\"version\": 2e0"), TOutfitFileFault::Newer, "version 2e0"},
        {with("\"version\": 1", "\"version\": 99999999999999999999999"), TOutfitFileFault::Newer,
         "a version beyond 64 bits"},
        // Beyond any double: the library takes no such number, so the file reads as broken.
        {with("\"version\": 1", "\"version\": 1e400"), TOutfitFileFault::Broken, "a version beyond a double"},
        {with("\"version\": 1", "\"version\": 1.5"), TOutfitFileFault::Broken, "version 1.5"},
        {with("\"version\": 1", "\"version\": -1e30"), TOutfitFileFault::Broken, "a version far below"},
        {with("\"version\": 1", "\"version\": true"), TOutfitFileFault::Broken, "version true"},
        {with("\"race\": 0", "\"race\": false"), TOutfitFileFault::Broken, "race false"},
        {with("\"0\",\"0\"]", "\"0\",\"\\u0416\\ud83d\\ude00\"]"), TOutfitFileFault::None, "escapes"},
        {with("\"0\",\"0\"]", "\"0\",\"\\ud83d\"]"), TOutfitFileFault::Broken, "half a surrogate pair"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF" + good, TOutfitFileFault::Broken, "two byte-order marks"},
        {with("{", "{\"x\": " + std::string(63, '[') + std::string(63, ']') + ", "), TOutfitFileFault::None,
         "nesting 64 deep"},
        {with("{", "{\"x\": " + std::string(64, '[') + std::string(64, ']') + ", "), TOutfitFileFault::Broken,
         "nesting 65 deep"},
        {"{\"outfitter\": \"outfit\", \"version\": 7, \"slots\": {}}", TOutfitFileFault::Newer,
         "a newer layout is not judged by this one"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReadOutfitFile(c.text).Fault, c.fault) << c.why;

    // The message names the file's version when it is a number that can be shown, as 2 is. For
    // 1e30 below, it names only the version this program reads.
    const TOutfitFileRead newer = ReadOutfitFile(with("\"version\": 1", "\"version\": 2"));
    EXPECT_EQ(OutfitFileFaultText(newer, "герой.outfit"),
              "Файл «герой.outfit» записан более новой версией программы (версия файла 2, эта программа читает "
              "версию 1). Надетое не изменилось.");
    EXPECT_EQ(OutfitFileFaultText(ReadOutfitFile(with("\"version\": 1", "\"version\": 1e30")), "a.outfit"),
              "Файл «a.outfit» записан более новой версией программы (эта программа читает версию 1). Надетое не "
              "изменилось.");
}

TEST(OutfitFileTest, OnlyARegularFileUpToOneMebibyteIsRead)
{
    TTempFolder folder;
    const std::string good = "{\"outfitter\": \"outfit\", \"version\": 1, \"race\": 2, \"sex\": 0, "
                             "\"base\": [\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"], \"worn\": []}";
    folder.Write("good.outfit", good);
    // Valid to the end but one byte over the cap, and a 10 MB file of junk inside a valid one.
    folder.Write("big.outfit", good.substr(0, good.size() - 1) + ", \"junk\": \"" +
                                   std::string(MaxOutfitFileSize - good.size() - 11, 'x') + "\"}");
    folder.Write("junk.outfit", good.substr(0, good.size() - 1) + ", \"junk\": [" + std::string(10000000, '0') + "]}");
    // The text is compared as a prefix, so a row may give only the part of the message that
    // doesn't vary.
    struct TCase {
        std::string path;
        TOutfitFileFault fault;
        std::string text; // the message's start
    };
#ifdef _WIN32
    // A folder is refused as access denied there, told apart from a file one may not read.
    const std::string missing =
        "Не удалось прочитать файл «missing.outfit»: файл или папка не найдены (" + fsys::ErrorMessage(2) + ").";
    // A device name that opens like a file but isn't one.
    const std::vector<TCase> others = {{"NUL", TOutfitFileFault::NotAFile, "«NUL» — не обычный файл"}};
#else
    const std::string missing =
        "Не удалось прочитать файл «missing.outfit»: файл или папка не найдены (No such file or directory).";
    // Opening a pipe for reading normally waits until someone writes to it. Nobody does here, so a
    // reader that opened it that way before checking its kind would hang the test.
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe.outfit").c_str(), 0600), 0);
    const std::vector<TCase> others = {
        {folder.Str() + "/pipe.outfit", TOutfitFileFault::NotAFile, "«pipe.outfit» — не обычный файл"},
        {"/dev/zero", TOutfitFileFault::NotAFile, "«zero» — не обычный файл"},
    };
#endif
    // The folder's own name changes from run to run, so its row expects just the opening quote
    // mark. An empty text matches any message, which suits the file that reads well.
    std::vector<TCase> cases = {
        {folder.Str() + "/good.outfit", TOutfitFileFault::None, ""},
        {folder.Str() + "/big.outfit", TOutfitFileFault::TooLarge,
         "Файл «big.outfit» слишком велик для файла комплекта: 1048577 байт, а файл комплекта бывает не больше "
         "1048576 байт (1 МиБ)."},
        {folder.Str() + "/junk.outfit", TOutfitFileFault::TooLarge, "Файл «junk.outfit» слишком велик"},
        {folder.Str(), TOutfitFileFault::NotAFile, "«"},
        {folder.Str() + "/missing.outfit", TOutfitFileFault::Unreadable, missing + " Надетое не изменилось."},
    };
    cases.insert(cases.end(), others.begin(), others.end());
    for (const auto &c : cases) {
        const TOutfitFileRead read = ReadOutfitFileAt(c.path);
        EXPECT_EQ(read.Fault, c.fault) << c.path;
        // Calling rfind with position 0 tries only the very start of the string, so a result of 0
        // means that the message begins with the expected text.
        EXPECT_EQ(OutfitFileFaultText(read, std::filesystem::path(c.path).filename().string()).rfind(c.text, 0), 0u)
            << OutfitFileFaultText(read, c.path);
    }
    // The race is 2 because the default is 0: a reader that reported no fault but filled in
    // nothing would be noticed.
    EXPECT_EQ(ReadOutfitFileAt(folder.Str() + "/good.outfit").File.Race, 2);
}

} // namespace

namespace {

// A base text longer than the window's edit holds is cut where the edit cuts it, in the totals,
// the summary and the outfit file alike, so it gives one number everywhere.
TEST(OutfitFileTest, ABaseTextReadsTheSameEverywhereAtTheLengthEdge)
{
    const TFixtureCatalogue c(OutfitFixtureCategories());
    // One unit short of the limit, so a single further character lands exactly on it.
    const std::string blanks(MaxBaseTextLength - 1, ' ');
    // With a limit of N units, the fourth text has N - 2 blanks, the 3 and an emoji of two units,
    // N + 1 in all. The emoji is dropped whole, never split, and 3 is left. The fifth has one
    // blank fewer and fits exactly, so the emoji stays and the text is no longer a number, which
    // reads as 0.
    const struct {
        std::string text;
        std::int32_t attack;
        const char *why;
    } cases[] = {
        {blanks + "5", 5, "exactly the limit"},
        {blanks + "5x", 5, "one over: the x is cut"},
        {blanks + " 7", 0, "the digit past the limit"},
        {blanks.substr(1) + "3😀", 3, "a character of two units that would end past the limit"},
        {blanks.substr(2) + "3😀", 0, "a character of two units that ends at the limit"},
    };
    for (const auto &k : cases) {
        TOutfitState state;
        state.Base = {k.text, "0", "0", "0", "0", "0", "0"};
        // The cut has to come before the number is read. Otherwise the third text would give 7
        // here and 0 after a trip through the file.
        EXPECT_EQ(ReadBaseStat(BaseTexts(state.Base)[0]), k.attack) << k.why;
        EXPECT_NE(OutfitSummary(state, c.Items, {}).find("  Атака: " + std::to_string(k.attack) + " -> "),
                  std::string::npos)
            << k.why;
        const std::string file = WriteOutfitFile(state, c.Items, c.Pages);
        const TOutfitFileRead read = ReadOutfitFile(file);
        ASSERT_EQ(read.Fault, TOutfitFileFault::None) << k.why;
        // The writer stores the cut text, so what lies past the limit is not kept in the file.
        EXPECT_EQ(read.File.Base[0], CutBaseText(k.text)) << k.why;
        EXPECT_EQ(ReadBaseStat(BaseTexts(read.File.Base)[0]), k.attack) << k.why;
        // A file written elsewhere with the whole text reads the same.
        std::string whole = file;
        // Puts the uncut text into the file, as another program might have written it. Searching
        // for the raw text works because none of the samples has a character that JSON escapes.
        whole.replace(whole.find(CutBaseText(k.text)), CutBaseText(k.text).size(), k.text);
        // The reader has to cut as well, since it can't count on the writer having done so.
        EXPECT_EQ(ReadOutfitFile(whole).File.Base[0], CutBaseText(k.text)) << k.why;
    }
}

} // namespace
