#pragma once
// What the groups still to be filled can add to a partial outfit, for its checks: the least
// gold, the reach of each stat with a minimum, the set pieces, and the score envelope.

#include "search/optimiser/SearchBounds.h"
#include "search/optimiser/SearchFrontier.h"

#include <algorithm>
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

// A quick look at the children of each parent of a layer before Admits: the bound of a child is
// at most A + C + S, where A comes from the parent and the rest at some prices of two stats
// (TRest's, or none), C from the child's choice at the same prices, and S is the most the set
// bonuses give the parent with this group still open. Where that falls short, Admits would say
// no; one compare per child instead. The prices are those that give the parent the lowest
// bound for its best child. Only with two minimums or more, where Admits is slow.
class TChildCut {
public:
    // before: the rest with this group, rest: without it.
    TChildCut(const TRest &before, const TRest &rest, const std::vector<TChoice> &choices);
    void Start(TContext &context, const TEntry &parent, const std::int64_t *stats, std::int64_t threshold);
    // True when child c surely falls short; its bound is then noted as left out.
    bool Skips(TContext &context, std::size_t c) const
    {
        if (!FOn)
            return false;
        const TWideScore v = FValues[c * FPrices + FAt];
        if (v >= FCut)
            return false;
        context.BestPruned = std::max(context.BestPruned, Clamp(FBase + v));
        return true;
    }

private:
    static std::int64_t Clamp(TWideScore x);

    const TRest &FBefore, &FRest;
    std::size_t FPrices = 1;         // none, then the rest's
    std::vector<TWideScore> FValues; // per choice and prices: its score + p x j + q x k
    std::vector<TWideScore> FMost;   // per prices: the most of a choice
    bool FOn = false;
    std::size_t FAt = 0;
    TWideScore FBase = 0, FCut = 0; // A + S; threshold - A - S
};

// The rest of these groups, made on first use and kept in the context.
const TRest &RestOf(TContext &context, const std::vector<int> &groups);

inline constexpr std::int64_t NoThreshold = std::numeric_limits<std::int64_t>::min();

} // namespace outfitter::search
