#include "search/Optimiser.h"

#include "support/BestBruteForce.h"
#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <random>
#include <thread>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// slot, gold cost, attack bonus, level; durability 10, so the per-combat cost is gold x 0.035.
TArtifact Item(int slot, std::int32_t gold, std::int32_t attack, std::int32_t level = 1)
{
    TArtifact a;
    a.Slot = static_cast<std::uint8_t>(slot);
    a.Cost[0] = gold;
    a.Bonus[0] = attack;
    a.Level = level;
    a.Durability = 10;
    return a;
}

TArtifact WithOther(TArtifact a, const char *other)
{
    a.Other = other;
    return a;
}

TEST(OptimiserTest, EqualsBruteForceOnRandomCatalogues)
{
    std::mt19937 rng(20240614);
    int withAnswer = 0, withSets = 0, severalOutfits = 0;
    for (int run = 0; run < 5000; ++run) {
        const TRandomBestCase c = RandomBestCase(rng, run % 4 == 3);
        const TBestOutfits got = FindBestOutfits(c.Items, c.Sets, c.Query);
        const auto expected = BruteForceBest(c.Items, c.Sets, c.Query);
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(got.Error == TBestError::None, expected.has_value()) << int(got.Error);
        if (!expected)
            continue;
        ++withAnswer;
        ASSERT_EQ(got.Outfits, *expected);
        for (const TRankedOutfit &o : got.Outfits)
            ASSERT_EQ(OutfitScore(o.Worn, c.Items, c.Sets, c.Query.Weights, c.Query.CountSets), o.Score);
        // Held to no memory at all, to less than a half takes, or to about what the first half
        // takes (so that the second outgrows it), the search goes on in runs of partial outfits
        // or depth first to the same answer.
        for (const std::size_t bytes : {std::size_t{0}, std::size_t{6000}, std::size_t{12000}, std::size_t{17000},
                                        std::size_t{18000}, std::size_t{20000}}) {
            TBestQuery small = c.Query;
            small.MaxBytes = bytes;
            ASSERT_EQ(FindBestOutfits(c.Items, c.Sets, small).Outfits, *expected) << bytes;
        }
        withSets += c.Query.CountSets && !c.Sets.empty() &&
                    OutfitScore(got.Outfits[0].Worn, c.Items, c.Sets, c.Query.Weights, true) !=
                        OutfitScore(got.Outfits[0].Worn, c.Items, c.Sets, c.Query.Weights, false);
        severalOutfits += got.Outfits.size() > 1;
    }
    // Most cases have an outfit, many a set bonus that counts, many a list: the comparison is
    // not vacuous.
    EXPECT_GT(withAnswer, 2000);
    EXPECT_GT(withSets, 300);
    EXPECT_GT(severalOutfits, 1000);
}

// Catalogues too large for the brute force, whose layers hold many partial outfits of one set
// key and gold (prices in steps of 5, scores that tie) and many keys: the layers made by
// merging, and the last one met child by child, against the depth-first search that no memory
// leaves (its bounds are the same, its walk shares nothing with the layers).
TEST(OptimiserTest, LargeLayersEqualTheDepthFirstSearch)
{
    std::mt19937 rng(Seed(20261218));
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    int severalOutfits = 0;
    const int cases = CaseCount(2400) / 40;
    for (int run = 0; run < cases; ++run) {
        std::vector<TArtifact> items;
        for (int slot = 0; slot < 9; ++slot)
            for (int n = pick(6, 9); n > 0; --n) {
                // The score follows the price, as in the hardest catalogues: the bounds cut little.
                const int price = pick(0, 12);
                TArtifact a = Item(slot, 5 * price, price + pick(0, 1));
                a.Durability = pick(5, 12);
                a.Bonus[1] = pick(0, 2);
                a.SetIndex = static_cast<std::uint8_t>(pick(0, 4));
                items.push_back(a);
            }
        const std::vector<TSetBonus> sets = {{1, 2, Cp1251("Атака +3")},  {1, 3, Cp1251("Атака +4")},
                                             {2, 2, Cp1251("Защита +2")}, {3, 3, Cp1251("Атака +6")},
                                             {4, 2, Cp1251("Атака +1")},  {4, 4, Cp1251("Атака +5")}};
        TBestQuery q;
        q.Weights = {1, pick(0, 2), 0, 0, 0, 0, 0};
        q.Budget = pick(100, 400);
        q.Top = pick(0, 1) == 0 ? 1 : pick(2, 7);
        const TBestOutfits got = FindBestOutfits(items, sets, q);
        TBestQuery depthFirst = q;
        depthFirst.MaxBytes = 0;
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(got.Error, TBestError::None);
        ASSERT_EQ(got.Outfits, FindBestOutfits(items, sets, depthFirst).Outfits);
        severalOutfits += got.Outfits.size() > 1;
    }
    EXPECT_GT(severalOutfits, cases / 4);
}

