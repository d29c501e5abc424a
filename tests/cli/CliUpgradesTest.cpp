/*
 * Runs the upgrades command as a user would and judges it by exit status, output and error text.
 * The random test turns a generated query into arguments with UpgradeArgs, writes the same items
 * and sets into a temporary folder, and compares the parsed JSON with BruteForceUpgrades row by
 * row, so order counts too. The query and the item names must be settled before the files are
 * written and the expected list is computed, or the two sides would answer different questions.
 * The fixture tests cover the text output, a worn outfit read from a file, and refused arguments.
 */
#include "outfit/WearCheck.h"
#include "support/CliFixture.h"
#include "support/UpgradesBruteForce.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// The query as command-line arguments; the owned list written beside the catalogue.
std::vector<std::string> UpgradeArgs(const TTempFolder &folder, const TUpgradeQuery &q, std::size_t itemCount)
{
    std::vector<std::string> args = {"--data", folder.Str(),          "upgrades", "--json",
                                     "--sex",  std::to_string(q.Sex), "--top",    std::to_string(q.Top)};
    if (q.MaxLevel)
        args.insert(args.end(), {"--level", std::to_string(*q.MaxLevel)});
    if (q.Spend)
        args.insert(args.end(), {"--spend", std::to_string(*q.Spend)});
    if (!q.CountSets)
        args.emplace_back("--no-sets");
    // Every slot is passed, an empty one with the number of NoArtifact.
    for (std::size_t s = 0; s < SlotCount; ++s)
        args.insert(args.end(), {"--wear", std::to_string(s) + "=" + std::to_string(q.Worn[s])});
    for (std::size_t i = 0; i < StatCount; ++i) {
        args.insert(args.end(), {"--weight", std::to_string(i) + "=" + std::to_string(q.Weights[i])});
        args.insert(args.end(), {"--base", std::to_string(i) + "=" + std::to_string(q.Base[i])});
        if (q.Minimum[i])
            args.insert(args.end(), {"--min", std::to_string(i) + "=" + std::to_string(*q.Minimum[i])});
    }
    // An empty mask sets no limit, so nothing is excluded. An item beyond the end of a shorter
    // mask counts as excluded: with 4 items and the mask {true, false}, items 1, 2 and 3 are.
    if (!q.Candidates.empty())
        for (std::size_t i = 0; i < itemCount; ++i)
            if (i >= q.Candidates.size() || !q.Candidates[i])
                args.insert(args.end(), {"--exclude", std::to_string(i)});
    // An empty mask means no --owned at all, while a mask with nothing set still writes a file,
    // with an empty items list.
    if (!q.Owned.empty()) {
        nlohmann::json items = nlohmann::json::array();
        // Name and page repeat what the test gives the catalogue: item 3 is "A3" on "Page".
        for (std::size_t i = 0; i < q.Owned.size(); ++i)
            if (q.Owned[i])
                items.push_back({{"index", i}, {"name", "A" + std::to_string(i)}, {"page", "Page"}});
        folder.Write("owned.json", nlohmann::json{{"outfitter", "owned"}, {"version", 1}, {"items", items}}.dump());
        args.insert(args.end(), {"--owned", (folder.Path() / "owned.json").string()});
    }
    return args;
}

