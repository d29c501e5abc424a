/*
 * Checks conversion between Windows-1251 and UTF-8 both ways, UTF-8 validation, and the case
 * folding done on Windows-1251 bytes.
 */
#include "text/TextCodec.h"

#include <gtest/gtest.h>

using namespace outfitter;

namespace {

TEST(TextCodecTest, EveryWindows1251ByteSurvivesTheTripThroughUtf8)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = Cp1251ToUtf8(all);
    EXPECT_TRUE(IsValidUtf8(utf8));
    EXPECT_EQ(Utf8ToCp1251(utf8), all);
    // Fixed text pins the actual letters: the round trip alone would also pass if both directions
    // shared the same wrong table.
    EXPECT_EQ(Cp1251ToUtf8("\xCF\xF0\xE8\xE2\xE5\xF2 \xA8\xB8 \x88"), "Привет Ёё €");
}

TEST(TextCodecTest, WhatWindows1251LacksBecomesAQuestionMark)
{
    // A valid character gives one question mark whatever its length, while these malformed
    // sequences give one per byte: three for the surrogate.
    const struct {
        std::string utf8;
        std::string cp1251;
        bool valid;
    } cases[] = {
        {"a\xE2\x88\x9E"
         "b",
         "a?b", true},                   // ∞ has no byte
        {"\xF0\x9F\x98\x80", "?", true}, // nor has an emoji
        {"x\xC0\xAFy", "x??y", false},   // an overlong slash is no character
        {"\xED\xA0\x80", "???", false},  // nor is a surrogate
        {"\xD0", "?", false},            // a cut-off sequence
    };
    for (const auto &c : cases) {
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.cp1251;
        EXPECT_EQ(IsValidUtf8(c.utf8), c.valid) << c.cp1251;
    }
}

TEST(TextCodecTest, FoldingLowersLatinAndCyrillicAndMergesYo)
{
    EXPECT_EQ(FoldCp1251(Utf8ToCp1251("QZ АБВЯ Ёё Ђ Ї Ґ І Ў 5%")), Utf8ToCp1251("qz абвя ее ђ ї ґ і ў 5%"));
}

} // namespace
