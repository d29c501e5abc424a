/*
 * Runs the command-line program's best command and checks its output, messages and exit codes. On
 * random catalogues each query is turned into arguments by BestArgs, and the JSON answer must
 * equal what BruteForceBest finds for the same query. The fixture tests then use one small
 * catalogue whose best outfits can be worked out by hand. Exit code 0 means an outfit was found, 1
 * that there is none or that a file could not be read, and 2 that the arguments were wrong.
 */
#include "support/BestBruteForce.h"
#include "support/CliRunner.h"
#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <random>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// Exit 1 from best --levels: no level has an outfit.
void ExpectNoOutfitAtAnyLevel(const TRandomBestCase &c, TBestQuery q)
{
    // The query was taken by value, so setting the level here does not reach the caller's copy.
    for (int level = 0; level <= 5; ++level) {
        q.MaxLevel = level;
        EXPECT_FALSE(BruteForceBest(c.Items, c.Sets, q).has_value()) << level;
    }
}

// The query as command-line arguments.
std::vector<std::string> BestArgs(const TTempFolder &folder, const TBestQuery &q, std::size_t itemCount)
{
    // --top is passed for every query, which the levels check relies on when it takes the option
    // out again.
    std::vector<std::string> args = {"--data", folder.Str(),          "best",  "--json",
                                     "--sex",  std::to_string(q.Sex), "--top", std::to_string(q.Top)};
    // The optional limits are passed only when set, so their absence is tested as well and not
    // replaced by some large number.
    if (q.MaxLevel)
        args.insert(args.end(), {"--level", std::to_string(*q.MaxLevel)});
    if (q.Budget)
        args.insert(args.end(), {"--gold", std::to_string(*q.Budget)});
    if (q.Spend)
        args.insert(args.end(), {"--spend", std::to_string(*q.Spend)});
    if (!q.Owned.empty()) {
        // The list names each record as the random catalogue's page does: "A<index>" on "Page".
        nlohmann::json items = nlohmann::json::array();
        // Owned holds a mark for each record index and may be shorter than the catalogue; records
        // beyond its end are not listed as owned.
        for (std::size_t i = 0; i < q.Owned.size(); ++i)
            if (q.Owned[i])
                items.push_back({{"index", i}, {"name", "A" + std::to_string(i)}, {"page", "Page"}});
        folder.Write("owned.json", nlohmann::json{{"outfitter", "owned"}, {"version", 1}, {"items", items}}.dump());
        args.insert(args.end(), {"--owned", (folder.Path() / "owned.json").string()});
    }
    if (!q.CountSets)
        args.emplace_back("--no-sets");
    // Weights and base values go out for every stat, so nothing depends on the program's defaults.
    // A minimum is passed only where the query has one.
    for (std::size_t i = 0; i < StatCount; ++i) {
        const auto stat = i;
        args.insert(args.end(), {"--weight", std::to_string(i) + "=" + std::to_string(q.Weights[stat])});
        args.insert(args.end(), {"--base", std::to_string(i) + "=" + std::to_string(q.Base[stat])});
        if (q.Minimum[stat])
            args.insert(args.end(), {"--min", std::to_string(i) + "=" + std::to_string(*q.Minimum[stat])});
    }
    for (std::size_t s = 0; s < SlotCount; ++s)
        if (const auto keep = q.Keep[s])
            args.insert(args.end(), {"--keep", std::to_string(s) + "=" + std::to_string(*keep)});
    // Set numbers start at 1, and the command refuses 0, so entry 0 of these arrays is skipped.
    for (std::size_t set = 1; set < SetNumberCount; ++set) {
        const auto k = q.SetAtLeast[set];
        if (k > 0)
            args.insert(args.end(), {"--set", std::to_string(set) + ">=" + std::to_string(k)});
        if (q.NoSet[static_cast<std::size_t>(set)])
            args.insert(args.end(), {"--no-set", std::to_string(set)});
    }
    if (q.AnySet > 0)
        args.insert(args.end(), {"--any-set", std::to_string(q.AnySet)});
    for (std::int32_t lock : q.Locks)
        args.insert(args.end(), {"--lock", std::to_string(lock)});
    for (std::size_t i = 0; i < StatCount; ++i)
        if (const auto cap = q.Cap[i])
            args.insert(args.end(), {"--cap", std::to_string(i) + "=" + std::to_string(*cap)});
    // An empty Candidates means that every record may be used. Otherwise a record beyond its end
    // counts as unmarked: with 3 marks for 5 items, records 3 and 4 are excluded. The size test
    // must come first, as it guards the index after it.
    if (!q.Candidates.empty())
        for (std::size_t i = 0; i < itemCount; ++i)
            if (i >= q.Candidates.size() || !q.Candidates[i])
                args.insert(args.end(), {"--exclude", std::to_string(i)});
    return args;
}

