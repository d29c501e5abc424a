/*
 * Tests the commands that work on whole data sets: export turns a data folder into JSON, build
 * turns such JSON back into data files, and check lists the problems in a folder. The round trip
 * compares the built files with the originals byte for byte. Refusals by build are tested by
 * breaking one spot of ValidSource at a time. For check, a catalogue and its pictures are written
 * first and damaged afterwards; in the other order the writers would put the damaged files right
 * again.
 */
#include "outfit/OutfitRules.h"
#include "support/CliRunner.h"
#include "support/FixtureWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

namespace outfitter::test {
namespace {

namespace fs = std::filesystem;

// Paths are relative to the folder and use forward slashes on each platform. They are sorted
// because a directory iterator has no fixed order. A missing folder gives an empty list, and an
// empty subfolder does not show.
std::vector<std::string> FilesUnder(const fs::path &folder)
{
    std::vector<std::string> files;
    if (!fs::exists(folder))
        return files;
    for (const auto &entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files.push_back(fs::relative(entry.path(), folder).generic_string());
    std::sort(files.begin(), files.end());
    return files;
}

// Splits at newlines only, so a carriage return would stay in its line. A newline at the very end
// adds no empty line: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// ---------------------------------------------------------------- export and build

// What a lossless export has to keep: empty rows between and after others, an entry without
// a caption, two entries sharing a file, negative numbers, every byte in a text, and set texts
// of 0 and of the full 251 bytes.
std::vector<TCategory> AwkwardCatalogue()
{
    TArtifact ring = MakeArtifact(Cp1251("Кольцо \"с\" \\ кавычками"), 1, "Images\\Arts\\ring.jpg");
    // 2147483647 is the highest value of a signed 32-bit number; the lowest stands in Bonus below.
    ring.Cost = {100, -1, 0, 2, 0, 0, 2147483647};
    ring.Repair = -7;
    ring.Level = 12;
    ring.Durability = -3;
    // The lowest 32-bit value is written as a subtraction because the literal 2147483648 does not
    // fit a 32-bit int.
    ring.Bonus = {1, -2, 0, 0, 0, 0, -2147483647 - 1};
    ring.SetIndex = 12;
    ring.Other = "FONLY";
    // Adds the bytes 0 to 255 one at a time. The NUL comes first, so code that treats the
    // description as a C string would lose all of it.
    for (int b = 0; b < 256; ++b)
        ring.Description += static_cast<char>(b);
    TArtifact helm = MakeArtifact(Cp1251("Шлем"), 2, "Images\\helm.jpg");
    helm.Description = "line one\r\nline two\ttab\x01";
    // No name and no image, in slot 8, the highest slot number that build accepts.
    TArtifact plain = MakeArtifact("", 8, "");
    // The first and third entries name the same file, so their rows must be the same: one file
    // cannot hold two different contents. Change them together.
    return {
        {Cp1251("Кольца"), "Data\\Rings.dat", {{ring, helm}, {}, {plain}, {}}},
        {"", "Data\\Empty.dat", {}},
        {Cp1251("Снова кольца"), "Data\\Rings.dat", {{ring, helm}, {}, {plain}, {}}},
    };
}

TEST(CliDataTest, ExportThenBuildGivesBackEveryFileByteForByte)
{
    TTempFolder data;
    WriteCatalogue(data, AwkwardCatalogue());
    // Besides the text lengths, these records carry a count of -1 and the characters that JSON has
    // to escape: quote, backslash, carriage return and line feed.
    WriteSets(data, {{1, 3, Cp1251("Охотник")}, {1, 9, std::string(251, '\xDE')}, {12, -1, ""}, {0, 0, "\"\\\r\n"}});

    // The JSON and the built files get a folder of their own, so the originals stay as they were
    // for the comparison at the end.
    TTempFolder work;
    const std::string json = (work.Path() / "set.json").string();
    const TCliResult exported = RunCli({"--data", data.Str(), "export", "-o", json});
    ASSERT_EQ(exported.ExitCode, 0) << exported.Err;
    EXPECT_TRUE(exported.Out.empty());

    // Into a folder that already holds an older data set: the new files replace it.
    const fs::path out = work.Path() / "out";
    work.Write("out/Gearlist.dat", "old\r\nData\\Old.dat\r\n");
    const TCliResult built = RunCli({"build", json, out.string()});
    ASSERT_EQ(built.ExitCode, 0) << built.Err;

    // Data/Rings.dat stands here once although two entries name it. The names are in the order and
    // with the slashes that FilesUnder returns.
    const std::vector<std::string> expected = {"Data/Empty.dat", "Data/Rings.dat", "Gearlist.dat", "Sets.dat"};
    // The list is compared as a whole, so an extra file that build left in the folder would fail
    // the test too.
    EXPECT_EQ(FilesUnder(out), expected);
    for (const std::string &name : expected)
        EXPECT_EQ(work.Read("out/" + name), data.Read(name)) << name;
}

TEST(CliDataTest, ExportWritesJsonToStandardOutputWithoutOption)
{
    TTempFolder data;
    WriteCatalogue(data, {{Cp1251("Шлемы"), "Helmets.dat", {{MakeArtifact(Cp1251("Шлем"), 2, "Images\\h.jpg")}}}});
    WriteSets(data, {{4, 2, Cp1251("Вор")}});
    const TCliResult r = RunCli({"--data", data.Str(), "export"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The output does not go through CompactJson here, so the blank after the colon and a set
    // bonus written on one line are part of what is checked.
    EXPECT_NE(r.Out.find("\"caption\": \"Шлемы\""), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("\"file\": \"Helmets.dat\""), std::string::npos);
    EXPECT_NE(r.Out.find("\"image\": \"Images\\\\h.jpg\""), std::string::npos);
    EXPECT_NE(r.Out.find("{\"set\": 4, \"count\": 2, \"text\": \"Вор\"}"), std::string::npos);
}

TEST(CliDataTest, ExportFailsAsStartUpWouldAndWritesNothing)
{
    TTempFolder data;
    WriteCatalogue(data, {{"A", "A.dat", {{MakeArtifact("a")}}}});
    // Sets.dat is missing.
    const fs::path json = data.Path() / "out.json";
    // The catalogue is whole, so the missing Sets.dat alone is enough to make export fail.
    const TCliResult r = RunCli({"--data", data.Str(), "export", "-o", json.string()});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err, "File not found.\n");
    // The output may not exist even as an empty or half-written file.
    EXPECT_FALSE(fs::exists(json));
}

// A valid source: one category of one ring, one set bonus. Each case below breaks one thing.
const std::string ValidSource = R"json({
  "categories": [
    {"caption": "Кольца", "file": "Data\\A.dat", "rows": [[
      {"name": "Кольцо", "slot": 0, "cost": [1, 0, 0, 0, 0, 0, 0], "repair": 2, "level": 3, "durability": 4,
       "bonus": [0, 0, 0, 0, 0, 0, 0], "set": 1, "description": "", "other": "", "image": "Images\\a.jpg"}
    ]]}
  ],
  "sets": [{"set": 1, "count": 2, "text": "Бонус"}]
}
)json";

// Changes the first hit only, so a caller has to pass enough text around the spot to make it the
// right one. Text that is not found throws: otherwise a case would go on with the unbroken source
// after an edit to ValidSource.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    const auto at = text.find(from);
    if (at == std::string::npos)
        throw std::runtime_error("fixture text not found: " + from);
    return text.replace(at, from.size(), to);
}

TEST(CliDataTest, BuildWritesAValidSource)
{
    TTempFolder work;
    work.Write("source.json", ValidSource);
    const TCliResult r = RunCli({"build", (work.Path() / "source.json").string(), (work.Path() / "out").string()});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // The index holds two lines per category, the caption and then the file name, each ended by CR
    // LF. The caption is back in Windows-1251 although the source is not.
    EXPECT_EQ(work.Read("out/Gearlist.dat"), Cp1251("Кольца") + "\r\nData\\A.dat\r\n");
    // Records have a fixed size, so one set bonus gives a file of exactly that length, however
    // short its text.
    EXPECT_EQ(work.Read("out/Sets.dat").size(), SetRecordSize);
    EXPECT_EQ(FilesUnder(work.Path() / "out"), (std::vector<std::string>{"Data/A.dat", "Gearlist.dat", "Sets.dat"}));
}

TEST(CliDataTest, BuildRefusesABadSourceNamingWhereAndWritesNothing)
{
    // From is looked up in ValidSource and replaced by To. The fragments may stand in stderr in
    // any order.
    struct TCase {
        const char *What;
        std::string From, To;
        std::vector<std::string> Expected; // fragments of the error
    };
    // The start shared by errors about a field of the ring. Records count from 0, rows and columns
    // from 1. The first case cannot use it: there the name itself is at fault and is left out of
    // the message.
    const std::string artifact = R"(Data\A.dat, record 0 (row 1, column 1) "Кольцо", field )";
    const std::vector<TCase> cases = {
        {"character outside Windows-1251",
         "\"Кольцо\"",
         "\"Кольцо ✓\"",
         {R"(Data\A.dat, record 0 (row 1, column 1), field "name")", "U+2713"}},
        {"slot above 8", "\"slot\": 0", "\"slot\": 9", {artifact + "\"slot\"", "9 is not a slot code"}},
        {"artifact set above 12",
         "\"set\": 1, \"description\"",
         "\"set\": 13, \"description\"",
         {artifact + "\"set\"", "13 is not a set number"}},
        {"bonus set above 12",
         "{\"set\": 1, \"count\"",
         "{\"set\": 13, \"count\"",
         {R"(Sets.dat, record 0, field "set")"}},
        {"set text over 251 bytes",
         "\"Бонус\"",
         "\"" + std::string(252, 'x') + "\"",
         {R"(Sets.dat, record 0, field "text")", "252"}},
        {"text for a number", "\"level\": 3", "\"level\": \"3\"", {artifact + "\"level\"", "a string"}},
        {"fraction", "\"level\": 3", "\"level\": 3.5", {artifact + "\"level\"", "3.5"}},
        {"number beyond 32 bits", "\"repair\": 2", "\"repair\": 2147483648", {artifact + "\"repair\""}},
        {"short cost array", "[1, 0, 0, 0, 0, 0, 0]", "[1, 0]", {artifact + "\"cost\"", "7 whole numbers"}},
        {"missing field", ", \"other\": \"\"", "", {"field \"other\" is missing"}},
        {"misspelt field", "\"durability\"", "\"durabilty\"", {"unknown field \"durabilty\""}},
        {"caption with a line break",
         "\"Кольца\"",
         "\"Коль\\r\\nца\"",
         {R"(Gearlist.dat, entry 0, field "caption")", "line break"}},
        {"malformed JSON", "]]}", "]}", {"source.json, line 6, column 6: ", "expected ']'"}},
        {"rubbish after the document behind a NUL byte",
         "]\n}\n",
         std::string("]\n}\n\0THIS IS NOT JSON {{{", 25),
         {"source.json, line 10, column 1: ", "after the JSON value"}},
        {"file name leaving the folder", "Data\\\\A.dat", "..\\\\evil.dat", {"field \"file\"", "outside"}},
        {"file name leaving the folder halfway", "Data\\\\A.dat", "Data\\\\..\\\\..\\\\evil.dat", {"outside"}},
        {"absolute file name", "Data\\\\A.dat", "\\\\evil.dat", {"absolute"}},
        {"file name of the index", "Data\\\\A.dat", "Gearlist.dat", {"field \"file\"", "index"}},
        {"file name that is another's folder",
         "\"categories\": [",
         "\"categories\": [{\"caption\": \"\", \"file\": \"Data\", \"rows\": []}, ",
         {R"(Gearlist.dat, entry 0, field "file")", "\"Data\" names a file and also the folder of \"Data\\A.dat\""}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.What);
        TTempFolder work;
        work.Write("source.json", Replaced(ValidSource, c.From, c.To));
        // An index that is already there shows whether a refused build touches the folder: the
        // file must keep its content.
        work.Write("out/Gearlist.dat", "old");
        const TCliResult r = RunCli({"build", (work.Path() / "source.json").string(), (work.Path() / "out").string()});
        EXPECT_EQ(r.ExitCode, 1);
        for (const std::string &fragment : c.Expected)
            EXPECT_NE(r.Err.find(fragment), std::string::npos) << "missing: " << fragment << "\nin: " << r.Err;
        // Lists the whole work folder and not only out, so a file written through a name like
        // ..\evil.dat would be found next to the source.
        EXPECT_EQ(FilesUnder(work.Path()), (std::vector<std::string>{"out/Gearlist.dat", "source.json"}));
        EXPECT_EQ(work.Read("out/Gearlist.dat"), "old");
    }
}

// ---------------------------------------------------------------- check

void WriteDollPictures(const TTempFolder &folder)
{
    // Writes one picture for each race and sex, 14 in all, and one for the empty slot. A check
    // without them reports each as a problem, so tests that count problems call this first.
    for (int race = 0; race < RaceCount; ++race)
        for (const std::uint8_t sex : {SexMan, SexWoman})
            folder.Write(DollPicture(race, sex), TinyJpeg(17, 20));
    folder.Write(EmptySlotPicture, TinyJpeg(5, 5));
}

// Record numbers run on from one file to the next: A.dat holds records 0 to 4 and B.dat 5 and 6,
// which is why Cut is reported as record 6. NoThumb, Garbage and Cut are sound here and live up to
// their names only after a test has damaged their files.
std::vector<TCategory> CheckedCatalogue()
{
    // Slot 9 and set 13 are each one above the highest value that check accepts.
    TArtifact slot = MakeArtifact("Slot", 9, "Images\\slot.jpg");
    TArtifact set = MakeArtifact("Set", 3, "Images\\set.jpg");
    set.SetIndex = 13;
    return {
        {"A",
         "Data\\A.dat",
         {{MakeArtifact("Good", 2, "Images\\good.jpg"), MakeArtifact("NoThumb", 3, "Images\\nothumb.jpg"),
           MakeArtifact("Garbage", 4, "Images\\garbage.jpg"), slot, set}}},
        {"B",
         "Data\\B.dat",
         {{MakeArtifact("Whole", 5, "Images\\good.jpg"), MakeArtifact("Cut", 6, "Images\\good.jpg")}}},
    };
}

TEST(CliDataTest, CheckPassesACleanDataSet)
{
    TTempFolder data;
    std::vector<TCategory> catalogue = CheckedCatalogue();
    // Keeps Good and NoThumb and drops the records with a bad slot and a bad set. With the two of
    // B.dat that makes the 4 artifacts of the summary.
    catalogue[0].Rows[0].resize(2);
    WriteCatalogue(data, catalogue);
    WritePictures(data, catalogue);
    // Texts from which no amount can be read are notes for the data author, not problems.
    WriteSets(data, {{1, 3, Cp1251("Атака +1")},
                     {1, 6, Cp1251("+1 к атаке")},
                     {1, 9, Cp1251("Удача: -1, Защита +2")},
                     {12, 2, ""},
                     {12, 3, Cp1251("контратака +3")}});
    WriteDollPictures(data);
    const TCliResult r = RunCli({"--data", data.Str(), "check"});
    EXPECT_EQ(r.ExitCode, 0) << r.Out;
    const std::vector<std::string> lines = Lines(r.Out);
    // In the last text the word for attack is only the tail of a longer word, so its +3 does not
    // count as an attack bonus. Records 0 and 2 name a stat before the amount and get no note.
    const std::vector<std::string> expected = {
        R"(Sets.dat: record 1 "Комплект охотника" (count 6): note: no stat amount can be read from the text "+1 к атаке")",
        R"(Sets.dat: record 3 "Новогодний комплект" (count 2): note: no stat amount can be read from the text "")",
        R"(Sets.dat: record 4 "Новогодний комплект" (count 3): note: no stat amount can be read from the text "контратака +3")",
    };
    // One line per note and one for the summary. This has to be an ASSERT, as the lines below use
    // end() - 1 and back(), which need at least one line.
    ASSERT_EQ(lines.size(), expected.size() + 1) << r.Out;
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.end() - 1), expected);
    // rfind with position 0 can only match at the start, so this tests a prefix and lets the
    // summary go on after the counts.
    EXPECT_EQ(lines.back().rfind("No problems: 2 categories, 4 artifacts, 5 set-bonus records", 0), 0u) << r.Out;
}

