#include "search/optimiser/SearchConstrained.h"

#include "outfit/OutfitRules.h"
#include "outfit/Prices.h"

#include <algorithm>
#include <bitset>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <tuple>

namespace outfitter::search {
namespace {

constexpr std::size_t Groups = SlotCount - 1; // the ring pairs, then slots 2 to 8
constexpr std::size_t Sets = SetNumberCount;
// A capped term w x (min(T, cap) - base) with w > 0 is at most w x (k/Lambda x T + (1 - k/Lambda) x cap - base)
// for each k from 0 to Lambda: min(T, cap) lies below every such mix. The bound takes the least of them.
constexpr std::size_t Lambda = 4;
// A purchase limit or a budget prices the bonuses: for a price mu >= 0 per gold, what the rest
// adds is at most the sum over its groups of the most (weighed bonuses - mu x gold) plus mu x
// the gold still allowed. Prices mu = Rate x 2^(n - 3) / PriceScale for n = 0..Prices-1, around
// the usual rate of score per gold.
constexpr std::size_t Prices = 6;
constexpr std::int64_t PriceScale = 1024;

std::int64_t Clamp32(std::int64_t v) { return std::clamp(v, Int32Min, Int32Max); }

// One choice of a group with everything the bound and the outfit's figures need.
struct TPick {
    std::array<std::int32_t, 2> Index{NoArtifact, NoArtifact};
    std::int64_t Linear = 0; // weight x bonus over the stats without a cap
    // Lambda x Linear + k x (weight x bonus over the capped stats of positive weight), k = 1..Lambda
    std::array<std::int64_t, Lambda> Mixed{};
    std::int64_t Gold = 0;
    std::int64_t Spend = 0; // the gold share of the pieces not owned
    std::int64_t Combat = 0;
    TStatSums Bonus{};
    std::array<int, 2> Set{-1, -1}; // the set number of each piece, -1 for none
    std::size_t Level = 0;          // by level: the first level (from 0) where it can be worn
    // By level: whether a partial outfit that serves only the levels from n on takes it (bit n):
    // not where Top others of the group that can be worn at those levels beat it.
    std::bitset<MaxLevels> Taken;
};

struct TRanked {
    std::int64_t Score = 0;
    std::int64_t Overshoot = 0;
    std::int64_t Gold = 0; // clamped
    std::int64_t Combat = 0;
    TWorn Worn = EmptyWorn();

    auto Key() const { return std::tie(Overshoot, Gold, Combat, Worn); }
    bool Before(const TRanked &y) const { return Score != y.Score ? Score > y.Score : Key() < y.Key(); }
};

// The weights of the mix k (0..Lambda): Lambda x the weight of a stat without a cap, k x the weight
// of a capped stat of positive weight, 0 for the other capped stats. Mix 0 is the plain weights
// with the capped stats left out, whose set bound is worked apart.
std::array<std::int32_t, StatCount> MixWeights(const TBestQuery &q, std::size_t k)
{
    std::array<std::int32_t, StatCount> w = q.Weights;
    for (std::size_t i = 0; i < StatCount; ++i)
        w[i] = !q.Cap[i]          ? (k == 0 ? w[i] : static_cast<std::int32_t>(Lambda) * w[i])
               : q.Weights[i] > 0 ? static_cast<std::int32_t>(k) * w[i]
                                  : 0;
    return w;
}

class TSearch {
    struct TRest; // what the groups from a depth add at most or at least

public:
    // levels: how many level limits the search answers for at once (1 for one query); a pick of
    // level n can be worn at the limits n and above, and each limit keeps its own best.
    TSearch(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, TSetModel &model,
            const TBestQuery &query, std::size_t levels = 1)
        : FItems(items), FModel(model), FQuery(query),
          FBoundModel(sets, MixWeights(query, 0), query.CountSets, TrackOf(query))
    {
        FRest.resize(levels);
        FOpen.resize(levels);
        FFound.resize(levels);
        FMixModels.reserve(Lambda);
        for (std::size_t k = 1; k <= Lambda; ++k)
            FMixModels.emplace_back(sets, MixWeights(query, k), query.CountSets, TrackOf(query));
    }

    void AddPick(std::size_t group, std::int32_t a, std::int32_t b, std::size_t level = 0,
                 const std::bitset<MaxLevels> &taken = std::bitset<MaxLevels>().set())
    {
        TPick p;
        p.Index = {a, b};
        p.Level = level;
        p.Taken = taken;
        for (std::size_t k = 0; k < 2; ++k) {
            const TArtifact *item = ArtifactAt(FItems, p.Index[k]);
            if (!item)
                continue;
            for (std::size_t i = 0; i < StatCount; ++i) {
                p.Bonus[i] += item->Bonus[i];
                if (!FQuery.Cap[i])
                    p.Linear += std::int64_t{FQuery.Weights[i]} * item->Bonus[i];
            }
            p.Gold += GoldShare(*item);
            p.Spend += IsOwned(FQuery.Owned, p.Index[k]) ? 0 : GoldShare(*item);
            p.Combat += CombatCost(*item);
            p.Set[k] = item->SetIndex < Sets ? item->SetIndex : -1;
        }
        std::int64_t capped = 0; // weight x bonus over the capped stats of positive weight
        for (std::size_t i = 0; i < StatCount; ++i)
            if (FQuery.Cap[i] && FQuery.Weights[i] > 0)
                capped += std::int64_t{FQuery.Weights[i]} * p.Bonus[i];
        for (std::size_t j = 0; j < Lambda; ++j)
            p.Mixed[j] = std::int64_t{Lambda} * p.Linear + static_cast<std::int64_t>(j + 1) * capped;
        FPicks[group].push_back(p);
    }

    bool Empty(std::size_t group) const { return FPicks[group].empty(); }

