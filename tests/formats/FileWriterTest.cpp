// The one safe rule for writing a file, alone and for a set of files whole or not at all.

#include "formats/FileWriter.h"

#include "support/TempFolder.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include "support/FileSizeLimit.h"

#include <sys/stat.h>
#endif

#include <algorithm>
#include <filesystem>

using namespace outfitter;
using namespace outfitter::test;

namespace {

namespace fs = std::filesystem;

// Every entry under the folder, relative to it, sorted.
std::vector<std::string> Tree(const fs::path &folder)
{
    std::vector<std::string> names;
    for (const auto &e : fs::recursive_directory_iterator(folder))
        names.push_back(e.path().lexically_relative(folder).generic_string());
    std::sort(names.begin(), names.end());
    return names;
}

#ifdef _WIN32
// The standard library of this compiler neither makes nor sees symbolic links on Windows.
bool IsLink(const fs::path &path)
{
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Empty when the link was made, else why it could not be.
std::string MakeLink(const fs::path &target, const fs::path &link)
{
    if (!::CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE))
        return ::GetLastError() == ERROR_PRIVILEGE_NOT_HELD
                   ? "making a symbolic link needs developer mode or an administrator here"
                   : "CreateSymbolicLinkW failed with error " + std::to_string(::GetLastError());
    if (!IsLink(link)) // Wine's CreateSymbolicLinkW succeeds and makes nothing
        return "this system reports success but makes no symbolic link (Wine)";
    return {};
}

unsigned Attributes(const fs::path &path) { return ::GetFileAttributesW(path.c_str()); }
#else
bool IsLink(const fs::path &path) { return fs::is_symlink(path); }

std::string MakeLink(const fs::path &target, const fs::path &link)
{
    fs::create_symlink(target, link);
    return {};
}
#endif

TEST(FileWriterTest, WritesEveryFileInNewFoldersAndReplacesAnOldOne)
{
    TTempFolder folder;
    folder.Write("Gearlist.dat", "old");
    const std::string root = folder.Str() + "/";
    WriteFilesWhole({{root + "Data/Deep/Rings.dat", std::string("r\0ng", 4)}, {root + "Gearlist.dat", "new"}});
    EXPECT_EQ(Tree(folder.Path()),
              (std::vector<std::string>{"Data", "Data/Deep", "Data/Deep/Rings.dat", "Gearlist.dat"}));
    EXPECT_EQ(folder.Read("Data/Deep/Rings.dat"), std::string("r\0ng", 4));
    EXPECT_EQ(folder.Read("Gearlist.dat"), "new");
#ifdef _WIN32
    // As any new file: nothing carried over from an old one, no attribute of the temporary file.
    EXPECT_EQ(Attributes(folder.Path() / "Data/Deep/Rings.dat") & ~(FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NORMAL),
              0u);
#else
    // As any new file: the umask decides, not the temporary file's owner-only mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((root + "Data/Deep/Rings.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
#endif
}

TEST(FileWriterTest, AFailureLeavesTheFolderAsItWas)
{
    struct TCase {
        const char *what;
        const char *blocked; // made as a folder before the write
        const char *path;    // the file that cannot be written
        const char *message; // the start of the error's text, after the folder
    };
    const std::string tooLong = "Made/" + std::string(300, 'x') + "/Rings.dat";
    const TCase cases[] = {
        {"a file name that is a folder", "Sets.dat", "Sets.dat", "Sets.dat is a folder"},
        {"a folder to make under a file", nullptr, "Gearlist.dat/Sub/Rings.dat", "cannot create the folder"},
        // "Made" is made before the name that is too long fails.
        {"a folder chain that fails halfway", nullptr, tooLong.c_str(), "cannot create the folder"},
        // The temporary files of the files before it are written by then, and removed.
        {"a file under a file", nullptr, "Gearlist.dat/Rings.dat", "cannot write"},
    };
    for (const TCase &c : cases) {
        TTempFolder folder;
        folder.Write("Gearlist.dat", "old");
        if (c.blocked)
            fs::create_directory(folder.Path() / c.blocked);
        const auto before = Tree(folder.Path());
        const std::string root = folder.Str() + "/";
        try {
            WriteFilesWhole({{root + "New/Rings.dat", "rings"}, {root + "Gearlist.dat", "new"}, {root + c.path, "x"}});
            ADD_FAILURE() << c.what << ": no error";
        } catch (const EWriteError &e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(c.message), std::string::npos) << c.what << ": " << text;
        }
        EXPECT_EQ(Tree(folder.Path()), before) << c.what;
        EXPECT_EQ(folder.Read("Gearlist.dat"), "old") << c.what;
    }
}

