#include "text/ErrorBox.h"

#include "catalogue/FileLayer.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using namespace outfitter;

namespace {

TEST(ErrorBoxTextTest, AddsAFullStopOnlyAfterACharacterAboveTheFullStop)
{
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"File not found", "File not found."},
        {"I/O error 21", "I/O error 21."},
        {"Cannot open file Images\\a.jpgs", "Cannot open file Images\\a.jpgs."},
        {"ends in a slash/", "ends in a slash/."},                 // '/' is 0x2F
        {"\xCE\xF8\xE8\xE1\xEA\xE0", "\xCE\xF8\xE8\xE1\xEA\xE0."}, // a Windows-1251 letter is above 0x7F
        {"Already ended.", "Already ended."},
        {"Stop!", "Stop!"},
        {"JPEG error (7)", "JPEG error (7)"},
        {"a dash-", "a dash-"}, // '-' is 0x2D
        {"", ""},
    };
    for (const auto &[message, text] : cases)
        EXPECT_EQ(ErrorBoxText(message), text) << message;
}

TEST(ErrorBoxTextTest, AnyAllocationFailureReadsOutOfMemory)
{
    EXPECT_EQ(ErrorBoxText(std::bad_alloc()), "Out of memory.");
    EXPECT_EQ(ErrorBoxText(std::bad_array_new_length()), "Out of memory.");
    EXPECT_EQ(ErrorBoxText(EOutOfMemory()), "Out of memory.");
    EXPECT_EQ(ErrorBoxText(EInOutError(2, "File not found")), "File not found.");
}

} // namespace
