/*
 * Computes upper bounds on the total score of taking one choice from each group, under a gold
 * allowance or under stat requirements. For gold, each group becomes a concave hull of gold
 * against score, and an envelope pools the hull steps of its groups and spends the allowance on
 * the steepest first, allowing a part of a step. Hulls go in through Add, then Finish must sort
 * the steps and build the running totals before At, SlopeAt or Without is used. For stats,
 * PairPrices proposes prices for two stats at a time, MostAt finds a group's best priced value,
 * and PricedBound takes the price of the requirement back off.
 */
#include "search/optimiser/SearchBounds.h"

#include <algorithm>
#include <limits>

namespace outfitter::search {

// Returns corners with strictly rising gold and score and strictly falling slope, so each step
// between corners has positive gold. Empty choices give an empty hull.
THull TScoreEnvelope::Hull(const std::vector<TChoice> &choices, int stat)
{
    const auto scoreOf = [](const TChoice &c) { return c.Score; };
    // With a stat of 0 or more, the negated stat plays the part of gold: a choice with 30 of it
    // sits at -30, cheaper than one with 10 at -10, so moving right means giving up stat for
    // score.
    const auto goldOf = [stat](const TChoice &c) {
        return stat < 0 ? c.Gold : -c.Stats[static_cast<std::size_t>(stat)];
    };
    std::vector<std::pair<std::int64_t, std::int64_t>> points; // gold, score
    if (choices.size() <= 4 * Buckets) {
        for (const TChoice &c : choices)
            points.emplace_back(goldOf(c), scoreOf(c));
    } else {
        // Many choices: each stands in for all of its range of gold with the least gold and the
        // most score in it, which lies above them all; the hull of these is a little higher and
        // takes no sort of the many.
        const auto [low, high] = std::minmax_element(
            choices.begin(), choices.end(), [&](const TChoice &x, const TChoice &y) { return goldOf(x) < goldOf(y); });
        // The added 1 keeps the width above zero when all choices cost the same. The min below
        // keeps the dearest choice inside the last bucket whatever the rounding.
        const long double width = (static_cast<long double>(goldOf(*high)) - goldOf(*low)) / Buckets + 1;
        std::vector<std::pair<std::int64_t, std::int64_t>> bucket(Buckets);
        std::vector<bool> used(Buckets);
        for (const TChoice &c : choices) {
            const std::int64_t gold = goldOf(c);
            const auto b = std::min(Buckets - 1, static_cast<std::size_t>((gold - goldOf(*low)) / width));
            const std::int64_t score = scoreOf(c);
            bucket[b] = used[b] ? std::pair{std::min(bucket[b].first, gold), std::max(bucket[b].second, score)}
                                : std::pair{gold, score};
            used[b] = true;
        }
        for (std::size_t b = 0; b < Buckets; ++b)
            if (used[b])
                points.push_back(bucket[b]);
    }
    // Among equal gold the highest score comes first, so the staircase test drops the others and
    // no step has zero gold, which later divisions rely on.
    std::sort(points.begin(), points.end(), [](const auto &x, const auto &y) {
        return x.first != y.first ? x.first < y.first : x.second > y.second;
    });
    // The staircase: each point dearer and richer than all before it; then its upper hull.
    THull hull;
    for (const auto &p : points) {
        if (!hull.empty() && p.second <= hull.back().second)
            continue;
        while (hull.size() >= 2) {
            const auto &a = hull[hull.size() - 2];
            const auto &b = hull.back();
            // b lies on or below the line from a to p: not a corner of the hull.
            const long double left = static_cast<long double>(b.second - a.second) * (p.first - b.first);
            const long double right = static_cast<long double>(p.second - b.second) * (b.first - a.first);
            // Equality pops too, so corners on a straight line are merged and slopes strictly
            // fall.
            if (left > right)
                break;
            hull.pop_back();
        }
        hull.push_back(p);
    }
    return hull;
}

// Only appends steps; the running totals stay stale until Finish.
void TScoreEnvelope::Add(const THull &hull)
{
    if (hull.empty())
        return;
    FStartGold += hull.front().first;
    FStartScore += hull.front().second;
    FMaxScore += hull.back().second;
    for (std::size_t k = 1; k < hull.size(); ++k)
        FSteps.push_back({hull[k].first - hull[k - 1].first, hull[k].second - hull[k - 1].second});
}

// The hull must be one that was added before, unchanged, or the start and maximum sums come out
// wrong. Removing steps keeps the sorted order, so the totals are rebuilt without a sort and the
// result is ready for At.
TScoreEnvelope TScoreEnvelope::Without(const THull &hull) const
{
    TScoreEnvelope e;
    e.FStartGold = FStartGold - (hull.empty() ? 0 : hull.front().first);
    e.FStartScore = FStartScore - (hull.empty() ? 0 : hull.front().second);
    e.FMaxScore = FMaxScore - (hull.empty() ? 0 : hull.back().second);
    std::vector<TStep> own;
    for (std::size_t k = 1; k < hull.size(); ++k)
        own.push_back({hull[k].first - hull[k - 1].first, hull[k].second - hull[k - 1].second});
    // Steps equal in gold and score are alike wherever they came from: any one of them may go.
    for (const TStep &s : FSteps) {
        const auto it = std::find_if(own.begin(), own.end(),
                                     [&](const TStep &o) { return o.Gold == s.Gold && o.Score == s.Score; });
        if (it != own.end()) {
            // Erasing the match lets each step of the hull remove just one from the pool, even
            // when several groups hold equal steps.
            own.erase(it);
            continue;
        }
        e.FSteps.push_back(s);
    }
    std::int64_t gold = 0, score = 0;
    for (const TStep &s : e.FSteps) {
        gold += s.Gold;
        score += s.Score;
        e.FGoldAfter.push_back(gold);
        e.FScoreAfter.push_back(score);
    }
    return e;
}

void TScoreEnvelope::Finish()
{
    // Steepest first; an error in a slope only loosens the bound.
    std::sort(FSteps.begin(), FSteps.end(), [](const TStep &x, const TStep &y) {
        // Slopes are compared by cross-multiplying, which is valid because every step's gold is
        // positive.
        return static_cast<long double>(x.Score) * y.Gold > static_cast<long double>(y.Score) * x.Gold;
    });
    std::int64_t gold = 0, score = 0;
    FGoldAfter.clear();
    FScoreAfter.clear();
    for (const TStep &s : FSteps) {
        gold += s.Gold;
        score += s.Score;
        FGoldAfter.push_back(gold);
        FScoreAfter.push_back(score);
    }
}

// Gives no value when even the cheapest corners cost more than the allowance. Example: start 100
// gold and 50 score, steps of 10 gold for 40 and 20 gold for 30. An allowance of 115 leaves room
// 15; the first step fits whole, 5 of the second's 20 gold remain, 7.5 rounds up to 8, and the
// bound is 50 + 40 + 8 = 98.
std::optional<std::int64_t> TScoreEnvelope::At(std::int64_t allowance) const
{
    if (allowance < FStartGold)
        return std::nullopt;
    const std::int64_t room = allowance - FStartGold;
    // The first step that does not fit whole.
    const auto k =
        static_cast<std::size_t>(std::upper_bound(FGoldAfter.begin(), FGoldAfter.end(), room) - FGoldAfter.begin());
    if (k == FSteps.size())
        return FMaxScore;
    const std::int64_t doneGold = k == 0 ? 0 : FGoldAfter[k - 1];
    const std::int64_t doneScore = k == 0 ? 0 : FScoreAfter[k - 1];
    // The part of the step that fits, rounded up, in exact arithmetic: no rounding may make a
    // bound too small, and an exact bound lets a pass look for exactly the best score.
    __extension__ using TWide = __int128;
    const TWide part = static_cast<TWide>(room - doneGold) * FSteps[k].Score;
    const TWide whole = (part + FSteps[k].Gold - 1) / FSteps[k].Gold;
    return FStartScore + doneScore + static_cast<std::int64_t>(whole);
}

// Returns score over gold as a fraction for the step being filled at this allowance; exactly at a
// corner it is the next step. Below the start or past the last step the slope is 0/1.
std::pair<std::int64_t, std::int64_t> TScoreEnvelope::SlopeAt(std::int64_t allowance) const
{
    const std::int64_t room = allowance - FStartGold;
    const auto k =
        static_cast<std::size_t>(std::upper_bound(FGoldAfter.begin(), FGoldAfter.end(), room) - FGoldAfter.begin());
    if (room < 0 || k == FSteps.size())
        return {0, 1};
    return {FSteps[k].Score, FSteps[k].Gold};
}

// Candidate prices for a stat are the hull slopes, score gained per point given up, pooled over
// all groups. With fewer than two stats the result is empty.
std::vector<TStatPrices> PairPrices(const std::vector<const std::vector<TChoice> *> &groups, int stats)
{
    constexpr std::size_t PerStat = 5;
    // Each stat has at most six prices, so a pair of stats gives at most 35 entries and three
    // stats at most 105. With more stats, the cap can cut off the later pairs.
    constexpr std::size_t MostPrices = 108;
    std::array<std::vector<std::int64_t>, StatCount> prices;
    for (int j = 0; j < stats; ++j) {
        std::vector<std::int64_t> slopes;
        for (const std::vector<TChoice> *choices : groups) {
            const THull hull = TScoreEnvelope::Hull(*choices, j);
            for (std::size_t i = 1; i < hull.size(); ++i)
                slopes.push_back((hull[i].second - hull[i - 1].second) / (hull[i].first - hull[i - 1].first));
        }
        std::sort(slopes.begin(), slopes.end());
        auto &p = prices[static_cast<std::size_t>(j)];
        p.push_back(0);
        // Takes evenly spaced ranks from least to greatest: nine slopes give indices 0, 2, 4, 6
        // and 8. Few slopes repeat an index, and the unique below removes the copies.
        for (std::size_t i = 0; i < PerStat && !slopes.empty(); ++i)
            p.push_back(slopes[i * (slopes.size() - 1) / (PerStat - 1)]);
        std::sort(p.begin(), p.end());
        p.erase(std::unique(p.begin(), p.end()), p.end());
    }
    std::vector<TStatPrices> out;
    for (int j = 0; j < stats; ++j)
        for (int k = j + 1; k < stats; ++k)
            for (std::int64_t p : prices[static_cast<std::size_t>(j)])
                for (std::int64_t q : prices[static_cast<std::size_t>(k)])
                    if ((p != 0 || q != 0) && out.size() < MostPrices)
                        out.push_back({{j, k}, {p, q}});
    return out;
}

TWideScore MostAt(const std::vector<TChoice> &choices, const TStatPrices &prices)
{
    TWideScore most = 0;
    for (std::size_t c = 0; c < choices.size(); ++c) {
        const TChoice &x = choices[c];
        const TWideScore v = TWideScore{x.Score} +
                             TWideScore{prices.Price[0]} * x.Stats[static_cast<std::size_t>(prices.Stat[0])] +
                             TWideScore{prices.Price[1]} * x.Stats[static_cast<std::size_t>(prices.Stat[1])];
        // The first value replaces the initial 0, so a group whose values are all negative keeps
        // its true maximum; 0 is returned only for no choices.
        most = c == 0 ? v : std::max(most, v);
    }
    return most;
}

// With prices of 0 or more, a selection that meets the lacking stats has a priced value of at
// least its score plus price times lacking, so its score cannot exceed most less that amount.
// Example: most 100, prices 3 and 0, 20 lacking of the first stat gives 40.
std::int64_t PricedBound(TWideScore most, const TStatPrices &prices, const TStatSums &lacking)
{
    const TWideScore bound = most - TWideScore{prices.Price[0]} * lacking[static_cast<std::size_t>(prices.Stat[0])] -
                             TWideScore{prices.Price[1]} * lacking[static_cast<std::size_t>(prices.Stat[1])];
    // A quarter of the range leaves room to add a few such bounds in 64 bits without overflow.
    constexpr TWideScore Low = std::numeric_limits<std::int64_t>::min() / 4;
    constexpr TWideScore High = std::numeric_limits<std::int64_t>::max() / 4;
    return static_cast<std::int64_t>(std::clamp(bound, Low, High));
}

} // namespace outfitter::search