    // false when cancelled
    bool Run()
    {
        if (!Prepare())
            return false;
        // By level, from the lowest: a level's best are the best of the level below's and of
        // the outfits with a record of its own (the others all rank below the level below's).
        for (FAt = 0; FAt < FRest.size(); ++FAt) {
            if (FAt > 0)
                FFound[FAt] = FFound[FAt - 1];
            TakeLevel(FAt);
            PrepareRest(FRest[FAt], FOpen[FAt]);
            // A level where some group has nothing to take has no outfit (its own search says why).
            if (!FOpen[FAt][0]) {
                FFound[FAt].clear();
                continue;
            }
            PrepareRestPrices();
            FFresh[0] = FRest.size() == 1;
            if (FFreshAfter[0] || FFresh[0])
                if (!Step(0))
                    return false;
        }
        return true;
    }

    const std::vector<TRanked> &Found(std::size_t level = 0) const { return FFound[level]; }

    std::size_t Levels() const { return FRest.size(); }
    bool Cancelled() const { return FQuery.Cancel && FQuery.Cancel->load(std::memory_order_relaxed); }

private:
    // false when cancelled: with many ring pairs this takes a while too.
    bool Prepare()
    {
        for (auto &picks : FPicks)
            std::stable_sort(picks.begin(), picks.end(), [](const TPick &x, const TPick &y) {
                return std::tie(y.Linear, x.Gold, x.Index) < std::tie(x.Linear, y.Gold, y.Index);
            });
        for (std::size_t g = 0; g < Groups; ++g) {
            FOrder[g].resize(FPicks[g].size());
            for (std::size_t n = 0; n < FOrder[g].size(); ++n)
                FOrder[g][n] = static_cast<std::uint32_t>(n);
        }
        std::array<bool, Groups + 1> open{};
        PrepareRest(FRestAll, open);
        if (Cancelled())
            return false;
        PrepareNeeds();
        PreparePrices();
        // The set bound's table for the groups left after each depth: how many pieces, and
        // how many of each class at most.
        for (std::size_t g = 0; g <= Groups; ++g) {
            TSetModel::TRoom room{};
            int pieces = 0;
            for (std::size_t h = g; h < Groups; ++h) {
                pieces += h == 0 ? 2 : 1;
                for (int c = 0; c < FBoundModel.Classes(); ++c) {
                    std::uint8_t most = 0;
                    for (const TPick &p : FPicks[h]) {
                        std::uint8_t n = 0;
                        for (int set : p.Set)
                            n = static_cast<std::uint8_t>(
                                n + (set >= 0 && FBoundModel.ClassOf(static_cast<std::uint8_t>(set)) == c));
                        most = std::max(most, n);
                    }
                    room[static_cast<std::size_t>(c)] =
                        static_cast<std::uint8_t>(room[static_cast<std::size_t>(c)] + most);
                }
            }
            FTable[g] = FBoundModel.BoundTable(pieces, room);
            for (std::size_t j = 0; j < Lambda; ++j)
                FMixTable[j][g] = FMixModels[j].BoundTable(pieces, room);
            if (Cancelled())
                return false;
        }
        for (std::size_t i = 0; i < StatCount; ++i) {
            const bool counted = FModel.Counted();
            FWideHigh[i] = counted ? FModel.WideHigh(static_cast<int>(i)) : 0;
            FWideLow[i] = counted ? FModel.WideLow(static_cast<int>(i)) : 0;
        }
        // The mixes hold where no capped total of positive weight and no set amount can clamp,
        // and help where some stat has a cap of positive weight.
        FMixing = false;
        for (std::size_t i = 0; i < StatCount; ++i)
            if (FWideHigh[i] - FWideLow[i] > Int32Max)
                return true;
        bool mixing = false;
        FMixedConst.fill(0);
        for (std::size_t i = 0; i < StatCount; ++i) {
            if (!FQuery.Cap[i] || FQuery.Weights[i] <= 0)
                continue;
            const std::int64_t base = FQuery.Base[i];
            if (base + FRestAll[0].Low[i] + FWideLow[i] < Int32Min ||
                base + FRestAll[0].High[i] + FWideHigh[i] > Int32Max)
                return true;
            mixing = true;
            for (std::size_t j = 0; j < Lambda; ++j)
                FMixedConst[j] += (std::int64_t{Lambda} - static_cast<std::int64_t>(j + 1)) * FQuery.Weights[i] *
                                  (*FQuery.Cap[i] - base);
        }
        FMixing = mixing;
        return true;
    }

    // The picks the search at a level takes (FOrder), and whether the groups from each depth
    // have one of that level's own records.
    void TakeLevel(std::size_t level)
    {
        for (std::size_t g = Groups; g-- > 0;) {
            FOrder[g].clear();
            bool fresh = false;
            for (std::size_t n = 0; n < FPicks[g].size(); ++n)
                if (const TPick &p = FPicks[g][n]; p.Level <= level && p.Taken[level]) {
                    FOrder[g].push_back(static_cast<std::uint32_t>(n));
                    fresh = fresh || p.Level == level;
                }
            FFreshAfter[g] = FFreshAfter[g + 1] || fresh;
        }
    }

    // What the groups from each depth add at most or at least, from the picks in FOrder; a group
    // with none there closes the level from that depth up.
    void PrepareRest(std::array<TRest, Groups + 1> &rests, std::array<bool, Groups + 1> &open)
    {
        rests[Groups] = TRest{};
        open[Groups] = true;
        for (std::size_t g = Groups; g-- > 0;) {
            TRest &r = rests[g];
            r = rests[g + 1];
            open[g] = open[g + 1];
            bool any = false;
            std::int64_t linear = Int64Min(), gold = Int64Max(), spend = Int64Max(), combat = Int64Max();
            std::array<std::int64_t, Lambda> mixed;
            mixed.fill(Int64Min());
            TStatSums high, low;
            high.fill(Int64Min());
            low.fill(Int64Max());
            std::array<int, Sets> pieces{};
            for (std::uint32_t n : FOrder[g]) {
                const TPick &p = FPicks[g][n];
                any = true;
                linear = std::max(linear, p.Linear);
                for (std::size_t j = 0; j < Lambda; ++j)
                    mixed[j] = std::max(mixed[j], p.Mixed[j]);
                gold = std::min(gold, p.Gold);
                spend = std::min(spend, p.Spend);
                combat = std::min(combat, p.Combat);
                for (std::size_t i = 0; i < StatCount; ++i) {
                    high[i] = std::max(high[i], p.Bonus[i]);
                    low[i] = std::min(low[i], p.Bonus[i]);
                }
                std::array<int, Sets> here{};
                for (int s : p.Set)
                    if (s >= 0)
                        ++here[s];
                for (std::size_t s = 0; s < Sets; ++s)
                    pieces[s] = std::max(pieces[s], here[s]);
            }
            if (!any) {
                open[g] = false;
                continue;
            }
            r.Linear += linear;
            for (std::size_t j = 0; j < Lambda; ++j)
                r.Mixed[j] += mixed[j];
            r.Gold += gold;
            r.Spend += spend;
            r.Combat += combat;
            for (std::size_t i = 0; i < StatCount; ++i) {
                r.High[i] += high[i];
                r.Low[i] += low[i];
            }
            for (std::size_t s = 0; s < Sets; ++s)
                r.Pieces[s] += pieces[s];
        }
    }