// best --levels 0-5: each row the brute force's best at that level limit, or null.
void ExpectLevelsAsBruteForce(const TTempFolder &folder, const TRandomBestCase &c)
{
    TBestQuery q = c.Query;
    // --levels cannot be combined with --level or --top, so the level limit is cleared here and
    // --top is removed from the arguments below.
    q.MaxLevel.reset();
    q.Top = 1;
    std::vector<std::string> args = BestArgs(folder, q, c.Items.size());
    const auto top = std::find(args.begin(), args.end(), "--top");
    // Removes the option together with its value.
    args.erase(top, top + 2);
    args.insert(args.end(), {"--levels", "0-5"});
    const TCliResult r = RunCli(args);
    SCOPED_TRACE("levels: " + r.Err);
    // Exit code 1 is right only when the whole range is without an outfit. If some levels have
    // one, the code is 0 and the others are null rows.
    if (r.ExitCode == 1)
        return ExpectNoOutfitAtAnyLevel(c, q);
    ASSERT_EQ(r.ExitCode, 0);
    const nlohmann::json rows = nlohmann::json::parse(r.Out)["levels"];
    ASSERT_EQ(rows.size(), 6u);
    for (int level = 0; level <= 5; ++level) {
        q.MaxLevel = level;
        const auto expected = BruteForceBest(c.Items, c.Sets, q);
        const nlohmann::json &row = rows[static_cast<std::size_t>(level)];
        EXPECT_EQ(row["level"], level);
        if (!expected) {
            EXPECT_TRUE(row["worn"].is_null()) << level;
            continue;
        }
        // Top is 1, so the brute force's first outfit is the one the row must show.
        EXPECT_EQ(row["worn"].get<std::vector<std::int32_t>>(),
                  std::vector<std::int32_t>((*expected)[0].Worn.begin(), (*expected)[0].Worn.end()))
            << level;
        EXPECT_EQ(row["score"].get<std::int64_t>(), (*expected)[0].Score) << level;
    }
}

TEST(CliBestTest, EqualsBruteForceOnRandomCatalogues)
{
    // One generator feeds all runs in turn, so adding or moving a random call changes every case
    // after it.
    std::mt19937 rng(Seed(1406));
    for (int run = 0; run < CaseCount(160); ++run) {
        // The remainders overlap on purpose of coverage: run 5 gets both constraints and
        // purchases, run 1 only constraints, run 2 only purchases, run 0 neither.
        TRandomBestCase c = RandomBestCase(rng, run % 5 == 4);
        // Every other case with set constraints, locks and caps; every third with owned records
        // and a purchase limit.
        if (run % 2 == 1)
            AddRandomConstraints(rng, c);
        if (run % 3 == 2)
            AddRandomPurchase(rng, c);
        // The names must follow the pattern BestArgs writes to the owned list. They are set before
        // the catalogue is written, so both files agree.
        for (std::size_t i = 0; i < c.Items.size(); ++i)
            c.Items[i].Name = "A" + std::to_string(i);
        TTempFolder folder;
        WriteCatalogue(folder, {{"Page", "page.dat", {c.Items}}});
        WriteSets(folder, c.Sets);
        const TCliResult r = RunCli(BestArgs(folder, c.Query, c.Items.size()));
        const auto expected = BruteForceBest(c.Items, c.Sets, c.Query);
        SCOPED_TRACE("run " + std::to_string(run) + ": " + r.Err);
        if (!expected) {
            ASSERT_EQ(r.ExitCode, 1);
            EXPECT_NE(r.Err.find("outfitter-cli: best: no outfit: "), std::string::npos);
            continue;
        }
        ASSERT_EQ(r.ExitCode, 0);
        const nlohmann::json out = nlohmann::json::parse(r.Out);
        // This has to stop the test on a mismatch, because the loop below indexes the program's
        // list by the brute force's count.
        ASSERT_EQ(out["outfits"].size(), expected->size()) << r.Out;
        TBaseTexts base;
        for (std::size_t i = 0; i < StatCount; ++i)
            base[i] = std::to_string(c.Query.Base[i]);
        for (std::size_t k = 0; k < expected->size(); ++k) {
            const nlohmann::json &o = out["outfits"][k];
            const TRankedOutfit &e = (*expected)[k];
            EXPECT_EQ(o["worn"].get<std::vector<std::int32_t>>(),
                      std::vector<std::int32_t>(e.Worn.begin(), e.Worn.end()));
            EXPECT_EQ(o["score"].get<std::int64_t>(), e.Score);
            // The totals are computed again from the expected outfit, so the program's own figures
            // are not compared with themselves.
            const TTotals t = ComputeTotals(e.Worn, c.Items, c.Sets, base);
            EXPECT_EQ(o["totals"]["gold_total"].get<std::int32_t>(), t.GoldTotal);
            EXPECT_EQ(o["totals"]["stats_with_sets"].get<std::vector<std::int32_t>>(),
                      std::vector<std::int32_t>(t.StatsWithSets.begin(), t.StatsWithSets.end()));
        }
        // The first outfit also stands at the top level, as before there was a list.
        EXPECT_EQ(out["worn"], out["outfits"][0]["worn"]);
        EXPECT_EQ(out["score"], out["outfits"][0]["score"]);
        EXPECT_EQ(out["totals"], out["outfits"][0]["totals"]);
        // Adds the level check to every third run that has an outfit. These runs never went
        // through AddRandomPurchase, which is applied when the remainder is 2.
        if (run % 3 == 0)
            ExpectLevelsAsBruteForce(folder, c);
    }
}

