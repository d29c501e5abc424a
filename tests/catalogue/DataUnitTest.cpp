/*
 * Checks CombatCost against a table of costs, repair, durability and expected result, one test for
 * each row.
 */
#include <gtest/gtest.h>

#include "DataUnit.h"

using namespace outfitter;

namespace {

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
    TArtifact a;
    a.Cost = c.cost;
    a.Repair = c.repair;
    a.Durability = c.durability;
    EXPECT_EQ(CombatCost(a), c.expected) << c.what;
}

// The rows agree with price * 0.35 / durability: {90} gives 31.5, and {30} at durability 7 gives
// 10.5 / 7 = 1.5. Repair sets the price only when the weighted costs sum to zero, at 2.5 each and
// rounded half to even: 1 gives 2, 3 gives 8. One wood counts as 180 of the first resource, so
// {180, -1} sums to zero. Durability 0 gives 0 without dividing.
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

} // namespace