// Whichever way the file is written, alone or in a set.
void WriteOne(const std::string &path, const std::string &bytes, bool inASet)
{
    if (inASet)
        WriteFilesWhole({{path, bytes}});
    else
        WriteFileSafely(path, bytes);
}

TEST(FileWriterTest, AWriteThatFailsLeavesTheOldFileAndNoTemporaryOne)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no per-process file size limit that fills the disk; the refused "
                    "replacement below stands for a write that the OS refuses";
#else
    for (const bool inASet : {false, true}) {
        TTempFolder folder;
        folder.Write("hero.outfit", "the saved outfit");
        const std::string path = folder.Str() + "/hero.outfit";
        try {
            const TFileSizeLimit full(8); // the disk fills up after 8 bytes
            WriteOne(path, std::string(4096, 'x'), inASet);
            ADD_FAILURE() << "no error";
        } catch (const EWriteError &e) {
            EXPECT_EQ(std::string(e.what()), "cannot write " + path + ": File too large");
            EXPECT_EQ(e.Reason(), "File too large");
        }
        EXPECT_EQ(folder.Read("hero.outfit"), "the saved outfit");
        EXPECT_EQ(Tree(folder.Path()), std::vector<std::string>{"hero.outfit"});
    }
#endif
}

#ifdef _WIN32
// Where Windows refuses to replace a file: another program holds it open without letting it be
// replaced, or it is marked read-only. The write fails, and the file and its folder are as they were.
TEST(FileWriterTest, AFileWindowsWillNotReplaceIsLeftAsItWas)
{
    for (const bool readOnly : {false, true})
        for (const bool inASet : {false, true}) {
            TTempFolder folder;
            folder.Write("hero.outfit", "the saved outfit");
            const fs::path file = folder.Path() / "hero.outfit";
            HANDLE held = INVALID_HANDLE_VALUE;
            if (readOnly)
                ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
            else
                held = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
            const std::string path = folder.Str() + "/hero.outfit";
            EXPECT_THROW(WriteOne(path, "new", inASet), EWriteError) << readOnly << inASet;
            if (held != INVALID_HANDLE_VALUE)
                ::CloseHandle(held);
            ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
            EXPECT_EQ(folder.Read("hero.outfit"), "the saved outfit");
            EXPECT_EQ(Tree(folder.Path()), std::vector<std::string>{"hero.outfit"});
        }
}
#endif

#ifndef _WIN32
// A file the user write-protected (mode 0444) in a folder the user may write: the rename would
// go through, but the file is refused with the OS's reason and stays as it was, alone or in a
// set, through a link too. Tested as a user, since root may write any file.
TEST(FileWriterTest, AWriteProtectedFileIsRefusedAndLeftAsItWas)
{
    for (const bool inASet : {false, true})
        for (const bool throughALink : {false, true}) {
            SCOPED_TRACE(std::to_string(inASet) + std::to_string(throughALink));
            TTempFolder folder;
            folder.Write("hero.outfit", "the saved outfit");
            const fs::path file = folder.Path() / "hero.outfit";
            if (throughALink)
                fs::create_symlink("hero.outfit", folder.Path() / "link.outfit");
            fs::permissions(folder.Path(), fs::perms::all);
            fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            const std::string path = folder.Str() + (throughALink ? "/link.outfit" : "/hero.outfit");
            EXPECT_EXIT(
                {
                    if (!DropRoot())
                        std::_Exit(3);
                    try {
                        WriteOne(path, "new", inASet);
                    } catch (const EWriteError &e) {
                        std::fputs(e.what(), stderr);
                        std::_Exit(0);
                    }
                    std::_Exit(4);
                },
                ::testing::ExitedWithCode(0), "cannot write .*: Permission denied");
            EXPECT_EQ(folder.Read("hero.outfit"), "the saved outfit");
            EXPECT_EQ(Tree(folder.Path()).size(), throughALink ? 2u : 1u);
        }
}
#endif