    // The gold of a pick as limit c counts it: 0 the purchase limit, 1 the budget.
    static std::int64_t CostOf(const TPick &p, std::size_t c) { return c == 0 ? p.Spend : p.Gold; }

    void PreparePrices()
    {
        const std::array<std::optional<std::int64_t>, 2> limits = {FQuery.Spend, FQuery.Budget};
        for (std::size_t c = 0; c < 2; ++c) {
            FPriced[c] = false;
            // Only a limit that binds inside 32 bits (the sums are clamped), and sums far inside 64.
            if (!limits[c] || *limits[c] >= Int32Max || *limits[c] < Int32Min)
                continue;
            std::vector<double> rates;
            double linear = 0, cost = 0;
            for (const auto &picks : FPicks) {
                double mostLinear = 0, mostCost = 0;
                for (const TPick &p : picks) {
                    mostLinear = std::max(mostLinear, std::abs(static_cast<double>(p.Linear)));
                    mostCost = std::max(mostCost, std::abs(static_cast<double>(CostOf(p, c))));
                    if (p.Linear > 0 && CostOf(p, c) > 0)
                        rates.push_back(static_cast<double>(p.Linear) / static_cast<double>(CostOf(p, c)));
                }
                linear += mostLinear;
                cost += mostCost;
            }
            if (rates.empty())
                continue;
            std::nth_element(rates.begin(), rates.begin() + static_cast<std::ptrdiff_t>(rates.size() / 2), rates.end());
            const double rate = rates[rates.size() / 2];
            const double most = rate * 4 * PriceScale;
            if (most > 1e15 || (linear * PriceScale + most * (cost + std::abs(static_cast<double>(*limits[c])))) > 1e18)
                continue;
            FPriced[c] = true;
            FPriceLimit[c] = *limits[c];
            for (std::size_t n = 0; n < Prices; ++n) {
                const auto mu =
                    std::max<std::int64_t>(1, static_cast<std::int64_t>(std::llround(
                                                  rate * PriceScale * std::ldexp(1.0, static_cast<int>(n) - 3))));
                FPrice[c][n] = mu;
            }
        }
    }

    // The priced rest's most per group, from the last group back, over the picks the level takes.
    void PrepareRestPrices()
    {
        for (std::size_t c = 0; c < 2; ++c)
            for (std::size_t n = 0; FPriced[c] && n < Prices; ++n) {
                const std::int64_t mu = FPrice[c][n];
                std::int64_t rest = 0;
                FPriceRest[c][n][Groups] = 0;
                for (std::size_t g = Groups; g-- > 0;) {
                    std::int64_t best = std::numeric_limits<std::int64_t>::min();
                    for (std::uint32_t k : FOrder[g])
                        best = std::max(best, PriceScale * FPicks[g][k].Linear - mu * CostOf(FPicks[g][k], c));
                    rest += best;
                    FPriceRest[c][n][g] = rest;
                }
            }
    }

    // The value a bound sums per group: 0 the weighed bonuses without a cap, j + 1 the mix j.
    static std::int64_t Value(const TPick &p, std::size_t v) { return v == 0 ? p.Linear : p.Mixed[v - 1]; }

    // What a set constraint costs the rest at the least: for each set asked for, depth, number of
    // pieces still needed and bound value, the least that the groups left lose, against their
    // best choices, by wearing that many pieces of the set (a ring pair may give two).
    void PrepareNeeds()
    {
        FNeeding = false;
        for (std::size_t set = 1; set < Sets; ++set) {
            FNeeded[set] = FQuery.SetAtLeast[set] > 0 || FQuery.AnySet > 0;
            FNeeding = FNeeding || FNeeded[set];
        }
        if (!FNeeding)
            return;
        for (std::size_t v = 0; v <= Lambda; ++v)
            for (std::size_t set = 1; set < Sets; ++set) {
                if (!FNeeded[set])
                    continue;
                auto &loss = FNeedLoss[v][set];
                for (auto &row : loss)
                    row.fill(Int64Max());
                loss[Groups][0] = 0;
                for (std::size_t g = Groups; g-- > 0;) {
                    // The best value, and the best with at least one and two pieces of the set.
                    std::array<std::int64_t, 3> best;
                    best.fill(Int64Min());
                    for (const TPick &p : FPicks[g]) {
                        const int pieces = (p.Set[0] == static_cast<int>(set)) + (p.Set[1] == static_cast<int>(set));
                        for (int c = 0; c <= pieces; ++c)
                            best[static_cast<std::size_t>(c)] =
                                std::max(best[static_cast<std::size_t>(c)], Value(p, v));
                    }
                    for (std::size_t m = 0; m < loss[g].size(); ++m) {
                        std::int64_t least = loss[g + 1][m];
                        for (std::size_t c = 1; c <= 2; ++c)
                            if (best[c] != Int64Min() && loss[g + 1][m > c ? m - c : 0] != Int64Max())
                                least = std::min(least, best[0] - best[c] + loss[g + 1][m > c ? m - c : 0]);
                        loss[g][m] = least;
                    }
                }
            }
    }

