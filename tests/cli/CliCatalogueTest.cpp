/*
 * Runs the list and sets commands of the command line tool over data folders that each test writes
 * for itself, and compares JSON, text, stderr and exit codes. A test fills a TTempFolder, may cut
 * a written file short, and hands the folder over through --data. Helmets() supplies the usual
 * page of two records, so indexes 0 and 1 in the expectations mean its helmet and its Cap.
 */
#include "support/CliRunner.h"
#include "support/FixtureWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// Searches again one character past the last hit, so overlapping hits count too: "aa" is found
// twice in "aaa". An empty part would be found at each position and give the length of the text
// plus one.
std::size_t Occurrences(const std::string &text, const std::string &part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// A helmet with many figures set and a Cap with hardly any, so filled and zero fields both show in
// the output. The expectations rest on their order and on the exact figures given here.
TCategory Helmets()
{
    TArtifact helm = MakeArtifact(Cp1251("Шлем"), 2, "Images\\helm.jpg");
    helm.Cost = {90, 0, 0, 0, 0, 0, 0};
    helm.Repair = 5;
    helm.Level = 3;
    helm.Durability = 40;
    // Only the two figures that are not zero reach the hint, +2 from the first and -1 from the
    // fifth; the zeros give no line.
    helm.Bonus = {2, 0, 0, 0, -1, 0, 0};
    helm.SetIndex = 1;
    // The first row is empty: the records stand in row 2.
    return {Cp1251("Шлемы"), "Helm.dat", {{}, {helm, MakeArtifact("Cap", 2, "cap.jpg")}}};
}

TEST(CliCatalogueTest, ListJsonShowsPagesAndPlacedItems)
{
    TTempFolder folder;
    // The second page has no rows, yet it is listed with count 0 and with first 2, the index that
    // comes next after the two helmets.
    WriteCatalogue(folder, {Helmets(), {Cp1251("Кольца"), "Rings\\Ring.dat", {}}});
    const TCliResult r = RunCli({"--data", folder.Str(), "list", "--json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    // The whole document is compared, so a key added to the list output fails here. Positions go
    // up by 58 from 8: column 1 has left 8, column 2 has left 66, and row 2 has top 66.
    EXPECT_EQ(
        CompactJson(r.Out),
        "{\"items\":["
        "{\"beaten_by\":null,\"bonus\":[2,0,0,0,-1,0,0],\"column\":1,\"combat_cost\":1,\"complete\":true,\"cost\":[90,"
        "0,0,0,0,0,0],"
        "\"description\":\"\",\"durability\":40,"
        "\"hint\":\"Шлем\\r\\nАтака: +2\\r\\nУдача: -1\\r\\nПрочность: 40\",\"image\":\"Images\\\\helm.jpg\","
        "\"index\":0,\"left\":8,\"level\":3,\"name\":\"Шлем\",\"other\":\"\",\"page\":0,\"repair\":5,"
        "\"repair_gold\":12,\"row\":2,\"set\":1,\"slot\":2,\"thumbnail\":\"Images\\\\helm.jpgs\",\"top\":66},"
        "{\"beaten_by\":null,\"bonus\":[0,0,0,0,0,0,0],\"column\":2,\"combat_cost\":0,\"complete\":true,\"cost\":[0,0,"
        "0,0,0,0,0],"
        "\"description\":\"\",\"durability\":0,\"hint\":\"Cap\\r\\nПрочность: 0\",\"image\":\"cap.jpg\","
        "\"index\":1,\"left\":66,\"level\":0,\"name\":\"Cap\",\"other\":\"\",\"page\":0,\"repair\":0,"
        "\"repair_gold\":0,\"row\":2,\"set\":0,\"slot\":2,\"thumbnail\":\"cap.jpgs\",\"top\":66}],"
        "\"items_total\":2,"
        "\"pages\":[{\"caption\":\"Шлемы\",\"count\":2,\"file\":\"Helm.dat\",\"first\":0,\"tab\":\"Шлемы (2)\"},"
        "{\"caption\":\"Кольца\",\"count\":0,\"file\":\"Rings\\\\Ring.dat\",\"first\":2,\"tab\":\"Кольца (0)\"}]}");
}

TEST(CliCatalogueTest, ListNamesTheBetterArtifactOfABeatenOne)
{
    // The second helmet has the first's figures and one more attack.
    TCategory helmets = Helmets();
    // A copy of the helmet, so the other figures tie and the attack alone decides.
    TArtifact better = helmets.Rows[1][0];
    better.Name = "Better";
    better.Bonus[0] = 3;
    helmets.Rows[1][1] = better;
    TTempFolder folder;
    WriteCatalogue(folder, {helmets});
    const std::string json = CompactJson(RunCli({"--data", folder.Str(), "list", "--json"}).Out);
    // The fragments join beaten_by to the attack in the same object, which ties the answer to the
    // right record: the one with attack 2 names index 1, the one with 3 names none.
    EXPECT_NE(json.find("{\"beaten_by\":1,\"bonus\":[2,"), std::string::npos) << json;
    EXPECT_NE(json.find("{\"beaten_by\":null,\"bonus\":[3,"), std::string::npos) << json;
    const std::string text = RunCli({"--data", folder.Str(), "list"}).Out;
    EXPECT_NE(text.find("combat 1  beaten by 1\n"), std::string::npos) << text;
    // The text list leaves the words out for an artifact that nothing beats, where the JSON has
    // null, so two records give one hit.
    EXPECT_EQ(Occurrences(text, "beaten by"), 1u) << text;
}

TEST(CliCatalogueTest, ListOfABrokenCategoryKeepsWhatWasLoadedAndReportsTheError)
{
    TTempFolder folder;
    WriteCatalogue(folder,
                   {Helmets(), {Cp1251("Кольца"), "Ring.dat", {{MakeArtifact("R%1", 0), MakeArtifact("R2", 1)}}}});
    const std::string ring = folder.Read("Ring.dat");
    // Dropping the last byte of the file leaves R%1 whole and makes the last record, R2, one byte
    // short.
    folder.Write("Ring.dat", ring.substr(0, ring.size() - 1));

    const TCliResult r = RunCli({"--data", folder.Str(), "list", "--json"});
    // The failure shows in the exit code, in stderr and in the error key, while stdout still holds
    // the JSON of what was read.
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err, "Read beyond end of file.\n");
    const std::string json = CompactJson(r.Out);
    EXPECT_NE(json.find("\"error\":\"Read beyond end of file.\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"items_total\":4"), std::string::npos);
    EXPECT_NE(json.find("\"tab\":\"Шлемы (2)\""), std::string::npos);
    // The failing page keeps its bare caption and counts the record that broke off.
    EXPECT_NE(json.find("{\"caption\":\"Кольца\",\"count\":2,\"file\":\"Ring.dat\",\"first\":2,\"tab\":\"Кольца\"}"),
              std::string::npos);
    // That record has no thumbnail, so no place and none of the derived keys.
    EXPECT_NE(json.find("\"column\":null,\"complete\":false"), std::string::npos);
    EXPECT_NE(json.find("\"index\":3,\"left\":null,\"level\":0,\"name\":\"R2\""), std::string::npos);
    // The helmet, Cap and R%1 are the three complete records. The hint stands for the derived
    // keys, which R2 must lack.
    EXPECT_EQ(Occurrences(json, "\"complete\":true"), 3u);
    EXPECT_EQ(Occurrences(json, "\"hint\":"), 3u);

    const TCliResult text = RunCli({"--data", folder.Str(), "list"});
    EXPECT_EQ(text.ExitCode, 1);
    EXPECT_NE(text.Out.find("incomplete  R2  slot 1"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("R%1  slot 0"), std::string::npos); // data text is never a format
}

TEST(CliCatalogueTest, SetsJsonCountsTheShortLastRecord)
{
    TTempFolder folder;
    WriteSets(folder, {{1, 2, Cp1251("Охотник: +1 к атаке")}, {12, 3, "X"}});
    const std::string sets = folder.Read("Sets.dat");
    // A set record takes 260 bytes: eight for set and count, one for the text length and 251 for
    // the text. Ten bytes of the second record still hold its numbers, the length 1 and the X, so
    // its values come out right although the record is short.
    folder.Write("Sets.dat", sets.substr(0, 260 + 10));

    const TCliResult r = RunCli({"--data", folder.Str(), "sets", "--json"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err, "Read beyond end of file.\n");
    EXPECT_EQ(CompactJson(r.Out), "{\"error\":\"Read beyond end of file.\",\"records\":["
                                  "{\"count\":2,\"set\":1,\"text\":\"Охотник: +1 к атаке\"},"
                                  "{\"count\":3,\"set\":12,\"text\":\"X\"}]}");
}

TEST(CliCatalogueTest, MissingFilesAndBadUsageGiveTheirExitCodes)
{
    // Exit code 1 goes with data that cannot be read, 2 with a wrong command line.
    struct TCase {
        std::vector<std::string> args;
        int exitCode;
        std::string err; // the start of stderr
    };
    TTempFolder folder;
    // The folder stays empty for all the cases. With --bogus or extra the usage error wins over
    // the missing files, so the code is 2 and not 1.
    const std::vector<TCase> cases = {
        {{"--data", folder.Str(), "list"}, 1, "File not found.\n"},
        {{"--data", folder.Str(), "sets", "--json"}, 1, "File not found.\n"},
        {{"--data", folder.Str(), "list", "--bogus"}, 2, "outfitter-cli: list: unknown argument"},
        {{"--data", folder.Str(), "sets", "extra"}, 2, "outfitter-cli: sets: unknown argument"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.args.back());
        const TCliResult r = RunCli(c.args);
        EXPECT_EQ(r.ExitCode, c.exitCode);
        // Only the start is compared because a usage error goes on after it. If stderr is shorter
        // than the expected text, substr returns what there is and the comparison fails.
        EXPECT_EQ(r.Err.substr(0, c.err.size()), c.err);
        if (c.exitCode == 2) {
            EXPECT_NE(r.Err.find("usage:"), std::string::npos);
        }
    }
}

} // namespace
