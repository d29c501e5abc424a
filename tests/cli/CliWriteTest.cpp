// Every file the CLI writes goes by the one safe rule: a full disk, a link or a file's mode
// never costs the user what was there.

#include "support/CliFixture.h"
#include "support/OutfitFixture.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include "support/FileSizeLimit.h"

#include <sys/mount.h>
#include <sys/stat.h>
#endif

#include <filesystem>
#include <fstream>
#include <memory>

namespace outfitter::test {
namespace {

namespace fs = std::filesystem;

class CliWriteTest : public TCliFixtureTest {
protected:
    // The fixture exported to source.json in FWork, for build.
    std::string Source() const
    {
        const std::string source = (FWork.Path() / "source.json").string();
        EXPECT_EQ(Run({"export", "-o", source}).ExitCode, 0);
        return source;
    }

#ifndef _WIN32
    unsigned ModeOf(const fs::path &path) const
    {
        struct stat st = {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    }
#endif

    TTempFolder FWork;
};

// Where the OS refuses the write: on Windows a read-only file, which is not replaced.
TEST_F(CliWriteTest, AFullDiskLeavesTheSavedFileAsItWasAndFails)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no per-process file size limit that fills the disk; the test of a read-only "
                    "file stands for a write the OS refuses";
#else
    const std::string saved = (FWork.Path() / "h.outfit").string();
    ASSERT_EQ(Run({"outfit", "--wear", "2=2", "-o", saved}).ExitCode, 0);
    const std::string before = FWork.Read("h.outfit");
    ASSERT_FALSE(before.empty());
    const std::vector<std::vector<std::string>> writes = {
        {"outfit", "--wear", "5=3", "-o", saved},
        {"export", "-o", saved},
    };
    for (const auto &args : writes) {
        // Room for the error on stderr (a file too), not for the outfit.
        const TFileSizeLimit full(120);
        const TCliResult r = Run(args);
        EXPECT_EQ(r.ExitCode, 1) << args[0];
        EXPECT_EQ(r.Err, "outfitter-cli: cannot write " + saved + ": File too large\n");
        EXPECT_EQ(FWork.Read("h.outfit"), before) << args[0];
        EXPECT_EQ(std::distance(fs::directory_iterator(FWork.Path()), fs::directory_iterator()), 1) << args[0];
    }
#endif
}

#ifdef _WIN32
TEST_F(CliWriteTest, AReadOnlyFileIsLeftAsItWasAndTheWriteFails)
{
    const fs::path file = FWork.Path() / "h.outfit";
    const std::string saved = file.string();
    ASSERT_EQ(Run({"outfit", "--wear", "2=2", "-o", saved}).ExitCode, 0);
    const std::string before = FWork.Read("h.outfit");
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY);
    const TCliResult r = Run({"outfit", "--wear", "5=3", "-o", saved});
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err.rfind("outfitter-cli: cannot write " + saved + ": ", 0), 0u) << r.Err;
    EXPECT_EQ(FWork.Read("h.outfit"), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(FWork.Path()), fs::directory_iterator()), 1);
}
#else
// The same on POSIX: a file of mode 0444 in a folder the user may write is not replaced, for
// an outfit as for an export. Run as a user, since root may write any file.
TEST_F(CliWriteTest, AWriteProtectedFileIsLeftAsItWasAndTheWriteFails)
{
    const fs::path file = FWork.Path() / "h.outfit";
    const std::string saved = file.string();
    ASSERT_EQ(Run({"outfit", "--wear", "2=2", "-o", saved}).ExitCode, 0);
    const std::string before = FWork.Read("h.outfit");
    fs::permissions(FWork.Path(), fs::perms::all);
    ::chmod(file.c_str(), 0444);
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"outfit", "--wear", "5=3", "-o", saved}, {"export", "-o", saved}}) {
        EXPECT_EXIT(
            {
                if (!DropRoot())
                    std::_Exit(3);
                const TCliResult r = Run(args);
                std::fputs(r.Err.c_str(), stderr);
                std::_Exit(r.ExitCode == 1 && r.Out.empty() ? 0 : 4);
            },
            ::testing::ExitedWithCode(0), "^outfitter-cli: cannot write " + saved + ": Permission denied\n$");
        EXPECT_EQ(FWork.Read("h.outfit"), before) << args[0];
        EXPECT_EQ(ModeOf(file), 0444u);
        EXPECT_EQ(std::distance(fs::directory_iterator(FWork.Path()), fs::directory_iterator()), 1);
    }
}
#endif