    // The least the groups from g lose, in the bound value v, to the pieces the set constraints
    // still need (Int64Max when no way meets them).
    std::int64_t NeedLoss(std::size_t g, std::size_t v) const
    {
        if (!FNeeding)
            return 0;
        const auto needed = [&](std::size_t set, int want) {
            return static_cast<std::size_t>(std::clamp(want - FPieces[set], 0, static_cast<int>(SlotCount)));
        };
        std::int64_t loss = 0;
        for (std::size_t set = 1; set < Sets; ++set)
            if (FQuery.SetAtLeast[set] > 0)
                loss = std::max(loss, FNeedLoss[v][set][g][needed(set, FQuery.SetAtLeast[set])]);
        if (FQuery.AnySet > 0) {
            std::int64_t any = Int64Max();
            for (std::size_t set = 1; set < Sets; ++set)
                any = std::min(any, FNeedLoss[v][set][g][needed(set, FQuery.AnySet)]);
            loss = std::max(loss, any);
        }
        return loss;
    }

    static constexpr std::int64_t Int64Min() { return std::numeric_limits<std::int64_t>::min() / 4; }
    static constexpr std::int64_t Int64Max() { return std::numeric_limits<std::int64_t>::max() / 4; }

    // Whether some outfit through the partial outfit of groups 0..g-1 may still enter the list of
    // the level searched. The set bounds and what the set constraints cost are the highest
    // level's, which bound every level's.
    bool Promising(std::size_t g)
    {
        const TRest &r = FRest[FAt][g];
        const std::int64_t goldLeast = Clamp32(FGold + r.Gold);
        if (FQuery.Budget && goldLeast > *FQuery.Budget)
            return false;
        if (FQuery.Spend && Clamp32(FSpend + r.Spend) > *FQuery.Spend)
            return false;
        for (std::size_t s = 1; s < Sets; ++s)
            if (FQuery.SetAtLeast[s] > 0 && FPieces[s] + r.Pieces[s] < FQuery.SetAtLeast[s])
                return false;
        if (FQuery.AnySet > 0) {
            bool any = false;
            for (std::size_t s = 1; s < Sets && !any; ++s)
                any = FPieces[s] + r.Pieces[s] >= FQuery.AnySet;
            if (!any)
                return false;
        }
        const std::int64_t loss = NeedLoss(g, 0);
        if (loss == Int64Max())
            return false;
        // The rest's most less what the constraints cost it, both over every pick of every level,
        // or the level's own most: either is a bound.
        const TRest &top = FRestAll[g];
        const auto rest = [&](std::size_t v) {
            return v == 0 ? std::min(r.Linear, top.Linear - loss)
                          : std::min(r.Mixed[v - 1], top.Mixed[v - 1] - NeedLoss(g, v));
        };
        const std::int64_t linearRest = rest(0);
        const std::int64_t setBound = FBoundModel.ScoreBound(FKey[g], FTable[g]);
        std::int64_t bound = FLinear + linearRest + setBound;
        std::int64_t negative = 0;       // the capped terms of negative weight
        std::int64_t overshootLeast = 0; // what the least totals pass their caps by
        for (std::size_t i = 0; i < StatCount; ++i) {
            const std::int64_t base = FQuery.Base[i];
            const std::int64_t high = Clamp32(base + FStats[i] + r.High[i] + FWideHigh[i]);
            if (FQuery.Minimum[i] && high < *FQuery.Minimum[i])
                return false;
            if (!FQuery.Cap[i])
                continue;
            const std::int64_t w = FQuery.Weights[i];
            const std::int64_t low = Clamp32(base + FStats[i] + r.Low[i] + FWideLow[i]);
            const std::int64_t term = w * (std::min<std::int64_t>(*FQuery.Cap[i], w > 0 ? high : low) - base);
            bound += term;
            negative += w < 0 ? term : 0;
            overshootLeast += std::max<std::int64_t>(0, low - *FQuery.Cap[i]);
        }
        const std::vector<TRanked> &found = FFound[FAt];
        if (found.size() < static_cast<std::size_t>(FQuery.Top))
            return true;
        const TRanked &last = found.back();
        // The priced bounds: the same set bound and capped terms, the weighed bonuses priced.
        const std::int64_t extra = bound - (FLinear + linearRest);
        for (std::size_t c = 0; c < 2; ++c) {
            const std::int64_t spent = c == 0 ? FSpend : FGold;
            for (std::size_t n = 0; FPriced[c] && n < Prices && bound >= last.Score; ++n) {
                const std::int64_t priced =
                    PriceScale * FLinear - FPrice[c][n] * spent + FPriceRest[c][n][g] + FPrice[c][n] * FPriceLimit[c];
                bound = std::min(
                    bound, (priced >= 0 ? priced / PriceScale : -((-priced + PriceScale - 1) / PriceScale)) + extra);
            }
        }
        // The mixes, the whole one first: each a set bound of its own, asked for only while the
        // outfit may still enter.
        for (std::size_t j = Lambda; FMixing && j-- > 0 && bound >= last.Score;) {
            const std::int64_t mixed = FMixed[j] + rest(j + 1) + FMixModels[j].ScoreBound(FKey[g], FMixTable[j][g]) +
                                       std::int64_t{Lambda} * negative + FMixedConst[j];
            // floor(mixed / Lambda): scores are whole
            bound = std::min(bound, mixed >= 0 ? mixed / std::int64_t{Lambda}
                                               : -((-mixed + std::int64_t{Lambda} - 1) / std::int64_t{Lambda}));
        }
        if (bound != last.Score)
            return bound > last.Score;
        // Only a tie: the least overshoot, gold and cost are what the least totals give.
        const std::int64_t combatLeast = Clamp32(FCombat + r.Combat);
        const auto least = std::make_tuple(overshootLeast, goldLeast, combatLeast);
        const auto lastKey = std::make_tuple(last.Overshoot, last.Gold, last.Combat);
        if (least != lastKey)
            return least < lastKey;
        const std::size_t filled = g == 0 ? 0 : g + 1; // slots 0..filled-1 hold their records
        return !std::lexicographical_compare(last.Worn.begin(), last.Worn.begin() + static_cast<std::ptrdiff_t>(filled),
                                             FWorn.begin(), FWorn.begin() + static_cast<std::ptrdiff_t>(filled));
    }

