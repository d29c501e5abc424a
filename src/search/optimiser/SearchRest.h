#pragma once
// What the groups still to be filled can add to a partial outfit, for its checks: the least
// gold, the reach of each stat with a minimum, the set pieces, and the score envelope.

#include "search/optimiser/SearchBounds.h"
#include "search/optimiser/SearchFrontier.h"

#include <array>
#include <limits>
#include <vector>

namespace outfitter::search {

struct TRest {
    TScoreEnvelope Envelope;
    // Per stat with a minimum, the most score the rest can give while adding at least some of
    // that stat (TScoreEnvelope::Hull): where the score pays for nothing the minimums need, as
    // with every weight 0, this is what bounds a partial outfit short of a minimum.
    std::array<TScoreEnvelope, StatCount> StatEnvelopes;
    // With two minimums or more: prices of pairs of them, each with the most a choice of each
    // group scores at those prices (PairPrices).
    std::vector<TStatPrices> Prices;
    std::vector<TWideScore> MostAtPrices;
    TStatSums MinStat{}, MaxStat{};
    TStatSums Cap{};  // a stat sum at least this meets its minimum whatever the rest holds
    int Pieces = 0;   // slots still open
    int SetTable = 0; // the set model's bound table for what the rest can add

    TRest(TContext &context, const std::vector<int> &groups);

    // The checks of a partial outfit with these sums (stats[0..Limits.Stats), capped here):
    // false when no way of filling the rest is within the budget, meets every minimum and
    // scores at least threshold.
    bool Admits(TContext &context, std::int64_t score, std::int64_t gold, TSetKey key, std::int64_t *stats,
                std::int64_t threshold) const;
};

// The rest of these groups, made on first use and kept in the context.
const TRest &RestOf(TContext &context, const std::vector<int> &groups);

inline constexpr std::int64_t NoThreshold = std::numeric_limits<std::int64_t>::min();

} // namespace outfitter::search
