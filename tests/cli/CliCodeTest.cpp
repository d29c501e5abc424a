/*
 * Tests the short text code of an outfit: it must give back the file it was made from, work in
 * place of a file, be refused with a reason when bad, and mix with files in diff. CodeOf writes an
 * outfit file through the outfit command and then asks the code command for its code, so the file
 * stays in the fixture folder for later steps. Artifact numbers in the arguments refer to the list
 * above the class.
 */
#include "formats/OutfitCode.h"
#include "support/CliFixture.h"
#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// The outfit fixture: 0 plain ring, 1 women's hunter ring (set 1), 2 hunter helmet (set 1),
// 3 hunter cuirass (set 1), 4 new-year hat (set 12).
class CliCodeTest : public TCliFixtureTest {
protected:
    // Binary mode keeps line ends as they are, which a byte comparison needs. A file that cannot
    // be opened gives an empty string and no failure, so check the exit code of the command that
    // wrote it first.
    std::string Read(const char *name) const
    {
        std::ifstream in(File(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    // The code of an outfit written with these outfit arguments.
    std::string CodeOf(std::vector<std::string> outfit, const char *name)
    {
        // The command goes in front of the caller's arguments and the output path behind them. The
        // outfit file is left under the given name, and some callers want only that file and drop
        // the returned code.
        outfit.insert(outfit.begin(), "outfit");
        outfit.insert(outfit.end(), {"-o", File(name)});
        EXPECT_EQ(Run(outfit).ExitCode, 0);
        const TCliResult code = RunCli({"code", File(name)});
        EXPECT_EQ(code.ExitCode, 0) << code.Err;
        // EXPECT is used because ASSERT cannot stand in a function that returns a value. The
        // newline is cut off so that the code can be passed on as an argument. On empty output
        // size() - 1 wraps round, and substr still returns an empty string.
        EXPECT_TRUE(code.Out.ends_with("\n"));
        return code.Out.substr(0, code.Out.size() - 1);
    }
};

TEST_F(CliCodeTest, CodeAndOutfitCodeGiveTheFileBackByteForByte)
{
    // --wear takes slot=artifact, so 2=4 puts the new-year hat in slot 2. Two base values are not
    // written as plain decimal numbers, which widens what the round trip has to carry.
    const std::string code = CodeOf({"--race", "4", "--sex", "1", "--wear", "0=1", "--wear", "1=1", "--wear", "2=4",
                                     "--base", "0=$1F", "--base", "6=прыжок"},
                                    "a.outfit");
    EXPECT_TRUE(code.starts_with("OF1.")) << code;
    // Letters, digits, - and _ form the URL-safe Base64 alphabet, and the dot belongs to the
    // prefix. The = of Base64 padding is not allowed.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_."),
              std::string::npos);
    // No catalogue needed: the code holds the file.
    const TCliResult back = RunCli({"outfit", "--code", code, "-o", File("back.outfit")});
    ASSERT_EQ(back.ExitCode, 0) << back.Err;
    EXPECT_EQ(Read("back.outfit"), Read("a.outfit"));
    // Without -o the outfit command sends the bytes of the file to stdout.
    const TCliResult shown = RunCli({"outfit", "--code", code});
    EXPECT_EQ(shown.Out, Read("a.outfit"));

    // --code wherever --outfit is taken, with the same output.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"totals", "--json"}, {"preview", "3", "--json"}, {"preview", "--take-off", "2"}}) {
        // Both command lines start from the same arguments and differ only in the source at the
        // end. The first list of the loop spells out its type because the bare braces after it
        // give the compiler nothing to deduce from.
        std::vector<std::string> byFile = args, byCode = args;
        byFile.insert(byFile.end(), {"--outfit", File("a.outfit")});
        byCode.insert(byCode.end(), {"--code", code});
        const TCliResult a = Run(byFile), b = Run(byCode);
        EXPECT_EQ(a.ExitCode, 0) << a.Err;
        EXPECT_EQ(b.Out, a.Out) << args[0];
        EXPECT_EQ(b.ExitCode, a.ExitCode);
    }
}

TEST_F(CliCodeTest, ABadCodeIsRefusedWithItsReasonAndWritesNothing)
{
    // Exit code 1 goes with a code or file that cannot be read, 2 with a command line that is
    // wrong in itself. Says may stand anywhere in stderr.
    const struct {
        std::vector<std::string> Args;
        int ExitCode;
        const char *Says;
    } cases[] = {
        {{"outfit", "--code", "OF2.AAAA", "-o", "x.outfit"}, 1, "более новой версией"},
        {{"outfit", "--code", "eJzLSM3JyQcABiwCFQ", "-o", "x.outfit"}, 1, "код другой программы"},
        {{"totals", "--code", "OF1.AAA*"}, 1, "знак «*»"},
        {{"preview", "2", "--code", "OF1.TZO9"}, 1, "обрезан"},
        {{"diff", "--code", "OF1.TZO9", "--code", "OF1.TZO9"}, 1, "обрезан"},
        {{"outfit", "--code", "OF1.AAAA", "--wear", "2=2"}, 2, "--code takes no"},
        {{"totals", "--code"}, 2, "--code needs CODE"},
        {{"totals", "--code", "OF1.AAAA", "--outfit", "a.outfit"}, 2, "one outfit only"},
        {{"code"}, 2, "code needs one outfit FILE"},
        {{"code", "none.outfit"}, 1, "none.outfit"},
        {{"diff", "a", "b", "c", "d", "e"}, 2, "two to four outfits"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args = c.Args;
        // Names ending in .outfit become paths in the fixture folder; codes and options do not end
        // that way and stay as written.
        for (std::string &arg : args)
            if (arg.ends_with(".outfit"))
                arg = File(arg.c_str());
        const TCliResult r = Run(args);
        EXPECT_EQ(r.ExitCode, c.ExitCode) << args[0] << " " << r.Err;
        EXPECT_NE(r.Err.find(c.Says), std::string::npos) << r.Err;
        EXPECT_TRUE(r.Out.empty()) << r.Out;
    }
    // The first two cases name this file as their output. One check after the loop covers both, as
    // the loop removes nothing.
    EXPECT_FALSE(std::filesystem::exists(File("x.outfit")));
}

TEST_F(CliCodeTest, DiffTakesUpToFourOutfitsFromFilesAndCodes)
{
    // Against a, outfit b sets base value 0 to 2, c wears nothing, and d adds the cuirass in slot
    // 5.
    const std::string a = CodeOf({"--wear", "0=0", "--wear", "2=2"}, "a.outfit");
    CodeOf({"--wear", "0=0", "--wear", "2=2", "--base", "0=2"}, "b.outfit");
    const std::string c = CodeOf({}, "c.outfit");
    CodeOf({"--wear", "0=0", "--wear", "2=2", "--wear", "5=3"}, "d.outfit");

    // The columns follow the order of the command line, whether a source is a code or a file.
    const TCliResult json = Run({"diff", "--code", a, File("b.outfit"), "--code", c, File("d.outfit"), "--json"});
    ASSERT_EQ(json.ExitCode, 0) << json.Err;
    const std::string compact = CompactJson(json.Out);
    // In the attack row a has 1 from what it wears, b has 1 + 2 = 3 and c has 0. The highest
    // attack is best, but for the required level the lowest is, so c wins that row with 1. In
    // worn, -1 means an empty slot; slot 1 is empty in all four and so does not differ.
    for (const std::string &part : std::vector<std::string>{
             "\"rows\":[{\"caption\":\"Атака\",\"values\":[1,3,0,1],\"best\":[false,true,false,false]}",
             "{\"caption\":\"Нужен уровень\",\"values\":[4,4,1,6],\"best\":[false,false,true,false]}",
             "{\"slot\":0,\"worn\":[0,0,-1,0],\"differs\":true}",
             "{\"slot\":1,\"worn\":[-1,-1,-1,-1],\"differs\":false}",
             "\"outfits\":[{\"source\":\"" + a + "\",\"totals\":{"})
        EXPECT_NE(compact.find(part), std::string::npos) << part << "\n" << compact;

    const TCliResult text = Run({"diff", File("a.outfit"), File("b.outfit"), File("c.outfit"), File("d.outfit")});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    // Each fragment starts and ends with a newline and so has to match a whole line. The star
    // stands before the best value of its row.
    for (const char *line : {"\n A B C D\n", "\nАтака 1 ★ 3 0 1\n", "\nНужен уровень 4 4 ★ 1 6\n"})
        EXPECT_NE(Squeezed(text.Out).find(line), std::string::npos) << line << "\n" << text.Out;
}

} // namespace
