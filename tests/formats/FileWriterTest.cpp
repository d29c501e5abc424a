// Writing a set of files whole or not at all.

#include "formats/FileWriter.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>
#ifndef _WIN32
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
        names.push_back(fs::relative(e.path(), folder).generic_string());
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
#ifndef _WIN32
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
        {"a file under a file", nullptr, "Gearlist.dat/Rings.dat", "cannot create a temporary file beside"},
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

} // namespace
