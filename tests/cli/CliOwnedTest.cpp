// The list of owned artifacts on the command line: written by "owned", read by --owned.

#include "support/CliFixture.h"

#include <gtest/gtest.h>

using namespace outfitter::test;

namespace {

using CliOwnedTest = TCliFixtureTest;

// Artifacts 1 and 3 are marked as owned, and the same file is then used by find and by totals, in
// JSON and in text.
TEST_F(CliOwnedTest, AWrittenListMarksItsArtifactsForFindAndTotals)
{
    const TCliResult written = Run({"owned", "3", "1", "-o", File("mine.json")});
    ASSERT_EQ(written.ExitCode, 0) << written.Err;
    // The indexes are given as 3, 1 and written as 1, 3, so the file does not keep the order of
    // the command line.
    EXPECT_EQ(FData.Read("mine.json"), "{\"outfitter\": \"owned\", \"version\": 1,\n"
                                       " \"items\": [\n"
                                       "  {\"index\": 1, \"name\": \"Кольцо охотника\", \"page\": \"Кольца\"},\n"
                                       "  {\"index\": 3, \"name\": \"Кираса охотника\", \"page\": \"Доспехи\"}]}\n");

    // "моё" keeps owned artifacts and "чужое" the others: of the hunter items 1, 2 and 3 only 2 is
    // left. The second case also puts --owned ahead of the words. With no list nothing counts as
    // owned.
    const struct {
        std::vector<std::string> args;
        std::string out;
    } cases[] = {
        {{"find", "моё", "--owned", File("mine.json"), "--json"},
         "{\"matches\":[1,3],\"pages\":[{\"count\":1,\"page\":0},{\"count\":1,\"page\":1}]}"},
        {{"find", "--owned", File("mine.json"), "чужое", "охотник", "--json"},
         "{\"matches\":[2],\"pages\":[{\"count\":1,\"page\":1}]}"},
        {{"find", "моё", "--json"}, "{\"matches\":[],\"pages\":[]}"},
    };
    for (const auto &c : cases) {
        const TCliResult r = Run(c.args);
        ASSERT_EQ(r.ExitCode, 0) << r.Err;
        EXPECT_EQ(CompactJson(r.Out), c.out) << c.args[0] << " " << c.args[1];
    }

    const TCliResult json =
        Run({"totals", "--wear", "1=1", "--wear", "2=2", "--wear", "5=3", "--owned", File("mine.json"), "--json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    // Artifacts 1, 2 and 3 are worn and 1 and 3 are owned, which gives 2.
    EXPECT_NE(CompactJson(json.Out).find("\"owned_worn\":2"), std::string::npos) << json.Out;
    const TCliResult text = Run({"totals", "--wear", "2=2", "--owned", File("mine.json")});
    EXPECT_NE(text.Out.find("Своих надето: 0 из 1\n"), std::string::npos) << text.Out;
    // Without --owned the key is left out altogether, not written as 0.
    EXPECT_EQ(Run({"totals", "--wear", "2=2", "--json"}).Out.find("owned_worn"), std::string::npos);
}

TEST_F(CliOwnedTest, AListThatCannotBeReadStopsTheCommandAndStaysAsItWas)
{
    // The JSON breaks off inside the items, so no part of the list may be used.
    const std::string damaged = "{\"outfitter\": \"owned\", \"version\": 1, \"items\": [";
    FData.Write("damaged.json", damaged);
    // A list that cannot be read gives 1, a wrong argument 2. Files a and b do not exist, yet
    // naming two lists gives 2, so the arguments are judged first.
    const struct {
        std::vector<std::string> args;
        int exit;
        std::string err;
    } cases[] = {
        {{"find", "моё", "--owned", File("damaged.json")}, 1, "outfitter-cli: find: Список моих артефактов «"},
        {{"totals", "--owned", File("damaged.json")}, 1, "outfitter-cli: totals: Список моих артефактов «"},
        {{"find", "моё", "--owned", File("missing.json")}, 1, "outfitter-cli: find: Не удалось прочитать список"},
        {{"find", "моё", "--owned"}, 2, "outfitter-cli: find: --owned needs FILE"},
        {{"totals", "--owned", File("a"), "--owned", File("b")}, 2, "outfitter-cli: totals: one list only"},
        {{"owned", "5"}, 2, "outfitter-cli: owned: index 5 is outside 0..4"},
    };
    for (const auto &c : cases) {
        const TCliResult r = Run(c.args);
        EXPECT_EQ(r.ExitCode, c.exit) << c.err;
        EXPECT_EQ(r.Err.rfind(c.err, 0), 0u) << r.Err;
    }
    // A failed read must not rewrite the file, or the user would lose what is left of the list.
    EXPECT_EQ(FData.Read("damaged.json"), damaged);
}

} // namespace
