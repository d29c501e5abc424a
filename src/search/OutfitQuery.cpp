/*
 * Turns a typed search text into a list of terms and tests catalogue records against it. Parsing
 * cannot fail: each blank-separated piece is tried as an ownership word, then as a comparison, and
 * whatever is neither becomes a plain word. Field names, ownership words and pieces all go through
 * the same conversion and folding, so they compare byte for byte. The catalogue search applies the
 * parsed query to the records that have a page and tallies the hits per page.
 */
#include "search/OutfitQuery.h"

#include "outfit/Prices.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace outfitter {
namespace {

struct TFieldWord {
    std::string Folded;
    TQueryField Field;
    int Stat;
};

// Built on the first call and then kept, so the names are converted and folded once, not for each
// query.
const std::vector<TFieldWord> &FieldWords()
{
    static const std::vector<TFieldWord> words = [] {
        const std::array<std::pair<const char *, TQueryField>, 12> table = {{
            {"ур", TQueryField::Level},
            {"атака", TQueryField::Stat},
            {"защита", TQueryField::Stat},
            {"магия", TQueryField::Stat},
            {"знания", TQueryField::Stat},
            {"удача", TQueryField::Stat},
            {"мораль", TQueryField::Stat},
            {"инициатива", TQueryField::Stat},
            {"прочность", TQueryField::Durability},
            {"комплект", TQueryField::Set},
            {"цена", TQueryField::Price},
            {"бой", TQueryField::Combat},
        }};
        std::vector<TFieldWord> list;
        int stat = 0;
        // The stat index is the row's place among the Stat rows: атака gets 0, защита 1,
        // инициатива 6. Reordering those rows would make a name read another element of Bonus.
        for (const auto &[utf8, field] : table)
            list.push_back({FoldCp1251(Utf8ToCp1251(utf8)), field, field == TQueryField::Stat ? stat++ : 0});
        return list;
    }();
    return words;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A decimal integer, optionally negative; saturates far beyond any 32-bit value, so the
// comparison still comes out right.
std::optional<std::int64_t> ReadNumber(std::string_view text)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    // Empty text and a lone "-" have no digits and are no number.
    if (i >= text.size())
        return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        // Capping at each digit keeps the next value * 10 + 9 near 1.1e13, so no length of input
        // overflows 64 bits.
        value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), std::int64_t{1} << 40);
    }
    return negative ? -value : value;
}

// Gives nothing unless a known field name, an operator and an integer make up the whole piece; the
// caller then keeps it as a word. "ур<=5" becomes Level, LessOrEqual, 5.
std::optional<TQueryTerm> ReadComparison(std::string_view folded)
{
    const std::size_t opAt = folded.find_first_of("<>=");
    if (opAt == std::string_view::npos || opAt == 0)
        return std::nullopt;
    const std::string_view name = folded.substr(0, opAt);
    const auto field = std::find_if(FieldWords().begin(), FieldWords().end(),
                                    [name](const TFieldWord &w) { return w.Folded == name; });
    if (field == FieldWords().end())
        return std::nullopt;
    std::string_view rest = folded.substr(opAt);
    TQueryTerm term;
    term.IsWord = false;
    term.Field = field->Field;
    term.Stat = field->Stat;
    // The two-character operators are tried first: "<=5" taken as "<" would leave "=5", which
    // ReadNumber rejects. "атака>>2" fails that way, with ">2" left over.
    if (rest.starts_with("<=")) {
        term.Op = TQueryOp::LessOrEqual;
        rest.remove_prefix(2);
    } else if (rest.starts_with(">=")) {
        term.Op = TQueryOp::GreaterOrEqual;
        rest.remove_prefix(2);
    } else {
        term.Op = rest[0] == '<' ? TQueryOp::Less : rest[0] == '>' ? TQueryOp::Greater : TQueryOp::Equal;
        rest.remove_prefix(1);
    }
    const std::optional<std::int64_t> number = ReadNumber(rest);
    if (!number)
        return std::nullopt;
    term.Number = *number;
    return term;
}

// "моё" and "чужое": whether the artifact is the player's own, as a comparison with 1 or 0.
std::optional<TQueryTerm> ReadOwnedWord(std::string_view folded)
{
    static const std::string mine = FoldCp1251(Utf8ToCp1251("моё"));
    static const std::string others = FoldCp1251(Utf8ToCp1251("чужое"));
    if (folded != mine && folded != others)
        return std::nullopt;
    TQueryTerm term;
    term.IsWord = false;
    term.Field = TQueryField::Owned;
    // Op stays at its default, Equal, so моё asks for an Owned value of 1 and чужое for 0.
    term.Number = folded == mine ? 1 : 0;
    return term;
}

