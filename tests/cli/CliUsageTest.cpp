// The command line itself: --help for the whole program and for every command, and the data
// folder given with --data.

#include "support/CliRunner.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

using namespace outfitter::test;

namespace {

// The command names, read from the usage's "commands:" list: a command added later is tested too.
std::vector<std::string> CommandsOfUsage(const std::string &usage)
{
    std::vector<std::string> names;
    std::istringstream lines(usage.substr(usage.find("\ncommands:\n") + 1));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty())
        if (line.starts_with("  ") && line[2] != ' ')
            names.push_back(line.substr(2, line.find(' ', 2) - 2));
    return names;
}

TEST(CliUsageTest, HelpPrintsTheUsageAndSucceeds)
{
    for (const char *help : {"--help", "-h"}) {
        SCOPED_TRACE(help);
        const TCliResult r = RunCli({help});
        EXPECT_EQ(r.ExitCode, 0);
        EXPECT_EQ(r.Err, "");
        EXPECT_TRUE(r.Out.starts_with("usage: outfitter-cli [--data DIR] COMMAND [ARGS]\n")) << r.Out;
        EXPECT_NE(r.Out.find("exit status"), std::string::npos);
    }
    // No command at all is still bad usage, on stderr.
    const TCliResult none = RunCli({});
    EXPECT_EQ(none.ExitCode, 2);
    EXPECT_EQ(none.Out, "");
    EXPECT_TRUE(none.Err.starts_with("outfitter-cli: no command given\nusage:")) << none.Err;
}

TEST(CliUsageTest, EveryCommandAnswersHelpWithoutTouchingData)
{
    const std::vector<std::string> commands = CommandsOfUsage(RunCli({"--help"}).Out);
    const std::vector<std::string> known = {"list", "sets", "totals", "show", "export", "build", "check"};
    for (const std::string &name : known)
        EXPECT_NE(std::find(commands.begin(), commands.end(), name), commands.end()) << name;
    // From a folder without data, and with arguments the command would refuse: help comes first.
    TTempFolder empty;
    for (const std::string &name : commands) {
        for (const std::vector<std::string> &args : {std::vector<std::string>{name, "--help"},
                                                     {name, "-h"},
                                                     {"--data", empty.Str(), name, "bogus", "--help"}}) {
            SCOPED_TRACE(args.back() + " " + args.front());
            const TCliResult r = RunCli(args, empty.Str());
            EXPECT_EQ(r.ExitCode, 0) << r.Err;
            EXPECT_EQ(r.Err, "");
            EXPECT_TRUE(r.Out.starts_with("usage: outfitter-cli [--data DIR] " + name)) << r.Out;
            // A sentence of its own beyond the usage line.
            EXPECT_GT(std::count(r.Out.begin(), r.Out.end(), '\n'), 3) << r.Out;
        }
    }
    const TCliResult unknown = RunCli({"nosuch", "--help"});
    EXPECT_EQ(unknown.ExitCode, 2);
    EXPECT_TRUE(unknown.Err.starts_with("outfitter-cli: unknown command \"nosuch\"")) << unknown.Err;
}

TEST(CliUsageTest, DataFolderMustBeAFolderThatExists)
{
    struct TCase {
        std::string description;
        std::string dir; // under the temporary folder
        int exitCode;
        std::string err; // stderr after "outfitter-cli: --data <folder>: "
    };
    TTempFolder folder;
    folder.Write("data/Gearlist.dat", "");
    folder.Write("file", "");
    const std::vector<TCase> cases = {
        {"a folder: its data is read", "data", 0, ""},
        {"a missing folder", "none", 2, "no such folder\n"},
        {"a file instead of a folder", "file", 2, "not a folder\n"},
        {"a path through a file", "file/data", 2, "no such folder\n"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.description);
        const std::string dir = (folder.Path() / c.dir).string();
        const TCliResult r = RunCli({"--data", dir, "list"});
        EXPECT_EQ(r.ExitCode, c.exitCode);
        if (c.exitCode == 0) {
            EXPECT_EQ(r.Err, "");
            EXPECT_EQ(r.Out, "Pages: 0, items: 0\n") << r.Out;
        } else {
            EXPECT_EQ(r.Err, "outfitter-cli: --data " + dir + ": " + c.err);
            EXPECT_EQ(r.Out, "");
        }
    }
}

} // namespace
