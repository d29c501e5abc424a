#pragma once
// Up to four whole outfits side by side, as the compare dialog and "diff" show them: a row for
// every figure whose values are not all equal, each row's best value marked, and what each slot
// holds. Which value is best is the player's view: more of a stat, less of the level and of
// every cost.

#include "catalogue/DataUnit.h"
#include "catalogue/SetsReader.h"
#include "outfit/OutfitRules.h"
#include "outfit/Totals.h"

#include <cstdint>
#include <string>
#include <vector>

namespace outfitter {

inline constexpr std::size_t MaxComparedOutfits = 4;

// The mark beside a best value, a shape that needs no colour to be seen (UTF-8).
inline constexpr const char *BestValueMark = "★";

struct TComparedOutfit {
    TWorn Worn = EmptyWorn();
    TBaseTexts Base;
};

struct TComparedRow {
    std::string Caption;              // UTF-8, without a colon
    std::vector<std::int32_t> Values; // one per outfit
    std::vector<bool> Best;           // the values no other beats

    bool operator==(const TComparedRow &) const = default;
};

struct TComparedSlot {
    int Slot = 0;
    std::vector<std::int32_t> Worn; // one per outfit; -1 for an empty slot or an index outside the catalogue
    bool Differs = false;

    bool operator==(const TComparedSlot &) const = default;
};

struct TComparison {
    std::vector<TTotals> Totals;      // one per outfit
    std::vector<TComparedRow> Rows;   // only the figures that differ, in FigureCaptions' order
    std::vector<TComparedSlot> Slots; // all nine
};

// Which of values are best: the largest when more helps, else the smallest; all of them when
// they are equal.
std::vector<bool> BestValues(const std::vector<std::int32_t> &values, bool moreHelps);

// The figures a comparison weighs, in its order: the seven stats with set bonuses, the seven
// without, the required level, the seven resources, the gold total, the repair and the cost per
// combat.
std::vector<std::string> FigureCaptions();

TComparison CompareOutfits(const std::vector<TComparedOutfit> &outfits, const std::vector<TArtifact> &items,
                           const std::vector<TSetBonus> &sets);

} // namespace outfitter