TEST(OptimiserTest, SetConstraintsLocksAndCapsEqualBruteForce)
{
    std::mt19937 rng(Seed(20261217));
    int withAnswer = 0, capsBind = 0, severalOutfits = 0, setsAsked = 0, ringLocked = 0;
    const int cases = CaseCount(3000);
    for (int run = 0; run < cases; ++run) {
        TRandomBestCase c = RandomBestCase(rng, run % 4 == 3);
        AddRandomConstraints(rng, c);
        const TBestOutfits got = FindBestOutfits(c.Items, c.Sets, c.Query);
        const auto expected = BruteForceBest(c.Items, c.Sets, c.Query);
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(got.Error == TBestError::None, expected.has_value()) << int(got.Error);
        if (!expected)
            continue;
        ++withAnswer;
        ASSERT_EQ(got.Outfits, *expected);
        for (const TRankedOutfit &o : got.Outfits) {
            const TCappedScore capped = CappedScore(o.Worn, c.Items, c.Sets, c.Query);
            ASSERT_EQ(capped.Score, o.Score);
            capsBind += capped.Overshoot > 0;
        }
        severalOutfits += got.Outfits.size() > 1;
        setsAsked += c.Query.AnySet > 0 || c.Query.SetAtLeast != decltype(c.Query.SetAtLeast){};
        for (std::int32_t lock : c.Query.Locks)
            ringLocked += c.Items[static_cast<std::size_t>(lock)].Slot <= 1;
    }
    // Many cases have an outfit, and among them many with each kind of constraint (a locked ring
    // comes in about one case of 45 with an answer: the guard leaves room for a seed's luck).
    EXPECT_GT(withAnswer, cases / 5);
    EXPECT_GT(setsAsked, cases / 30);
    EXPECT_GT(ringLocked, cases / 80);
    EXPECT_GT(capsBind, cases / 20);
    EXPECT_GT(severalOutfits, cases / 20);
}

TEST(OptimiserTest, PurchaseLimitWithOwnedRecordsEqualsBruteForce)
{
    std::mt19937 rng(Seed(20261218));
    int withAnswer = 0, spendBinds = 0, nothing = 0;
    const int cases = CaseCount(3000);
    for (int run = 0; run < cases; ++run) {
        TRandomBestCase c = RandomBestCase(rng, run % 4 == 3);
        if (run % 3 == 0)
            AddRandomConstraints(rng, c);
        AddRandomPurchase(rng, c);
        const TBestOutfits got = FindBestOutfits(c.Items, c.Sets, c.Query);
        const auto expected = BruteForceBest(c.Items, c.Sets, c.Query);
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(got.Error == TBestError::None, expected.has_value()) << int(got.Error);
        if (!expected) {
            ++nothing;
            continue;
        }
        ++withAnswer;
        ASSERT_EQ(got.Outfits, *expected);
        TBestQuery free = c.Query;
        free.Spend.reset();
        const auto unlimited = BruteForceBest(c.Items, c.Sets, free);
        spendBinds += !unlimited || *unlimited != *expected;
    }
    // The limit often changes the answer, and often leaves none.
    EXPECT_GT(withAnswer, cases / 5);
    EXPECT_GT(spendBinds, cases / 15);
    EXPECT_GT(nothing, cases / 20);
}