    bool Step(std::size_t g)
    {
        if ((++FSteps & 4095) == 0 && FQuery.Cancel && FQuery.Cancel->load(std::memory_order_relaxed))
            return false;
        if (g == Groups) {
            Leaf();
            return true;
        }
        for (std::uint32_t n : FOrder[g]) {
            const TPick &p = FPicks[g][n];
            // Some record of the level, now or in the groups left.
            FFresh[g + 1] = FFresh[g] || p.Level == FAt;
            if (!FFresh[g + 1] && !FFreshAfter[g + 1])
                continue;
            Apply(g, p, 1);
            const bool go = Promising(g + 1);
            const bool finished = !go || Step(g + 1);
            Apply(g, p, -1);
            if (!finished)
                return false;
        }
        return true;
    }

    void Apply(std::size_t g, const TPick &p, int sign)
    {
        if (sign > 0) {
            TSetKey key = FKey[g];
            for (int set : p.Set)
                if (set >= 0)
                    key = FBoundModel.AddPiece(key, FBoundModel.ClassOf(static_cast<std::uint8_t>(set)));
            FKey[g + 1] = key;
        }
        FLinear += sign * p.Linear;
        for (std::size_t j = 0; j < Lambda; ++j)
            FMixed[j] += sign * p.Mixed[j];
        FGold += sign * p.Gold;
        FSpend += sign * p.Spend;
        FCombat += sign * p.Combat;
        for (std::size_t i = 0; i < StatCount; ++i)
            FStats[i] += sign * p.Bonus[i];
        for (int s : p.Set)
            if (s >= 0)
                FPieces[s] += sign;
        if (g == 0) {
            FWorn[0] = sign > 0 ? p.Index[0] : NoArtifact;
            FWorn[1] = sign > 0 ? p.Index[1] : NoArtifact;
        } else {
            FWorn[g + 1] = sign > 0 ? p.Index[0] : NoArtifact;
        }
    }

    void Leaf()
    {
        for (std::size_t s = 1; s < Sets; ++s)
            if ((FQuery.SetAtLeast[s] > 0 && FPieces[s] < FQuery.SetAtLeast[s]) || (FQuery.NoSet[s] && FPieces[s] > 0))
                return;
        if (FQuery.AnySet > 0 &&
            std::none_of(FPieces.begin() + 1, FPieces.end(), [&](int n) { return n >= FQuery.AnySet; }))
            return;
        TRanked r;
        r.Gold = Clamp32(FGold);
        r.Combat = Clamp32(FCombat);
        if (FQuery.Budget && r.Gold > *FQuery.Budget)
            return;
        if (FQuery.Spend && Clamp32(FSpend) > *FQuery.Spend)
            return;
        TSetKey key = 0;
        if (FModel.Counted())
            for (std::int32_t index : FWorn)
                if (const TArtifact *a = ArtifactAt(FItems, index))
                    key = FModel.AddPiece(key, FModel.ClassOf(a->SetIndex));
        const TWideStats wide = FModel.Counted() ? FModel.Value(key).Wide : TWideStats{};
        for (std::size_t i = 0; i < StatCount; ++i) {
            const std::int64_t base = FQuery.Base[i];
            const std::int64_t total = Clamp32(base + FStats[i] + wide[i]);
            if (FQuery.Minimum[i] && total < *FQuery.Minimum[i])
                return;
            const std::int64_t w = FQuery.Weights[i];
            if (FQuery.Cap[i]) {
                r.Score += w * (std::min<std::int64_t>(total, *FQuery.Cap[i]) - base);
                r.Overshoot += std::max<std::int64_t>(0, total - *FQuery.Cap[i]);
            } else {
                r.Score += w * (FStats[i] + Clamp32(wide[i]));
            }
        }
        r.Worn = FWorn;
        std::vector<TRanked> &found = FFound[FAt];
        if (found.size() == static_cast<std::size_t>(FQuery.Top) && !r.Before(found.back()))
            return;
        found.insert(std::upper_bound(found.begin(), found.end(), r,
                                      [](const TRanked &x, const TRanked &y) { return x.Before(y); }),
                     r);
        if (found.size() > static_cast<std::size_t>(FQuery.Top))
            found.pop_back();
    }

    // What groups g.. can add at most or at least.
    struct TRest {
        std::int64_t Linear = 0, Gold = 0, Spend = 0, Combat = 0;
        std::array<std::int64_t, Lambda> Mixed{};
        TStatSums High{}, Low{};
        std::array<int, Sets> Pieces{};
    };