// Before any link is made: the system may not allow them (Wine, Windows without the right).
#define MAKE_LINK(target, link)                                                                                        \
    if (const std::string why = MakeLink(target, link); !why.empty())                                                  \
    GTEST_SKIP() << why

// Which mode an existing file has and keeps: owner-only on POSIX, hidden on Windows.
#ifdef _WIN32
void SetKeptMode(const fs::path &file) { ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN); }
void ExpectKeptMode(const fs::path &file)
{
    EXPECT_EQ(Attributes(file) & FILE_ATTRIBUTE_HIDDEN, 0u + FILE_ATTRIBUTE_HIDDEN);
}
#else
void SetKeptMode(const fs::path &file) { ::chmod(file.c_str(), 0600); }
void ExpectKeptMode(const fs::path &file)
{
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}
#endif

TEST(FileWriterTest, AnExistingFileKeepsItsMode)
{
    for (const bool inASet : {false, true}) {
        TTempFolder folder;
        folder.Write("Sets.dat", "old");
        SetKeptMode(folder.Path() / "Sets.dat");
        WriteOne(folder.Str() + "/Sets.dat", "new", inASet);
        EXPECT_EQ(folder.Read("Sets.dat"), "new");
        ExpectKeptMode(folder.Path() / "Sets.dat");
        EXPECT_EQ(Tree(folder.Path()), std::vector<std::string>{"Sets.dat"});
    }
}

TEST(FileWriterTest, ALinkIsWrittenThroughAndItsFileKeepsItsMode)
{
    for (const bool inASet : {false, true}) {
        TTempFolder folder;
        folder.Write("real/Sets.dat", "old");
        MAKE_LINK(fs::path("real") / "Sets.dat", folder.Path() / "link.dat"); // relative
        MAKE_LINK(folder.Path() / "link.dat", folder.Path() / "chain.dat");   // a link to a link
        SetKeptMode(folder.Path() / "real/Sets.dat");
        WriteOne(folder.Str() + "/chain.dat", "new", inASet);
        EXPECT_TRUE(IsLink(folder.Path() / "chain.dat"));
        EXPECT_TRUE(IsLink(folder.Path() / "link.dat"));
        EXPECT_EQ(folder.Read("real/Sets.dat"), "new");
        ExpectKeptMode(folder.Path() / "real/Sets.dat");
        EXPECT_EQ(Tree(folder.Path()), (std::vector<std::string>{"chain.dat", "link.dat", "real", "real/Sets.dat"}));
        // A dangling link is written through too: the file it names is made.
        MAKE_LINK("made.dat", folder.Path() / "dangling.dat");
        WriteOne(folder.Str() + "/dangling.dat", "made", inASet);
        EXPECT_TRUE(IsLink(folder.Path() / "dangling.dat"));
        EXPECT_EQ(folder.Read("made.dat"), "made");
    }
}

TEST(FileWriterTest, AFailedSetRemovesOnlyTheFoldersItMade)
{
    TTempFolder folder;
    MAKE_LINK("nowhere", folder.Path() / "Data"); // a dangling link where a folder should go
    const std::string root = folder.Str() + "/";
    EXPECT_THROW(WriteFilesWhole({{root + "New/Deep/Sets.dat", "s"}, {root + "Data/Rings.dat", "r"}}), EWriteError);
    EXPECT_TRUE(IsLink(folder.Path() / "Data"));
    EXPECT_EQ(Tree(folder.Path()), std::vector<std::string>{"Data"});
}

} // namespace