TEST(OptimiserTest, OwnedRecordsCostNothingToBuy)
{
    // Slot 2: a dear strong helmet the hero owns, a cheap weak one; slot 3: a dear amulet not owned.
    const std::vector<TArtifact> items = {Item(2, 100, 5), Item(2, 10, 1), Item(3, 50, 3)};
    TBestQuery q;
    q.Owned = {true};
    q.Spend = 40;
    TBestOutfits r = FindBestOutfits(items, {}, q);
    ASSERT_EQ(r.Error, TBestError::None);
    EXPECT_EQ(r.Outfits[0].Worn[2], 0);
    EXPECT_EQ(r.Outfits[0].Worn[3], NoArtifact);
    // The gold budget still counts the owned helmet.
    q.Budget = 90;
    r = FindBestOutfits(items, {}, q);
    ASSERT_EQ(r.Error, TBestError::None);
    EXPECT_EQ(r.Outfits[0].Worn[2], 1);
    // A negative limit that nothing pays back, told apart from the budget's.
    q.Spend = -1;
    q.Budget.reset();
    EXPECT_EQ(FindBestOutfits(items, {}, q).Error, TBestError::NothingWithinSpend);
}

TEST(OptimiserTest, EachLevelsRowIsTheBestAtThatLevel)
{
    std::mt19937 rng(Seed(77));
    for (int run = 0; run < CaseCount(300); ++run) {
        TRandomBestCase c = RandomBestCase(rng, false);
        if (run % 2)
            AddRandomConstraints(rng, c);
        // The purchase limit too: with it or a cap, each level's records are thinned at once.
        if (run % 3 == 0)
            AddRandomPurchase(rng, c);
        const std::vector<TLevelRow> rows = FindBestByLevel(c.Items, c.Sets, c.Query, -1, 5);
        ASSERT_EQ(rows.size(), 7u);
        for (const TLevelRow &row : rows) {
            TBestQuery q = c.Query;
            q.MaxLevel = row.Level;
            const auto expected = BruteForceBest(c.Items, c.Sets, q);
            ASSERT_EQ(row.Best.Error == TBestError::None, expected.has_value()) << run << " " << row.Level;
            // Why nothing, too: a level known to have nothing still says why as the query alone does.
            ASSERT_EQ(row.Best.Error, FindBestOutfits(c.Items, c.Sets, q).Error) << run << " " << row.Level;
            if (expected) {
                ASSERT_EQ(row.Best.Outfits, *expected) << run << " " << row.Level;
            }
        }
    }
}

