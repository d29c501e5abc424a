#pragma once
// The best outfit under a level limit, a gold budget and the sex rule: the one outfit with the
// highest weighted sum of stat bonuses, ties going to the smaller gold total, then the smaller
// per-combat cost, then the smaller vector of worn indexes. Set bonuses are texts and play no
// part. Exact: every slot's choices that can never win are dropped, and the slots are then
// combined one by one, keeping only partial outfits that no other one beats for every way of
// filling the remaining slots.

#include "catalogue/DataUnit.h"
#include "outfit/OutfitRules.h"
#include "outfit/Totals.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace outfitter {

// Weights beyond this would let a score leave 64 bits (63 bonuses of 32 bits each).
inline constexpr std::int32_t MaxWeight = 1000000;

struct TBestQuery {
    std::optional<std::int32_t> MaxLevel; // every worn record's Level at most this
    std::optional<std::int64_t> Budget;   // the gold total at most this
    std::uint8_t Sex = SexMan;
    std::array<std::int32_t, StatCount> Weights = {1, 1, 1, 1, 1, 1, 1};
    // A slot that holds a value keeps that record (-1: stays empty); the others are free.
    std::array<std::optional<std::int32_t>, SlotCount> Keep{};
};

enum class TBestError {
    None,
    WeightOutOfRange,    // a weight outside -MaxWeight..MaxWeight
    NegativeBudget,      // no outfit, not even the empty one, costs less than nothing
    KeptOutside,         // a kept index outside -1..catalogue size - 1
    KeptWrongSlot,       // the kept record does not go into that slot
    KeptForbidden,       // the hero's sex may not wear the kept record
    KeptAboveLevel,      // the kept record needs a higher level than the limit
    KeptOverBudget,      // the kept record alone costs more than the budget
    NothingWithinBudget, // the kept records together leave no outfit within the budget
};

struct TBestOutfit {
    TBestError Error = TBestError::None;
    int ErrorSlot = -1; // the slot a Kept... error is about
    TWorn Worn = EmptyWorn();
    std::int64_t Score = 0;
};

// The weighted sum of the stat bonuses of the worn records (a ring worn twice counts twice).
// Indexes outside the catalogue count as empty slots, as in the totals.
std::int64_t OutfitScore(const TWorn &worn, const std::vector<TArtifact> &items,
                         const std::array<std::int32_t, StatCount> &weights);

TBestOutfit FindBestOutfit(const std::vector<TArtifact> &items, const TBestQuery &query);

} // namespace outfitter
