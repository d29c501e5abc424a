#pragma once
// What the outfit commands share: loading as start-up does, reading integers, and the totals
// as "totals" prints them.

#include "catalogue/PageMap.h"
#include "catalogue/SetsReader.h"
#include "cli/CliCommon.h"
#include "outfit/Totals.h"

#include <optional>
#include <vector>

namespace outfitter::cli {

struct TLoaded {
    std::vector<TArtifact> Items;
    std::vector<TSetBonus> Sets;
    TPageMap Pages; // each artifact's page, and the captions as read
};

// Loads as start-up does: the catalogue, then (when asked) Sets.dat; the first failure stops
// the loading and its error-box text goes to stderr.
bool LoadData(const TCliArgs &args, bool withSets, TLoaded &data);

// A plain decimal integer, optionally negative; no blanks, no plus sign.
std::optional<long long> ParseInt(const QString &text);

TJson TotalsJson(const TTotals &t);
QString TotalsReport(const TTotals &t);

} // namespace outfitter::cli