TEST(OptimiserTest, LevelsWithNothingSayWhyAsTheQueryAtThatLevelDoes)
{
    // A weak helmet at level 1, a strong one at 2, two pieces of set 4 at 2 whose pair gives 2
    // attack, and at 3 an amulet of set 1 that pays back gold: the lowest levels fail for
    // different reasons, known before the search at each.
    TArtifact amulet = Item(3, -100, 0, 3), gloves = Item(7, 10, 0, 2), boots = Item(8, 10, 0, 2);
    amulet.SetIndex = 1;
    gloves.SetIndex = boots.SetIndex = 4;
    const std::vector<TArtifact> items = {Item(2, 10, 1, 1), Item(2, 10, 5, 2), amulet, gloves, boots};
    const std::vector<TSetBonus> sets = {{4, 2, Cp1251("Атака +2")}};
    struct TCase {
        const char *what;
        std::function<void(TBestQuery &)> ask;
        std::vector<TBestError> errors; // levels 1 to 3
    };
    constexpr TBestError None = TBestError::None, Budget = TBestError::NothingWithinBudget,
                         Minimums = TBestError::NothingMeetsMinimums, Sets = TBestError::NothingMeetsSets;
    const std::vector<TCase> cases = {
        {"a minimum", [](TBestQuery &q) { q.Minimum[0] = 4; }, {Minimums, None, None}},
        {"a budget below nothing", [](TBestQuery &q) { q.Minimum[0] = 0, q.Budget = -5; }, {Budget, Budget, None}},
        {"a set piece", [](TBestQuery &q) { q.Minimum[0] = 4, q.SetAtLeast[1] = 1; }, {Minimums, Sets, None}},
        {"a cap", [](TBestQuery &q) { q.Minimum[0] = 4, q.Cap[0] = 2; }, {Minimums, None, None}},
        // Met exactly, and only with the set's pair, which no greedy outfit aims at.
        {"a minimum the set bonus just meets", [](TBestQuery &q) { q.Minimum[0] = 7; }, {Minimums, None, None}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TBestQuery q;
        c.ask(q);
        const std::vector<TLevelRow> rows = FindBestByLevel(items, sets, q, 1, 3);
        ASSERT_EQ(rows.size(), 3u);
        for (const TLevelRow &row : rows) {
            q.MaxLevel = row.Level;
            const TBestOutfits alone = FindBestOutfits(items, sets, q);
            EXPECT_EQ(row.Best.Error, c.errors[static_cast<std::size_t>(row.Level - 1)]) << row.Level;
            EXPECT_EQ(row.Best.Error, alone.Error) << row.Level;
            EXPECT_EQ(row.Best.Outfits, alone.Outfits) << row.Level;
        }
    }
}

struct TBestCase {
    const char *what;
    std::vector<TArtifact> items;
    TBestQuery query;
    TWorn worn;
    std::vector<TSetBonus> sets = {};
};

TBestQuery Query(std::optional<std::int64_t> budget, std::optional<std::int32_t> level = {}, std::uint8_t sex = SexMan)
{
    TBestQuery q;
    q.Budget = budget;
    q.MaxLevel = level;
    q.Sex = sex;
    return q;
}

TBestQuery Weighted(std::array<std::int32_t, StatCount> weights)
{
    TBestQuery q;
    q.Weights = weights;
    return q;
}

TBestQuery Keeping(int slot, std::int32_t index, std::optional<std::int64_t> budget = {})
{
    TBestQuery q = Query(budget);
    q.Keep[slot] = index;
    return q;
}

// A piece of a set: slot, attack bonus, set number; free.
TArtifact Piece(int slot, std::int32_t attack, std::uint8_t set)
{
    TArtifact a = Item(slot, 0, attack);
    a.SetIndex = set;
    return a;
}

TArtifact Defender(int slot)
{
    TArtifact a = Item(slot, 5, -1);
    a.Bonus[1] = 3;
    return a;
}

class OptimiserCaseTest : public ::testing::TestWithParam<TBestCase> {};

TEST_P(OptimiserCaseTest, FindsTheOneBestOutfit)
{
    const auto &c = GetParam();
    const TBestOutfits got = FindBestOutfits(c.items, c.sets, c.query);
    ASSERT_EQ(got.Error, TBestError::None) << c.what;
    ASSERT_EQ(got.Outfits.size(), 1u) << c.what;
    EXPECT_EQ(got.Outfits[0].Worn, c.worn) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptimiserCaseTest,
    ::testing::Values(
        TBestCase{"a budget exactly met is within it",
                  {Item(2, 60, 5), Item(3, 40, 3), Item(3, 41, 4)},
                  Query(100),
                  Worn({{2, 0}, {3, 1}})},
        TBestCase{"the gold total counts the repair gold for a gold cost of 0",
                  // 0 gold, repair 41: 102.5 goes to 102, over the budget of 101
                  {[] { TArtifact a = Item(2, 0, 9); a.Repair = 41; return a; }(), Item(2, 101, 2)},
                  Query(101),
                  Worn({{2, 1}})},
        TBestCase{"the gold total counts the other resources at their prices",
                  {[] { TArtifact a = Item(2, 1, 9); a.Cost[1] = 1; return a; }(), Item(2, 100, 2)},
                  Query(180),
                  Worn({{2, 1}})},
        TBestCase{"every weight 0: the cheapest outfit, and empty slots before free records",
                  {Item(2, 10, 5), Item(3, 0, 1), [] { TArtifact a = Item(4, 0, 1); a.Repair = 1; return a; }()},
                  Weighted({}),
                  Worn({})},
        TBestCase{"every weight 0 with a record that pays: it is worn",
                  {Item(2, 10, 5), Item(3, -5, 1)},
                  Weighted({}),
                  Worn({{3, 1}})},
        TBestCase{"a negative weight prefers the lower bonus and leaves a slot empty",
                  {Item(2, 10, 5), Defender(3), Item(4, 1, 1)},
                  Weighted({-1, 1}),
                  Worn({{3, 1}})},
        TBestCase{"one ring may fill both ring slots",
                  {Item(0, 10, 5), Item(1, 10, 1)},
                  Query({}),
                  Worn({{0, 0}, {1, 0}})},
        TBestCase{"a lone ring goes to the lower slot: -1 comes first",
                  {Item(0, 10, 5), Item(1, 10, 1)},
                  Query(15),
                  Worn({{1, 0}})},
        TBestCase{"of two rings the smaller index goes to the upper slot",
                  {Item(2, 100, 1), Item(1, 10, 4), Item(0, 15, 5)},
                  Query(25),
                  Worn({{0, 1}, {1, 2}})},
        TBestCase{"equal scores: the smaller gold total wins",
                  {Item(2, 30, 5), Item(2, 20, 5)},
                  Query({}),
                  Worn({{2, 1}})},
        TBestCase{"equal scores and gold: the smaller per-combat cost wins",
                  {Item(2, 300, 5), [] { TArtifact a = Item(2, 300, 5); a.Durability = 20; return a; }()},
                  Query({}),
                  Worn({{2, 1}})},
        TBestCase{"everything equal: the smaller index wins",
                  {Item(2, 30, 5), Item(2, 30, 5)},
                  Query({}),
                  Worn({{2, 0}})},
        TBestCase{"a man may not wear FONLY",
                  {WithOther(Item(2, 1, 9), "FONLY"), WithOther(Item(2, 1, 5), "MONLY"), Item(2, 1, 1)},
                  Query({}, {}, SexMan),
                  Worn({{2, 1}})},
        TBestCase{"a woman may not wear MONLY",
                  {WithOther(Item(2, 1, 5), "FONLY"), WithOther(Item(2, 1, 9), "MONLY"), Item(2, 1, 1)},
                  Query({}, {}, SexWoman),
                  Worn({{2, 0}})},
        TBestCase{"only the exact marker restricts",
                  {WithOther(Item(2, 1, 9), "FONLY "), Item(2, 1, 1)},
                  Query({}, {}, SexMan),
                  Worn({{2, 0}})},
        TBestCase{"the level limit includes its own level",
                  {Item(2, 1, 9, 6), Item(2, 1, 5, 5), Item(2, 1, 1, 1)},
                  Query({}, 5),
                  Worn({{2, 1}})},
        TBestCase{"records with a slot above 8 are never worn",
                  {Item(9, 1, 9), Item(255, 1, 9)},
                  Query({}),
                  Worn({})},
        TBestCase{"a kept record stays although a better one exists",
                  {Item(2, 10, 1), Item(2, 10, 9), Item(3, 10, 1)},
                  Keeping(2, 0),
                  Worn({{2, 0}, {3, 2}})},
        TBestCase{"a kept record's price narrows the budget of the rest",
                  {Item(2, 60, 1), Item(3, 50, 9), Item(3, 40, 2)},
                  Keeping(2, 0, 100),
                  Worn({{2, 0}, {3, 2}})},
        TBestCase{"a kept upper ring leaves the lower slot free",
                  {Item(0, 10, 1), Item(1, 10, 9)},
                  Keeping(0, 0),
                  Worn({{0, 0}, {1, 1}})},
        TBestCase{"a slot kept empty stays empty",
                  {Item(2, 10, 9), Item(3, 10, 1)},
                  Keeping(2, -1),
                  Worn({{3, 1}})},
        TBestCase{"a set bonus outweighs a better single piece",
                  {Piece(2, 1, 4), Item(2, 10, 3), Piece(8, 1, 4)},
                  Query({}),
                  Worn({{2, 0}, {8, 2}}),
                  {{4, 2, Cp1251("Вор: Атака +5")}}},
        TBestCase{"without sets the single piece wins",
                  {Piece(2, 1, 4), Item(2, 10, 3), Piece(8, 1, 4)},
                  [] { TBestQuery q; q.CountSets = false; return q; }(),
                  Worn({{2, 1}, {8, 2}}),
                  {{4, 2, Cp1251("Вор: Атака +5")}}},
        TBestCase{"a minimum reached only with the set bonus",
                  {Piece(2, 1, 4), Item(2, 10, 5), Piece(8, 1, 4)},
                  [] { TBestQuery q; q.Weights = {1}; q.Minimum[1] = 3; return q; }(),
                  Worn({{2, 0}, {8, 2}}),
                  {{4, 2, Cp1251("Защита +3")}}},
        TBestCase{"every weight 0: two cheap items meet two minimums where one dear item meets both",
                  {[] {
                       TArtifact a = Item(2, 30, 2);
                       a.Bonus[1] = 2;
                       return a;
                   }(),
                   Item(2, 10, 2), [] {
                       TArtifact a = Item(3, 10, 0);
                       a.Bonus[1] = 2;
                       return a;
                   }()},
                  [] {
                      TBestQuery q;
                      q.Weights = {};
                      q.Minimum[0] = 2;
                      q.Minimum[1] = 2;
                      return q;
                  }(),
                  Worn({{2, 1}, {3, 2}})},
        TBestCase{"the hero's own stat counts towards the minimum",
                  {Piece(2, 1, 4), Item(2, 10, 5), Piece(8, 1, 4)},
                  [] { TBestQuery q; q.Weights = {1}; q.Minimum[1] = 3; q.Base[1] = 3; return q; }(),
                  Worn({{2, 1}, {8, 2}}),
                  {{4, 2, Cp1251("Защита +3")}}},
        TBestCase{"a record that pays back meets a negative budget",
                  {Item(2, 100, 1), Item(3, -250, 0), Item(4, 200, 1)}, // all three: 50
                  Query(-1),
                  Worn({{2, 0}, {3, 1}})},
        TBestCase{"a kept record dearer than the budget, paid back by another",
                  {Item(2, 100, 1), Item(3, -250, 0)},
                  Keeping(2, 0, 50),
                  Worn({{2, 0}, {3, 1}})},
        TBestCase{"an artifact left out of the candidates is never worn",
                  {Item(2, 10, 9), Item(2, 10, 1)},
                  [] { TBestQuery q; q.Candidates = {false, true}; return q; }(),
                  Worn({{2, 1}})},
        TBestCase{"the full set replaces the bonus before it, so eight pieces can do better",
                  {Piece(0, 0, 1), Piece(2, 0, 1), Piece(3, 0, 1), Piece(4, 0, 1), Piece(5, 0, 1), Piece(6, 0, 1),
                   Piece(7, 0, 1), Piece(8, 0, 1)},
                  Query({}),
                  // 9 pieces (the ring twice): +1 and +1; 8 pieces: +1 and +2, the upper ring off
                  Worn({{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}, {6, 5}, {7, 6}, {8, 7}}),
                  {{1, 3, Cp1251("Атака +1")}, {1, 8, Cp1251("Атака +2")}, {1, 9, Cp1251("Атака +1")}}},
        TBestCase{"set 12 gives its record at exactly its count",
                  {Piece(2, 1, 12), Piece(3, 1, 12), Piece(4, 1, 12)},
                  Query({}),
                  Worn({{3, 1}, {4, 2}}), // 2 pieces and +5 beat 3 pieces and nothing
                  {{12, 2, Cp1251("Атака +5")}}}));

TEST(OptimiserTest, RunnersUpComeInRankOrderWithRingSwapsMerged)
{
    // Rings X (attack 2, 10 gold) and Y (attack 1, 5 gold): X twice, X with Y (as upper X, the
    // smaller vector, never also as upper Y), then score 2 at 10 gold: X alone in the lower
    // slot before Y twice, -1 being the smallest index.
    TBestQuery q;
    q.Top = 4;
    const TBestOutfits got = FindBestOutfits({Item(0, 10, 2), Item(1, 5, 1)}, {}, q);
    ASSERT_EQ(got.Error, TBestError::None);
    const std::vector<TRankedOutfit> expected = {
        {Worn({{0, 0}, {1, 0}}), 4}, {Worn({{0, 0}, {1, 1}}), 3}, {Worn({{1, 0}}), 2}, {Worn({{0, 1}, {1, 1}}), 2}};
    EXPECT_EQ(got.Outfits, expected);
}

TEST(OptimiserTest, ACancelledSearchSaysSo)
{
    std::atomic<bool> cancel = true;
    TBestQuery q;
    q.Cancel = &cancel;
    EXPECT_EQ(FindBestOutfits({Item(2, 10, 9)}, {}, q).Error, TBestError::Cancelled);
}

// Every way into the search reads a flag set before it starts: none answers as if it had
// searched everything, nor says that nothing fits.
TEST(OptimiserTest, EveryKindOfQueryAnswersCancelledWhenTheFlagIsSet)
{
    // Two rings and a few slots of artifacts, one ring a set piece, so that every query below
    // has outfits to find.
    std::vector<TArtifact> items = {Item(0, 10, 3), Item(0, 20, 5), Item(2, 10, 9), Item(2, 5, 4), Item(4, 7, 2)};
    items[1].SetIndex = 1;
    const std::vector<TSetBonus> sets = {{1, 2, Cp1251("Атака +1")}};
    struct TCase {
        const char *what;
        std::function<void(TBestQuery &)> ask;
    };
    const std::vector<TCase> cases = {
        {"plain", [](TBestQuery &) {}},
        {"top 5 within a budget", [](TBestQuery &q) { q.Top = 5, q.Budget = 40; }},
        {"a minimum", [](TBestQuery &q) { q.Minimum[0] = 3; }},
        {"a set constraint and a lock", [](TBestQuery &q) { q.AnySet = 1, q.Locks = {0}; }},
        {"a cap", [](TBestQuery &q) { q.Cap[0] = 8; }},
        {"a purchase limit", [](TBestQuery &q) { q.Spend = 30; }},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        std::atomic<bool> cancel = true;
        TBestQuery q;
        c.ask(q);
        ASSERT_EQ(FindBestOutfits(items, sets, q).Error, TBestError::None);
        q.Cancel = &cancel;
        const TBestOutfits got = FindBestOutfits(items, sets, q);
        EXPECT_EQ(got.Error, TBestError::Cancelled);
        EXPECT_TRUE(got.Outfits.empty());
        const std::vector<TLevelRow> rows = FindBestByLevel(items, sets, q, 1, 3);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.back().Best.Error, TBestError::Cancelled);
    }
}

