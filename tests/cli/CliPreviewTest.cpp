/*
 * Checks what preview says about putting an artifact on or taking one off, and what diff says
 * about two outfit files. Expected JSON is put together as text in the writer's key order and
 * compared whole in most tests, so a new or moved key shows up here. Outfits come either from
 * --wear arguments or from files that the outfit command writes into the fixture folder first.
 * Where two routes should agree, the output of one serves as the expected value of the other.
 */
#include "support/CliFixture.h"
#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace outfitter::test;

namespace {

// The outfit fixture: 0 plain ring, 1 women's hunter ring (set 1), 2 hunter helmet (set 1),
// 3 hunter cuirass (set 1), 4 new-year hat (set 12).
using CliPreviewTest = TCliFixtureTest;

// Seven zeros serve both for the stats and for the resources, since each list has seven figures.
std::string Zeros() { return "[0,0,0,0,0,0,0]"; }

// A preview's JSON, compacted, fields in the order the command writes them.
// withSets empty: the same as stats.
std::string PreviewJson(const std::string &head, const std::string &stats, const std::string &rest,
                        const std::string &sets = "\"sets_gained\":[],\"sets_lost\":[]", std::string withSets = {})
{
    // Only a case in which a set bonus changes a figure passes withSets; otherwise both lists must
    // be equal.
    if (withSets.empty())
        withSets = stats;
    return "{" + head + ",\"delta\":{\"stats\":" + stats + ",\"stats_with_sets\":" + withSets + "," + rest + "}," +
           sets + "}";
}

TEST_F(CliPreviewTest, PreviewJsonGivesTheClickAndEveryChange)
{
    struct TCase {
        const char *what;
        std::vector<std::string> args;
        std::string json;
    };
    // A refused artifact, one already worn and an empty slot all change nothing, so they share
    // this remainder.
    const std::string none = "\"level\":0,\"resources\":" + Zeros() + ",\"gold_total\":0,\"repair\":0,\"combat\":0";
    // In the first case the cuirass itself gives 3 defence and the completed tier 2 more, hence 5
    // with sets. In the hat case luck goes from 1 to 2 through the hat's own set, while the lost
    // hunter bonus appears only as text in sets_lost and leaves the attack figure at 0. A replaces
    // of -1 means that nothing comes off. When taking off, index names the artifact that leaves
    // the slot, or is -1 if the slot was empty.
    const std::vector<TCase> cases = {
        {"a woman with the hunter ring and helmet puts on the cuirass and completes the second tier",
         {"preview", "3", "--wear", "0=1", "--wear", "2=2", "--sex", "1"},
         PreviewJson("\"index\":3,\"slot\":5,\"refused\":false,\"worn\":false,\"replaces\":-1", "[0,3,0,0,0,0,-1]",
                     "\"level\":2,\"resources\":[500,0,2,0,0,0,0],\"gold_total\":860,\"repair\":100,\"combat\":8",
                     "\"sets_gained\":[\"Охотник: Защита +2\"],\"sets_lost\":[]", "[0,5,0,0,0,0,-1]")},
        {"a ring with the upper slot filled goes below",
         {"preview", "0", "--wear", "0=0"},
         PreviewJson("\"index\":0,\"slot\":1,\"refused\":false,\"worn\":false,\"replaces\":-1", "[1,0,0,0,0,0,0]",
                     "\"level\":0,\"resources\":[300,0,0,0,0,0,0],\"gold_total\":300,\"repair\":60,\"combat\":5")},
        {"a man is refused the women's ring",
         {"preview", "1"},
         PreviewJson("\"index\":1,\"slot\":0,\"refused\":true,\"worn\":false,\"replaces\":-1", Zeros(), none)},
        {"the helmet on the head is worn",
         {"preview", "2", "--wear", "2=2"},
         PreviewJson("\"index\":2,\"slot\":2,\"refused\":false,\"worn\":true,\"replaces\":-1", Zeros(), none)},
        {"the hat in place of the helmet breaks the first tier and adds its own",
         {"preview", "4", "--wear", "2=2", "--wear", "5=3"},
         PreviewJson("\"index\":4,\"slot\":2,\"refused\":false,\"worn\":false,\"replaces\":2", "[0,0,0,0,1,1,0]",
                     "\"level\":0,\"resources\":[-12,0,0,0,0,0,1],\"gold_total\":348,\"repair\":-5,\"combat\":13",
                     "\"sets_gained\":[\"Новый год: удача +1\"],\"sets_lost\":[\"Охотник: +1 к атаке\"]",
                     "[0,0,0,0,2,1,0]")},
        {"taking off the lower of two rings",
         {"preview", "--take-off", "1", "--wear", "0=0", "--wear", "1=0"},
         PreviewJson("\"index\":0,\"slot\":1,\"refused\":false,\"worn\":false,\"replaces\":-1", "[-1,0,0,0,0,0,0]",
                     "\"level\":0,\"resources\":[-300,0,0,0,0,0,0],\"gold_total\":-300,\"repair\":-60,\"combat\":-5")},
        {"taking off an empty slot",
         {"preview", "--take-off", "7"},
         PreviewJson("\"index\":-1,\"slot\":7,\"refused\":false,\"worn\":false,\"replaces\":-1", Zeros(), none)},
    };
    for (const TCase &c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--json");
        const TCliResult r = Run(args);
        // A refusal is a normal answer, so it also exits with 0; only the refused field tells it
        // apart.
        ASSERT_EQ(r.ExitCode, 0) << c.what << "\n" << r.Err;
        EXPECT_EQ(CompactJson(r.Out), c.json) << c.what;
    }
}

TEST_F(CliPreviewTest, PreviewReportReadsAsTheHint)
{
    // Luck reads +2 because the report uses the figures with sets: 1 from the hat and 1 from its
    // set. Figures that do not change, such as attack and level, get no line. The lost bonus
    // starts with a true minus sign, not with the hyphen used in -5.
    const TCliResult r = Run({"preview", "4", "--wear", "2=2", "--wear", "5=3"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    EXPECT_EQ(r.Out, "Новогодняя шапка\nЕсли надеть:\nСнимется: Шлем охотника\nУдача: +2\nМораль: +1\n"
                     "Всего в золоте: +348\nПочинка комплекта: -5\nСтоимость 1-го боя: +13\n"
                     "+ Новый год: удача +1\n− Охотник: +1 к атаке\n");
    // With no --sex the wearer is a man, so the women's ring gets its refusal in place of any
    // figures.
    EXPECT_EQ(Run({"preview", "1"}).Out, "Кольцо охотника\nЭтот артефакт - только для женщин!\n");
    // A ring's slot is the ring question's answer: both answers, as the ring's hint gives them.
    EXPECT_EQ(Run({"preview", "0", "--wear", "0=0"}).Out,
              "Кольцо силы\nЕсли в верхнее: надето\nЕсли в нижнее: Атака: +1, Всего в золоте: +300, Починка "
              "комплекта: +60, Стоимость 1-го боя: +5\n");
}

TEST_F(CliPreviewTest, PreviewStartsFromAnOutfitFileAsTheWindowOpensIt)
{
    // The sex is stored in the file, so the preview that opens it is given no --sex, while the one
    // built from arguments needs it.
    ASSERT_EQ(Run({"outfit", "--sex", "1", "--wear", "0=1", "--wear", "2=2", "-o", File("her.outfit")}).ExitCode, 0);
    const TCliResult fromFile = Run({"preview", "3", "--outfit", File("her.outfit"), "--json"});
    const TCliResult fromArgs = Run({"preview", "3", "--wear", "0=1", "--wear", "2=2", "--sex", "1", "--json"});
    ASSERT_EQ(fromFile.ExitCode, 0) << fromFile.Err;
    std::string expected = CompactJson(fromArgs.Out);
    // size() - 1 is the position of the last closing brace, so the extra key lands at the end of
    // the outer object.
    expected.insert(expected.size() - 1, ",\"outfit\":{\"missing\":[],\"refused\":[]}");
    EXPECT_EQ(CompactJson(fromFile.Out), expected);
}

TEST_F(CliPreviewTest, BadPreviewArgumentsExit2AndAMissingFileExits1)
{
    // None of the outfit files named here exist, so exit code 2 shows that the arguments are
    // checked before a file is opened. An index and --take-off exclude each other, as do --outfit
    // and --wear, and --sex takes only 0 or 1.
    const std::vector<std::vector<std::string>> usage = {
        {"preview"},
        {"preview", "2", "--take-off", "2"},
        {"preview", "2", "3"},
        {"preview", "5"},
        {"preview", "-1"},
        {"preview", "x"},
        {"preview", "--take-off", "9"},
        {"preview", "2", "--sex", "2"},
        {"preview", "2", "--outfit", "a.outfit", "--wear", "2=2"},
        {"preview", "2", "--wear", "2=9"},
        {"diff", "a.outfit"},
        {"diff", "a.outfit", "b.outfit", "--bogus"},
        {"diff", "--bogus", "a.outfit"},
        {"preview", "2", "--outfit", "a.outfit", "--outfit", "b.outfit"},
        {"totals", "--outfit", "a.outfit", "--outfit", "b.outfit"},
    };
    for (const auto &args : usage) {
        const TCliResult r = Run(args);
        EXPECT_EQ(r.ExitCode, 2) << args.back();
        EXPECT_TRUE(r.Out.empty()) << r.Out;
    }
    // The arguments are now correct and only the file is missing, which gives 1.
    EXPECT_EQ(Run({"preview", "2", "--outfit", File("none.outfit")}).ExitCode, 1);
    EXPECT_EQ(Run({"diff", File("none.outfit"), File("none.outfit")}).ExitCode, 1);
}

TEST_F(CliPreviewTest, DiffGivesBothTotalsAsTotalsDoesAndTheirDifference)
{
    ASSERT_EQ(Run({"outfit", "--wear", "0=0", "--wear", "2=2", "--wear", "5=3", "-o", File("a.outfit")}).ExitCode, 0);
    ASSERT_EQ(
        Run({"outfit", "--wear", "0=0", "--wear", "1=0", "--wear", "2=4", "--base", "0=2", "-o", File("b.outfit")})
            .ExitCode,
        0);
    // The gold difference can be checked by steps from the previews above: without the cuirass
    // -860, a second ring +300, the hat for the helmet +348, together -212. Repair goes the same
    // way: -100 + 60 - 5 = -45.
    const TCliResult r = Run({"diff", File("a.outfit"), File("b.outfit"), "--json"});
    ASSERT_EQ(r.ExitCode, 0) << r.Err;
    // Each side must be exactly what totals prints for that file, its missing and refused lists
    // included, so the totals output itself is the expected text.
    const std::string a = CompactJson(Run({"totals", "--outfit", File("a.outfit"), "--json"}).Out);
    const std::string b = CompactJson(Run({"totals", "--outfit", File("b.outfit"), "--json"}).Out);
    std::string slots;
    // The rows repeat the --wear arguments of a.outfit and b.outfit by slot, with -1 for an empty
    // one; a change to either command above has to be made here too.
    const int worn[2][9] = {{0, -1, 2, -1, -1, 3, -1, -1, -1}, {0, 0, 4, -1, -1, -1, -1, -1, -1}};
    // All nine slots are expected, including those that are empty or equal on both sides.
    for (int slot = 0; slot < 9; ++slot)
        slots += std::string(slot ? "," : "") + "{\"slot\":" + std::to_string(slot) +
                 ",\"a\":" + std::to_string(worn[0][slot]) + ",\"b\":" + std::to_string(worn[1][slot]) + "}";
    // b − a: the ring twice and the hat (luck +1 from its set) with a base attack of 2, against the
    // ring, helmet and cuirass.
    const std::string delta = "{\"stats\":[3,-3,0,0,1,1,1],\"stats_with_sets\":[3,-3,0,0,2,1,1],\"level\":-3,"
                              "\"resources\":[-212,0,-2,0,0,0,1],\"gold_total\":-212,\"repair\":-45,\"combat\":10}";
    const std::string sets = "\"sets_gained\":[\"Новый год: удача +1\"],\"sets_lost\":[\"Охотник: +1 к атаке\"]";
    EXPECT_EQ(CompactJson(r.Out),
              "{\"a\":" + a + ",\"b\":" + b + ",\"delta\":" + delta + "," + sets + ",\"slots\":[" + slots + "]}");

    // For gold the smaller figure is the better one, so the star stands by 960; for attack it
    // stands by 4. In the slot rows a leading * marks a slot that differs, and a dash stands for
    // an empty one.
    const TCliResult text = Run({"diff", File("a.outfit"), File("b.outfit")});
    ASSERT_EQ(text.ExitCode, 0) << text.Err;
    // A column each, the better value starred; an equal figure (knowledge) has no row.
    for (const char *line :
         {"\nАтака 1 ★ 4\n", "\nВсего в золоте 1172 ★ 960\n", "\n* Кольцо (нижнее) — Кольцо силы\n",
          "\n Кольцо (верхнее) Кольцо силы Кольцо силы\n", "\nБонусы комплектов B:\n Новый год: удача +1\n"})
        EXPECT_NE(Squeezed(text.Out).find(line), std::string::npos) << line << "\n" << text.Out;
    EXPECT_EQ(text.Out.find("Знания"), std::string::npos) << text.Out;
}

// A file naming an artifact the catalogue lacks and one its sex may not wear: preview and diff
// say so as "totals --outfit" does, in the text and in the JSON.
TEST_F(CliPreviewTest, PreviewAndDiffTellWhatTheOutfitFileCouldNotPutOn)
{
    // The file is written for a woman and edited afterwards, because the outfit command itself
    // refuses to put this ring on a man.
    ASSERT_EQ(Run({"outfit", "--sex", "1", "--wear", "0=1", "--wear", "2=2", "-o", File("her.outfit")}).ExitCode, 0);
    std::string text = FData.Read("her.outfit");
    text.replace(text.find("\"sex\": 1"), 8, "\"sex\": 0");
    text.replace(text.find("Шлем охотника"), std::string("Шлем охотника").size(), "Шлем ёжика");
    FData.Write("odd.outfit", text);
    const std::string left = "Комплект открыт, но надето не всё.\n\nНет в каталоге:\n    Шлем ёжика\n\n"
                             "Не подходит по полу:\n    Кольцо охотника\n";
    // The helmet is missing because its new name is in no catalogue page, and the ring is refused
    // because of the changed sex.
    const std::string lists = "{\"missing\":[\"Шлем ёжика\"],\"refused\":[\"Кольцо охотника\"]}";

    const TCliResult preview = Run({"preview", "3", "--outfit", File("odd.outfit")});
    ASSERT_EQ(preview.ExitCode, 0) << preview.Err;
    // The notice must come last, set off from the preview by an empty line.
    EXPECT_TRUE(preview.Out.ends_with("\n\n" + left)) << preview.Out;
    const std::string json = CompactJson(Run({"preview", "3", "--outfit", File("odd.outfit"), "--json"}).Out);
    EXPECT_TRUE(json.ends_with(",\"outfit\":" + lists + "}")) << json;
    // Without a file there is nothing to tell.
    EXPECT_EQ(CompactJson(Run({"preview", "3", "--json"}).Out).find("\"outfit\""), std::string::npos);

    const TCliResult diff = Run({"diff", File("her.outfit"), File("odd.outfit")});
    ASSERT_EQ(diff.ExitCode, 0) << diff.Err;
    // her.outfit opens in full, so only side B may carry a notice, with its letter in front.
    EXPECT_TRUE(diff.Out.ends_with("\nB: " + left)) << diff.Out;
    EXPECT_EQ(diff.Out.find("\nA: Комплект"), std::string::npos) << diff.Out;
    const std::string both = CompactJson(Run({"diff", File("her.outfit"), File("odd.outfit"), "--json"}).Out);
    // Side A has an empty missing list, so the renamed helmet can only come from side B.
    EXPECT_NE(both.find("\"missing\":[\"Шлем ёжика\"]"), std::string::npos) << both;
}

} // namespace
