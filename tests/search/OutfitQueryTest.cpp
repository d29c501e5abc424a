/*
 * Runs the catalogue search on a small fixture and checks which record indexes each typed query
 * selects. ParseQuery splits the UTF-8 text into terms, each a word or a field comparison, and
 * FindInCatalogue applies them to the fixture's records and pages. The tests are mostly tables of
 * query, expected indexes and reason. The expected numbers are positions in the fixture catalogue,
 * so adding or moving a record there shifts them.
 */
#include "search/OutfitQuery.h"

#include "support/FixtureWriter.h"
#include "support/OutfitFixture.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// The outfit fixture's five artifacts (see OutfitFixture.h) and a sixth whose name holds ё.
std::vector<TCategory> QueryCategories()
{
    std::vector<TCategory> categories = OutfitFixtureCategories();
    // Appended last, so the fixture's own records keep indexes 0 to 4 and this one is index 5, on
    // a page of its own.
    categories.push_back({Cp1251("Плащи"), "cloaks.dat", {{MakeArtifact(Cp1251("Зелёный плащ"), 4)}}});
    return categories;
}

struct TQueryFixture : TFixtureCatalogue {
    TQueryFixture() : TFixtureCatalogue(QueryCategories()) {}
};

std::vector<std::int32_t> Find(const TQueryFixture &f, const std::string &utf8)
{
    // No ownership marks are passed, so through this helper "моё" finds nothing and "чужое" finds
    // every placed record.
    return FindInCatalogue(ParseQuery(utf8), f.Items, f.Pages).Matches;
}

struct TQueryCase {
    const char *query;
    std::vector<std::int32_t> expected;
    const char *why;
};

// The rows also pin values between them: record 0 is in neither "ур>=4" nor "ур<3", so its level
// must be 3.
TEST(OutfitQueryTest, EachFieldOperatorAndWordSelectsTheRightArtifacts)
{
    // Prices alone: 300, 198 (18 repair gold + 1 wood), 12 (repair gold), 860, 360, 0.
    // Combat: 5, 4, 0 (no durability), 8, 13, 0.
    const std::vector<TQueryCase> cases = {
        {"", {0, 1, 2, 3, 4, 5}, "an empty query matches everything"},
        {"ур>=4", {2, 3}, "level, >="},
        {"УР<3", {1, 4, 5}, "a field in capitals, <"},
        {"ур<=2", {1, 4, 5}, "<="},
        {"ур>5", {3}, ">"},
        {"ур=1", {4}, "="},
        {"атака=1", {0}, "attack"},
        {"защита>0", {1, 3}, "defence"},
        {"магия=0", {0, 1, 2, 3, 4, 5}, "spell power"},
        {"знания<0", {}, "knowledge"},
        {"удача=1", {4}, "luck"},
        {"Мораль>=1", {4}, "morale"},
        {"инициатива=-1", {3}, "initiative, a negative number"},
        {"инициатива>-1", {0, 1, 2, 4, 5}, "a negative bound"},
        {"прочность=0", {2, 5}, "durability"},
        {"комплект=1", {1, 2, 3}, "set number"},
        {"комплект=12", {4}, "the New Year set"},
        {"цена=198", {1}, "price alone: repair gold stands in for a missing gold cost, wood at 180"},
        {"цена>=360", {3, 4}, "price alone, with ore and gems"},
        {"цена=0", {5}, "nothing costs nothing"},
        {"бой>=8", {3, 4}, "combat cost"},
        {"бой=0", {2, 5}, "no durability, no combat cost"},
        {"ур>99999999999999999999", {}, "a huge number still compares"},
        {"охотник", {1, 2, 3}, "a word in names"},
        {"ОХОТНИКА", {1, 2, 3}, "a word ignores case"},
        {"помпоном", {4}, "a word in the description"},
        {"магии", {2}, "a word in the other properties"},
        {"кольцо силы", {0}, "every term must hold"},
        {"охотник  защита>=1", {1, 3}, "a word and a comparison, two blanks between"},
        {"зеленый", {5}, "е finds ё"},
        {"ЗЕЛЁНЫЙ", {5}, "Ё finds ё"},
        {"ур<=", {}, "a malformed comparison is a word that nothing contains"},
        {"урон", {}, "a field's letters starting a word"},
    };
    const TQueryFixture f;
    for (const TQueryCase &c : cases)
        EXPECT_EQ(Find(f, c.query), c.expected) << c.query << ": " << c.why;
}

