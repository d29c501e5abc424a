#pragma once
// What to buy next: the purchases that raise the score of the worn outfit, ranked by what each
// thousand gold of the price brings.
//
// A purchase is one artifact the hero does not own, put into a slot it fits (a ring into either
// ring slot: both are tried, the upper alone when both hold the same), or two pieces of one set
// (1..12) put into two slots that hold no piece of it, when the two together show a set-bonus
// entry the outfit did not show and gain more than either of them bought alone into its slot
// (with set bonuses off there are no such pairs). Every bought record fits the hero's sex and
// is among the candidates; the outfit after the purchase needs no level above the limit (every
// worn record's Level, as the best outfit reads the limit) and reaches the minimums (its stats
// with set bonuses, without them when they are off, the base included); the purchase costs at
// most Spend; and its gain, the score after (OutfitScore) minus the score before, is above 0.
//
// The order: purchases of price 0 or less first, by gain; then the higher gain per price (an
// exact comparison of the fractions); then the higher gain, the smaller price, one artifact
// before two, the smaller vector of bought records, the smaller vector of slots.

#include "catalogue/DataUnit.h"
#include "catalogue/SetsReader.h"
#include "outfit/OutfitRules.h"
#include "outfit/Totals.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace outfitter {

inline constexpr int MaxUpgrades = 1000;

struct TUpgradeQuery {
    TWorn Worn = EmptyWorn();
    std::uint8_t Sex = SexMan;
    std::array<std::int32_t, StatCount> Weights = {1, 1, 1, 1, 1, 1, 1}; // as the best outfit's
    bool CountSets = true;
    std::optional<std::int32_t> MaxLevel;
    std::optional<std::int64_t> Spend; // the price at most this (any sign)
    std::array<std::int32_t, StatCount> Base{};
    std::array<std::optional<std::int32_t>, StatCount> Minimum{};
    // Which records may be bought (empty: every one); shorter than the catalogue means false
    // for the rest.
    std::vector<bool> Candidates;
    // The hero's own records, never bought (shorter than the catalogue: false for the rest).
    std::vector<bool> Owned;
    int Top = 100; // how many rows at most, 1..MaxUpgrades
};

struct TUpgrade {
    std::vector<std::int32_t> Buy;       // one or two records, in the order of their slots
    std::vector<int> Slots;              // the slot each goes into
    std::vector<std::int32_t> Replaces;  // what each of those slots held (-1: nothing)
    std::int64_t Gain = 0;               // score after - score before, above 0
    std::int64_t Price = 0;              // the bought records' gold total (clamped as the totals are)
    std::vector<std::string> SetsGained; // set-bonus entries shown after and not before
    TWorn After = EmptyWorn();

    bool operator==(const TUpgrade &) const = default;
};

// gain x 1000 / price, or nothing for a price of 0 or less.
std::optional<double> GainPer1000(const TUpgrade &u);

// Whether x ranks before y in the list's order (the header's).
bool UpgradeBefore(const TUpgrade &x, const TUpgrade &y);

enum class TUpgradeError {
    None,
    WeightOutOfRange, // a weight outside -MaxWeight..MaxWeight
    TopOutOfRange,    // Top outside 1..MaxUpgrades
};

struct TUpgrades {
    TUpgradeError Error = TUpgradeError::None;
    std::vector<TUpgrade> Rows; // best first, at most Top
};

// Worn indexes outside the catalogue count as empty slots, as in the totals.
TUpgrades FindUpgrades(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                       const TUpgradeQuery &query);

} // namespace outfitter