    const std::vector<TArtifact> &FItems;
    TSetModel &FModel;
    const TBestQuery &FQuery;
    std::array<std::vector<TPick>, Groups> FPicks;
    std::vector<std::array<TRest, Groups + 1>> FRest; // per level
    std::array<TRest, Groups + 1> FRestAll{};         // over every pick, whatever its level
    std::vector<std::array<bool, Groups + 1>> FOpen;  // per level: whether every group from the depth has a pick
    TWideStats FWideHigh{}, FWideLow{};
    bool FMixing = false;                           // the mixes of Lambda bound the capped terms
    std::array<std::int64_t, Lambda> FMixedConst{}; // their parts that depend on nothing worn
    TSetModel FBoundModel;                          // the set bonuses of the stats without a cap, for the bound
    std::array<int, Groups + 1> FTable{};
    std::vector<TSetModel> FMixModels; // the set bonuses weighed as the mixes 1..Lambda weigh them
    std::array<std::array<int, Groups + 1>, Lambda> FMixTable{};
    std::array<TSetKey, Groups + 1> FKey{};
    // PreparePrices: per limit (purchase, budget) whether it prices, its prices, its value and
    // the rest's most per price and depth.
    std::array<bool, 2> FPriced{};
    std::array<std::array<std::int64_t, Prices>, 2> FPrice{};
    std::array<std::int64_t, 2> FPriceLimit{};
    std::array<std::array<std::array<std::int64_t, Groups + 1>, Prices>, 2> FPriceRest{}; // at the level searched
    bool FNeeding = false;            // some set constraint asked for
    std::array<bool, Sets> FNeeded{}; // the sets whose pieces a constraint counts
    // NeedLoss's table: per bound value, set, depth and pieces needed (up to nine).
    std::array<std::array<std::array<std::array<std::int64_t, SlotCount + 1>, Groups + 1>, Sets>, Lambda + 1>
        FNeedLoss{}; // the bound model's key of the partial outfit at each depth
    // The partial outfit.
    std::int64_t FLinear = 0, FGold = 0, FSpend = 0, FCombat = 0;
    std::array<std::int64_t, Lambda> FMixed{};
    TStatSums FStats{};
    std::array<int, Sets> FPieces{};
    TWorn FWorn = EmptyWorn();
    std::uint64_t FSteps = 0;
    std::size_t FAt = 0;                                   // the level searched
    std::array<std::vector<std::uint32_t>, Groups> FOrder; // the picks it takes, in their order
    std::array<bool, Groups + 1> FFresh{};                 // whether the partial outfit holds a record of that level
    std::array<bool, Groups + 1> FFreshAfter{};            // whether the groups from the depth have one
    std::vector<std::vector<TRanked>> FFound;              // per level
};

// One record (or the empty slot) as the thinning below compares it.
struct TRival {
    std::int32_t Index = NoArtifact;
    std::int32_t Level = std::numeric_limits<std::int32_t>::min(); // the empty slot is there at every level
    int Set = -1;                                                  // -1: no set whose pieces count
    std::int64_t Linear = 0, Gold = 0, Spend = 0, Combat = 0;
    std::array<std::int32_t, StatCount> Bonus{};
};

// zeroIsNone: set number 0 has no bonus whose test its pieces change, so that its pieces are
// as good as no set's.
TRival RivalOf(const std::vector<TArtifact> &items, std::int32_t index, const TBestQuery &q, bool zeroIsNone)
{
    TRival r;
    r.Index = index;
    if (const TArtifact *a = ArtifactAt(items, index)) {
        r.Level = a->Level;
        r.Set = a->SetIndex >= Sets || (a->SetIndex == 0 && zeroIsNone) ? -1 : a->SetIndex;
        r.Bonus = a->Bonus;
        for (std::size_t i = 0; i < StatCount; ++i)
            if (!q.Cap[i])
                r.Linear += std::int64_t{q.Weights[i]} * a->Bonus[i];
        r.Gold = GoldShare(*a);
        r.Spend = IsOwned(q.Owned, index) ? 0 : r.Gold;
        r.Combat = CombatCost(*a);
    }
    return r;
}

// Whether y ranks above x whatever the rest of the outfit holds, y worn in x's place: a capped
// term moves by at most weight x the difference of the bonuses, so y scores at least as much
// when its lead over the stats without a cap covers what it gives up on the capped ones; on a
// bare tie it passes no cap by more, and then its gold, cost and index decide as in the ranking.
// Same set, no less of a stat with a minimum, no more gold under a budget or to buy under a
// purchase limit, so that whatever admits x admits y.
bool Dominates(const TRival &y, const TRival &x, const TBestQuery &q, const TLimits &limits)
{
    if (y.Set != x.Set || (q.Budget && y.Gold > x.Gold) || (q.Spend && y.Spend > x.Spend))
        return false;
    std::int64_t lead = y.Linear - x.Linear;
    bool overshootsMore = false;
    for (std::size_t i = 0; i < StatCount; ++i) {
        if (q.Minimum[i] && y.Bonus[i] < x.Bonus[i])
            return false;
        if (!q.Cap[i])
            continue;
        lead += std::min<std::int64_t>(0, std::int64_t{q.Weights[i]} * (y.Bonus[i] - x.Bonus[i]));
        overshootsMore = overshootsMore || y.Bonus[i] > x.Bonus[i];
    }
    if (lead != 0)
        return lead > 0;
    if (overshootsMore)
        return false;
    if (y.Gold != x.Gold) {
        if (y.Gold > x.Gold)
            return false;
        if (limits.ExactGold)
            return true;
    }
    if (y.Combat != x.Combat) {
        if (y.Combat > x.Combat)
            return false;
        if (limits.ExactCombat)
            return true;
    }
    return y.Index < x.Index;
}

// The rivals' positions by set, then best first as the ranking goes, so that a record that
// dominates another comes before it.
std::vector<std::size_t> DominanceOrder(const std::vector<TRival> &rivals)
{
    std::vector<std::size_t> order(rivals.size());
    for (std::size_t n = 0; n < order.size(); ++n)
        order[n] = n;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const TRival &x = rivals[a], &y = rivals[b];
        return std::tie(x.Set, y.Linear, x.Gold, x.Combat, x.Index) <
               std::tie(y.Set, x.Linear, y.Gold, y.Combat, y.Index);
    });
    return order;
}

// For each of a slot's rivals, the lowest level limit from which Top others that can be worn
// there dominate it (Int32Max where fewer do; the locked records never go), looked for as
// KeepUndominated looks: an outfit with it at that level or above has Top better ones.
std::vector<std::int32_t> DominatedFrom(const std::vector<TRival> &rivals, const TBestQuery &q, const TLimits &limits,
                                        const std::vector<std::int32_t> &locks)
{
    const std::vector<std::size_t> order = DominanceOrder(rivals);
    constexpr std::size_t MaxChecks = 2048;
    const auto top = static_cast<std::size_t>(q.Top);
    std::vector<std::int32_t> from(rivals.size(), std::numeric_limits<std::int32_t>::max());
    std::vector<std::int32_t> least; // the Top least levels of those that dominate it, in order
    for (std::size_t n = 0; n < order.size(); ++n) {
        // A cancel keeps the rest, which is always sound; the search then answers at once.
        if (q.Cancel && q.Cancel->load(std::memory_order_relaxed))
            break;
        const TRival &x = rivals[order[n]];
        if (std::find(locks.begin(), locks.end(), x.Index) != locks.end())
            continue;
        least.clear();
        for (std::size_t k = n, checks = 0; k-- > 0 && checks < MaxChecks; ++checks) {
            const TRival &y = rivals[order[k]];
            if (y.Set != x.Set)
                break;
            if (!Dominates(y, x, q, limits))
                continue;
            least.insert(std::upper_bound(least.begin(), least.end(), y.Level), y.Level);
            if (least.size() > top)
                least.pop_back();
            // Top of no higher level: gone wherever it can be worn.
            if (least.size() == top && least.back() <= x.Level)
                break;
        }
        if (least.size() == top)
            from[order[n]] = std::max(least.back(), x.Level);
    }
    return from;
}

