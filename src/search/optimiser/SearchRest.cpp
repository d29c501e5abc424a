/*
 * Bounds what the groups still to be filled can add to a partial outfit. TRest sums up a list of
 * groups once, RestOf keeps one for each list, and Admits tests a partial outfit against it,
 * limits first and score after. TChildCut is a coarser test for all children of one parent: its
 * constructor tabulates the group's choices, and Start, called for each parent, turns the
 * threshold into a single value that a child has to reach.
 */
#include "search/optimiser/SearchRest.h"

#include <algorithm>
#include <limits>

namespace outfitter::search {

// Adds up per group the hulls, the piece counts and the smallest and largest stats. The envelopes
// must be finished before anything is read from them.
TRest::TRest(TContext &context, const std::vector<int> &groups)
{
    const TLimits &limits = context.Space.Limits;
    TSetModel::TRoom room{};
    for (int g : groups) {
        const TGroup &group = context.Space.Groups[static_cast<std::size_t>(g)];
        Envelope.Add(group.Hull);
        for (int j = 0; j < limits.Stats; ++j)
            StatEnvelopes[static_cast<std::size_t>(j)].Add(TScoreEnvelope::Hull(group.Choices, j));
        Pieces += group.Size;
        for (int c = 0; c < context.Sets.Classes(); ++c) {
            TSetKey most = 0;
            for (const TChoice &choice : group.Choices)
                most = std::max(most, (choice.Pieces >> 4 * c) & 15);
            room[static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(room[static_cast<std::size_t>(c)] + most);
        }
        for (int j = 0; j < limits.Stats; ++j) {
            std::int64_t lo = std::numeric_limits<std::int64_t>::max(), hi = std::numeric_limits<std::int64_t>::min();
            for (const TChoice &c : group.Choices) {
                lo = std::min(lo, c.Stats[static_cast<std::size_t>(j)]);
                hi = std::max(hi, c.Stats[static_cast<std::size_t>(j)]);
            }
            MinStat[static_cast<std::size_t>(j)] += lo;
            MaxStat[static_cast<std::size_t>(j)] += hi;
        }
    }
    Envelope.Finish();
    for (int j = 0; j < limits.Stats; ++j)
        StatEnvelopes[static_cast<std::size_t>(j)].Finish();
    SetTable = context.Sets.BoundTable(Pieces, room);
    for (int j = 0; j < limits.Stats; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // From this sum on, even the poorest rest meets the minimum. With a need of 100, a least
        // stat of 10 and a set low of -5, the cap is 95, as 95 + 10 - 5 = 100.
        Cap[k] = limits.Need[k] - MinStat[k] - context.Sets.WideLow(limits.Stat[k]);
    }
    if (limits.Stats >= 2) {
        std::vector<const std::vector<TChoice> *> choices;
        for (int g : groups)
            choices.push_back(&context.Space.Groups[static_cast<std::size_t>(g)].Choices);
        Prices = PairPrices(choices, limits.Stats);
        for (const TStatPrices &p : Prices) {
            TWideScore most = 0;
            for (const std::vector<TChoice> *c : choices)
                most += MostAt(*c, p);
            // Each group takes its best choice at these prices independently, so the sum is at
            // least what any real rest reaches.
            MostAtPrices.push_back(most);
        }
    }
}

// Here FPrices is a count: column 0 holds the plain score and column k the score at price pair k -
// 1. FValues has one row per choice, and FMost the largest value of each column.
TChildCut::TChildCut(const TRest &before, const TRest &rest, const std::vector<TChoice> &choices)
    : FBefore(before), FRest(rest), FPrices(rest.Prices.size() + 1)
{
    FValues.resize(choices.size() * FPrices);
    FMost.assign(FPrices, 0);
    for (std::size_t c = 0; c < choices.size(); ++c)
        for (std::size_t k = 0; k < FPrices; ++k) {
            const TChoice &x = choices[c];
            TWideScore v = x.Score;
            if (k > 0) {
                const TStatPrices &p = rest.Prices[k - 1];
                v += TWideScore{p.Price[0]} * x.Stats[static_cast<std::size_t>(p.Stat[0])] +
                     TWideScore{p.Price[1]} * x.Stats[static_cast<std::size_t>(p.Stat[1])];
            }
            FValues[c * FPrices + k] = v;
            FMost[k] = c == 0 ? v : std::max(FMost[k], v);
        }
}

std::int64_t TChildCut::Clamp(TWideScore x)
{
    // A quarter of the 64-bit range leaves room to add a few clamped values without overflow.
    constexpr TWideScore Low = std::numeric_limits<std::int64_t>::min() / 4;
    constexpr TWideScore High = std::numeric_limits<std::int64_t>::max() / 4;
    return static_cast<std::int64_t>(std::clamp(x, Low, High));
}

// Picks the column whose bound on the parent's best child is lowest, as it is likely to cut the
// most children.
void TChildCut::Start(TContext &context, const TEntry &parent, const std::int64_t *stats, std::int64_t threshold)
{
    // Without prices of two minimums Admits' own bounds are as quick and tighter.
    FOn = threshold != NoThreshold && FPrices > 1 && !FValues.empty();
    if (!FOn)
        return;
    const TLimits &limits = context.Space.Limits;
    // The set bonuses of any child, and what it lacks of each minimum at the least: the
    // parent's, with this group's pieces still to come.
    const TWideScore sets = context.Sets.ScoreBound(parent.Key, FBefore.SetTable);
    TStatSums lacking{};
    if (limits.Stats > 0) {
        const TWideStats &fromSets = context.Sets.StatBound(parent.Key, FBefore.SetTable);
        for (int j = 0; j < limits.Stats; ++j) {
            const auto k = static_cast<std::size_t>(j);
            lacking[k] = limits.Need[k] - fromSets[static_cast<std::size_t>(limits.Stat[k])] - stats[k];
        }
    }
    TWideScore best = 0;
    for (std::size_t k = 0; k < FPrices; ++k) {
        TWideScore base = TWideScore{parent.Score} + sets;
        // Column 0 leaves budget and minimums aside and takes the highest score the rest can have.
        if (k == 0) {
            base += FRest.Envelope.MaxScore();
        } else {
            const TStatPrices &p = FRest.Prices[k - 1];
            // A child and rest that meet both minimums add at least what is lacking, so taking off
            // price times lacking still leaves a bound. With a priced most of 50, a price of 2 and
            // 10 lacking, 30 remains.
            base += FRest.MostAtPrices[k - 1] - TWideScore{p.Price[0]} * lacking[static_cast<std::size_t>(p.Stat[0])] -
                    TWideScore{p.Price[1]} * lacking[static_cast<std::size_t>(p.Stat[1])];
        }
        if (k == 0 || base + FMost[k] < best) {
            best = base + FMost[k];
            FAt = k;
            FBase = base;
        }
    }
    // A child reaches the threshold when its value in column FAt is at least this: threshold 1000
    // and base 700 give 300.
    FCut = TWideScore{threshold} - FBase;
}

// Lists are compared in order, so the same groups in another order get a second entry. The
// reference holds as long as the entry stays in Rests, which must not be used on with other
// groups.
const TRest &RestOf(TContext &context, const std::vector<int> &groups)
{
    auto &kept = context.Rests[groups];
    if (!kept)
        kept = std::make_shared<const TRest>(context, groups);
    return *kept;
}

// Besides answering, this caps stats in place, so that sums differing only beyond the cap become
// equal. On a false return some of them may already be capped.
bool TRest::Admits(TContext &context, std::int64_t score, std::int64_t gold, TSetKey key, std::int64_t *stats,
                   std::int64_t threshold) const
{
    const TLimits &limits = context.Space.Limits;
    // Failing a limit is not noted in BestPruned, because no lower threshold would bring such an
    // outfit back.
    if (limits.Budget && gold + Envelope.MinGold() > *limits.Budget)
        return false;
    // What the rest's items must add to each stat with a minimum, at the most the sets give.
    TStatSums lacking{};
    const TWideStats *fromSets = limits.Stats > 0 ? &context.Sets.StatBound(key, SetTable) : nullptr;
    for (int j = 0; j < limits.Stats; ++j) {
        const auto k = static_cast<std::size_t>(j);
        lacking[k] = limits.Need[k] - (*fromSets)[static_cast<std::size_t>(limits.Stat[k])] - stats[k];
        if (MaxStat[k] < lacking[k])
            return false;
        stats[k] = std::min(stats[k], Cap[k]);
    }
    if (threshold == NoThreshold)
        return true;
    std::int64_t items = limits.Budget ? *Envelope.At(*limits.Budget - gold) : Envelope.MaxScore();
    const std::int64_t sets = context.Sets.ScoreBound(key, SetTable);
    // The tighter bounds are tried one after another until one falls below the threshold.
    for (int j = 0; j < limits.Stats && score + items + sets >= threshold; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // When every rest already adds what is lacking, the stat's envelope has nothing to cut.
        // With 5 lacking and a least stat of 8 it is skipped.
        if (lacking[k] > MinStat[k])
            items = std::min(items, *StatEnvelopes[k].At(-lacking[k]));
    }
    for (std::size_t n = 0; n < Prices.size() && score + items + sets >= threshold; ++n)
        items = std::min(items, PricedBound(MostAtPrices[n], Prices[n], lacking));
    const std::int64_t bound = score + items + sets;
    if (bound >= threshold)
        return true;
    // The loops may have stopped early, so this can be looser than the tightest bound, but it is
    // still no less than what any completion scores.
    context.BestPruned = std::max(context.BestPruned, bound);
    return false;
}

} // namespace outfitter::search
