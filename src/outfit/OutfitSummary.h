#pragma once
// The outfit as a readable text to paste into a forum post: race and sex, what each occupied
// slot holds, base and total stats (and the total with set bonuses where they add to a stat),
// the required level, the price in each resource and in gold, repair, the cost of one combat
// and the memo's lines.

#include "catalogue/SetsReader.h"
#include "outfit/OutfitState.h"

#include <string>
#include <vector>

namespace outfitter {

// UTF-8, lines ended by LF.
std::string OutfitSummary(const TOutfitState &state, const std::vector<TArtifact> &items,
                          const std::vector<TSetBonus> &sets);

} // namespace outfitter