// Which of a slot's rivals fewer than Top others dominate (the locked records always stay).
// Every outfit with one that goes has Top better ones, each with one of those in its place (for
// the ring pairs as well: a ring may pair with itself), so none is among the best. byLevel: only
// rivals of no higher level count, so that the answer holds at every level limit.
std::vector<bool> KeepUndominated(const std::vector<TRival> &rivals, const TBestQuery &q, const TLimits &limits,
                                  const std::vector<std::int32_t> &locks)
{
    // A dominating record scores at least as much without the caps, and ties go as the ranking
    // does: each is looked for among those before it.
    const std::vector<std::size_t> order = DominanceOrder(rivals);
    constexpr std::size_t MaxChecks = 2048;
    const auto top = static_cast<std::size_t>(q.Top);
    std::vector<bool> keep(rivals.size(), true);
    for (std::size_t n = 0; n < order.size(); ++n) {
        // A cancel keeps the rest, which is always sound; the search then answers at once.
        if (q.Cancel && q.Cancel->load(std::memory_order_relaxed))
            break;
        const TRival &x = rivals[order[n]];
        if (std::find(locks.begin(), locks.end(), x.Index) != locks.end())
            continue;
        std::size_t beaten = 0;
        for (std::size_t k = n, checks = 0; k-- > 0 && checks < MaxChecks && beaten < top; ++checks) {
            const TRival &y = rivals[order[k]];
            if (y.Set != x.Set)
                break;
            beaten += Dominates(y, x, q, limits);
        }
        keep[order[n]] = beaten < top;
    }
    return keep;
}

// The slot's choices that fewer than Top others dominate, in their order.
std::vector<TChoice> Undominated(const std::vector<TArtifact> &items, const std::vector<TChoice> &choices,
                                 const TBestQuery &q, const TLimits &limits, const std::vector<std::int32_t> &locks,
                                 bool zeroIsNone)
{
    std::vector<TRival> rivals;
    rivals.reserve(choices.size());
    for (const TChoice &c : choices)
        rivals.push_back(RivalOf(items, c.Index[0], q, zeroIsNone));
    const std::vector<bool> keep = KeepUndominated(rivals, q, limits, locks);
    std::vector<TChoice> out;
    for (std::size_t n = 0; n < choices.size(); ++n)
        if (keep[n])
            out.push_back(choices[n]);
    return out;
}

// The search's picks: each slot thinned apart (both ring slots hold the same list when both are
// free), the ring pairs that hold the locks. By level (thinning, see ConstrainedThinning): the
// slots' choices as they are, each pick marked with the levels where Top others do not beat it;
// levelAt: a level limit as the search counts them. false when no ring pair holds the locks.
template <class TLevelAt>
bool AddPicks(TSearch &search, const std::vector<TArtifact> &items, const TSlotChoices &slots, const TBestQuery &query,
              const std::vector<std::int32_t> &ringLocks, bool zeroIsNone, const std::vector<std::int32_t> *thinning,
              TLevelAt levelAt)
{
    const bool byLevel = thinning != nullptr;
    const auto levelOf = [&](std::int32_t index) {
        const TArtifact *a = ArtifactAt(items, index);
        return levelAt(a ? a->Level : std::numeric_limits<std::int32_t>::min());
    };
    std::array<std::vector<TChoice>, SlotCount> choices;
    for (std::size_t s = 0; s < SlotCount; ++s)
        choices[s] = s == 1 && slots.Mirrored ? choices[0]
                     : byLevel                ? slots.Slots[s]
                               : Undominated(items, slots.Slots[s], query, slots.Limits, ringLocks, zeroIsNone);
    // By level, the search at level n takes no record that Top others wearable there beat.
    const std::size_t levels = search.Levels();
    std::array<std::vector<std::bitset<MaxLevels>>, SlotCount> taken;
    for (std::size_t s = 0; s < SlotCount; ++s) {
        taken[s].assign(choices[s].size(), std::bitset<MaxLevels>().set());
        // A kept slot's record stays whatever beats it.
        if (!byLevel || query.Keep[s])
            continue;
        if (s == 1 && slots.Mirrored) {
            taken[1] = taken[0];
            continue;
        }
        for (std::size_t n = 0; n < choices[s].size(); ++n) {
            // The empty slot stays.
            const std::int32_t index = choices[s][n].Index[0];
            const std::int32_t from = index >= 0 && static_cast<std::size_t>(index) < thinning->size()
                                          ? (*thinning)[static_cast<std::size_t>(index)]
                                          : std::numeric_limits<std::int32_t>::max();
            // Beaten only above the levels searched: kept at all of them; a record the thinning
            // left out as no candidate is here as a lock: it stays.
            if (from != std::numeric_limits<std::int32_t>::max() && from != std::numeric_limits<std::int32_t>::min() &&
                (!query.MaxLevel || from <= *query.MaxLevel))
                for (std::size_t level = levelAt(from); level < levels; ++level)
                    taken[s][n][level] = false;
        }
    }
    for (std::size_t i = 0; i < choices[0].size(); ++i) {
        const TChoice &u = choices[0][i];
        if (search.Cancelled())
            return true;
        for (std::size_t j = 0; j < choices[1].size(); ++j) {
            const TChoice &v = choices[1][j];
            const std::int32_t a = u.Index[0], b = v.Index[0];
            if (slots.Mirrored && a > b)
                continue;
            // Two locks: one in each ring slot; one: in either.
            const bool holds =
                std::all_of(ringLocks.begin(), ringLocks.end(), [&](std::int32_t x) { return a == x || b == x; });
            if (!holds || (ringLocks.size() >= 2 && a == b))
                continue;
            // A pair serves no level below its higher ring's.
            const std::size_t level = std::max(levelOf(a), levelOf(b));
            std::bitset<MaxLevels> both;
            for (std::size_t n = level; n < levels; ++n)
                both[n] = taken[0][i][n] && taken[1][j][n];
            // Most pairs of records that each stay somewhere stay at no level.
            if (both.none())
                continue;
            for (std::size_t n = 0; n < level; ++n)
                both[n] = both[level];
            search.AddPick(0, a, b, level, both);
        }
    }
    if (search.Empty(0))
        return false;
    for (std::size_t s = 2; s < SlotCount; ++s)
        for (std::size_t n = 0; n < choices[s].size(); ++n)
            search.AddPick(s - 1, choices[s][n].Index[0], NoArtifact, levelOf(choices[s][n].Index[0]), taken[s][n]);
    return true;
}

} // namespace

