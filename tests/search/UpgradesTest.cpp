#include "search/Upgrades.h"

#include "support/UpgradesBruteForce.h"

#include <gtest/gtest.h>

#include <random>

using namespace outfitter;
using namespace outfitter::test;

namespace {

TEST(UpgradesTest, EqualsBruteForceOnRandomCatalogues)
{
    std::mt19937 rng(Seed(20261218));
    int rows = 0, pairs = 0, free = 0, lowerRing = 0, cut = 0;
    const int cases = CaseCount(3000);
    for (int run = 0; run < cases; ++run) {
        TRandomBestCase c = RandomBestCase(rng, false);
        const TUpgradeQuery q = RandomUpgradeQuery(rng, c);
        const TUpgrades got = FindUpgrades(c.Items, c.Sets, q);
        const std::vector<TUpgrade> expected = BruteForceUpgrades(c.Items, c.Sets, q);
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_EQ(got.Error, TUpgradeError::None);
        ASSERT_EQ(got.Rows, expected);
        rows += !expected.empty();
        cut += std::cmp_equal(expected.size(), q.Top);
        for (const TUpgrade &u : expected) {
            pairs += u.Buy.size() == 2;
            free += u.Price <= 0;
            lowerRing += u.Slots[0] == 1;
        }
    }
    // Many cases have rows, and among them pairs, free purchases, the lower ring slot and lists
    // that Top cuts short.
    EXPECT_GT(rows, cases / 3);
    EXPECT_GT(pairs, cases / 50);
    EXPECT_GT(free, cases / 10);
    EXPECT_GT(lowerRing, cases / 20);
    EXPECT_GT(cut, cases / 20);
}

TArtifact Piece(int slot, std::int32_t gold, std::int32_t attack, int set = 0)
{
    TArtifact a;
    a.Slot = static_cast<std::uint8_t>(slot);
    a.Cost[0] = gold;
    a.Bonus[0] = attack;
    a.SetIndex = static_cast<std::uint8_t>(set);
    return a;
}

TEST(UpgradesTest, RanksByGainPerGoldAndCompletesSetsInPairs)
{
    // A ring of 1 attack worn in the upper slot; for sale: a free helmet, a ring, two pieces of
    // set 2, whose bonus at two pieces gives 10 attack, and an owned amulet.
    const std::vector<TArtifact> items = {Piece(0, 100, 1),    Piece(2, 0, 1),      Piece(1, 100, 3),
                                          Piece(4, 100, 1, 2), Piece(5, 100, 1, 2), Piece(3, 0, 50)};
    const std::vector<TSetBonus> sets = {{2, 2, "\xC0\xF2\xE0\xEA\xE0 +10"}}; // "Атака +10"
    TUpgradeQuery q;
    q.Worn[0] = 0;
    q.Owned = {true, false, false, false, false, true};
    const TUpgrades r = FindUpgrades(items, sets, q);
    ASSERT_EQ(r.Error, TUpgradeError::None);
    struct TRowCase {
        std::vector<std::int32_t> Buy;
        std::vector<int> Slots;
        std::vector<std::int32_t> Replaces;
        std::int64_t Gain, Price;
    };
    // The free helmet first; then the pair, 12 attack for 200 (60 a thousand), ahead of the ring
    // in the lower slot (30 a thousand) and in the upper one (20); the set pieces alone (10 a
    // thousand) last.
    const std::vector<TRowCase> expected = {
        {{1}, {2}, {-1}, 1, 0},   {{3, 4}, {4, 5}, {-1, -1}, 12, 200},
        {{2}, {1}, {-1}, 3, 100}, {{2}, {0}, {0}, 2, 100},
        {{3}, {4}, {-1}, 1, 100}, {{4}, {5}, {-1}, 1, 100},
    };
    ASSERT_EQ(r.Rows.size(), expected.size());
    for (std::size_t k = 0; k < expected.size(); ++k) {
        const TUpgrade &u = r.Rows[k];
        SCOPED_TRACE(k);
        EXPECT_EQ(u.Buy, expected[k].Buy);
        EXPECT_EQ(u.Slots, expected[k].Slots);
        EXPECT_EQ(u.Replaces, expected[k].Replaces);
        EXPECT_EQ(u.Gain, expected[k].Gain);
        EXPECT_EQ(u.Price, expected[k].Price);
    }
    EXPECT_EQ(r.Rows[1].SetsGained, std::vector<std::string>{sets[0].Text});
    EXPECT_EQ(GainPer1000(r.Rows[1]), 60.0);
    EXPECT_EQ(GainPer1000(r.Rows[0]), std::nullopt);

    // The gain per gold compared exactly where a double would round both to the same value.
    TUpgrade x, y;
    x.Buy = y.Buy = {0};
    x.Slots = y.Slots = {2};
    x.Gain = 9007199254740993;
    x.Price = 9007199254740992;
    y.Gain = 9007199254740992;
    y.Price = 9007199254740991;
    EXPECT_TRUE(UpgradeBefore(y, x));
    EXPECT_FALSE(UpgradeBefore(x, y));
}

TEST(UpgradesTest, BadWeightOrTopIsAnError)
{
    TUpgradeQuery q;
    q.Top = 0;
    EXPECT_EQ(FindUpgrades({}, {}, q).Error, TUpgradeError::TopOutOfRange);
    q.Top = 1;
    q.Weights[3] = MaxWeight + 1;
    EXPECT_EQ(FindUpgrades({}, {}, q).Error, TUpgradeError::WeightOutOfRange);
}

} // namespace
