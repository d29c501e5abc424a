#include "outfit/SetAmounts.h"

#include "text/TextCodec.h"

#include <gtest/gtest.h>

#include <limits>

using namespace outfitter;

namespace {

constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

struct TAmountsCase {
    const char *text; // UTF-8 here, Windows-1251 when read
    std::array<std::int32_t, StatCount> amounts;
    int read;
};

class SetAmountsTest : public ::testing::TestWithParam<TAmountsCase> {};

TEST_P(SetAmountsTest, ReadsEachCaptionFollowedByASignedNumber)
{
    const auto &c = GetParam();
    const std::string text = Utf8ToCp1251(c.text);
    EXPECT_EQ(SetEntryAmounts(text), c.amounts) << c.text;
    TWideStats sums{};
    EXPECT_EQ(AddSetEntryAmounts(text, sums), c.read) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetAmountsTest,
    ::testing::Values(
        // the forms data authors write
        TAmountsCase{"Полный комплект охотника: Удача +2, Инициатива +1, Атака +1", {1, 0, 0, 0, 2, 0, 1}, 3},
        TAmountsCase{"Слуга Тьмы: Сила магии +3, Знания -1; Мораль -2", {0, 0, 3, -1, 0, -2, 0}, 3},
        TAmountsCase{"Атака+3", {3}, 1}, TAmountsCase{"Защита: -2", {0, -2}, 1},
        TAmountsCase{"Защита \t: \xC2\xA0- 4", {0, -4}, 1}, // blanks: space, tab, no-break space
        TAmountsCase{"Атака +007", {7}, 1},
        // case is ignored; the same stat twice adds up
        TAmountsCase{"аТаКа +1, АТАКА +2, сила МАГИИ +1", {3, 0, 1}, 3},
        // a caption inside a word, or without a sign and digits, names nothing
        TAmountsCase{"Контратака +5, суперудача +1", {}, 0}, TAmountsCase{"xАтака +1", {}, 0},
        TAmountsCase{"(Атака +1) 1Защита +1", {1, 1}, 2},
        TAmountsCase{"Атака 3, Защита +, Удача + x, Мораль ::+1, Атакам +1", {}, 0},
        TAmountsCase{"Мораль –1 (a dash is not a minus)", {}, 0}, TAmountsCase{"Атака +2, +3", {2}, 1},
        TAmountsCase{"Стрелы летят туда, куда смотрит охотник.", {}, 0}, TAmountsCase{"", {}, 0},
        // digits beyond 32 bits count as the largest amount; the per-stat sum is clamped
        TAmountsCase{"Атака +99999999999999999999, Защита -2147483648", {Max, -Max}, 2},
        TAmountsCase{"Атака +2147483647 Атака +2147483647", {Max}, 2}, TAmountsCase{"Атака +0", {}, 1}));

TEST(SetAmountsTest, WideSumsKeepWhatTheClampCuts)
{
    TWideStats sums{};
    AddSetEntryAmounts(Utf8ToCp1251("Удача +2147483647, Удача +2147483647"), sums);
    AddSetEntryAmounts(Utf8ToCp1251("Удача -5"), sums);
    EXPECT_EQ(sums[4], 2 * std::int64_t{Max} - 5);
}

} // namespace
