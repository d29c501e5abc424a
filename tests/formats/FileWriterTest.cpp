// The one safe rule for writing a file, alone and for a set of files whole or not at all.

#include "formats/FileWriter.h"

#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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
        names.push_back(e.path().lexically_relative(folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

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
    // As any new file: the umask decides, not the temporary file's owner-only mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    struct stat st {};
    ASSERT_EQ(::stat((root + "Data/Deep/Rings.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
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
}

TEST(FileWriterTest, ALinkIsWrittenThroughAndAnExistingFileKeepsItsMode)
{
    for (const bool inASet : {false, true}) {
        TTempFolder folder;
        folder.Write("real/Sets.dat", "old");
        fs::create_symlink("real/Sets.dat", folder.Path() / "link.dat");             // relative
        fs::create_symlink(folder.Path() / "link.dat", folder.Path() / "chain.dat"); // a link to a link
        ::chmod((folder.Path() / "real/Sets.dat").c_str(), 0600);
        WriteOne(folder.Str() + "/chain.dat", "new", inASet);
        EXPECT_TRUE(fs::is_symlink(folder.Path() / "chain.dat"));
        EXPECT_TRUE(fs::is_symlink(folder.Path() / "link.dat"));
        EXPECT_EQ(folder.Read("real/Sets.dat"), "new");
        struct stat st {};
        ASSERT_EQ(::stat((folder.Path() / "real/Sets.dat").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0600u);
        EXPECT_EQ(Tree(folder.Path()), (std::vector<std::string>{"chain.dat", "link.dat", "real", "real/Sets.dat"}));
        // A dangling link is written through too: the file it names is made.
        fs::create_symlink("made.dat", folder.Path() / "dangling.dat");
        WriteOne(folder.Str() + "/dangling.dat", "made", inASet);
        EXPECT_TRUE(fs::is_symlink(folder.Path() / "dangling.dat"));
        EXPECT_EQ(folder.Read("made.dat"), "made");
    }
}

TEST(FileWriterTest, AFailedSetRemovesOnlyTheFoldersItMade)
{
    TTempFolder folder;
    fs::create_symlink("nowhere", folder.Path() / "Data"); // a dangling link where a folder should go
    const std::string root = folder.Str() + "/";
    EXPECT_THROW(WriteFilesWhole({{root + "New/Deep/Sets.dat", "s"}, {root + "Data/Rings.dat", "r"}}), EWriteError);
    EXPECT_TRUE(fs::is_symlink(folder.Path() / "Data"));
    EXPECT_EQ(Tree(folder.Path()), std::vector<std::string>{"Data"});
}

} // namespace
