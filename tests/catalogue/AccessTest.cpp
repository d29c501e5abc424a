/*
 * Checks how loading the catalogue and the sets responds to the permissions of their files. Each
 * case writes a folder with one artifact and one set, changes the mode of one file, then loads in
 * a child process without root. The child prints Outcome() to stderr, which is how the result
 * reaches the parent for matching.
 */
#include "catalogue/CatalogueReader.h"
#include "catalogue/FileLayer.h"
#include "catalogue/SetsReader.h"
#include "support/FixtureWriter.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace outfitter;
using namespace outfitter::test;
namespace fs = std::filesystem;

namespace {

// What a load ends with: "loaded N" or its error message.
std::string Outcome(const std::string &folder, bool sets)
{
    try {
        if (sets) {
            std::vector<TSetBonus> records;
            LoadSets(records, folder);
            return "loaded " + std::to_string(records.size());
        }
        std::vector<TArtifact> items;
        LoadCatalogue(items, nullptr, folder);
        return "loaded " + std::to_string(items.size());
    } catch (const EInOutError &e) {
        // Other exception types pass through, and the case then fails.
        return e.what();
    }
}

// File modes apply to a user, not to root: each load runs in a child that gives up root.
TEST(AccessDeathTest, ReadOnlyFilesLoadAndUnreadableOnesAreDenied)
{
    struct TCase {
        const char *file;
        fs::perms mode;
        bool sets;
        const char *outcome;
    };
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const std::vector<TCase> cases = {
        {"Gearlist.dat", readOnly, false, "loaded 1"},
        {"A.dat", readOnly, false, "loaded 1"},
        {"Sets.dat", readOnly, true, "loaded 1"},
        {"Gearlist.dat", fs::perms::none, false, "File access denied"},
        {"A.dat", fs::perms::none, false, "File access denied"},
        {"Sets.dat", fs::perms::none, true, "File access denied"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.outcome);
        TTempFolder folder;
        WriteCatalogue(folder, {{"A", "A.dat", {{MakeArtifact("a")}}}});
        WriteSets(folder, {{1, 2, "b"}});
        // The child needs execute permission on the folder to reach the files; without it the
        // folder itself would refuse the load, whatever the file's mode.
        fs::permissions(folder.Path(), fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
        fs::permissions(folder.Path() / c.file, c.mode);
        // Exit code 3 tells a failed DropRoot() from a wrong outcome. std::_Exit() runs no
        // destructors, so the child leaves the folder for the parent to remove.
        EXPECT_EXIT(
            {
                if (!DropRoot())
                    std::_Exit(3);
                std::fputs(Outcome(folder.Str(), c.sets).c_str(), stderr);
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), c.outcome);
    }
}

} // namespace