TBestOutfits ConstrainedBest(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, TSetModel &model,
                             const TSlotChoices &slots, const TBestQuery &query,
                             const std::vector<std::int32_t> &ringLocks)
{
    TSearch search(items, sets, model, query);
    TBestOutfits r;
    if (!AddPicks(search, items, slots, query, ringLocks, model.ClassOf(0) < 0, nullptr,
                  [](std::int32_t) { return std::size_t{0}; }))
        r.Error = TBestError::LocksConflict;
    else if (search.Cancelled() || !search.Run())
        r.Error = TBestError::Cancelled;
    else
        for (const TRanked &f : search.Found())
            r.Outfits.push_back({f.Worn, f.Score});
    return r;
}

std::vector<TBestOutfits> ConstrainedByLevel(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                                             TSetModel &model, const TSlotChoices &slots, const TBestQuery &query,
                                             const std::vector<std::int32_t> &ringLocks,
                                             const std::vector<std::int32_t> &thinning, std::int32_t from,
                                             std::size_t levels)
{
    TSearch search(items, sets, model, query, levels);
    const auto levelAt = [&](std::int32_t level) {
        return level > from ? std::min(static_cast<std::size_t>(std::int64_t{level} - from), levels - 1)
                            : std::size_t{0};
    };
    std::vector<TBestOutfits> rows(levels);
    const bool paired = AddPicks(search, items, slots, query, ringLocks, model.ClassOf(0) < 0, &thinning, levelAt);
    const TBestError error = !paired                               ? TBestError::LocksConflict
                             : search.Cancelled() || !search.Run() ? TBestError::Cancelled
                                                                   : TBestError::None;
    for (std::size_t level = 0; level < levels; ++level) {
        rows[level].Error = error;
        if (error == TBestError::None)
            for (const TRanked &f : search.Found(level))
                rows[level].Outfits.push_back({f.Worn, f.Score});
    }
    return rows;
}

std::vector<std::int32_t> ConstrainedThinning(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                                              const TBestQuery &q)
{
    const bool zeroIsNone = TSetModel(sets, q.Weights, q.CountSets, TrackOf(q)).ClassOf(0) < 0;
    // Per group (the rings, then slots 2 to 8), the empty slot first.
    std::array<std::vector<TRival>, Groups> groups;
    for (auto &group : groups)
        group.push_back(RivalOf(items, NoArtifact, q, zeroIsNone));
    std::array<std::int64_t, Groups> mostGold{}, mostCombat{};
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TArtifact &a = items[i];
        if (a.Slot >= SlotCount || (!q.Candidates.empty() && (i >= q.Candidates.size() || !q.Candidates[i])) ||
            IsForbidden(a.Other, q.Sex) || (q.MaxLevel && a.Level > *q.MaxLevel) ||
            (a.SetIndex >= 1 && a.SetIndex < Sets && q.NoSet[a.SetIndex]))
            continue;
        const std::size_t g = IsRingSlot(a.Slot) ? 0 : a.Slot - 1;
        const TRival r = RivalOf(items, static_cast<std::int32_t>(i), q, zeroIsNone);
        mostGold[g] = std::max(mostGold[g], r.Gold < 0 ? -r.Gold : r.Gold);
        mostCombat[g] = std::max(mostCombat[g], r.Combat < 0 ? -r.Combat : r.Combat);
        groups[g].push_back(r);
    }
    // Whether gold and cost sums are exact, from every record a slot may hold (kept ones too).
    TLimits limits;
    std::int64_t gold = mostGold[0], combat = mostCombat[0];
    for (std::size_t g = 0; g < Groups; ++g) {
        gold += mostGold[g];
        combat += mostCombat[g];
    }
    const auto [keptGold, keptCombat] = KeptMagnitudes(items, q);
    gold += keptGold;
    combat += keptCombat;
    limits.ExactGold = gold <= Int32Max;
    limits.ExactCombat = combat <= Int32Max;
    std::vector<std::int32_t> from(items.size(), std::numeric_limits<std::int32_t>::min());
    for (const auto &group : groups) {
        const std::vector<std::int32_t> beaten = DominatedFrom(group, q, limits, q.Locks);
        for (std::size_t n = 1; n < group.size(); ++n)
            from[static_cast<std::size_t>(group[n].Index)] = beaten[n];
    }
    return from;
}

bool SpendReachable(const std::vector<TArtifact> &items, const TSlotChoices &slots, const TBestQuery &query)
{
    if (!query.Spend)
        return true;
    std::int64_t least = 0;
    for (const auto &choices : slots.Slots) {
        std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
        for (const TChoice &c : choices)
            cheapest = std::min(cheapest, PurchaseGold({c.Index[0]}, items, query.Owned));
        least += cheapest;
    }
    return Clamp32(least) <= *query.Spend;
}

} // namespace outfitter::search

namespace outfitter {

std::int64_t PurchaseGold(const std::vector<std::int32_t> &indexes, const std::vector<TArtifact> &items,
                          const std::vector<bool> &owned)
{
    std::int64_t gold = 0;
    for (std::int32_t index : indexes)
        if (const TArtifact *a = ArtifactAt(items, index); a && !IsOwned(owned, index))
            gold += GoldShare(*a);
    return ClampToInt32(gold);
}

} // namespace outfitter