// Nine slots of artifacts whose attack is their gold cost, every fifth a set piece: no artifact
// beats another, so the search is long.
void Adversarial(int count, std::vector<TArtifact> &items, std::vector<TSetBonus> &sets)
{
    std::mt19937 rng(static_cast<unsigned>(count));
    std::uniform_int_distribution<int> gold(1000, 100000);
    for (int n = 0; n < count; ++n) {
        TArtifact a = Item(n % SlotCount, gold(rng), 0);
        a.Bonus[0] = a.Cost[0];
        if (n % 5 == 0)
            a.SetIndex = static_cast<std::uint8_t>(1 + n / 5 % 12);
        items.push_back(a);
    }
    for (int set = 1; set <= 12; ++set) {
        sets.push_back({static_cast<std::uint8_t>(set), 2, Cp1251("Атака +1")});
        sets.push_back({static_cast<std::uint8_t>(set), 3, Cp1251("Атака +2, Удача +1")});
    }
}

TEST(OptimiserTest, ACancelAnswersSoonAtAnyPointOfALongSearch)
{
    std::vector<TArtifact> items;
    std::vector<TSetBonus> sets;
    Adversarial(180, items, sets);
    TBestQuery q;
    q.Budget = 250000;
    q.Weights = {1, 0, 0, 0, 0, 0, 0};
    using TClock = std::chrono::steady_clock;
    int cancelled = 0;
    for (const int delayMs : {0, 20, 80, 300}) {
        std::atomic<bool> cancel = false;
        q.Cancel = &cancel;
        TClock::time_point setAt;
        std::thread canceller([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            setAt = TClock::now();
            cancel = true;
        });
        const TBestOutfits got = FindBestOutfits(items, sets, q);
        const TClock::time_point answeredAt = TClock::now();
        canceller.join();
        SCOPED_TRACE(delayMs);
        if (got.Error != TBestError::Cancelled) {
            // Finished first: then with the answer, and only where the machine is fast.
            EXPECT_EQ(got.Error, TBestError::None);
            continue;
        }
        ++cancelled;
        EXPECT_TRUE(got.Outfits.empty());
        // Loose: the target of a tenth of a second is measured by the bench; a sanitizer build on
        // a busy machine is many times slower.
        EXPECT_LT(std::chrono::duration<double>(answeredAt - setAt).count(), 2.0);
    }
    EXPECT_GE(cancelled, 2);
}