TEST(OutfitQueryTest, MineAndOthersFollowTheOwnedMarks)
{
    const TQueryFixture f;
    // The last record is left out of a list shorter than the catalogue: not owned.
    const std::vector<bool> owned = {false, true, false, false, true};
    const std::vector<TQueryCase> cases = {
        {"моё", {1, 4}, "the owned ones"},
        {"МОЕ", {1, 4}, "any case, е for ё"},
        {"чужое", {0, 2, 3, 5}, "the others"},
        {"моё охотник", {1}, "with a word"},
        {"чужое ур>=4", {2, 3}, "with a comparison"},
        {"моё чужое", {}, "never both"},
        {"моёё", {}, "a longer word is text"},
        {"моё=1", {}, "no comparison: text as well"},
    };
    for (const TQueryCase &c : cases)
        EXPECT_EQ(FindInCatalogue(ParseQuery(c.query), f.Items, f.Pages, {&owned}).Matches, c.expected)
            << c.query << ": " << c.why;
    // Without the marks nothing is owned.
    EXPECT_EQ(Find(f, "моё"), std::vector<std::int32_t>{});
    // The extra parentheses keep the commas of the braced list from splitting the macro's
    // arguments.
    EXPECT_EQ(Find(f, "чужое"), (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5}));
}

TEST(OutfitQueryTest, MalformedComparisonsAreWords)
{
    // Each term breaks the form field, operator, number in its own way: no number, a doubled
    // operator, no field, a plus sign, a letter after the digits, a minus without digits, an
    // unknown field, and "=>" for ">=".
    for (const char *term : {"ур<=", "атака>>2", "=3", "цена=+5", "ур=3x", "ур=-", "сила>1", "ур=>1"}) {
        const TQuery q = ParseQuery(term);
        ASSERT_EQ(q.Terms.size(), 1u) << term;
        EXPECT_TRUE(q.Terms[0].IsWord) << term;
        // The word is kept whole, operator included, converted to Windows-1251 and folded.
        EXPECT_EQ(q.Terms[0].Word, FoldCp1251(Utf8ToCp1251(term))) << term;
    }
    // The two-character operator has to be read before "<", or "=-2" would be left as the number
    // and the term would turn into a word.
    const TQuery q = ParseQuery("Удача<=-2");
    ASSERT_EQ(q.Terms.size(), 1u);
    EXPECT_FALSE(q.Terms[0].IsWord);
    EXPECT_EQ(q.Terms[0].Field, TQueryField::Stat);
    EXPECT_EQ(q.Terms[0].Stat, 4);
    EXPECT_EQ(q.Terms[0].Op, TQueryOp::LessOrEqual);
    EXPECT_EQ(q.Terms[0].Number, -2);
}

TEST(OutfitQueryTest, PagesCountTheirMatchesAndAnUnplacedRecordIsNeverFound)
{
    TQueryFixture f;
    const TFound found = FindInCatalogue(ParseQuery("ур<3"), f.Items, f.Pages);
    // The query matches records 1, 4 and 5, one on each of the three pages.
    EXPECT_EQ(found.Pages, (std::vector<TFound::TPageCount>{{0, 1}, {1, 1}, {2, 1}}));
    // A record the load stopped inside has no thumbnail and so no page to be found on.
    f.Items.push_back(MakeArtifact(Cp1251("Кольцо"), 0));
    // The new record has index 6 and its name is exactly the word, yet only 0 and 1 are found.
    EXPECT_EQ(Find(f, "кольцо"), (std::vector<std::int32_t>{0, 1}));
}

} // namespace

namespace {

// A character with no Windows-1251 byte can be in no data text: a term holding one matches
// nothing, not everything that holds the '?' it would become.
TEST(OutfitQueryTest, ACharacterWithoutAWindows1251FormMatchesNothing)
{
    // The first name holds a real question mark. If the emoji in "кто😀" were turned into '?', the
    // term would read "кто?" and wrongly find record 0.
    const TFixtureCatalogue f(
        {{Cp1251("Шлемы"), "helms.dat", {{MakeArtifact(Cp1251("Кто? Шлем"), 2), MakeArtifact(Cp1251("Шлем"), 2)}}}});
    const std::vector<TQueryCase> cases = {
        {"?", {0}, "the question mark itself"},
        {"шлем", {0, 1}, "the reference"},
        {"Ω", {}, "a Greek letter"},
        {"кто😀", {}, "an emoji after a word"},
        {"шлем Ω", {}, "every term must hold"},
        {"ур>=Ω", {}, "a comparison with one is a word too"},
    };
    for (const TQueryCase &c : cases)
        EXPECT_EQ(FindInCatalogue(ParseQuery(c.query), f.Items, f.Pages).Matches, c.expected)
            << c.query << ": " << c.why;
}

} // namespace