TEST(CliUpgradesTest, EqualsBruteForceOnRandomCatalogues)
{
    std::mt19937 rng(Seed(3012));
    // Counts the runs that expect at least one upgrade, not the upgrades themselves.
    int rows = 0;
    for (int run = 0; run < CaseCount(120); ++run) {
        TRandomBestCase c = RandomBestCase(rng, false);
        TUpgradeQuery q = RandomUpgradeQuery(rng, c);
        // --wear takes what a click would put there, so the rest of the worn records go.
        for (std::size_t s = 0; s < SlotCount; ++s)
            if (CheckWear({static_cast<int>(s), q.Worn[s]}, q.Sex, c.Items) != TWearFault::None)
                q.Worn[s] = NoArtifact;
        for (std::size_t i = 0; i < c.Items.size(); ++i)
            c.Items[i].Name = "A" + std::to_string(i);
        TTempFolder folder;
        // One page holds all the items, so a position in c.Items serves as the index in the
        // arguments too.
        WriteCatalogue(folder, {{"Page", "page.dat", {c.Items}}});
        WriteSets(folder, c.Sets);
        const TCliResult r = RunCli(UpgradeArgs(folder, q, c.Items.size()));
        const std::vector<TUpgrade> expected = BruteForceUpgrades(c.Items, c.Sets, q);
        SCOPED_TRACE("run " + std::to_string(run) + ": " + r.Err);
        ASSERT_EQ(r.ExitCode, 0);
        const nlohmann::json out = nlohmann::json::parse(r.Out);
        // Fatal on purpose: the loop below indexes the output by the expected size.
        ASSERT_EQ(out["upgrades"].size(), expected.size()) << r.Out;
        rows += !expected.empty();
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const nlohmann::json &o = out["upgrades"][k];
            const TUpgrade &e = expected[k];
            EXPECT_EQ(o["buy"].get<std::vector<std::int32_t>>(), e.Buy);
            EXPECT_EQ(o["slots"].get<std::vector<int>>(), e.Slots);
            EXPECT_EQ(o["replaces"].get<std::vector<std::int32_t>>(), e.Replaces);
            EXPECT_EQ(o["gain"].get<std::int64_t>(), e.Gain);
            EXPECT_EQ(o["price"].get<std::int64_t>(), e.Price);
            // A price that is not positive has no ratio, so null is expected. A gain of 5 for 2000
            // gives 2.5.
            if (e.Price > 0)
                EXPECT_DOUBLE_EQ(o["per_1000"].get<double>(), e.Gain * 1000.0 / e.Price);
            else
                EXPECT_TRUE(o["per_1000"].is_null());
            // The expected set names are in CP1251, the JSON is in UTF-8.
            std::vector<std::string> gained;
            for (const std::string &text : e.SetsGained)
                gained.push_back(Cp1251ToUtf8(text));
            EXPECT_EQ(o["sets_gained"].get<std::vector<std::string>>(), gained);
        }
    }
    // Keeps the test from passing on empty lists alone: out of 120 runs, more than 30 must offer
    // something.
    EXPECT_GT(rows, CaseCount(120) / 4);
}

using CliUpgradesFixtureTest = TCliFixtureTest;

TEST_F(CliUpgradesFixtureTest, TextNamesEachPurchaseAndAnOutfitFileGivesTheWornOutfit)
{
    // The fixture's ring 0 alone: the hunter's ring is for a woman, so a man buys the helmet
    // (free) and the cuirass and hat.
    TCliResult r = Run({"upgrades", "--wear", "0=0"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_NE(r.Out.find("1. Прирост "), std::string::npos) << r.Out;
    // The dash stands where a purchase replaces nothing.
    EXPECT_NE(r.Out.find("вместо —"), std::string::npos) << r.Out;
    const TCliResult json = Run({"upgrades", "--wear", "0=0", "--json"});
    ASSERT_EQ(json.ExitCode, 0);
    const nlohmann::json listed = nlohmann::json::parse(json.Out)["upgrades"];
    // Without this, two empty lists would pass as equal below.
    ASSERT_FALSE(listed.empty());
    // The same outfit from a file.
    ASSERT_EQ(Run({"outfit", "--wear", "0=0", "-o", File("worn.json")}).ExitCode, 0);
    r = Run({"upgrades", "--outfit", File("worn.json"), "--json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(nlohmann::json::parse(r.Out)["upgrades"], listed);
    // Nothing within a negative purchase limit that nothing pays back.
    r = Run({"upgrades", "--wear", "0=0", "--spend", "-1"});
    // Finding nothing to buy is a normal answer, not an error.
    ASSERT_EQ(r.ExitCode, 0);
    EXPECT_NE(r.Out.find("Покупать нечего"), std::string::npos) << r.Out;
}

TEST_F(CliUpgradesFixtureTest, BadArgumentsExit2)
{
    // The lone --level comes last in its command line, so no later argument can be taken for its
    // value.
    const std::vector<std::vector<std::string>> cases = {
        {"--top", "0"},     {"--top", "1001"},  {"--weight", "7=1"},
        {"--min", "0=x"},   {"--exclude", "5"}, {"--wear", "2=0"},
        {"--spend", "1.5"}, {"--sex", "2"},     {"--outfit", "f", "--wear", "0=0"},
        {"--gold", "1"},    {"--level"},
    };
    for (const auto &args : cases) {
        std::vector<std::string> all = {"upgrades"};
        all.insert(all.end(), args.begin(), args.end());
        const TCliResult r = Run(all);
        EXPECT_EQ(r.ExitCode, 2) << args[0];
        // The prefix with the command's name shows that upgrades itself refused the arguments.
        EXPECT_NE(r.Err.find("outfitter-cli: upgrades: "), std::string::npos) << r.Err;
    }
}

} // namespace
