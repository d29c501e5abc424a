/*
 * Runs the command-line program on small fixture folders and checks exit code, output and error
 * text, mainly for totals, show, outfit and find, with some preview and diff calls. JSON output is
 * compacted before it is compared, so spacing does not matter, while the order of keys does
 * wherever the whole text is compared. Tests that need an outfit file first write it, through the
 * outfit command or by hand, and then open it with --outfit. Exit code 2 goes with bad arguments,
 * 1 with data or files that cannot be used.
 */
#include "formats/JsonText.h"
#include "support/CliFixture.h"
#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <filesystem>

using namespace outfitter::test;

namespace {

using CliOutfitTest = TCliFixtureTest;

// The JSON that "totals" writes for these figures, compacted, keys in the writer's order.
std::string TotalsJson(const outfitter::TTotals &t)
{
    // An empty out marks the first value, which works because to_string never returns an empty
    // text: 1, 0, 2 becomes [1,0,2].
    const auto numbers = [](const auto &values) {
        std::string out;
        for (const auto value : values)
            out += (out.empty() ? "" : ",") + std::to_string(value);
        return "[" + out + "]";
    };
    std::string other;
    // The entries are held in Windows-1251 and the JSON is UTF-8, so each one is converted before
    // it is quoted.
    for (const std::string &entry : t.Other)
        other += (other.empty() ? "" : ",") + outfitter::JsonToken(outfitter::TJson(outfitter::Cp1251ToUtf8(entry)));
    // The keys stand in alphabetical order and the result is compared as one string, so a key
    // added to the writer has to be added here at its place in that order.
    return "{\"combat\":" + std::to_string(t.Combat) + ",\"gold_total\":" + std::to_string(t.GoldTotal) +
           ",\"level\":" + std::to_string(t.Level) + ",\"other\":[" + other +
           "],\"repair\":" + std::to_string(t.Repair) + ",\"resources\":" + numbers(t.Resources) +
           ",\"set_stats\":" + numbers(t.SetStats) + ",\"stats\":" + numbers(t.Stats) +
           ",\"stats_with_sets\":" + numbers(t.StatsWithSets) + "}";
}

// Each golden outfit is turned into arguments, so its expected figures also cover the parsing of
// --wear and --base and the writing of the JSON.
TEST_F(CliOutfitTest, TotalsJsonShowsTheOutfitWithItsSetBonuses)
{
    for (const TGoldenOutfit &outfit : GoldenOutfits()) {
        std::vector<std::string> args{"totals", "--json"};
        // A negative entry is an empty slot and gets no argument; a 4 at position 2 becomes --wear
        // 2=4.
        for (std::size_t slot = 0; slot < outfit.Worn.size(); ++slot)
            if (outfit.Worn[slot] >= 0)
                args.insert(args.end(), {"--wear", std::to_string(slot) + "=" + std::to_string(outfit.Worn[slot])});
        // Base values are texts, passed on unchanged, so entries that are not plain numbers reach
        // the program as they would from a user.
        for (std::size_t stat = 0; stat < outfit.Base.size(); ++stat)
            if (!outfit.Base[stat].empty())
                args.insert(args.end(), {"--base", std::to_string(stat) + "=" + outfit.Base[stat]});
        const TCliResult r = Run(args);
        ASSERT_EQ(r.ExitCode, 0) << outfit.What << "\n" << r.Err;
        EXPECT_EQ(CompactJson(r.Out), TotalsJson(outfit.Expected)) << outfit.What;
    }
}

TEST_F(CliOutfitTest, BadSlotStatOrIndexExits2)
{
    // Slots run from 0 to 8, stats from 0 to 6 and the fixture's artifacts from 0 to 4, so 9, 7
    // and 5 are the first values past each end. As a worn index -1 is accepted and leaves the slot
    // empty, which makes -2 the first bad one below. A bare 2 has no = to split at.
    const std::vector<std::vector<std::string>> cases = {
        {"totals", "--wear", "9=0"},
        {"totals", "--wear", "-1=0"},
        {"totals", "--wear", "2=5"},
        {"totals", "--wear", "2=-2"},
        {"totals", "--wear", "2"},
        {"totals", "--base", "7=1"},
        {"show", "5"},
        {"show", "x"},
    };
    for (const auto &args : cases) {
        const TCliResult r = Run(args);
        // The failure text reads args[1], so a case needs at least two words.
        EXPECT_EQ(r.ExitCode, 2) << args[1] << ' ' << args.back();
        EXPECT_TRUE(r.Out.empty()) << r.Out;
        EXPECT_NE(r.Err.find("outfitter-cli: "), std::string::npos) << r.Err;
    }
}

TEST_F(CliOutfitTest, MissingSetsDatFailsLikeStartUp)
{
    // The file has to go before the run, since each run loads the data itself. The error is
    // compared whole: it has no "outfitter-cli: " in front, unlike an argument error.
    std::filesystem::remove(FData.Path() / "Sets.dat");
    const TCliResult r = Run({"totals", "--json"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err, "File not found.\n");
    EXPECT_TRUE(r.Out.empty());
}

TEST_F(CliOutfitTest, ShowGivesTheRepairEquivalentForAMissingGoldCost)
{
    // Artifact 1 costs no gold, only one unit of the second resource, so the gold shown comes from
    // its repair cost. The commas that end the searched texts keep 18 from matching 180.
    const TCliResult r = Run({"show", "1", "--json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const std::string out = CompactJson(r.Out);
    EXPECT_NE(out.find("\"gold_shown\":18,"), std::string::npos) << out; // repair 7 x 2.5 = 17.5 -> 18
    EXPECT_NE(out.find("\"cost\":[0,1,0,0,0,0,0],"), std::string::npos) << out;
    EXPECT_NE(out.find("\"other\":\"FONLY\","), std::string::npos) << out;
}

TEST_F(CliOutfitTest, AnOutfitFileGivesTheTotalsOfItsSlotsAndListsWhatItCouldNotPutOn)
{
    // Artifact 1 is a women's ring, so writing this outfit needs --sex 1. The totals call below
    // takes the same items without it, because totals does not check sex.
    const std::string file = (FData.Path() / "hunter.outfit").string();
    const TCliResult written = Run({"outfit", "--sex", "1", "--wear", "0=0", "--wear", "1=1", "--wear", "2=2", "--wear",
                                    "5=3", "--base", "0=5", "--base", "2=$2", "-o", file});
    ASSERT_EQ(written.ExitCode, 0) << written.Err;
    EXPECT_TRUE(written.Out.empty());

    const TCliResult direct = Run({"totals", "--wear", "0=0", "--wear", "1=1", "--wear", "2=2", "--wear", "5=3",
                                   "--base", "0=5", "--base", "2=$2", "--json"});
    const TCliResult opened = Run({"totals", "--outfit", file, "--json"});
    ASSERT_EQ(opened.ExitCode, 0) << opened.Err;
    // Totals from a file differ from direct totals only by the two lists. They are inserted before
    // "other" and "repair", where alphabetical order puts them.
    std::string expected = CompactJson(direct.Out);
    expected.insert(expected.find("\"other\""), "\"missing\":[],");
    expected.insert(expected.find("\"repair\""), "\"refused\":[],");
    EXPECT_EQ(CompactJson(opened.Out), expected);

    // The same outfit for a man, with the helmet renamed: the women's ring is refused and the
    // helmet missing, each listed once.
    std::string text = FData.Read("hunter.outfit");
    // The 8 is the length of "sex": 1 with its quotes and single space. If the writer's spacing
    // changes, find returns npos and replace throws.
    text.replace(text.find("\"sex\": 1"), 8, "\"sex\": 0");
    // The length is taken from the string because replace counts bytes, and a Cyrillic letter
    // takes two of them in UTF-8.
    text.replace(text.find("Шлем охотника"), std::string("Шлем охотника").size(), "Шлем ёжика");
    FData.Write("man.outfit", text);
    const TCliResult man = Run({"totals", "--outfit", (FData.Path() / "man.outfit").string(), "--json"});
    ASSERT_EQ(man.ExitCode, 0) << man.Err;
    const std::string out = CompactJson(man.Out);
    EXPECT_NE(out.find("\"missing\":[\"Шлем ёжика\"]"), std::string::npos) << out;
    EXPECT_NE(out.find("\"refused\":[\"Кольцо охотника\"]"), std::string::npos) << out;
}

TEST_F(CliOutfitTest, ABrokenOrNewerOutfitFileIsToldInRussianAndExits1)
{
    FData.Write("broken.outfit", "{\"outfitter\": \"outfit\", ");
    // This file has nothing after its version, yet the answer must be about the version and not
    // about damage.
    FData.Write("newer.outfit", "{\"outfitter\": \"outfit\", \"version\": 3}");
    ASSERT_EQ(Run({"outfit", "--wear", "2=2", "-o", (FData.Path() / "tail.outfit").string()}).ExitCode, 0);
    // The added text starts with a NUL, so its length of 21 is given explicitly; without it the
    // string would end at once and the file would stay valid. Content after the closing brace must
    // count as damage.
    FData.Write("tail.outfit", FData.Read("tail.outfit") + std::string("\0THIS IS NOT JSON {{{", 21));
    const struct {
        const char *name, *why;
    } cases[] = {
        {"broken.outfit", " повреждён: прочитать комплект из него нельзя.\n"},
        {"newer.outfit", " записан более новой версией программы (версия файла 3, эта программа читает версию 1).\n"},
        {"tail.outfit", " повреждён: прочитать комплект из него нельзя.\n"},
    };
    for (const auto &c : cases)
        for (const char *command : {"totals", "preview", "diff"}) {
            const std::string path = (FData.Path() / c.name).string();
            std::vector<std::string> args = {command, "--outfit", path};
            if (std::string(command) == "preview")
                args.push_back("2");
            // diff takes its files as plain arguments. The same bad file is given twice, and the
            // expected error still names it once.
            if (std::string(command) == "diff")
                args = {command, path, path};
            const TCliResult r = Run(args);
            EXPECT_EQ(r.ExitCode, 1) << command << " " << c.name;
            EXPECT_TRUE(r.Out.empty());
            // The command line's own prefix, and nothing of the window's "what is worn did not change".
            EXPECT_EQ(r.Err, "outfitter-cli: " + std::string(command) + ": Файл «" + path + "»" + c.why);
        }
    // --outfit and --wear exclude each other. The file x does not exist, so exit code 2 rather
    // than 1 shows that the arguments are judged before the file is opened.
    EXPECT_EQ(Run({"totals", "--outfit", "x", "--wear", "2=2"}).ExitCode, 2);
}

// The fixture: 0 plain ring, 1 women's hunter ring, 2 hunter helmet, 3 hunter cuirass (slot 5).
TEST_F(CliOutfitTest, WearTakesWhatAClickWouldPutOnAndRefusesTheRestByName)
{
    // Without --sex the wearer is a man, which is why 0=1 is refused in the outfit command while
    // the same ring passes with --sex 1.
    const struct {
        std::vector<std::string> args;
        std::string error; // empty: taken
    } cases[] = {
        {{"outfit", "--wear", "0=0", "--wear", "1=0", "--wear", "2=2", "--wear", "5=3"}, ""},
        {{"outfit", "--sex", "1", "--wear", "1=1"}, ""},
        {{"outfit", "--wear", "2=-1"}, ""},
        {{"totals", "--wear", "0=1"}, ""}, // totals knows no sex
        {{"outfit", "--wear", "2=0"},
         "outfit: --wear 2=0 (\"Кольцо силы\"): a ring goes in slot 0 (Верхнее кольцо) or 1 (Нижнее кольцо), not in "
         "slot 2 (Шлем)"},
        {{"outfit", "--wear", "0=2"},
         "outfit: --wear 0=2 (\"Шлем охотника\"): it goes in slot 2 (Шлем), not in slot 0 "
         "(Верхнее кольцо)"},
        {{"totals", "--wear", "7=3"},
         "totals: --wear 7=3 (\"Кираса охотника\"): it goes in slot 5 (Доспех), not in slot 7 "
         "(Левая рука)"},
        {{"preview", "2", "--wear", "0=3"}, "preview: --wear 0=3 (\"Кираса охотника\"): it goes in slot 5"},
        {{"outfit", "--wear", "0=1"}, "outfit: --wear 0=1 (\"Кольцо охотника\"): not for a man: "},
        {{"preview", "2", "--sex", "0", "--wear", "1=1"}, "preview: --wear 1=1 (\"Кольцо охотника\"): not for a man"},
    };
    for (const auto &c : cases) {
        const TCliResult r = Run(c.args);
        if (c.error.empty()) {
            EXPECT_EQ(r.ExitCode, 0) << c.args.back() << r.Err;
            continue;
        }
        EXPECT_EQ(r.ExitCode, 2) << c.error;
        EXPECT_TRUE(r.Out.empty());
        // rfind with position 0 can match only at the start, so an expected error may be just the
        // beginning of the real one.
        EXPECT_EQ(r.Err.rfind("outfitter-cli: " + c.error, 0), 0u) << r.Err;
    }
}

TEST_F(CliOutfitTest, FindListsMatchesInLoadOrderAndCountsThemPerPage)
{
    // Both words must hold: the ring, artifact 1, also has "охотника" in its name but fails the
    // level condition. Only pages with a match are listed.
    const TCliResult r = Run({"find", "охотника", "ур>=3", "--json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(CompactJson(r.Out), "{\"matches\":[2,3],\"pages\":[{\"count\":2,\"page\":1}]}");
    // The names are written "Кольцо", so this also checks that case is ignored.
    const TCliResult rings = Run({"find", "КОЛЬЦО", "--json"});
    EXPECT_EQ(CompactJson(rings.Out), "{\"matches\":[0,1],\"pages\":[{\"count\":2,\"page\":0}]}");
    EXPECT_EQ(Run({"find", "--json"}).ExitCode, 2);
}

TEST_F(CliOutfitTest, FindWithACharacterWindows1251LacksMatchesNothing)
{
    // A name with a question mark, which the character would otherwise become.
    TTempFolder data;
    // The folder holds its own catalogue, so RunCli is given --data instead of using the fixture's
    // folder.
    WriteCatalogue(data, {{"Helms", "helms.dat", {{MakeArtifact("Who? Helm"), MakeArtifact("Helm")}}}});
    WriteSets(data, {});
    const TCliResult r = RunCli({"--data", data.Str(), "find", "Ω", "--json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(CompactJson(r.Out), "{\"matches\":[],\"pages\":[]}");
    // Every word has to match: helm alone would find both artifacts, and the unknown character
    // brings the result to none.
    EXPECT_EQ(RunCli({"--data", data.Str(), "find", "helm", "😀"}).Out, "Found: 0 on 0 pages\n");
    // A question mark that was really typed still finds the name that has one.
    EXPECT_EQ(CompactJson(RunCli({"--data", data.Str(), "find", "?", "--json"}).Out),
              "{\"matches\":[0],\"pages\":[{\"count\":1,\"page\":0}]}");
}

TEST_F(CliOutfitTest, AnOutfitFileThatIsNoRegularFileOrTooLargeIsRefusedAtOnce)
{
    const std::string good = "{\"outfitter\": \"outfit\", \"version\": 1, \"race\": 0, \"sex\": 0, "
                             "\"base\": [\"0\",\"0\",\"0\",\"0\",\"0\",\"0\",\"0\"], \"worn\": [], \"junk\": [";
    // The expected size is 119 bytes of header, 10,000,000 zeros and 2 closing characters:
    // 10,000,121.
    FData.Write("junk.outfit", good + std::string(10000000, '0') + "]}");
    struct TCase {
        std::string path, error;
    };
    std::vector<TCase> cases = {
        {(FData.Path() / "junk.outfit").string(), "слишком велик для файла комплекта: 10000121 байт"},
        {FData.Str(), "— не обычный файл"},
    };
#ifdef _WIN32
    cases.push_back({"NUL", "— не обычный файл"}); // a device
#else
    const std::string pipe = (FData.Path() / "pipe.outfit").string();
    // Nothing ever writes to this pipe, and opening such a pipe for reading normally blocks, so
    // the kind of file has to be checked first or the test hangs.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    cases.push_back({pipe, "— не обычный файл"});
    // Reading this device never reaches an end, so a size limit applied after reading everything
    // would not help.
    cases.push_back({"/dev/zero", "— не обычный файл"});
#endif
    for (const auto &c : cases) {
        const TCliResult r = Run({"totals", "--outfit", c.path});
        EXPECT_EQ(r.ExitCode, 1) << c.path;
        EXPECT_NE(r.Err.find(c.error), std::string::npos) << r.Err;
    }
}

TEST_F(CliOutfitTest, ABaseTextPastTheEditsLengthIsCutAsTheWindowCutsIt)
{
#ifdef _WIN32
    // GTEST_SKIP returns from the test, so nothing below it runs on Windows.
    GTEST_SKIP() << "a command line on Windows holds at most 32,767 characters, fewer than this text";
#endif
    // 32,766 blanks, 5, x: the edit holds up to the 5, which reads as 5; the whole text as 0.
    const std::string text = std::string(32766, ' ') + "5x";
    // The text is 32,768 characters long and is cut to 32,767, which drops just the x. Nothing is
    // worn, so the first stat is the base value alone.
    const TCliResult direct = Run({"totals", "--base", "0=" + text, "--json"});
    ASSERT_EQ(direct.ExitCode, 0) << direct.Err;
    EXPECT_NE(CompactJson(direct.Out).find("\"stats\":[5,"), std::string::npos);
    const std::string file = (FData.Path() / "long.outfit").string();
    ASSERT_EQ(Run({"outfit", "--base", "0=" + text, "-o", file}).ExitCode, 0);
    EXPECT_EQ(FData.Read("long.outfit").find(text), std::string::npos); // written cut
    // The cut text must still read as 5 after a round trip through the file.
    EXPECT_NE(CompactJson(Run({"totals", "--outfit", file, "--json"}).Out).find("\"stats\":[5,"), std::string::npos);
}

} // namespace
