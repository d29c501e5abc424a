/*
 * Checks the rule by which one artifact makes another pointless, and the search that applies it to
 * a whole catalogue. A table edits two copies of one cloak and asks Beats about the pair. Random
 * catalogues then go through BeatenBy and through a plain comparison of every pair that uses the
 * same Beats, so that test can find faults in the search but not in the rule, which is the table's
 * part. The last test follows a small chain of better cloaks from BeatenBy to the text of the
 * hint.
 */
#include "search/Beaten.h"

#include "support/BestBruteForce.h"
#include "support/FixtureWriter.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// A cloak that each case changes a little: 100 gold, repair 10, level 5, durability 20 (combat
// 2), attack 2 and defence 1.
TArtifact Cloak()
{
    TArtifact a = MakeArtifact("cloak", 4);
    a.Cost = {100};
    a.Repair = 10;
    a.Level = 5;
    a.Durability = 20;
    a.Bonus = {2, 1};
    return a;
}

struct TBeatCase {
    std::function<void(TArtifact &)> better, worse;
    bool beats;
    const char *why;
};

TEST(BeatenTest, EachRuleDecidesWhetherOneArtifactBeatsAnother)
{
    const auto none = [](TArtifact &) {};
    // Most rows raise attack from 2 to 3, so that the first artifact would win but for the edit
    // beside it; as two alike do not beat each other, a false answer without the raise would prove
    // nothing. In the durability rows the combat cost is 2 at durability 20, still 2 at 21, and
    // lower at 40.
    const std::vector<TBeatCase> cases = {
        {none, none, false, "two alike do not beat each other"},
        {[](TArtifact &a) { a.Bonus[6] = 1; }, none, true, "one stat higher"},
        {[](TArtifact &a) { a.Level = 4; }, none, true, "a lower level"},
        {[](TArtifact &a) { a.Cost[0] = 99; }, none, true, "less gold"},
        {[](TArtifact &a) { a.Repair = 9; }, none, true, "less repair"},
        {[](TArtifact &a) { a.Durability = 40; }, none, true, "a cheaper combat (more durability)"},
        {[](TArtifact &a) { a.Durability = 21; }, none, false,
         "more durability that leaves the combat's cost as it was is no better"},
        {[](TArtifact &a) {
             // {3, 0} against {2, 1}: stats are compared one by one, so a single lost point of
             // defence is enough, whatever attack gains.
             a.Bonus = {3, 0};
         },
         none, false, "a stat lower for another higher"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Level = 6; }, none, false, "a stat higher at a higher level"},
        {[](TArtifact &a) {
             a.Bonus[0] = 3, a.Cost = {0, 1};
         },
         none, false, "a wood (180 gold) costs more than 100 gold"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Cost = {0}; }, none, true, "no gold price: repair x 2.5 = 25 gold"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Cost[0] = -50; }, [](TArtifact &a) { a.Cost[0] = -40; }, true,
         "negative gold"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Slot = 5; }, none, false, "another slot"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Slot = 0; }, [](TArtifact &a) { a.Slot = 1; }, true,
         "the two ring codes are one slot"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Slot = 9; }, [](TArtifact &a) { a.Slot = 9; }, false,
         "no slot of the doll"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.SetIndex = 2; }, none, true, "a set piece beats one of no set"},
        {[](TArtifact &a) { a.Bonus[0] = 3; }, [](TArtifact &a) { a.SetIndex = 2; }, false,
         "one of no set does not beat a set piece"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.SetIndex = 3; }, [](TArtifact &a) { a.SetIndex = 2; }, false,
         "nor does a piece of another set"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.SetIndex = 2; }, [](TArtifact &a) { a.SetIndex = 2; }, true,
         "the same set"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Other = "FONLY"; }, none, false, "a women's one cannot stand in for all"},
        {[](TArtifact &a) { a.Bonus[0] = 3; }, [](TArtifact &a) { a.Other = "MONLY"; }, true,
         "an unmarked one stands in for a men's"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Other = "MONLY"; }, [](TArtifact &a) { a.Other = "MONLY"; }, true,
         "a men's one for a men's"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Other = "MONLY"; }, [](TArtifact &a) { a.Other = "FONLY"; }, false,
         "a men's one not for a women's"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Other = "FONLY "; }, none, false,
         "a marker with a blank behind is a property, which the other lacks"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Other = "Fire"; }, [](TArtifact &a) { a.Other = "Fire"; }, true,
         "the same other properties"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Other = "Fire"; }, [](TArtifact &a) { a.Other = "Ice"; }, false,
         "other properties that differ"},
        {[](TArtifact &a) { a.Bonus[0] = 3; }, [](TArtifact &a) { a.Other = "Ice"; }, false,
         "a property the better one lacks"},
        {[](TArtifact &a) { a.Bonus[0] = 3, a.Other = " \t"; }, [](TArtifact &a) { a.Other = "FONLY"; }, true,
         "a blank text is no property"},
    };
    for (const TBeatCase &c : cases) {
        TArtifact better = Cloak(), worse = Cloak();
        c.better(better);
        c.worse(worse);
        EXPECT_EQ(Beats(better, worse), c.beats) << c.why;
        // Beating must go one way only: if two artifacts beat each other, both would count as
        // beaten and neither could be named as the better one.
        if (c.beats) {
            EXPECT_FALSE(Beats(worse, better)) << c.why;
        }
    }
}

