/*
 * Checks ComputeTotals, which turns worn indexes, a catalogue, set records and base texts into the
 * read-outs. Small builders make artifacts that carry just the fields a case needs, and Wear()
 * places them in slots by catalogue index. The tables go from reading base texts through sums and
 * memo entries to the amounts of set bonuses, and the closing tests pin the clamping and the piece
 * counts. Sums have to run wide and be clamped at the end, so several cases sit at the limits of
 * 32 bits.
 */
#include "outfit/Totals.h"

#include "outfit/Prices.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

using namespace outfitter;

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
// Stands between two memo entries and never after the last, so the expected lists below spell it
// out as an element of its own.
const std::string Sep = MemoSeparator;

using TSlotIndex = std::pair<int, std::int32_t>;

// Slots not named stay at -1, which means empty. The slot number is used unchecked as an array
// index, so cases must keep to real slots; those here use 0 to 8.
TWorn Wear(const std::vector<TSlotIndex> &slots)
{
    TWorn worn;
    worn.fill(-1);
    for (const auto &[slot, index] : slots)
        worn[slot] = index;
    return worn;
}

// Base texts that add nothing, for cases where the result should come from the worn pieces alone.
TBaseTexts Zeros()
{
    TBaseTexts base;
    base.fill("0");
    return base;
}

// ---- reading a base stat ----

struct TBaseCase {
    const char *text;
    std::int32_t expected;
};

class ReadBaseStatTest : public ::testing::TestWithParam<TBaseCase> {};