TEST(CliDataTest, CheckReportsEveryProblemOnALineOfItsOwn)
{
    TTempFolder data;
    const std::vector<TCategory> catalogue = CheckedCatalogue();
    WriteCatalogue(data, catalogue);
    WritePictures(data, catalogue);
    WriteDollPictures(data);
    // This has to come after WritePictures, which would create the thumbnail again. The picture
    // itself stays, so only the thumbnail is reported.
    fs::remove(data.Path() / "Images/nothumb.jpgs");
    data.Write("Images\\garbage.jpg", "no picture at all");
    fs::remove(data.Path() / "Images/kukla3w.jpg");
    // Cut is the last record of the file, so taking ten bytes off the end leaves Whole untouched.
    const std::string b = data.Read("Data\\B.dat");
    data.Write("Data\\B.dat", b.substr(0, b.size() - 10)); // ends inside the record "Cut"

    // Records 0 and 1 are in the right order: the full set of 9 straight after a lower count of
    // the same set. Record 3 falls from 4 to 2, record 4 has no lower record of set 2 before it,
    // and record 5 comes back to set 5 after set 2 stood between. Inserting or moving a record
    // changes the numbers expected below.
    std::string sets = EncodeSets({
        {1, 3, "a"},
        {1, 9, "full set, right after its lower record"},
        {5, 4, "b"},
        {5, 2, "count going down"},
        {2, 9, "full set with no lower record before it"},
        {5, 6, "set 5 again, apart from its others"},
        {13, 1, "no such set"},
        {7, 2, "text length byte above 251"},
    });
    // Byte 8 of a record is its text length, after the eight bytes of set and count. It is changed
    // in the encoded bytes, so the text stays short and only its length claims 252.
    sets[7 * SetRecordSize + 8] = static_cast<char>(252);
    data.Write("Sets.dat", sets);

    const TCliResult r = RunCli({"--data", data.Str(), "check"});
    EXPECT_EQ(r.ExitCode, 1);
    // These are starts of lines, some of them cut off before details such as the JPEG error
    // number.
    const std::vector<std::string> expected = {
        R"(Data\A.dat: record 1 "NoThumb": thumbnail: Cannot open file Images\nothumb.jpgs.)",
        R"(Data\A.dat: record 2 "Garbage": picture: JPEG error #)",
        R"(Data\A.dat: record 3 "Slot": slot 9 is above 8)",
        R"(Data\A.dat: record 4 "Set": set 13 is above 12)",
        R"(Data\B.dat: record 6 "Cut": Read beyond end of file.)",
        R"(Sets.dat: record 3 "Комплект варвара-воина" (count 2): count below)",
        R"(Sets.dat: record 4 "Комплект мастера-охотника" (count 9): the full-set record must come right after)",
        R"(Sets.dat: record 5 "Комплект варвара-воина" (count 6): not together)",
        R"(Sets.dat: record 6 set 13 (count 1): set 13 is above 12)",
        R"(Sets.dat: record 7 "Комплект наемника-воина" (count 2): text length 252 is above 251)",
        R"(Images\kukla3w.jpg: doll picture (Маг, Женщина): Cannot open file Images\kukla3w.jpg.)",
    };
    const std::vector<std::string> lines = Lines(r.Out);
    for (const std::string &fragment : expected) {
        // Exactly one line may start with each fragment, so a problem reported twice fails as well
        // as one left out.
        const auto hits = std::count_if(lines.begin(), lines.end(),
                                        [&](const std::string &line) { return line.rfind(fragment, 0) == 0; });
        EXPECT_EQ(hits, 1) << fragment << "\nin:\n" << r.Out;
    }
    // Nothing else is reported: every problem line above, a note for each of the seven set texts
    // that name no stat amount, then the count.
    const auto notes = std::count_if(
        lines.begin(), lines.end(), [](const std::string &line) { return line.find(": note: ") != std::string::npos; });
    EXPECT_EQ(notes, 7) << r.Out;
    // 11 problems, 7 notes and the closing count make 19 lines.
    EXPECT_EQ(lines.size(), expected.size() + 7 + 1) << r.Out;
    // The notes are left out of this number, which equals the size of the expected list.
    EXPECT_EQ(lines.back(), "11 problem(s) found.");
}

