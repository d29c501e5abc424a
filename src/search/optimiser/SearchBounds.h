#pragma once
// Upper bounds for the search: the most score a set of groups can add within a gold allowance,
// from the linear relaxation (each group's choices as the upper hull of gold against score, and
// the hull segments of all groups taken steepest first). Never below the true best, so a partial
// outfit whose bound falls short of what is already found can go.

#include "search/optimiser/SearchSpace.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace outfitter::search {

class TScoreEnvelope {
public:
    static constexpr std::size_t Buckets = 64;
    // The upper hull of a group's choices, gold against score: what Add takes. With a stat (the
    // index of a stat with a minimum) minus that stat's sum stands for the gold, so that the
    // envelope's allowance -R gives the most score of the rest that adds at least R of it.
    static THull Hull(const std::vector<TChoice> &choices, int stat = -1);
    void Add(const THull &hull);
    void Add(const std::vector<TChoice> &choices) { Add(Hull(choices)); }
    // After the last Add.
    void Finish();
    // The envelope without one hull that Add took, sorted already.
    TScoreEnvelope Without(const THull &hull) const;

    // Nothing when no choice of every group fits the allowance.
    std::optional<std::int64_t> At(std::int64_t allowance) const;
    // The slope of the envelope at the allowance, score over gold (0 over 1 past its last step):
    // the price of gold in the relaxation, at which no group's choice gains by costing more.
    std::pair<std::int64_t, std::int64_t> SlopeAt(std::int64_t allowance) const;
    std::int64_t MinGold() const { return FStartGold; }
    std::int64_t MaxScore() const { return FMaxScore; }

private:
    struct TStep {
        std::int64_t Gold = 0;  // > 0
        std::int64_t Score = 0; // > 0
    };
    std::int64_t FStartGold = 0, FStartScore = 0, FMaxScore = 0;
    std::vector<TStep> FSteps;
    std::vector<std::int64_t> FGoldAfter, FScoreAfter; // sums over the steps up to each one
};

// Two minimums met by different items are each cheap alone and dear together. For prices p, q
// of two stats j, k (each with a minimum), no choice of each group that adds at least R of j
// and S of k scores more than Most - p x R - q x S, where Most is the sum over the groups of the
// most score + p x j + q x k of a choice: any prices give a bound, a few do well.
__extension__ using TWideScore = __int128;
struct TStatPrices {
    std::array<int, 2> Stat{};
    std::array<std::int64_t, 2> Price{};
};
// Some prices for each pair of stats with a minimum: the slopes of the groups' hulls of score
// against each stat (TScoreEnvelope::Hull), a few of each, combined.
std::vector<TStatPrices> PairPrices(const std::vector<const std::vector<TChoice> *> &groups, int stats);
// The most score + p x j + q x k of a choice of a group.
TWideScore MostAt(const std::vector<TChoice> &choices, const TStatPrices &prices);
// Most - p x R - q x S, cut into the 64 bits a bound may take (a higher bound stays a bound).
std::int64_t PricedBound(TWideScore most, const TStatPrices &prices, const TStatSums &lacking);

} // namespace outfitter::search
