#pragma once
// Where each figure of the totals comes from, one source a line: what the tooltips of the stat
// totals, the required level and the gold total say. Computed from the same slots, catalogue and
// totals that the read-outs show, so the sources always add up to the figure beside them.

#include "catalogue/DataUnit.h"
#include "outfit/Totals.h"

#include <string>
#include <vector>

namespace outfitter {

// A whole number with its sign: "+2", "-150", "0".
std::string Signed(std::int64_t value);

// The base value ("База: 3"), each worn artifact with a non-zero bonus for the stat, in slot
// order ("Шлем охотника: +1"), each shown set entry with an amount for it ("«Охотник: Атака
// +1»: +1"), and last the total with set bonuses ("С бонусами комплектов: 7"). UTF-8; a data
// text's line breaks become blanks. stat is 0..6.
std::vector<std::string> StatSourceLines(int stat, const TWorn &worn, const std::vector<TArtifact> &items,
                                         const TTotals &totals, const TBaseTexts &base);

// "Уровень 6 требует:" and the name of each worn artifact whose level that is, once each in
// slot order; or, when none requires more than the least level, a line that says so.
std::vector<std::string> LevelSourceLines(const TWorn &worn, const std::vector<TArtifact> &items,
                                          const TTotals &totals);

// Each worn artifact's share of the gold total, in slot order (a ring worn twice twice), then
// the gold total itself.
std::vector<std::string> GoldSourceLines(const TWorn &worn, const std::vector<TArtifact> &items, const TTotals &totals);

} // namespace outfitter