// Every weight 0 and a minimum on attack that set bonuses rivalling the records' seem to reach,
// though no outfit within the budget does: the cheapest-first search gives up on it, and saying
// that nothing fits must not take the search by two halves its minutes.
TEST(OptimiserTest, AMinimumThatOnlySetsSeemToReachIsRefusedSoon)
{
    std::mt19937 rng(360);
    std::uniform_int_distribution<int> gold(1000, 100000);
    std::vector<TArtifact> items;
    for (int n = 0; n < 360; ++n) {
        TArtifact a = Item(n % SlotCount, gold(rng), 0);
        a.Bonus[0] = a.Cost[0];
        a.SetIndex = static_cast<std::uint8_t>(n / SlotCount % 6);
        items.push_back(a);
    }
    std::vector<TSetBonus> sets;
    for (int set = 1; set <= 5; ++set)
        for (const auto &[count, text] : {std::pair{2, "Атака +40000"}, {3, "Атака +90000"}, {5, "Атака +200000"}})
            sets.push_back({static_cast<std::uint8_t>(set), count, Cp1251(text)});
    TBestQuery q;
    q.Budget = 250000;
    q.Weights = {};
    q.Minimum[0] = 800000;
    q.Top = 5;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(FindBestOutfits(items, sets, q).Error, TBestError::NothingMeetsMinimums);
    // Loose, for a sanitizer build on a busy machine: the bench measures a tenth of a second.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
    // With a set constraint the same minimum still says why: nothing meets the minimums.
    q.SetAtLeast[1] = 2;
    EXPECT_EQ(FindBestOutfits(items, sets, q).Error, TBestError::NothingMeetsMinimums);
}