// A missing list, a negative index and an index past the list's end all mean not owned, so without
// a context чужое holds for every record and моё for none.
bool IsOwned(std::int32_t index, const TQueryContext &context)
{
    return context.Owned && index >= 0 && std::cmp_less(index, context.Owned->size()) &&
           (*context.Owned)[static_cast<std::size_t>(index)];
}

// The result is 64 bits wide to compare correctly with a term's number, which may be as large as
// 2^40.
std::int64_t FieldValue(const TQueryTerm &term, const TArtifact &a, std::int32_t index, const TQueryContext &context)
{
    switch (term.Field) {
    case TQueryField::Level:
        return a.Level;
    case TQueryField::Stat:
        return a.Bonus[term.Stat];
    case TQueryField::Durability:
        return a.Durability;
    case TQueryField::Set:
        return a.SetIndex;
    case TQueryField::Price:
        // The gold total of an outfit that holds this artifact alone.
        return ClampToInt32(GoldShare(a));
    case TQueryField::Combat:
        return CombatCost(a);
    case TQueryField::Owned:
        return IsOwned(index, context) ? 1 : 0;
    }
    return 0;
}

bool Holds(const TQueryTerm &term, const TArtifact &a, std::int32_t index, const TQueryContext &context)
{
    if (term.IsWord)
        return !term.Impossible && (ContainsFolded(a.Name, term.Word) || ContainsFolded(a.Description, term.Word) ||
                                    ContainsFolded(a.Other, term.Word));
    const std::int64_t value = FieldValue(term, a, index, context);
    switch (term.Op) {
    case TQueryOp::Less:
        return value < term.Number;
    case TQueryOp::LessOrEqual:
        return value <= term.Number;
    case TQueryOp::Equal:
        return value == term.Number;
    case TQueryOp::GreaterOrEqual:
        return value >= term.Number;
    case TQueryOp::Greater:
        return value > term.Number;
    }
    return false;
}

} // namespace

// Text with nothing but blanks gives no terms, and such a query matches every record. "атака>=3
// меч" gives two: Stat 0 GreaterOrEqual 3, and the word меч.
TQuery ParseQuery(std::string_view text)
{
    TQuery query;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsBlank(text[i]))
            ++i;
        if (i == start)
            break;
        bool exact = false;
        const std::string folded = FoldCp1251(Utf8ToCp1251(text.substr(start, i - start), &exact));
        // A piece that lost characters in the conversion skips both readers and is kept as an
        // impossible word.
        if (std::optional<TQueryTerm> owned = exact ? ReadOwnedWord(folded) : std::nullopt) {
            query.Terms.push_back(*owned);
        } else if (std::optional<TQueryTerm> comparison = exact ? ReadComparison(folded) : std::nullopt) {
            query.Terms.push_back(*comparison);
        } else {
            TQueryTerm word;
            word.Word = folded;
            word.Impossible = !exact;
            query.Terms.push_back(word);
        }
    }
    return query;
}

bool Matches(const TQuery &query, const TArtifact &artifact, std::int32_t index, const TQueryContext &context)
{
    return std::all_of(query.Terms.begin(), query.Terms.end(),
                       [&](const TQueryTerm &term) { return Holds(term, artifact, index, context); });
}

TFound FindInCatalogue(const TQuery &query, const std::vector<TArtifact> &items, const TPageMap &pages,
                       const TQueryContext &context)
{
    TFound found;
    // Indexed by page number, so a page that PageOf returns must be below PageCount.
    std::vector<int> perPage(static_cast<std::size_t>(pages.PageCount()), 0);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const int page = pages.PageOf(static_cast<std::int32_t>(i));
        // The page is tested first: a negative one has no element in perPage, and the record's
        // texts need not be searched.
        if (page < 0 || !Matches(query, items[i], static_cast<std::int32_t>(i), context))
            continue;
        found.Matches.push_back(static_cast<std::int32_t>(i));
        ++perPage[static_cast<std::size_t>(page)];
    }
    // Going through the tally by page number puts Pages in order whatever the catalogue order:
    // hits on pages 2, 0, 2 give {0, 1}, {2, 2}.
    for (std::size_t page = 0; page < perPage.size(); ++page)
        if (perPage[page] > 0)
            found.Pages.push_back({static_cast<int>(page), perPage[page]});
    return found;
}

} // namespace outfitter
