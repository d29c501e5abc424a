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

// JSON without the blanks between its tokens, so that a whole document can be compared.
std::string CompactJson(const std::string &json);

} // namespace outfitter::test