// Text that cannot be read gives 0 rather than an error, so a typing slip in a base stat never
// stops the totals.
TEST_P(ReadBaseStatTest, ReadsOnlyWholeNumbersInRange)
{
    EXPECT_EQ(ReadBaseStat(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

// Only spaces may lead; a tab before the digits or a blank after them spoils the number. A sign
// goes with decimal digits only, so "-$10" is 0. Hexadecimal is not wrapped into negatives:
// "$80000000" is one past the largest value and gives 0, not the minimum.
INSTANTIATE_TEST_SUITE_P(Table, ReadBaseStatTest,
                         ::testing::Values(
                             // decimal, with leading blanks and a sign
                             TBaseCase{"12", 12}, TBaseCase{"  12", 12}, TBaseCase{"-3", -3}, TBaseCase{"+7", 7},
                             TBaseCase{" -3", -3}, TBaseCase{"007", 7},
                             // hexadecimal after each prefix, either case of digit
                             TBaseCase{"$1F", 31}, TBaseCase{"$1f", 31}, TBaseCase{"x1F", 31}, TBaseCase{"X1F", 31},
                             TBaseCase{"0x1F", 31}, TBaseCase{"0X1f", 31}, TBaseCase{" $10", 16},
                             // the limits of the signed 32-bit range
                             TBaseCase{"2147483647", Max}, TBaseCase{"2147483648", 0}, TBaseCase{"-2147483648", Min},
                             TBaseCase{"-2147483649", 0}, TBaseCase{"99999999999999999999999", 0},
                             TBaseCase{"$7FFFFFFF", Max}, TBaseCase{"$80000000", 0}, TBaseCase{"$FFFFFFFF", 0},
                             // anything else is 0
                             TBaseCase{"", 0}, TBaseCase{"abc", 0}, TBaseCase{"12a", 0}, TBaseCase{"12 ", 0},
                             TBaseCase{"1 2", 0}, TBaseCase{"\t12", 0}, TBaseCase{"-", 0}, TBaseCase{"+", 0},
                             TBaseCase{"- 3", 0}, TBaseCase{"$", 0}, TBaseCase{"0x", 0}, TBaseCase{"-$10", 0},
                             TBaseCase{"+0x10", 0}, TBaseCase{"$-10", 0}, TBaseCase{"$1G", 0}, TBaseCase{"1e3", 0},
                             TBaseCase{"\xB3\xB2", 0}));

// ---- the numbers ----

TArtifact Priced(std::array<std::int32_t, ResourceCount> cost, std::int32_t repair, std::int32_t durability = 0)
{
    TArtifact a;
    a.Cost = cost;
    a.Repair = repair;
    a.Durability = durability;
    return a;
}

TArtifact Leveled(std::int32_t level)
{
    TArtifact a;
    a.Level = level;
    return a;
}

// Rows fill these fields by position, and the last three have the same type, so reordering them
// would compile and silently swap expected values. An array given as {} expects zeros, and a
// shorter list expects zeros after its last number.
struct TNumbersCase {
    const char *what;
    std::vector<TArtifact> items;
    std::vector<TSlotIndex> wear;
    TBaseTexts base;
    std::int32_t level;
    std::array<std::int32_t, StatCount> stats;
    std::array<std::int32_t, ResourceCount> resources;
    std::int32_t repair;
    std::int32_t combat;
    std::int32_t gold;
};

class TotalsNumbersTest : public ::testing::TestWithParam<TNumbersCase> {};

TEST_P(TotalsNumbersTest, ComputesEveryReadOut)
{
    const auto &c = GetParam();
    // No set records are passed, so the stats come from the base texts and the artifacts' own
    // bonuses.
    const TTotals t = ComputeTotals(Wear(c.wear), c.items, {}, c.base);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(t.Level, c.level);
    EXPECT_EQ(t.Stats, c.stats);
    EXPECT_EQ(t.Resources, c.resources);
    EXPECT_EQ(t.Repair, c.repair);
    EXPECT_EQ(t.Combat, c.combat);
    EXPECT_EQ(t.GoldTotal, c.gold);
    // These artifacts carry no text and no sets are given, so the memo has nothing to list.
    EXPECT_TRUE(t.Other.empty());
}

// Its combat cost ends on a tie so that two rings show where the rounding happens: 4 + 4 = 8 for
// pieces rounded one by one, against 7 for a sum rounded at the end.
TArtifact Ring()
{
    TArtifact a = Priced({50}, 10, 5); // combat 50 x 7 / 100 = 3.5, goes to 4
    a.Level = 3;
    a.Bonus = {2, 0, 0, 0, 0, 0, -1};
    return a;
}

// Puts the limits into two stats, one resource and the repair at once. With no gold price, the
// repair also brings in 2147483647 x 2.5, so a single piece already exceeds 32 bits in gold.
TArtifact Huge()
{
    TArtifact a = Priced({0, 0, 0, 0, 0, 0, Max}, Max, 1);
    a.Bonus = {Max, Min};
    return a;
}

// In the first case "$A" is 10, while "abc", "" and "7 " read as 0. Two wood and repair 3 give
// gold 8 (from 7.5), a weighted price of 2 x 180 = 360, combat 360 x 0.35 / 10 = 12.6, so 13, and
// a gold total of 368. Repairs 1, 4, 5 and 7 turn into 2, 10, 12 and 18 gold, 42 together. In the
// last case index 1 is just past a catalogue of one, and like -7 it counts as an empty slot.
INSTANTIATE_TEST_SUITE_P(
    Table, TotalsNumbersTest,
    ::testing::Values(
        TNumbersCase{"nothing worn shows the base stats and zeros",
                     {Ring()},
                     {},
                     {"1", "-2", "$A", "  4", "abc", "", "7 "},
                     1,
                     {1, -2, 10, 4, 0, 0, 0},
                     {},
                     0,
                     0,
                     0},
        TNumbersCase{"gold cost 0 adds repair x 2.5 on top of the other resources",
                     {Priced({0, 2}, 3, 10)}, // weighted price 360: combat 12.6 goes to 13
                     {{2, 0}},
                     Zeros(),
                     1,
                     {},
                     {8, 2},
                     3,
                     13,
                     8 + 2 * 180},
        TNumbersCase{"a gold cost keeps the repair out of the gold",
                     {Priced({100}, 40)},
                     {{2, 0}},
                     Zeros(),
                     1,
                     {},
                     {100},
                     40,
                     0,
                     100},
        TNumbersCase{"odd repairs round half to even",
                     {Priced({}, 1), Priced({}, 4), Priced({}, 5), Priced({}, 7)},
                     {{2, 0}, {3, 1}, {4, 2}, {5, 3}},
                     Zeros(),
                     1,
                     {},
                     {2 + 10 + 12 + 18},
                     17,
                     0,
                     42},
        TNumbersCase{"the level is the highest worn",
                     {Leveled(5), Leveled(12), Leveled(-3)},
                     {{2, 0}, {3, 1}, {4, 2}},
                     Zeros(),
                     12,
                     {},
                     {},
                     0,
                     0,
                     0},
        TNumbersCase{
            "the level is never below 1", {Leveled(0), Leveled(-7)}, {{2, 0}, {3, 1}}, Zeros(), 1, {}, {}, 0, 0, 0},
        TNumbersCase{"one ring in both ring slots counts twice",
                     {Ring()},
                     {{0, 0}, {1, 0}},
                     {"10", "0", "0", "0", "0", "0", "5"},
                     3,
                     {14, 0, 0, 0, 0, 0, 3},
                     {100},
                     20,
                     8,
                     100},
        TNumbersCase{"sums are clamped into 32 bits, never wrapped",
                     {Huge()},
                     {{2, 0}, {3, 0}, {4, 0}},
                     {"2147483647", "-2147483648", "0", "0", "0", "0", "0"},
                     1,
                     {Max, Min},
                     {Max, 0, 0, 0, 0, 0, Max},
                     Max,
                     Max, // 3 x 751619276
                     Max},
        TNumbersCase{"a worn index outside the catalogue counts as empty",
                     {Ring()},
                     {{2, 1}, {3, -7}, {4, Max}},
                     Zeros(),
                     1,
                     {},
                     {},
                     0,
                     0,
                     0}));

// ---- the memo's entries ----

TArtifact WithOther(const std::string &other, std::uint8_t set = 0)
{
    TArtifact a;
    a.Other = other;
    a.SetIndex = set;
    return a;
}

// A catalogue of one artifact without text. Worn(n) puts it in n slots, which makes n pieces of
// the set, since pieces are counted by slot and not by distinct artifact.
std::vector<TArtifact> Pieces(std::uint8_t set) { return {WithOther({}, set)}; }

// n slots, from slot 0 on, all wearing catalogue index 0.
std::vector<TSlotIndex> Worn(int n)
{
    std::vector<TSlotIndex> slots;
    for (int s = 0; s < n; ++s)
        slots.emplace_back(s, 0);
    return slots;
}

struct TMemoCase {
    const char *what;
    std::vector<TArtifact> items;
    std::vector<TSlotIndex> wear;
    std::vector<TSetBonus> sets;
    std::vector<std::string> expected;
};

class TotalsMemoTest : public ::testing::TestWithParam<TMemoCase> {};

TEST_P(TotalsMemoTest, ListsEntriesInOrder)
{
    const auto &c = GetParam();
    // The whole list is compared, separators included, so order and a stray closing separator both
    // matter.
    EXPECT_EQ(ComputeTotals(Wear(c.wear), c.items, c.sets, Zeros()).Other, c.expected) << c.what;
}

// Each record holds the set number, the pieces it needs and its text. Records of one set add up
// once their counts are reached, so four pieces of set 5 show both.
const std::vector<TSetBonus> Set5 = {{5, 2, "T1"}, {5, 4, "T2"}};
// The nine-piece record takes the place of the entry before it, so a full set shows T1 and T3
// without T2.
const std::vector<TSetBonus> Set1 = {{1, 3, "T1"}, {1, 6, "T2"}, {1, 9, "T3"}};
// Set 12 asks for the exact count: three pieces show T2 alone, and four match neither record.
const std::vector<TSetBonus> Set12 = {{12, 2, "T1"}, {12, 3, "T2"}};

// Item texts come first in slot order, then set records in file order. A text made of blanks and
// control characters counts as empty, but "FONLY " with its blank is not the marker and is listed.
// A record with a count of 0 or less needs no pieces, though not when its set number is above 12:
// {13, 0, "C"} never applies. The piece of set 13 is not counted towards set 0 either, so {0, 1,
// "A"} stays out.
INSTANTIATE_TEST_SUITE_P(
    Table, TotalsMemoTest,
    ::testing::Values(
        TMemoCase{"markers and blank texts give no entry; near-markers do",
                  {WithOther("FONLY"), WithOther("MONLY"), WithOther(""), WithOther(" \t\r\n\x01"), WithOther("FONLY "),
                   WithOther("monly")},
                  {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}},
                  {},
                  {"FONLY ", Sep, "monly"}},
        TMemoCase{"entries come in slot order, untrimmed, with no closing separator",
                  {WithOther("B"), WithOther(" A\r\nsecond line ")},
                  {{5, 0}, {2, 1}},
                  {},
                  {" A\r\nsecond line ", Sep, "B"}},
        TMemoCase{"3 pieces reach the first bonus only", Pieces(5), Worn(3), Set5, {"T1"}},
        TMemoCase{"bonuses accumulate in file order after the item entries",
                  {WithOther({}, 5), WithOther("O", 5)},
                  {{0, 0}, {1, 0}, {2, 0}, {3, 1}},
                  Set5,
                  {"O", Sep, "T1", Sep, "T2"}},
        TMemoCase{"the full set of set 1 replaces the bonus before it", Pieces(1), Worn(9), Set1, {"T1", Sep, "T3"}},
        TMemoCase{"8 pieces of set 1 keep both bonuses", Pieces(1), Worn(8), Set1, {"T1", Sep, "T2"}},
        TMemoCase{
            "set 4 has no full-set replacement", Pieces(4), Worn(9), {{4, 6, "T1"}, {4, 9, "T2"}}, {"T1", Sep, "T2"}},
        TMemoCase{
            "a full-set record with nothing before it removes nothing more", Pieces(2), Worn(9), {{2, 9, "F"}}, {"F"}},
        TMemoCase{"set 12 shows 2 pieces' record alone", Pieces(12), Worn(2), Set12, {"T1"}},
        TMemoCase{"set 12 shows 3 pieces' record alone", Pieces(12), Worn(3), Set12, {"T2"}},
        TMemoCase{"set 12 shows nothing for 4 pieces", Pieces(12), Worn(4), Set12, {}},
        TMemoCase{"records with Count 0 or below apply with nothing worn",
                  {},
                  {},
                  {{0, 0, "A"}, {7, -1, "B"}, {4, 1, "C"}},
                  {"A", Sep, "B"}},
        TMemoCase{"a set number above 12 counts towards no set and its records never apply",
                  Pieces(13),
                  Worn(1),
                  {{0, 1, "A"}, {13, 1, "B"}, {13, 0, "C"}},
                  {}}));

// ---- the stat amounts of the set bonuses shown ----

struct TSetStatsCase {
    // Here entries holds the set bonuses alone, with neither item texts nor separators, and
    // setStats holds the amounts read from them.
    const char *what;
    std::vector<TArtifact> items;
    std::vector<TSlotIndex> wear;
    std::vector<TSetBonus> sets;
    std::vector<std::string> entries;
    std::array<std::int32_t, StatCount> setStats;
};

class TotalsSetStatsTest : public ::testing::TestWithParam<TSetStatsCase> {};

TEST_P(TotalsSetStatsTest, CountsTheBonusesTheMemoShows)
{
    const auto &c = GetParam();
    // Seven different bases, so that a bonus added to the wrong stat cannot give the right sum by
    // chance.
    const TBaseTexts base = {"1", "2", "3", "4", "5", "6", "7"};
    const TTotals t = ComputeTotals(Wear(c.wear), c.items, c.sets, base);
    SCOPED_TRACE(c.what);
    EXPECT_EQ(t.SetEntries, c.entries);
    EXPECT_EQ(t.SetStats, c.setStats);
    // This adds two values that are already clamped, so it matches the single clamp only while
    // neither was cut. Cases where the stats themselves leave the range belong in the test after
    // this table.
    for (std::size_t i = 0; i < StatCount; ++i)
        EXPECT_EQ(t.StatsWithSets[i], ClampToInt32(std::int64_t{t.Stats[i]} + c.setStats[i])) << i;
}

// Texts the amount rule reads: attack +1, +10 and +100, defence -1.
const std::string A1 = "\xC0\xF2\xE0\xEA\xE0 +1", A10 = "\xC0\xF2\xE0\xEA\xE0 +10", A100 = "\xC0\xF2\xE0\xEA\xE0 +100",
                  D1 = "\xC7\xE0\xF9\xE8\xF2\xE0 -1";

// Four pieces of set 5 reach attack 1 + 10 = 11 and defence -1, and "plain" is still an entry. For
// the full set 3, A100 replaces A10, leaving 1 + 100 = 101. The last case adds 2147483647 twice
// and takes it away once: the wide sum ends at 2147483647, whereas clamping after each step would
// end at 0.
INSTANTIATE_TEST_SUITE_P(
    Table, TotalsSetStatsTest,
    ::testing::Values(
        TSetStatsCase{"nothing reached, nothing counted", Pieces(5), Worn(1), {{5, 2, A1}}, {}, {}},
        TSetStatsCase{"reached bonuses accumulate; a text without amounts counts as an entry",
                      Pieces(5),
                      Worn(4),
                      {{5, 2, A1}, {5, 3, "plain"}, {5, 4, A10 + ", " + D1}},
                      {A1, "plain", A10 + ", " + D1},
                      {11, -1}},
        TSetStatsCase{"the full set replaces the bonus before it",
                      Pieces(3),
                      Worn(9),
                      {{3, 3, A1}, {3, 6, A10}, {3, 9, A100}},
                      {A1, A100},
                      {101}},
        TSetStatsCase{"a full set with no bonus before it removes an item's text, which counts nothing",
                      {WithOther(A10, 1)},
                      Worn(9),
                      {{1, 9, A100}},
                      {A100},
                      {100}},
        TSetStatsCase{"set 12 counts only the record of its exact count",
                      Pieces(12),
                      Worn(3),
                      {{12, 2, A1}, {12, 3, A10}, {12, 4, A100}},
                      {A10},
                      {10}},
        TSetStatsCase{
            "an item's text never counts, whatever it says", {WithOther(A100)}, Worn(1), {{0, 1, D1}}, {D1}, {0, -1}},
        TSetStatsCase{"sums run wide and are clamped once",
                      Pieces(4),
                      Worn(3),
                      {{4, 1, "\xC0\xF2\xE0\xEA\xE0 +2147483647"},
                       {4, 2, "\xC0\xF2\xE0\xEA\xE0 +2147483647"},
                       {4, 3, "\xC0\xF2\xE0\xEA\xE0 -2147483647"}},
                      {"\xC0\xF2\xE0\xEA\xE0 +2147483647", "\xC0\xF2\xE0\xEA\xE0 +2147483647",
                       "\xC0\xF2\xE0\xEA\xE0 -2147483647"},
                      {Max}}));

TEST(TotalsTest, StatsWithSetsAreClampedOnceFromTheWideSum)
{
    // Base 2147483647 plus 5 from a bonus: the stats with sets stop at the top of the range,
    // and a base at the bottom with a bonus of -1 stops at the bottom.
    const TTotals high =
        ComputeTotals(Wear({}), {}, {{0, 0, "\xC0\xF2\xE0\xEA\xE0 +5"}}, {"2147483647", "0", "0", "0", "0", "0", "0"});
    // The count of 0 in the record makes the bonus apply although nothing is worn.
    EXPECT_EQ(high.StatsWithSets[0], Max);
    // A bonus of -10 pulls the stat away from the upper limit in one case and past the lower limit
    // in the other.
    TArtifact down;
    down.Bonus[0] = -10;
    const TTotals mixed = ComputeTotals(Wear({{2, 0}}), {down}, {{0, 0, "\xC0\xF2\xE0\xEA\xE0 +2147483647"}},
                                        {"2147483647", "0", "0", "0", "0", "0", "0"});
    EXPECT_EQ(mixed.Stats[0], Max - 10);
    EXPECT_EQ(mixed.StatsWithSets[0], Max); // not (Max - 10) + Max wrapped, nor clamped twice
    const TTotals low = ComputeTotals(Wear({{2, 0}}), {down}, {{0, 0, "\xC0\xF2\xE0\xEA\xE0 +15"}},
                                      {"-2147483648", "0", "0", "0", "0", "0", "0"});
    // The wide sum is Min - 10, which the plain stat shows as Min.
    EXPECT_EQ(low.Stats[0], Min);
    // Min - 10 + 15 = Min + 5. Adding the bonus to the clamped stat would give Min + 15.
    EXPECT_EQ(low.StatsWithSets[0], Min + 5);
}

TEST(TotalsTest, CountsWornPiecesPerSet)
{
    // Indexes 0, 1 and 2 belong to sets 0, 3 and 13.
    const std::vector<TArtifact> items = {Pieces(0)[0], Pieces(3)[0], Pieces(13)[0]};
    const TTotals t = ComputeTotals(Wear({{0, 1}, {1, 1}, {2, 0}, {5, 2}, {8, 1}}), items, {}, Zeros());
    std::array<std::int32_t, SetNumberCount> expected{};
    // Only the piece in slot 2 counts here; the empty slots do not count as pieces of set 0.
    expected[0] = 1;
    // Slots 0, 1 and 8 all wear index 1, and each slot counts. The piece of set 13 in slot 5 adds
    // to no counter, as the numbers end at 12.
    expected[3] = 3;
    EXPECT_EQ(t.SetWorn, expected);
}

} // namespace
