#pragma once
// What to buy next found the slow way: every artifact tried in every slot it fits and every two
// of them in every two slots, each outfit's totals computed by ComputeTotals, then the rows
// sorted by a plain comparison of cross products (the random catalogues' numbers are small).
// Also a random worn outfit and purchase query beside a random best-outfit case. Header-only,
// for the library and the CLI tests alike.

#include "outfit/Prices.h"
#include "search/Preview.h"
#include "search/Upgrades.h"
#include "support/BestBruteForce.h"

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace outfitter::test {

inline std::vector<TUpgrade> BruteForceUpgrades(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                                                const TUpgradeQuery &q)
{
    TBaseTexts base;
    for (std::size_t i = 0; i < StatCount; ++i)
        base[i] = std::to_string(q.Base[i]);
    const std::vector<TSetBonus> counted = q.CountSets ? sets : std::vector<TSetBonus>{};
    TWorn worn = q.Worn;
    for (auto &index : worn)
        if (index < 0 || static_cast<std::size_t>(index) >= items.size())
            index = NoArtifact;
    const auto score = [&](const TWorn &w) {
        const TTotals t = ComputeTotals(w, items, counted, base);
        std::int64_t s = 0;
        for (std::size_t k = 0; k < StatCount; ++k) {
            std::int64_t bonuses = 0;
            for (std::int32_t index : w)
                if (index >= 0)
                    bonuses += items[static_cast<std::size_t>(index)].Bonus[k];
            s += std::int64_t{q.Weights[k]} * (bonuses + t.SetStats[k]);
        }
        return s;
    };
    const auto within = [&](const TWorn &w) {
        const TTotals t = ComputeTotals(w, items, counted, base);
        for (std::int32_t index : w)
            if (index >= 0 && q.MaxLevel && items[static_cast<std::size_t>(index)].Level > *q.MaxLevel)
                return false;
        for (std::size_t k = 0; k < StatCount; ++k)
            if (q.Minimum[k] && (q.CountSets ? t.StatsWithSets[k] : t.Stats[k]) < *q.Minimum[k])
                return false;
        return true;
    };
    const auto fits = [&](std::size_t i, std::size_t s) { return s <= 1 ? items[i].Slot <= 1 : items[i].Slot == s; };
    const auto buyable = [&](std::size_t i) {
        const TArtifact &a = items[i];
        return a.Slot < SlotCount && !(i < q.Owned.size() && q.Owned[i]) &&
               (q.Candidates.empty() || (i < q.Candidates.size() && q.Candidates[i])) && !IsForbidden(a.Other, q.Sex) &&
               (!q.MaxLevel || a.Level <= *q.MaxLevel);
    };
    const TTotals before = ComputeTotals(worn, items, counted, base);
    const std::int64_t scoreBefore = score(worn);
    const auto with = [&](std::vector<std::pair<std::size_t, std::size_t>> buys) {
        TWorn w = worn;
        for (const auto &[i, s] : buys)
            w[s] = static_cast<std::int32_t>(i);
        return w;
    };
    const bool sameRings = worn[0] == worn[1];

    std::vector<TUpgrade> rows;
    const auto add = [&](std::vector<std::pair<std::size_t, std::size_t>> buys, const TWorn &after, std::int64_t gain) {
        TUpgrade u;
        std::int64_t gold = 0;
        for (const auto &[i, s] : buys) {
            u.Buy.push_back(static_cast<std::int32_t>(i));
            u.Slots.push_back(static_cast<int>(s));
            u.Replaces.push_back(worn[s]);
            gold += GoldShare(items[i]);
        }
        u.Price = ClampToInt32(gold);
        if ((q.Spend && u.Price > *q.Spend) || !within(after))
            return;
        u.Gain = gain;
        u.After = after;
        u.SetsGained = EntriesNotIn(ComputeTotals(after, items, counted, base).SetEntries, before.SetEntries);
        rows.push_back(u);
    };
    for (std::size_t i = 0; i < items.size(); ++i)
        for (std::size_t s = 0; s < SlotCount; ++s)
            if (buyable(i) && fits(i, s) && !(s == 1 && sameRings) && worn[s] != static_cast<std::int32_t>(i)) {
                const TWorn after = with({{i, s}});
                if (const std::int64_t gain = score(after) - scoreBefore; gain > 0)
                    add({{i, s}}, after, gain);
            }
    const auto pieceOf = [&](std::int32_t index, std::uint8_t set) {
        return index >= 0 && items[static_cast<std::size_t>(index)].SetIndex == set;
    };
    for (std::size_t s = 0; s < SlotCount && q.CountSets; ++s)
        for (std::size_t t = s + 1; t < SlotCount; ++t)
            for (std::size_t i = 0; i < items.size(); ++i)
                for (std::size_t j = 0; j < items.size(); ++j) {
                    const std::uint8_t set = items[i].SetIndex;
                    if (!buyable(i) || !buyable(j) || !fits(i, s) || !fits(j, t) || set < 1 || set > 12 ||
                        items[j].SetIndex != set || pieceOf(worn[s], set) || pieceOf(worn[t], set) ||
                        (s == 0 && t == 1 && i > j) || (s == 1 && sameRings))
                        continue;
                    const TWorn after = with({{i, s}, {j, t}});
                    const std::int64_t gain = score(after) - scoreBefore;
                    if (EntriesNotIn(ComputeTotals(after, items, counted, base).SetEntries, before.SetEntries)
                            .empty() ||
                        gain <= 0 || gain <= score(with({{i, s}})) - scoreBefore ||
                        gain <= score(with({{j, t}})) - scoreBefore)
                        continue;
                    add({{i, s}, {j, t}}, after, gain);
                }
    std::sort(rows.begin(), rows.end(), [](const TUpgrade &x, const TUpgrade &y) {
        if ((x.Price <= 0) != (y.Price <= 0))
            return x.Price <= 0;
        if (x.Price > 0 && x.Gain * y.Price != y.Gain * x.Price)
            return x.Gain * y.Price > y.Gain * x.Price;
        return std::tuple(-x.Gain, x.Price, x.Buy.size(), x.Buy, x.Slots) <
               std::tuple(-y.Gain, y.Price, y.Buy.size(), y.Buy, y.Slots);
    });
    rows.resize(std::min(rows.size(), static_cast<std::size_t>(q.Top)));
    return rows;
}

// A purchase query over a random best-outfit case: its weights, sex, sets, level limit,
// minimums and candidates; an owned list and a purchase limit that leave much to buy; a worn
// outfit of random records (some in slots they do not fit, some outside the catalogue); and a
// Top that now and then cuts. The case's artifacts get more bonuses, and now and then many of
// them become pieces of sets 1 to 3, so that purchases raise the score and pairs complete tiers.
inline TUpgradeQuery RandomUpgradeQuery(std::mt19937 &rng, TRandomBestCase &c)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const bool sets = pick(0, 1) == 0;
    for (TArtifact &a : c.Items) {
        if (pick(0, 1) == 0)
            a.Bonus[static_cast<std::size_t>(pick(0, 6))] += pick(1, 3);
        if (sets && pick(0, 1) == 0)
            a.SetIndex = static_cast<std::uint8_t>(pick(1, 3));
    }
    // A tier worth having at two to four pieces of one of those sets.
    for (int k = sets ? pick(1, 2) : 0; k > 0; --k)
        c.Sets.push_back({static_cast<std::uint8_t>(pick(1, 3)), pick(2, 4), Utf8ToCp1251("Атака +3, Защита +2")});
    const TBestQuery &b = c.Query;
    TUpgradeQuery q;
    q.Sex = b.Sex;
    q.Weights = b.Weights;
    q.CountSets = b.CountSets;
    if (pick(0, 2) == 0)
        q.MaxLevel = pick(2, 5);
    q.Base = b.Base;
    if (pick(0, 1) == 0)
        q.Minimum = b.Minimum;
    q.Candidates = b.Candidates;
    if (pick(0, 2) != 0) {
        q.Owned.assign(c.Items.size() - static_cast<std::size_t>(pick(0, 1) && !c.Items.empty()), false);
        for (std::size_t i = 0; i < q.Owned.size(); ++i)
            q.Owned[i] = pick(0, 3) == 0;
    }
    if (pick(0, 2) != 0)
        q.Spend = pick(0, 5) == 0 ? pick(-50, 0) : pick(-10, 80);
    const int n = static_cast<int>(c.Items.size());
    for (std::size_t s = 0; s < SlotCount; ++s) {
        const int index = pick(0, 2) == 0 ? pick(-2, -1) : pick(0, n);
        if (index < 0 || index >= n || pick(0, 6) == 0) {
            q.Worn[s] = index;
            continue;
        }
        // A record that fits the slot, when some does.
        for (int k = 0; k < n; ++k) {
            const int i = (index + k) % n;
            if (s <= 1 ? c.Items[i].Slot <= 1 : c.Items[i].Slot == s) {
                q.Worn[s] = i;
                break;
            }
        }
    }
    if (pick(0, 5) == 0)
        q.Worn[1] = q.Worn[0];
    q.Top = pick(0, 2) == 0 ? pick(1, 4) : MaxUpgrades;
    return q;
}

} // namespace outfitter::test