// GoogleTest builds a new fixture object for each test, so each one gets its own folder with a
// freshly written catalogue.
class CliBestFixtureTest : public ::testing::Test {
protected:
    void SetUp() override { WriteOutfitFixture(FFolder); }

    TCliResult Run(std::vector<std::string> args) const
    {
        // --data is put before the command name, and the caller's arguments follow "best".
        args.insert(args.begin(), {"--data", FFolder.Str(), "best"});
        return RunCli(args);
    }

    TTempFolder FFolder;
};

TEST_F(CliBestFixtureTest, JsonListsTheOutfitsAndKeepsTheFirstAtTheTopLevel)
{
    // A woman, level 4, 700 gold, every weight 1: three outfits score 4. The hunter's ring twice
    // and his helmet (198 + 198 + 12 gold) earn the bonus of three hunter pieces, "Защита +2";
    // the hunter's ring and the hat (558) earn "удача +1"; the plain ring and the hat (660) too.
    const TCliResult r = Run({"--level", "4", "--gold", "700", "--sex", "1", "--top", "3", "--json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const nlohmann::json out = nlohmann::json::parse(r.Out);
    ASSERT_EQ(out["outfits"].size(), 3u) << r.Out;
    // Asks the totals command about the same three pieces, so that both commands are held to the
    // same figures.
    const TCliResult totals =
        RunCli({"--data", FFolder.Str(), "totals", "--wear", "0=1", "--wear", "1=1", "--wear", "2=2", "--json"});
    // The whole object is compared, so an extra or missing key fails too. Equal scores are listed
    // from the cheapest up: 408, 558 and 660 gold.
    EXPECT_EQ(out["outfits"][0], nlohmann::json({{"worn", {1, 1, 2, -1, -1, -1, -1, -1, -1}},
                                                 {"score", 4},
                                                 {"totals", nlohmann::json::parse(totals.Out)}}));
    // Defence is stat 1: each of the two rings gives 1 and the bonus of three pieces 2, which
    // makes 4 and, with every weight 1, the score.
    EXPECT_EQ(out["outfits"][0]["totals"]["stats_with_sets"], nlohmann::json({0, 4, 0, 0, 0, 0, 0}));
    EXPECT_EQ(out["outfits"][1]["worn"], nlohmann::json({-1, 1, 4, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(out["outfits"][2]["worn"], nlohmann::json({-1, 0, 4, -1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(out["outfits"][2]["score"], 4);
    for (const char *key : {"worn", "score", "totals"})
        EXPECT_EQ(out[key], out["outfits"][0][key]) << key;
    // The four keys are worn, score, totals and outfits.
    EXPECT_EQ(out.size(), 4u);
}

TEST_F(CliBestFixtureTest, NoSetsMinimumsWhereAndExcludeNarrowTheChoice)
{
    // Returns null JSON when the program fails, so the comparison fails with a clear value and the
    // empty output is never parsed.
    const auto worn = [&](std::vector<std::string> args) {
        args.emplace_back("--json");
        const TCliResult r = Run(args);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        return r.ExitCode == 0 ? nlohmann::json::parse(r.Out)["worn"] : nlohmann::json();
    };
    // A man: both plain rings, the hat (and its bonus "удача +1") and the cuirass.
    EXPECT_EQ(worn({}), nlohmann::json({0, 0, 4, -1, -1, 3, -1, -1, -1}));
    // A woman who needs 6 defence: only the hunter's rings (1 each), the cuirass (3) and the
    // bonus of three hunter pieces (2) reach it; without set bonuses nothing does (see below).
    EXPECT_EQ(worn({"--sex", "1", "--min", "1=6"}), nlohmann::json({1, 1, 4, -1, -1, 3, -1, -1, -1}));
    // Without the set bonus the rings and the cuirass give 1 + 1 + 3 = 5, and the base value of 1
    // supplies the sixth point.
    EXPECT_EQ(worn({"--sex", "1", "--min", "1=6", "--no-sets", "--base", "1=1"}),
              nlohmann::json({1, 1, 4, -1, -1, 3, -1, -1, -1}));
    // The hunter's pieces a man may wear: the cuirass alone, cheaper than with the helmet.
    EXPECT_EQ(worn({"--where", "охотника"}), nlohmann::json({-1, -1, -1, -1, -1, 3, -1, -1, -1}));
    EXPECT_EQ(worn({"--where", "кольцо", "--where", "силы"}), nlohmann::json({0, 0, -1, -1, -1, -1, -1, -1, -1}));
    // The plain ring and the cuirass are excluded and the hunter's ring is not for a man, which
    // leaves the hat.
    EXPECT_EQ(worn({"--exclude", "3", "--exclude", "0"}), nlohmann::json({-1, -1, 4, -1, -1, -1, -1, -1, -1}));
}

TEST(CliBestTest, AnArtifactThatPaysBackMeetsANegativeBudgetAndAKeptOneIsJudgedInTheOutfit)
{
    // Helm: 100 gold, attack 1. Refund: no gold cost and repair -100, so -250 gold.
    TTempFolder folder;
    TArtifact helm = MakeArtifact("Helm", 2);
    helm.Cost[0] = 100;
    helm.Bonus[0] = 1;
    TArtifact refund = MakeArtifact("Refund", 3);
    refund.Repair = -100;
    WriteCatalogue(folder, {{"Page", "page.dat", {{helm, refund}}}});
    WriteSets(folder, {});
    // The helm alone costs 100 and breaks a limit of 50, but together with the refund the outfit
    // comes to 100 - 250 = -150. A search that dropped the helm for its own price would miss this,
    // also when the helm is kept by --keep. -150 meets the limit of -1 as well.
    for (const std::vector<std::string> &limits :
         {std::vector<std::string>{"--gold", "50"}, {"--gold", "50", "--keep", "2=0"}, {"--gold", "-1"}}) {
        std::vector<std::string> args = {"--data", folder.Str(), "best", "--json"};
        args.insert(args.end(), limits.begin(), limits.end());
        const TCliResult r = RunCli(args);
        ASSERT_EQ(r.ExitCode, 0) << limits.back() << r.Err;
        const nlohmann::json out = nlohmann::json::parse(r.Out);
        EXPECT_EQ(out["worn"], nlohmann::json({-1, -1, 0, 1, -1, -1, -1, -1, -1}));
        EXPECT_EQ(out["totals"]["gold_total"], -150);
    }
    // The cheapest outfit is the refund alone at -250, one gold above this limit.
    const TCliResult r = RunCli({"--data", folder.Str(), "best", "--gold", "-251"});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err, "outfitter-cli: best: no outfit: nothing the limits allow costs at most -251 in all\n");
}

TEST_F(CliBestFixtureTest, TextShowsEverySlotAndTheTotals)
{
    const TCliResult r = Run({"--keep", "5=3"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // A line shows the slot's name and number, the record's index and its name; an empty slot
    // shows -1 and a dash.
    EXPECT_NE(r.Out.find("Тело 5" + std::string(15, ' ') + "3  Кираса охотника\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Шея 3" + std::string(15, ' ') + "-1  -\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Оценка: "), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Всего в золоте: "), std::string::npos) << r.Out;
}

TEST_F(CliBestFixtureTest, NoOutfitExits1AndSaysWhy)
{
    // Besides each reason, the table fixes which one is given when several could apply: two hunter
    // pieces within 100 gold is reported as a set constraint, not as a matter of cost. Even the
    // empty outfit, at 0 gold, is too dear for a limit of -1. Records 2 and 4 both belong in slot
    // 2, so they cannot be worn together. A man cannot wear the hunter's ring, which puts three
    // hunter pieces out of his reach.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--gold", "-1"}, "nothing the limits allow costs at most -1 in all"},
        {{"--keep", "1=1"}, "the kept record 1 in slot 1 is not for a man"},
        {{"--keep", "5=3", "--level", "5"}, "the kept record 3 in slot 5 needs a level above 5"},
        {{"--keep", "5=3", "--gold", "100"}, "nothing the limits allow costs at most 100 in all"},
        {{"--keep", "3=0"}, "the kept record 0 in slot 3 does not go into that slot"},
        {{"--min", "0=3"}, "no outfit the limits allow reaches every minimum"},
        {{"--min", "1=6", "--no-sets", "--sex", "1"}, "no outfit the limits allow reaches every minimum"},
        {{"--lock", "1"}, "the locked record 1 is not for a man"},
        {{"--lock", "2", "--lock", "4"}, "the locked and kept records cannot all be worn at once"},
        {{"--lock", "2", "--keep", "2=4"}, "the locked and kept records cannot all be worn at once"},
        {{"--set", "1>=3"}, "no outfit the limits allow meets the set constraints"},
        {{"--any-set", "3", "--cap", "0=0"}, "no outfit the limits allow meets the set constraints"},
        {{"--no-set", "1", "--keep", "5=3"}, "no outfit the limits allow meets the set constraints"},
        {{"--set", "1>=2", "--gold", "100"}, "no outfit the limits allow meets the set constraints"},
        {{"--spend", "-1"}, "nothing the limits allow costs at most -1 to buy"},

        // A query that marks nothing leaves nothing to choose from, not the empty outfit as the best.
        {{"--where", "ур<=abc"}, "the query \"ур<=abc\" marks no artifact"},
        {{"--where", "ёжика"}, "the query \"ёжика\" marks no artifact"},
    };
    for (const auto &[args, why] : cases) {
        const TCliResult r = Run(args);
        EXPECT_EQ(r.ExitCode, 1) << why;
        // The message is compared in full, so a second line or a different reason fails.
        EXPECT_EQ(r.Err, "outfitter-cli: best: no outfit: " + why + "\n");
        EXPECT_TRUE(r.Out.empty());
    }
}

TEST_F(CliBestFixtureTest, AnUnreadableOwnedListIsAnError)
{
    // The text breaks off inside the list, so it is not valid JSON. The second name is never
    // written, which covers a missing file.
    FFolder.Write("owned.json", "{\"outfitter\": \"owned\", \"version\": 1, \"items\": [");
    for (const char *name : {"owned.json", "missing.json"}) {
        const std::string path = (FFolder.Path() / name).string();
        const TCliResult r = Run({"--spend", "0", "--owned", path});
        EXPECT_EQ(r.ExitCode, 1) << name;
        EXPECT_NE(r.Err.find("outfitter-cli: best: "), std::string::npos) << r.Err;
        // The message must name the file, whichever of the two causes applies.
        EXPECT_NE(r.Err.find(name), std::string::npos) << r.Err;
        EXPECT_TRUE(r.Out.empty());
    }
}

TEST_F(CliBestFixtureTest, BadArgumentsExit2)
{
    // The fixture has records 0 to 4, so 5 is out of range for --keep, --exclude and --lock. Stats
    // end at 6, slots at 8 and sets at 12, and a set cannot ask for more pieces than the nine
    // slots hold. 2147483648 is one more than a 32-bit integer can hold. The last cases show that
    // --levels needs a range in rising order and refuses --level and --top beside it.
    const std::vector<std::vector<std::string>> cases = {
        {"--weight", "7=1"},
        {"--weight", "0=1000001"},
        {"--weight", "0"},
        {"--keep", "9=0"},
        {"--keep", "2=5"},
        {"--keep", "2=-2"},
        {"--sex", "2"},
        {"--level", "x"},
        {"--gold"},
        {"--wear", "2=0"},
        {"--top", "0"},
        {"--top", "101"},
        {"--min", "7=1"},
        {"--min", "0=2147483648"},
        {"--exclude", "5"},
        {"--exclude", "-1"},
        {"--base", "7=1"},
        {"--where"},
        {"--set", "0>=1"},
        {"--set", "13>=1"},
        {"--set", "1>=10"},
        {"--set", "1=2"},
        {"--any-set", "0"},
        {"--no-set", "13"},
        {"--lock", "5"},
        {"--lock", "-1"},
        {"--cap", "7=1"},
        {"--cap", "0"},
        {"--levels", "5-4"},
        {"--levels", "0-100"},
        {"--levels", "3"},
        {"--levels", "1-2", "--level", "3"},
        {"--levels", "1-2", "--top", "2"},
    };
    for (const auto &args : cases) {
        const TCliResult r = Run(args);
        EXPECT_EQ(r.ExitCode, 2) << args[0] << ' ' << args.back();
        EXPECT_TRUE(r.Out.empty());
    }
}

TEST_F(CliBestFixtureTest, SetConstraintsLocksAndCapsChangeTheOutfit)
{
    // A failed run gives null JSON here as well, so it shows up as a mismatch.
    const auto worn = [&](std::vector<std::string> args) {
        args.emplace_back("--json");
        const TCliResult r = Run(args);
        EXPECT_EQ(r.ExitCode, 0) << r.Err;
        return r.ExitCode == 0 ? nlohmann::json::parse(r.Out)["worn"] : nlohmann::json();
    };
    // Two hunter pieces: the helmet takes the hat's place beside the cuirass.
    EXPECT_EQ(worn({"--set", "1>=2"}), nlohmann::json({0, 0, 2, -1, -1, 3, -1, -1, -1}));
    EXPECT_EQ(worn({"--any-set", "2"}), nlohmann::json({0, 0, 2, -1, -1, 3, -1, -1, -1}));
    // No hunter piece: the cuirass goes.
    EXPECT_EQ(worn({"--no-set", "1"}), nlohmann::json({0, 0, 4, -1, -1, -1, -1, -1, -1}));
    // A woman would wear the hunter's ring twice; the plain ring locked takes one ring slot, the
    // hunter's ring the other.
    EXPECT_EQ(worn({"--sex", "1"})[0], 1);
    EXPECT_EQ(worn({"--sex", "1", "--lock", "0"}), nlohmann::json({0, 1, 4, -1, -1, 3, -1, -1, -1}));
    // Without the lock the hat, record 4, takes slot 2, so finding record 2 there shows that the
    // lock decided it.
    EXPECT_EQ(worn({"--lock", "2"})[2], 2);
}

TEST_F(CliBestFixtureTest, LevelsListTheBestAtEachLevelAndWhatChanges)
{
    // Both ends of the range count, so 0-6 gives seven rows.
    const TCliResult r = Run({"--levels", "0-6", "--json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    const nlohmann::json levels = nlohmann::json::parse(r.Out)["levels"];
    ASSERT_EQ(levels.size(), 7u);
    for (int level = 0; level <= 6; ++level) {
        const nlohmann::json &row = levels[static_cast<std::size_t>(level)];
        EXPECT_EQ(row["level"], level);
        // Each row is compared with a separate run limited to that level, so the two ways of
        // asking cannot drift apart. Where the single run finds no outfit, the row must be null.
        const TCliResult one = Run({"--level", std::to_string(level), "--json"});
        if (one.ExitCode != 0) {
            EXPECT_TRUE(row["worn"].is_null()) << level;
            continue;
        }
        const nlohmann::json best = nlohmann::json::parse(one.Out);
        for (const char *key : {"worn", "score", "totals"})
            EXPECT_EQ(row[key], best[key]) << level << key;
    }
    // Without --json the same range is printed as text, with a heading for each level and a note
    // of the level at which the outfit changes.
    const TCliResult text = Run({"--levels", "0-6"});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    EXPECT_NE(text.Out.find("== Уровень 6 =="), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("Меняется с уровня"), std::string::npos) << text.Out;
}

} // namespace
