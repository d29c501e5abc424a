#pragma once
// A row of the best-outfit list in words: the score, the gold total, and what the outfit would
// change against the worn one, read from the same rule as the hints and the compare dialog
// (DiffOutfits and DeltaLines in the core).

#include "search/Optimiser.h"

#include <QString>

#include <vector>

namespace outfitter {

struct TBestRow {
    QString Score;
    QString Gold;    // the outfit's gold total
    QString Changes; // one line: every figure that changes; "надето сейчас" for the worn outfit
    // One line: what goes on (what comes off goes with it, slot by slot), or when nothing does,
    // what comes off; empty when neither.
    QString Swaps;
    QString Details; // rich text: what goes on and comes off, then each change coloured
    bool Worn = false;
};

TBestRow BestRow(const TRankedOutfit &outfit, const TWorn &worn, const TBaseTexts &base,
                 const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets);

// Why a level of the by-level table has no outfit, in a few words.
QString NoOutfitReason(const TBestOutfits &answer);

} // namespace outfitter