struct TFailureCase {
    const char *what;
    std::vector<TArtifact> items;
    TBestQuery query;
    TBestError error;
};

class OptimiserFailureTest : public ::testing::TestWithParam<TFailureCase> {};

TEST_P(OptimiserFailureTest, SaysWhyNoOutfitExists)
{
    const auto &c = GetParam();
    EXPECT_EQ(FindBestOutfits(c.items, {}, c.query).Error, c.error) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Table, OptimiserFailureTest,
    ::testing::Values(
        TFailureCase{
            "a negative budget that nothing pays back", {Item(2, 5, 1)}, Query(-1), TBestError::NothingWithinBudget},
        TFailureCase{"a budget below the 32-bit range",
                     {Item(2, -50, 1)},
                     Query(-2147483649LL),
                     TBestError::NothingWithinBudget},
        TFailureCase{"a minimum nothing within the budget reaches",
                     {Item(2, 10, 1), Item(3, 60, 9)},
                     [] {
                         TBestQuery q = Query(50);
                         q.Minimum[0] = 5;
                         return q;
                     }(),
                     TBestError::NothingMeetsMinimums},
        TFailureCase{"Top above 100",
                     {Item(2, 1, 1)},
                     [] {
                         TBestQuery q;
                         q.Top = 101;
                         return q;
                     }(),
                     TBestError::TopOutOfRange},
        TFailureCase{
            "a weight past the limit", {Item(2, 1, 1)}, Weighted({MaxWeight + 1}), TBestError::WeightOutOfRange},
        TFailureCase{"a kept index past the catalogue", {Item(2, 1, 1)}, Keeping(2, 1), TBestError::KeptOutside},
        TFailureCase{"a kept index below -1", {Item(2, 1, 1)}, Keeping(2, -2), TBestError::KeptOutside},
        TFailureCase{"a kept record of another slot", {Item(3, 1, 1)}, Keeping(2, 0), TBestError::KeptWrongSlot},
        TFailureCase{"a kept helmet in a ring slot", {Item(2, 1, 1)}, Keeping(1, 0), TBestError::KeptWrongSlot},
        TFailureCase{"a kept record the sex may not wear",
                     {WithOther(Item(2, 1, 1), "FONLY")},
                     Keeping(2, 0),
                     TBestError::KeptForbidden},
        TFailureCase{"a kept record above the level limit",
                     {Item(2, 1, 1, 7)},
                     [] {
                         TBestQuery q = Keeping(2, 0);
                         q.MaxLevel = 6;
                         return q;
                     }(),
                     TBestError::KeptAboveLevel},
        TFailureCase{"two kept records over the budget together",
                     {Item(2, 60, 1), Item(3, 60, 1)},
                     [] {
                         TBestQuery q = Keeping(2, 0, 100);
                         q.Keep[3] = 1;
                         return q;
                     }(),
                     TBestError::NothingWithinBudget}));

} // namespace
