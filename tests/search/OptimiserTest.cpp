/*
 * Checks the search for the best outfit that a budget, a level limit, the sex and the kept slots
 * allow. Thousands of random cases are compared with a brute-force search, down to the choice
 * between equal outfits. Two tables follow: one of small catalogues whose single right outfit is
 * known, one of queries that must fail for a stated reason. The builders before them fill an
 * artifact or a query with just the figures a row is about.
 */
#include "search/Optimiser.h"

#include "support/BestBruteForce.h"
#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

#include <random>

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
    // The fixed seed gives the same cases each time on the same build, so a failing run number can
    // be reproduced. The runs share one generator, so a later case depends on the draws of those
    // before it.
    std::mt19937 rng(20240614);
    int withAnswer = 0;
    for (int run = 0; run < 6000; ++run) {
        // Runs 3, 7, 11 and so on, 1500 of the 6000, ask for the huge variant.
        const bool huge = run % 4 == 3;
        const auto [items, query] = RandomBestCase(rng, huge);
        const TBestOutfit got = FindBestOutfit(items, query);
        const std::optional<TBruteBest> expected = BruteForceBest(items, query);
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(got.Error == TBestError::None, expected.has_value());
        if (!expected)
            continue;
        ++withAnswer;
        // The outfits must match slot by slot, not just in score, so both searches have to settle
        // ties in the same way.
        ASSERT_EQ(got.Worn, expected->Worn);
        ASSERT_EQ(got.Score, expected->Score);
        // Scores the outfit afresh, so the reported score must belong to the outfit returned.
        ASSERT_EQ(OutfitScore(got.Worn, items, query.Weights), got.Score);
    }
    EXPECT_GT(withAnswer, 4000); // most cases have an outfit, so the comparison is not vacuous
}

struct TBestCase {
    const char *what;
    std::vector<TArtifact> items;
    TBestQuery query;
    TWorn worn;
};

// An empty budget or level means no limit. Keeping relies on the default sex, a man, and the row
// with a kept FONLY record fails as expected because of it.
TBestQuery Query(std::optional<std::int64_t> budget, std::optional<std::int32_t> level = {}, std::uint8_t sex = SexMan)
{
    TBestQuery q;
    q.Budget = budget;
    q.MaxLevel = level;
    q.Sex = sex;
    return q;
}

// Weights left out of the braces are 0, so {-1, 1} counts attack down, defence up and nothing
// else.
TBestQuery Weighted(std::array<std::int32_t, StatCount> weights)
{
    TBestQuery q;
    q.Weights = weights;
    return q;
}

// Index -1 keeps the slot empty, which differs from a slot not mentioned: that one is free for the
// search to fill.
TBestQuery Keeping(int slot, std::int32_t index, std::optional<std::int64_t> budget = {})
{
    TBestQuery q = Query(budget);
    q.Keep[static_cast<std::size_t>(slot)] = index;
    return q;
}

// With weights {-1, 1} this scores 1 + 3 = 4, while a record with attack 1 scores -1 and one with
// attack 5 scores -5; hence only this one is worn in the negative-weight row.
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
    const TBestOutfit got = FindBestOutfit(c.items, c.query);
    ASSERT_EQ(got.Error, TBestError::None) << c.what;
    EXPECT_EQ(got.Worn, c.worn) << c.what;
}

// Some rows turn on a margin: 60 + 40 meets the budget of 100 and 60 + 41 misses it by one; a kept
// 60 leaves 40, enough for the record at 40 but not the one at 50. For the lone ring, 15 pays for
// one ring at 10 but not two, and -1 in the upper slot sorts before 0, so the ring goes to slot 1.
// Equal scores are settled by gold total, then per-combat cost (300 gold: 10.5 at durability 10,
// half that at 20), then indexes.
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
                  Worn({{3, 1}})}));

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
    EXPECT_EQ(FindBestOutfit(c.items, c.query).Error, c.error) << c.what;
}

// The reason has to be the specific one. A kept record that alone costs 101 of 100 is
// KeptOverBudget; two at 60 each fit alone but make 120, so the answer is NothingWithinBudget. A
// negative budget is reported as such, although the record at -50 gold would bring the total below
// -1.
INSTANTIATE_TEST_SUITE_P(
    Table, OptimiserFailureTest,
    ::testing::Values(
        TFailureCase{"a negative budget, even with a record that pays",
                     {Item(2, -50, 1)},
                     Query(-1),
                     TBestError::NegativeBudget},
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
                         // Keeping has no level argument, so the limit is set here: the kept
                         // record needs level 7 and 6 is allowed.
                         TBestQuery q = Keeping(2, 0);
                         q.MaxLevel = 6;
                         return q;
                     }(),
                     TBestError::KeptAboveLevel},
        TFailureCase{
            "a kept record over the budget", {Item(2, 101, 1)}, Keeping(2, 0, 100), TBestError::KeptOverBudget},
        TFailureCase{"two kept records over the budget together",
                     {Item(2, 60, 1), Item(3, 60, 1)},
                     [] {
                         TBestQuery q = Keeping(2, 0, 100);
                         q.Keep[3] = 1;
                         return q;
                     }(),
                     TBestError::NothingWithinBudget}));

} // namespace
