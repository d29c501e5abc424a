/*
 * Checks the prices of a single artifact: its combat cost, the figures shown for it and its share
 * of the gold total. Priced() sets just the costs, repair and durability, and two tables give the
 * expected results. Ties at one half go to the even neighbour, and many rows sit on such a tie to
 * pin that.
 */
#include "outfit/Prices.h"

#include <gtest/gtest.h>

using namespace outfitter;

namespace {

// An artifact with only what its prices are made of.
TArtifact Priced(const std::array<std::int32_t, ResourceCount> &cost, std::int32_t repair, std::int32_t durability)
{
    TArtifact a;
    a.Cost = cost;
    a.Repair = repair;
    a.Durability = durability;
    return a;
}

struct TCombatCase {
    const char *what;
    std::array<std::int32_t, ResourceCount> cost;
    std::int32_t repair;
    std::int32_t durability;
    std::int32_t expected;
};

class CombatCostTest : public ::testing::TestWithParam<TCombatCase> {};

TEST_P(CombatCostTest, RoundsTheExactFractionHalfToEven)
{
    const auto &c = GetParam();
    EXPECT_EQ(CombatCost(Priced(c.cost, c.repair, c.durability)), c.expected) << c.what;
}

// The combat cost is price x 0.35 / durability, rounded once: gold 90 at durability 1 gives 31.5,
// so 32, and gold 10 at durability 7 gives 0.5, so 0. Wood weighs 180 gold, hence 180 x 0.35 = 63
// with the repair ignored. Where the weighted sum is 0, as in 180 - 180, the price comes from the
// repair: 3 x 2.5 = 7.5, so 8, then 2.8, so 3. Durability 0 gives 0 instead of a division.
INSTANTIATE_TEST_SUITE_P(Table, CombatCostTest,
                         ::testing::Values(TCombatCase{"nothing costs nothing", {}, 0, 10, 0},
                                           TCombatCase{"repair 1 gives price 2", {}, 1, 1, 1},
                                           TCombatCase{"repair 3 gives price 8", {}, 3, 1, 3},
                                           TCombatCase{"31.5 goes to 32, not 31", {90}, 0, 1, 32},
                                           TCombatCase{"0.5 goes to 0", {10}, 0, 7, 0},
                                           TCombatCase{"1.5 goes to 2", {30}, 0, 7, 2},
                                           TCombatCase{"wood keeps its price", {0, 1}, 100, 1, 63},
                                           TCombatCase{"zero weighted sum uses repair", {180, -1}, 3, 1, 3},
                                           TCombatCase{"durability 0", {1000}, 0, 0, 0},
                                           TCombatCase{"-0.5 goes to 0", {10}, 0, -7, 0},
                                           TCombatCase{"-1.5 goes to -2", {30}, 0, -7, -2}));

struct TShownCase {
    const char *what;
    std::array<std::int32_t, ResourceCount> cost;
    std::int32_t repair;
    std::int32_t durability;
    TShownFigures expected;
    // 64 bits wide, because a large repair takes the share past the 32-bit range.
    std::int64_t goldShare;
};

// The dialog, the CLI's show and the totals take their gold from the same rule; the totals keep
// the exact 64-bit share, the shown figure is clamped.
class ShownFiguresTest : public ::testing::TestWithParam<TShownCase> {};

TEST_P(ShownFiguresTest, GoldFallsBackToTheRepairGoldOnlyWithoutAGoldPrice)
{
    const auto &c = GetParam();
    const TArtifact a = Priced(c.cost, c.repair, c.durability);
    const TShownFigures f = ShownFigures(a);
    EXPECT_EQ(f.Resources, c.expected.Resources) << c.what;
    EXPECT_EQ(f.Repair, c.expected.Repair) << c.what;
    EXPECT_EQ(f.Combat, c.expected.Combat) << c.what;
    EXPECT_EQ(GoldShare(a), c.goldShare) << c.what;
}

// The shown gold and the combat price fall back to the repair under different conditions. With
// gold -180 and one wood the gold is not 0, so it stays, but the weighted sum is 0, so combat uses
// repair 3: price 8, cost 3. In the last row the share is 2147483647 x 2.5 = 5368709117.5, rounded
// to 5368709118, while combat starts from the price clamped to 2147483647, and 0.35 of that is
// 751619276.
INSTANTIATE_TEST_SUITE_P(
    Table, ShownFiguresTest,
    ::testing::Values(
        TShownCase{"a gold price is shown as it is", {120, 0, 0, 0, 0, 0, 0}, 19, 30, {{120}, 19, 1}, 120},
        TShownCase{"no gold price: repair 7 x 2.5 = 17.5 -> 18; wood kept and priced",
                   {0, 1},
                   7,
                   10,
                   {{18, 1}, 7, 6},
                   18 + 180},
        TShownCase{"repair 5 x 2.5 = 12.5 -> 12", {}, 5, 0, {{12}, 5, 0}, 12},
        TShownCase{"a zero weighted price keeps a negative gold price", {-180, 1}, 3, 1, {{-180, 1}, 3, 3}, 0},
        TShownCase{"a huge repair is clamped when shown, exact in the share",
                   {},
                   2147483647,
                   1,
                   {{2147483647}, 2147483647, 751619276},
                   5368709118}));

} // namespace
