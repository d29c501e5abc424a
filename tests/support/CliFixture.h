#pragma once
// The CLI's tests on the outfit fixture: the data set written to a folder of its own before
// each test, and outfitter-cli run on it. Header-only, for the test targets that link GoogleTest.

#include "support/CliRunner.h"
#include "support/OutfitFixture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace outfitter::test {

class TCliFixtureTest : public ::testing::Test {
protected:
    void SetUp() override { WriteOutfitFixture(FData); }

    // outfitter-cli with --data naming the fixture's folder, then args.
    TCliResult Run(std::vector<std::string> args) const
    {
        args.insert(args.begin(), {"--data", FData.Str()});
        return RunCli(args);
    }

    // A path in the fixture's folder.
    std::string File(const char *name) const { return (FData.Path() / name).string(); }

    TTempFolder FData;
};

// The text with each run of blanks as one: a table's padding depends on its widest cell.
inline std::string Squeezed(const std::string &text)
{
    std::string out;
    for (char c : text)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    return out;
}

} // namespace outfitter::test