TEST(CliDataTest, CheckReportsIndexesWithAMissingOrEmptyLastEntry)
{
    // The indexes are spoilt in different ways: a caption without a file name, one empty line at
    // the end, two empty lines that read as a whole empty entry, and an empty file name in the
    // first entry.
    const struct {
        const char *Index;
        const char *Expected;
    } cases[] = {
        {"A\r\nA.dat\r\nB", R"(Gearlist.dat: entry 1 "B": 3 lines, an odd number)"},
        {"A\r\nA.dat\r\n\r\n", "the index ends with an empty line"},
        {"A\r\nA.dat\r\n\r\n\r\n", R"(Gearlist.dat: entry 1 "": an empty last entry)"},
        {"A\r\n\r\nB\r\nA.dat\r\n", R"(Gearlist.dat: entry 0 "A": the file name is empty)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Index);
        TTempFolder data;
        // Writes A.dat along with a valid index, which the next line replaces. The file is needed
        // so that entries naming it raise no problem of their own.
        WriteCatalogue(data, {{"A", "A.dat", {}}});
        data.Write("Gearlist.dat", c.Index);
        WriteSets(data, {});
        WriteDollPictures(data);
        const TCliResult r = RunCli({"--data", data.Str(), "check"});
        EXPECT_EQ(r.ExitCode, 1);
        const std::vector<std::string> lines = Lines(r.Out);
        // One problem and the closing count: no case may cause a second report. That holds because
        // Sets.dat is there, though empty, and the doll pictures are written.
        ASSERT_EQ(lines.size(), 2u) << r.Out;
        EXPECT_NE(lines[0].find(c.Expected), std::string::npos) << r.Out;
    }
}

TEST(CliDataTest, CheckReportsAMissingIndexAndGoesOn)
{
    TTempFolder data;
    // A count of 9 with no lower record before it is one problem, which shows that check still
    // reads the sets when the index is gone.
    WriteSets(data, {{3, 9, "full set first"}});
    const TCliResult r = RunCli({"--data", data.Str(), "check"});
    EXPECT_EQ(r.ExitCode, 1);
    const std::vector<std::string> lines = Lines(r.Out);
    // Stops the test before lines[0] and back() are used on an empty list.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "Gearlist.dat: File not found.");
    EXPECT_NE(r.Out.find("Sets.dat: record 0"), std::string::npos);
    EXPECT_NE(r.Out.find(R"(Images\NArt.jpg: empty-slot picture: Cannot open file Images\NArt.jpg.)"),
              std::string::npos);
    EXPECT_EQ(lines.back(), "17 problem(s) found."); // index, one set record, 14 dolls, the empty slot
}

} // namespace
} // namespace outfitter::test
