/*
 * Starts the command-line program for a test with its two output streams sent to files in a
 * temporary folder, then reads them back as strings beside the exit status. A separate helper
 * strips the layout from JSON so that the output can be compared whole.
 */
#include "support/CliRunner.h"

#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace outfitter::test {

static std::string Slurp(const std::filesystem::path &path)
{
    // Binary mode keeps the line endings as the program wrote them. A file that is missing or
    // empty gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TCliResult RunCli(const std::vector<std::string> &args, const std::string &workingFolder)
{
    const char *cli = std::getenv("OUTFITTER_CLI");
    if (!cli)
        throw std::runtime_error("OUTFITTER_CLI is not set");
    TTempFolder capture;
    const std::string outPath = (capture.Path() / "out").string();
    const std::string errPath = (capture.Path() / "err").string();

    std::vector<std::string> argv{cli};
    argv.insert(argv.end(), args.begin(), args.end());
    TCliResult result;
    result.ExitCode = RunProgram(argv, workingFolder, outPath, errPath);
    result.Out = Slurp(outPath);
    result.Err = Slurp(errPath);
    return result;
}

std::string CompactJson(const std::string &json)
{
    std::string out;
    bool inString = false;
    bool escaped = false;
    for (char c : json) {
        if (inString) {
            out += c;
            // The character after a backslash is copied unexamined, so the escaped quote in "a\"
            // b" does not end the string and the blank after it stays.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
            out += c;
        } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
            out += c;
        }
    }
    return out;
}

} // namespace outfitter::test
