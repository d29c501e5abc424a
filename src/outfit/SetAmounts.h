#pragma once
// The stat amounts a set-bonus text names. Set bonuses are free texts written by data authors
// ("Полный комплект охотника: Удача +2, Инициатива +1, Атака +1"); the totals, the optimiser
// and the data check read the numbers out of them by one rule: a stat caption of the thumbnail
// hints without its colon (case ignored, ё read as е, not preceded by a letter), then optional
// blanks, an optional colon, optional blanks, a sign + or -, optional blanks and decimal digits.
// Digits above 2,147,483,647 count as that, so one amount lies within ±2,147,483,647. Anything
// else in the text adds nothing.

#include "catalogue/DataUnit.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace outfitter {

using TWideStats = std::array<std::int64_t, StatCount>;

// Adds each amount the Windows-1251 text names to its stat in sums; returns how many amounts it
// read. An amount takes at least seven bytes, so no text that fits in memory overflows 64 bits.
int AddSetEntryAmounts(std::string_view text, TWideStats &sums);

// The amounts of one text, their sum per stat clamped into 32 bits.
std::array<std::int32_t, StatCount> SetEntryAmounts(const std::string &text);

} // namespace outfitter