// The rule applied to every pair: of an artifact's beaters, the lowest index of those nothing beats.
std::vector<std::int32_t> AllPairs(const std::vector<TArtifact> &items, const std::vector<bool> &placed)
{
    const std::size_t n = items.size();
    // Artifacts that are not placed neither beat nor are beaten, so they keep NotBeaten in the
    // result.
    const auto beats = [&](std::size_t b, std::size_t a) {
        return placed[a] && placed[b] && Beats(items[b], items[a]);
    };
    // Needed in full before the second pass, because whether b may be named depends on b's own
    // beaters, which can lie at higher indexes. With 0 beaten by 1 and 2, and 1 by 2, this pass
    // gives true, true, false; the next then skips 1 and names 2 for both.
    std::vector<bool> beaten(n, false);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n && !beaten[a]; ++b)
            beaten[a] = beats(b, a);
    std::vector<std::int32_t> by(n, NotBeaten);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = 0; b < n && by[a] == NotBeaten; ++b)
            if (!beaten[b] && beats(b, a))
                by[a] = static_cast<std::int32_t>(b);
    return by;
}

TEST(BeatenTest, TheSweepAgreesWithEveryPairOnRandomCatalogues)
{
    std::mt19937 random(Seed(20261218));
    const auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const std::vector<std::string> others = {"", "", "", "FONLY", "MONLY", "Fire", "Ice", " "};
    const int cases = CaseCount(300);
    for (int c = 0; c < cases; ++c) {
        // Few values per figure, so that ties and artifacts alike in everything are common.
        std::vector<TArtifact> items(static_cast<std::size_t>(c % 50 == 0 ? pick(200, 400) : pick(1, 60)));
        for (TArtifact &a : items) {
            // Three draws in four land in slots 0 to 2, where 0 and 1 are both rings, so that many
            // artifacts compete; the rest spread over 0 to 9, and 9 is no slot of the doll.
            a.Slot = static_cast<std::uint8_t>(pick(0, 3) == 0 ? pick(0, 9) : pick(0, 2));
            a.Cost = {pick(-1, 2) * 50, pick(0, 4) == 0 ? 1 : 0};
            a.Repair = pick(0, 2);
            a.Level = pick(1, 3);
            a.Durability = pick(0, 2) * 10;
            for (std::size_t i = 0; i < StatCount; ++i)
                a.Bonus[i] = i < 3 ? pick(-1, 2) : 0;
            a.SetIndex = static_cast<std::uint8_t>(pick(0, 2) == 0 ? pick(1, 2) : 0);
            a.Other = others[static_cast<std::size_t>(pick(0, static_cast<int>(others.size()) - 1))];
        }
        // Exact copies of the first artifact, which must not beat each other. Drawing from 1 up
        // leaves the first in place, and the size check keeps the range from running backwards
        // when there is only one.
        for (int copies = pick(0, 3); copies > 0 && items.size() > 1; --copies)
            items[static_cast<std::size_t>(pick(1, static_cast<int>(items.size()) - 1))] = items.front();

        const std::vector<bool> all(items.size(), true);
        ASSERT_EQ(BeatenBy(items), AllPairs(items, all)) << "case " << c;

        // A load that failed leaves records without a thumbnail: they take no part.
        TPageMap pages;
        pages.CreatePage("page");
        std::vector<bool> placed(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            // placed mirrors the thumbnails given to the pages: about four artifacts in five get
            // one, and BeatenBy has to leave out the same ones as AllPairs.
            placed[i] = pick(0, 4) != 0;
            if (placed[i])
                pages.CreateThumbnail(static_cast<int>(i), 1, 1);
        }
        ASSERT_EQ(BeatenBy(items, &pages), AllPairs(items, placed)) << "case " << c << " with pages";
    }
}

TEST(BeatenTest, TheHintNamesTheBetterOneThatNothingBeats)
{
    // 0 is beaten by 1 and 2, 1 by 2: the hint of 0 names 2, the lowest that nothing beats.
    std::vector<TArtifact> items = {Cloak(), Cloak(), Cloak()};
    // Names are held in Windows-1251 while the hint is compared with a plain literal, so the hint
    // has to convert the name it quotes.
    items[0].Name = Cp1251("Плащ");
    items[1].Name = Cp1251("Плащ получше");
    items[1].Bonus[0] = 3;
    items[2].Name = Cp1251("Лучший плащ");
    items[2].Bonus[0] = 4;
    const std::vector<std::int32_t> by = BeatenBy(items);
    EXPECT_EQ(by, (std::vector<std::int32_t>{2, 2, NotBeaten}));
    EXPECT_EQ(BeatenHintLine(items, by, 0), "Есть лучше: Лучший плащ");
    EXPECT_EQ(BeatenHintLine(items, by, 2), "");
    // Index 3 is one past the end and -1 lies before the start; both must give the same as an
    // artifact nothing beats.
    EXPECT_EQ(BeatenHintLine(items, by, 3), "");
    EXPECT_EQ(BeatenHintLine(items, by, -1), "");
}

} // namespace
