/*
 * Checks the wording of error texts at two levels. ErrorBoxText is given plain messages and
 * exception objects, and must settle the closing full stop or replace the message altogether.
 * SystemReasonText is given a cause and the system's words, and outside Windows fsys::ReasonText
 * is checked from errno numbers to the same wording.
 */
#include "text/ErrorBox.h"

#include "catalogue/FileLayer.h"
#include "catalogue/FileSys.h"
#include "text/SystemReason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <new>
#include <string>
#include <vector>

using namespace outfitter;

namespace {

TEST(ErrorBoxTextTest, AddsAFullStopOnlyAfterACharacterAboveTheFullStop)
{
    // The full stop is 0x2E, so "21" (0x31 last) gains one while ")" (0x29) and "!" (0x21) do not.
    // The Windows-1251 row needs an unsigned comparison: as a signed char, 0xE0 is negative and
    // would count as below the stop. An empty message has no last character to look at and stays
    // empty.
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
    // Any other exception keeps its own message, which still gets the full stop.
    EXPECT_EQ(ErrorBoxText(EInOutError(2, "File not found")), "File not found.");
}

} // namespace

namespace {

// The common causes read in Russian, the system's own words kept after them in brackets; any
// other cause in the system's words alone.
TEST(SystemReasonTest, CommonCausesReadInRussianWithTheSystemsWordsInBrackets)
{
    // The "Access is denied" row loses its full stop and line break before the bracket closes;
    // empty words leave no brackets at all.
    const struct {
        TSystemCause cause;
        std::string words, shown;
    } cases[] = {
        {TSystemCause::NoSpace, "No space left on device", "на диске нет места (No space left on device)"},
        {TSystemCause::NoPermission, "Access is denied.\r\n", "нет прав доступа (Access is denied)"},
        {TSystemCause::ReadOnly, "Read-only file system", "диск открыт только для чтения (Read-only file system)"},
        {TSystemCause::NotFound, "No such file or directory", "файл или папка не найдены (No such file or directory)"},
        {TSystemCause::TooLarge, "File too large", "файл слишком велик (File too large)"},
        {TSystemCause::Folder, "Is a directory", "это папка, а не файл (Is a directory)"},
        {TSystemCause::NoSpace, "", "на диске нет места"},
        {TSystemCause::Other, "Input/output error", "Input/output error"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SystemReasonText(c.cause, c.words), c.shown) << c.words;
#ifndef _WIN32
    // The file layer sorts the OS's numbers into the causes.
    EXPECT_EQ(fsys::ReasonText(ENOSPC), "на диске нет места (" + fsys::ErrorMessage(ENOSPC) + ")");
    EXPECT_EQ(fsys::ReasonText(EACCES), "нет прав доступа (" + fsys::ErrorMessage(EACCES) + ")");
    EXPECT_EQ(fsys::ReasonText(EROFS).rfind("диск открыт только для чтения (", 0), 0u);
    // EIO has no Russian wording, so the system's message must come back unchanged, without
    // brackets.
    EXPECT_EQ(fsys::ReasonText(EIO), fsys::ErrorMessage(EIO));
#endif
}

} // namespace