// The same on a real full disk: a small file system of its own, where the test may mount one.
TEST_F(CliWriteTest, AFullFileSystemLeavesTheSavedFileAsItWas)
{
#ifdef _WIN32
    GTEST_SKIP() << "a test cannot mount a small file system on Windows";
#else
    const fs::path disk = FWork.Path() / "disk";
    fs::create_directory(disk);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=32k") != 0)
        GTEST_SKIP() << "cannot mount a file system here";
    // Unmounted on every way out, a failed assertion too.
    const std::unique_ptr<const fs::path, void (*)(const fs::path *)> mounted(
        &disk, [](const fs::path *path) { ::umount2(path->c_str(), MNT_DETACH); });
    const std::string saved = (disk / "h.outfit").string();
    ASSERT_EQ(Run({"outfit", "--wear", "2=2", "-o", saved}).ExitCode, 0);
    const std::string before = FWork.Read("disk/h.outfit");
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size())) && filler.flush()) {
        }
    }
    const TCliResult r = Run({"outfit", "--wear", "5=3", "-o", saved});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err, "outfitter-cli: cannot write " + saved + ": No space left on device\n");
    EXPECT_EQ(FWork.Read("disk/h.outfit"), before);
#endif
}

#ifdef _WIN32
// Symbolic links need a right that Windows seldom grants and Wine does not give; the file
// layer's own tests follow a link on Windows where one can be made.
#define POSIX_ONLY() GTEST_SKIP() << "symbolic links and modes are POSIX ones here"
#else
#define POSIX_ONLY()
#endif

TEST_F(CliWriteTest, BuildWritesThroughALinkAndKeepsAFilesMode)
{
    POSIX_ONLY();
#ifndef _WIN32
    const std::string source = Source();
    const fs::path out = FWork.Path() / "out";
    ASSERT_EQ(RunCli({"build", source, out.string()}).ExitCode, 0);
    fs::rename(out / "Gearlist.dat", FWork.Path() / "kept-index.dat");
    fs::create_symlink("../kept-index.dat", out / "Gearlist.dat");
    ::chmod((out / "Sets.dat").c_str(), 0600);
    FWork.Write("kept-index.dat", "old");

    const TCliResult r = RunCli({"build", source, out.string()});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_TRUE(fs::is_symlink(out / "Gearlist.dat"));
    EXPECT_NE(FWork.Read("kept-index.dat"), "old");
    EXPECT_EQ(ModeOf(out / "Sets.dat"), 0600u);
#endif
}

TEST_F(CliWriteTest, AFailedBuildLeavesADanglingLinkWhereAFolderWouldGo)
{
    POSIX_ONLY();
    // The rings' file moved into a folder, which the link stands in the way of.
    const std::string source = Source();
    std::string text = FWork.Read("source.json");
    text.replace(text.find("\"rings.dat\""), 11, "\"Data\\\\rings.dat\"");
    FWork.Write("source.json", text);
    const fs::path out = FWork.Path() / "out";
    fs::create_directory(out);
    fs::create_symlink("nowhere", out / "Data");
    const TCliResult r = RunCli({"build", source, out.string()});
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_NE(r.Err.find((out / "Data").string()), std::string::npos) << r.Err;
    EXPECT_TRUE(fs::is_symlink(out / "Data"));
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
}

} // namespace
} // namespace outfitter::test
