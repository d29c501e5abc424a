/*
 * Checks the readers that the loaders are built on: lines of text, integers and length-prefixed
 * texts, and records of a fixed size, together with the way a data name becomes a path. The tests
 * write exact bytes to a temporary folder, open them through a reader and compare both the values
 * and the position the reader is left at. Failures are checked by message and by code, since
 * callers see both through EInOutError. Expectations that depend on the system, such as error
 * codes and folder separators, are chosen by platform.
 */
#include "catalogue/FileLayer.h"

#include "catalogue/CatalogueWriter.h"
#include "support/AllocationProbe.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace outfitter;
using outfitter::test::TTempFolder;

namespace {

std::string Int(std::int32_t v)
{
    std::string out;
    AppendInt(out, v);
    return out;
}

struct TLinesCase {
    const char *what;
    std::string bytes;
    std::vector<std::string> lines;
};

// A line ends at CR or at CR LF, never at LF alone, and byte 26 ends the whole text wherever it
// stands.
TEST(TextReaderTest, SplitsLinesByTheRunTimeRules)
{
    const std::string longLine(64 * 1024 - 1, 'x'); // its CR closes one read chunk, its LF opens the next
    const std::vector<TLinesCase> cases = {
        {"CR LF ends a line", "a\r\nb\r\n", {"a", "b"}},
        {"a lone CR ends a line, the last needs no end", "a\rb", {"a", "b"}},
        {"a lone LF is text", "a\nb\r\nc\n", {"a\nb", "c\n"}},
        {"an empty line counts", "a\r\n\r\nb", {"a", "", "b"}},
        {"CR then CR LF is two line ends", "a\r\r\n", {"a", ""}},
        {"byte 26 ends the text", std::string("a\r\nb\x1A\r\nc\r\n"), {"a", "b"}},
        {"byte 26 alone is an empty text", "\x1A", {}},
        {"an empty file is an empty text", "", {}},
        {"a lone line end is one empty line", "\r\n", {""}},
        {"Windows-1251 bytes pass unchanged", "\xCA\xEE\xEB\xFC\xF6\xEE\r\n", {"\xCA\xEE\xEB\xFC\xF6\xEE"}},
        {"CR LF split across read chunks", longLine + "\r\ny", {longLine, "y"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TTempFolder folder;
        folder.Write("t.txt", c.bytes);
        TTextReader reader((folder.Path() / "t.txt").string());
        std::vector<std::string> lines;
        // Lets the loop read one line more than expected, so a reader that never reports the end
        // fails the comparison instead of running for ever.
        while (!reader.Eof() && lines.size() <= c.lines.size())
            lines.push_back(reader.ReadLn());
        EXPECT_EQ(lines, c.lines);
        // Reading at the end gives an empty line, again and again, without error.
        EXPECT_EQ(reader.ReadLn(), "");
        EXPECT_EQ(reader.ReadLn(), "");
        EXPECT_TRUE(reader.Eof());
    }
}

TEST(ByteReaderTest, ReadsLittleEndianSignedInts)
{
    // The low byte comes first: 2C 01 00 00 is 44 + 1 * 256 = 300. The explicit length 4 is needed
    // because a zero byte would otherwise end the literal early.
    const std::vector<std::pair<std::string, std::int32_t>> cases = {
        {std::string("\x2C\x01\x00\x00", 4), 300},
        {std::string("\xFF\xFF\xFF\xFF", 4), -1},
        {std::string("\x00\x00\x00\x80", 4), INT_MIN},
        {std::string("\xFF\xFF\xFF\x7F", 4), INT_MAX},
    };
    TTempFolder folder;
    std::string all;
    for (const auto &c : cases)
        all += c.first;
    // All the values share one file, so each read must consume exactly four bytes for the next one
    // to come out right.
    folder.Write("b.dat", all);
    TByteReader reader((folder.Path() / "b.dat").string());
    for (const auto &c : cases)
        EXPECT_EQ(reader.ReadInt(), c.second);
}

TEST(ByteReaderTest, StringLengthOfZeroOrLessGivesEmptyTextAndConsumesOnlyTheLength)
{
    TTempFolder folder;
    // The closing 77 is a marker: it reads correctly only if the lengths -5 and 0 consumed their
    // own four bytes and nothing more.
    folder.Write("b.dat", Int(3) + "abc" + Int(-5) + Int(0) + Int(77));
    TByteReader reader((folder.Path() / "b.dat").string());
    EXPECT_EQ(reader.ReadStr(), "abc");
    EXPECT_EQ(reader.ReadStr(), "");
    EXPECT_EQ(reader.ReadStr(), "");
    EXPECT_EQ(reader.ReadInt(), 77);
}

TEST(ByteReaderTest, ReadingPastTheEndFailsWithReadBeyondEndOfFile)
{
    struct TCase {
        const char *what;
        std::string bytes;
        bool readString;
    };
    const std::vector<TCase> cases = {
        {"three bytes of an int", std::string("\x01\x02\x03", 3), false},
        {"no bytes at all", "", false},
        {"a text one byte short", Int(4) + "abc", true},
        // Fails before the text is allocated: the length exceeds what the file still holds.
        {"a length of 2^31 - 1", Int(INT_MAX) + "abc", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TTempFolder folder;
        folder.Write("b.dat", c.bytes);
        TByteReader reader((folder.Path() / "b.dat").string());
        // Reset after the reader is built, so only what the read itself allocates is measured.
        outfitter::test::ResetLargestAllocation();
        try {
            // Both branches are cast to void because the two reads return different types.
            c.readString ? (void)reader.ReadStr() : (void)reader.ReadInt();
            ADD_FAILURE() << "no error";
        } catch (const EInOutError &e) {
            EXPECT_STREQ(e.what(), "Read beyond end of file");
            EXPECT_EQ(e.ErrorCode(), ReadBeyondEndCode);
        }
        // The limit is 1 MiB. A reader that allocated by the stated length would ask for about 2
        // GiB in the last case.
        EXPECT_LT(outfitter::test::LargestAllocation(), 1u << 20);
    }
}

TEST(RecordReaderTest, ShortLastRecordKeepsTheBytesThatCameAndFails)
{
    TTempFolder folder;
    folder.Write("r.dat", "abcdefghij");
    // Ten bytes in records of four give two full records, "abcd" and "efgh", and the two bytes
    // "ij".
    TRecordReader reader((folder.Path() / "r.dat").string(), 4);
    char record[4];
    reader.Read(record);
    reader.Read(record);
    EXPECT_EQ(std::string(record, 4), "efgh");
    ASSERT_FALSE(reader.Eof()); // two bytes remain: the end test is by byte position
    EXPECT_THROW(reader.Read(record), EInOutError);
    // The short read overwrites only the first two bytes; "gh" is left over from the record
    // before. A caller that wants zeros there has to clear the buffer first.
    EXPECT_EQ(std::string(record, 4), "ijgh");
    EXPECT_TRUE(reader.Eof());
}

TEST(OpenTest, EachCauseGivesItsMessage)
{
    struct TCase {
        const char *what;
        std::string name;
        const char *message;
        int code;
    };
    TTempFolder folder;
    folder.Write("file.dat", "x");
    // Written to create the folder Sub, which other cases open by itself or look into for a
    // missing file.
    folder.Write("Sub\\inner.dat", "x");
#ifdef _WIN32
    // The system's own error codes, as the original program's run-time reported them. A named
    // pipe does not live among the files there.
    const std::vector<TCase> cases = {
        {"a missing file", "none.dat", "File not found", 2},
        {"a missing file in an existing folder", "Sub\\none.dat", "File not found", 2},
        {"a missing folder", "Nowhere\\none.dat", "Invalid filename", 3},
        {"a file used as a folder", "file.dat\\x.dat", "Invalid filename", 3},
        {"an empty name", "", "File not found", 2},
        {"a folder", "Sub", "File access denied", 5},
    };
#else
    ASSERT_EQ(::mkfifo((folder.Path() / "pipe").c_str(), 0600), 0);
    // The code alone does not decide the message: a missing file and a missing folder both give
    // ENOENT, but the first is "File not found" and the second "Invalid filename".
    const std::vector<TCase> cases = {
        {"a missing file", "none.dat", "File not found", ENOENT},
        {"a missing file in an existing folder", "Sub\\none.dat", "File not found", ENOENT},
        {"a missing folder", "Nowhere\\none.dat", "Invalid filename", ENOENT},
        {"a file used as a folder", "file.dat\\x.dat", "Invalid filename", ENOTDIR},
        {"an empty name", "", "File not found", ENOENT},
        {"a folder", "Sub", "I/O error 21", EISDIR},
        {"a named pipe, refused without waiting for a writer", "pipe", "I/O error 22", EINVAL},
    };
#endif
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // An empty name resolves to an empty path, so it is reported as not found and does not
            // open the data folder.
            TByteReader reader(ResolveDataPath(folder.Str(), c.name));
            ADD_FAILURE() << "opened";
        } catch (const EInOutError &e) {
            EXPECT_STREQ(e.what(), c.message);
            EXPECT_EQ(e.ErrorCode(), c.code);
        }
    }
}

// A data folder in any language (a user's folder on Windows often is), and a data name in
// Windows-1251 that names the same text on Windows, whatever the system's code page.
TEST(OpenTest, NamesInAnyLanguageOpen)
{
    TTempFolder folder;
    const std::string base = fsys::StringOf(folder.Path() / fsys::PathOf("Данные героя ✓"));
    // The escaped bytes are the Windows-1251 form of the name, while the folder above is written
    // in the encoding of this source. ResolveDataPath has to join the two into one path.
    const std::string name = "\xCA\xEE\xEB\xFC\xF6\xE0\\\xCA\xEE\xEB\xFC\xF6\xE0.dat"; // Кольца\Кольца.dat
    const std::string path = ResolveDataPath(base, name);
    std::filesystem::create_directories(fsys::PathOf(path).parent_path());
    // The temporary stream is destroyed at the end of the statement, so the bytes are written and
    // the file closed before the reader opens it.
    std::ofstream(fsys::PathOf(path), std::ios::binary) << Int(7);
    TByteReader reader(path);
    EXPECT_EQ(reader.ReadInt(), 7);
#ifdef _WIN32
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / L"Данные героя ✓" / L"Кольца" / L"Кольца.dat"));
#endif
}

TEST(ResolveDataPathTest, BackslashIsTheFolderSeparatorUnderTheDataFolder)
{
    struct TCase {
        std::string base, name, path;
    };
    const std::vector<TCase> cases = {
        {"", "Gearlist.dat", "Gearlist.dat"},
        {"", "Images\\a.jpg", "Images/a.jpg"},
        {"/data", "Images\\a.jpg", "/data/Images/a.jpg"},
        {"/data/", "a.dat", "/data/a.dat"},
        {"/data", "/abs/a.dat", "/abs/a.dat"},
        {"/data", "", ""}, // an empty name must not become the data folder itself
    };
    // Each case is copied so its separators can be changed to the system's own. The name stays as
    // it is, because data names use the backslash on every system.
    for (auto c : cases) {
        std::replace(c.base.begin(), c.base.end(), '/', fsys::Separator);
        std::replace(c.path.begin(), c.path.end(), '/', fsys::Separator);
        EXPECT_EQ(ResolveDataPath(c.base, c.name), c.path) << c.base << " + " << c.name;
    }
}

} // namespace
