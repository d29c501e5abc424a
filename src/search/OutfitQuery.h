#pragma once
// The find language of the find bar and of "outfitter-cli find". Terms are separated by blanks
// and all of them must hold. "FIELD OP NUMBER" (no blanks inside) compares a number of the
// artifact: OP is <=, >=, <, > or =, NUMBER a decimal integer that may be negative, FIELD one
// of ур, атака, защита, магия, знания, удача, мораль, инициатива, прочность, комплект, цена,
// бой in any case. Every other term is a word, found in the name, the description or the
// other properties, ignoring case, with ё and е the same; so is a term that starts like a
// comparison and is not one ("ур<=", "атака>>2"). The words моё and чужое, alone in a term and
// in any case, are no text: моё holds for the player's own artifacts, чужое for the others.

#include "catalogue/DataUnit.h"
#include "catalogue/PageMap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace outfitter {

enum class TQueryField { Level, Stat, Durability, Set, Price, Combat, Owned };
enum class TQueryOp { Less, LessOrEqual, Equal, GreaterOrEqual, Greater };

struct TQueryTerm {
    bool IsWord = true;
    std::string Word; // folded Windows-1251 (FoldCp1251)
    // A word with a character that Windows-1251 has no byte for: no data text can hold it, so
    // the word matches nothing (rather than whatever holds the '?' it would otherwise become).
    bool Impossible = false;
    TQueryField Field = TQueryField::Level;
    int Stat = 0; // for TQueryField::Stat, the stat index 0..6
    TQueryOp Op = TQueryOp::Equal;
    std::int64_t Number = 0;

    bool operator==(const TQueryTerm &) const = default;
};

struct TQuery {
    std::vector<TQueryTerm> Terms; // none: everything matches
};

// What the find language knows of an artifact besides its record, by catalogue index.
struct TQueryContext {
    // The player's own artifacts (formats/OwnedFile); none when null or shorter.
    const std::vector<bool> *Owned = nullptr;
};

// text is UTF-8, as the user typed it into the find bar or on the command line.
TQuery ParseQuery(std::string_view text);

// index: the artifact's catalogue index, which the context is looked up by.
bool Matches(const TQuery &query, const TArtifact &artifact, std::int32_t index = -1,
             const TQueryContext &context = {});

struct TFound {
    std::vector<std::int32_t> Matches; // catalogue indexes in load order
    struct TPageCount {
        int Page = 0;
        int Count = 0;
        bool operator==(const TPageCount &) const = default;
    };
    std::vector<TPageCount> Pages; // only pages with a match, in page order
};

// Every artifact that has a place on a page and matches.
TFound FindInCatalogue(const TQuery &query, const std::vector<TArtifact> &items, const TPageMap &pages,
                       const TQueryContext &context = {});

} // namespace outfitter
