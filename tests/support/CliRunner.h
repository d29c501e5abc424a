#pragma once

#include <string>
#include <vector>

namespace outfitter::test {

struct TCliResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;
};

// Runs outfitter-cli (its path comes from the build) with the given arguments, no shell.
TCliResult RunCli(const std::vector<std::string> &args, const std::string &workingFolder = {});

// Runs a program (argv[0] is its path) in workingFolder (the current one when empty), standard
// input empty and the outputs written to the two files; its exit status, -1 when it did not end
// normally. One file per OS.
int RunProgram(const std::vector<std::string> &argv, const std::string &workingFolder, const std::string &outPath,
               const std::string &errPath);

// JSON without the blanks between its tokens, so that a whole document can be compared.
std::string CompactJson(const std::string &json);

} // namespace outfitter::test
