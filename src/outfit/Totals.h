#pragma once
// The outfit's totals, computed afresh from the nine slots, the catalogue, the set-bonus
// records and the seven base-stat texts. The main window only writes the result into its
// controls; the CLI prints it.

#include "catalogue/DataUnit.h"
#include "catalogue/SetsReader.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace outfitter {

using TWorn = std::array<std::int32_t, SlotCount>; // catalogue index per slot, -1 = empty

constexpr TWorn EmptyWorn()
{
    TWorn worn{};
    worn.fill(-1);
    return worn;
}
using TBaseTexts = std::array<std::string, StatCount>;

inline constexpr const char *MemoSeparator = "---------------------------------"; // 33 hyphen-minus

// Sets 1 to 3 each have a full-set record (count 9, one piece in every slot); when it applies it
// takes the place of the bonus just before it on the list.
constexpr std::int32_t FullSetCount = SlotCount;
constexpr bool IsFullSetRecord(const TSetBonus &r)
{
    return r.SetIndex >= 1 && r.SetIndex <= 3 && r.Count == FullSetCount;
}
// The records of this set apply at exactly their count, not at any count above it.
constexpr std::uint8_t ExactCountSet = 12;

struct TTotals {
    std::int32_t Level = 1;
    std::array<std::int32_t, StatCount> Stats{};
    std::array<std::int32_t, ResourceCount> Resources{};
    std::int32_t Repair = 0;
    std::int32_t Combat = 0;
    std::int32_t GoldTotal = 0;
    std::vector<std::string> Other;                     // the memo's entries, in order
    std::array<std::int32_t, SetNumberCount> SetWorn{}; // worn pieces per set number
    // The set-bonus texts among the memo's entries, in memo order, and the stat amounts they name
    // (SetAmounts.h): their sum, and the stats with them, each summed wide and clamped once.
    std::vector<std::string> SetEntries;
    std::array<std::int32_t, StatCount> SetStats{};
    std::array<std::int32_t, StatCount> StatsWithSets{};

    bool operator==(const TTotals &) const = default;
};

// A base-stat text as a signed 32-bit integer: leading blanks (code 32 only), then a sign and
// decimal digits, or "$", "x", "X", "0x", "0X" and hex digits. Anything else, or a value
// outside the 32-bit range, gives 0.
std::int32_t ReadBaseStat(const std::string &text);

// Sums run in 64 bits and are clamped into 32 bits at the end. A worn index outside the
// catalogue counts as an empty slot, a worn piece with a set number above 12 counts towards
// no set, and a set-bonus record with such a number never applies, so no input reads
// outside an array.
// The full-set replacement removes only the entries that the list holds.
TTotals ComputeTotals(const TWorn &worn, const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                      const TBaseTexts &baseTexts);

} // namespace outfitter
