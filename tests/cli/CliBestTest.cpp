#include "support/BestBruteForce.h"
#include "support/CliRunner.h"
#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

#include <random>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// The query as command-line arguments.
std::vector<std::string> BestArgs(const TTempFolder &folder, const TBestQuery &q)
{
    std::vector<std::string> args = {"--data", folder.Str(), "best", "--json", "--sex", std::to_string(q.Sex)};
    if (q.MaxLevel)
        args.insert(args.end(), {"--level", std::to_string(*q.MaxLevel)});
    if (q.Budget)
        args.insert(args.end(), {"--gold", std::to_string(*q.Budget)});
    for (int i = 0; i < StatCount; ++i)
        args.insert(args.end(), {"--weight", std::to_string(i) + "=" + std::to_string(q.Weights[i])});
    for (int s = 0; s < SlotCount; ++s)
        if (const auto keep = q.Keep[static_cast<std::size_t>(s)])
            args.insert(args.end(), {"--keep", std::to_string(s) + "=" + std::to_string(*keep)});
    return args;
}

std::string WornJson(const TWorn &worn)
{
    std::string s = "\"worn\":[";
    for (std::size_t i = 0; i < worn.size(); ++i)
        s += (i ? "," : "") + std::to_string(worn[i]);
    return s + "]";
}

TEST(CliBestTest, EqualsBruteForceOnRandomCatalogues)
{
    std::mt19937 rng(1406);
    TBaseTexts zeros;
    zeros.fill("0");
    for (int run = 0; run < 100; ++run) {
        auto [items, query] = RandomBestCase(rng, run % 5 == 4);
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i].Name = "A" + std::to_string(i);
        TTempFolder folder;
        WriteCatalogue(folder, {{"Page", "page.dat", {items}}});
        WriteSets(folder, {});
        const TCliResult r = RunCli(BestArgs(folder, query));
        const std::optional<TBruteBest> expected = BruteForceBest(items, query);
        SCOPED_TRACE("run " + std::to_string(run) + ": " + r.Err);
        if (!expected) {
            ASSERT_EQ(r.ExitCode, 1);
            EXPECT_NE(r.Err.find("outfitter-cli: best: no outfit: "), std::string::npos);
            continue;
        }
        ASSERT_EQ(r.ExitCode, 0);
        const std::string out = CompactJson(r.Out);
        const TTotals t = ComputeTotals(expected->Worn, items, {}, zeros);
        EXPECT_EQ(out.rfind("{\"score\":" + std::to_string(expected->Score) + ",", 0), 0u) << out;
        EXPECT_NE(out.find(WornJson(expected->Worn)), std::string::npos) << out;
        EXPECT_NE(out.find("\"combat\":" + std::to_string(t.Combat) + ",\"gold_total\":" + std::to_string(t.GoldTotal)),
                  std::string::npos)
            << out;
    }
}

class CliBestFixtureTest : public ::testing::Test {
protected:
    void SetUp() override { WriteOutfitFixture(FFolder); }

    TCliResult Run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--data", FFolder.Str(), "best"});
        return RunCli(args);
    }

    TTempFolder FFolder;
};

TEST_F(CliBestFixtureTest, JsonHoldsTheWornIndexesScoreAndTheTotalsObject)
{
    // A woman, level 4, 700 gold: the hat (360 gold) with the cheaper ring, the hunter's (1 wood
    // and repair 7: 198 gold), in the lower slot; two rings and the hat would cost 756, and the
    // cuirass needs level 6.
    const TCliResult r = Run({"--level", "4", "--gold", "700", "--sex", "1", "--json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const TCliResult totals = RunCli({"--data", FFolder.Str(), "totals", "--wear", "1=1", "--wear", "2=4", "--json"});
    EXPECT_EQ(CompactJson(r.Out),
              "{\"score\":3,\"totals\":" + CompactJson(totals.Out) + ",\"worn\":[-1,1,4,-1,-1,-1,-1,-1,-1]}");
}

TEST_F(CliBestFixtureTest, TextShowsEverySlotAndTheTotals)
{
    const TCliResult r = Run({"--keep", "5=3"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("Тело 5" + std::string(15, ' ') + "3  Кираса охотника\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Шея 3" + std::string(15, ' ') + "-1  -\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Оценка: "), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Всего в золоте: "), std::string::npos) << r.Out;
}

TEST_F(CliBestFixtureTest, NoOutfitExits1AndSaysWhy)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--gold", "-1"}, "the budget -1 is negative"},
        {{"--keep", "1=1"}, "the kept record 1 in slot 1 is not for a man"},
        {{"--keep", "5=3", "--level", "5"}, "the kept record 3 in slot 5 needs a level above 5"},
        {{"--keep", "5=3", "--gold", "100"}, "the kept record 3 in slot 5 alone costs more than the budget 100"},
        {{"--keep", "3=0"}, "the kept record 0 in slot 3 does not go into that slot"},
        {{"--keep", "0=0", "--keep", "1=0", "--gold", "500"}, "the kept records leave no outfit within the budget 500"},
    };
    for (const auto &[args, why] : cases) {
        const TCliResult r = Run(args);
        EXPECT_EQ(r.ExitCode, 1) << why;
        EXPECT_EQ(r.Err, "outfitter-cli: best: no outfit: " + why + "\n");
        EXPECT_TRUE(r.Out.empty());
    }
}

TEST_F(CliBestFixtureTest, BadArgumentsExit2)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--weight", "7=1"}, {"--weight", "0=1000001"}, {"--weight", "0"}, {"--keep", "9=0"},
        {"--keep", "2=5"},   {"--keep", "2=-2"},        {"--sex", "2"},    {"--level", "x"},
        {"--gold"},          {"--wear", "2=0"},
    };
    for (const auto &args : cases) {
        const TCliResult r = Run(args);
        EXPECT_EQ(r.ExitCode, 2) << args[0] << ' ' << args.back();
        EXPECT_TRUE(r.Out.empty());
    }
}

} // namespace
