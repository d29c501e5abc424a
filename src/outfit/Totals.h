#pragma once
// The outfit's totals, computed afresh from the nine slots, the catalogue, the set-bonus
// records and the seven base-stat texts. The main window only writes the result into its
// controls; the CLI prints it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "DataUnit.h"
#include "SetsReader.h"

namespace outfitter {

using TWorn = std::array<std::int32_t, SlotCount>; // catalogue index per slot, -1 = empty
using TBaseTexts = std::array<std::string, StatCount>;

inline constexpr const char *MemoSeparator = "---------------------------------"; // 33 hyphen-minus

struct TTotals {
    std::int32_t Level = 1;
    std::array<std::int32_t, StatCount> Stats{};
    std::array<std::int32_t, ResourceCount> Resources{};
    std::int32_t Repair = 0;
    std::int32_t Combat = 0;
    std::int32_t GoldTotal = 0;
    std::vector<std::string> Other;                  // the memo's entries, in order
    std::array<std::int32_t, SetNumberCount> SetWorn{}; // worn pieces per set number

    bool operator==(const TTotals &) const = default;
};

// A base-stat text as a signed 32-bit integer: leading blanks (code 32 only), then a sign and
// decimal digits, or "$", "x", "X", "0x", "0X" and hex digits. Anything else, or a value
// outside the 32-bit range, gives 0.
std::int32_t ReadBaseStat(const std::string &text);

// What one worn artifact adds to the resource totals: its costs, with the repair gold standing
// in for a gold cost of 0. Only the gold cost is tested, unlike CombatCost, which tests the
// whole price.
std::array<std::int64_t, ResourceCount> ResourceShare(const TArtifact &a);

// The artifact's share of the outfit's gold total, unclamped: the gold total is the sum of
// these shares over the worn artifacts, clamped once into 32 bits.
std::int64_t GoldShare(const TArtifact &a);

// Sums run in 64 bits and are clamped into 32 bits at the end. A worn index outside the
// catalogue counts as an empty slot, a worn piece with a set number above 12 counts towards
// no set, and a set-bonus record with such a number never applies, so no input reads
// outside an array.
// The full-set replacement removes only the entries that the list holds.
TTotals ComputeTotals(const TWorn &worn, const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                      const TBaseTexts &baseTexts);

} // namespace outfitter
