#pragma once
// The best outfit found the slow way: every combination of the slots' candidates is dressed,
// its totals computed by ComputeTotals and the outfits compared by score, gold total,
// per-combat cost and worn vector. Also a maker of small random catalogues and queries whose
// every combination can be tried, with small numbers so that ties are common. Header-only,
// like OutfitFixture.h, for the library and the CLI tests alike.

#include "outfit/Totals.h"
#include "search/Optimiser.h"

#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace outfitter::test {

struct TBruteBest {
    TWorn Worn{};
    std::int64_t Score = 0;
};

// Nothing when no outfit exists: a negative budget, a kept record that breaks a constraint
// by itself, or no combination within the budget.
inline std::optional<TBruteBest> BruteForceBest(const std::vector<TArtifact> &items, const TBestQuery &q)
{
    if (q.Budget && *q.Budget < 0)
        return std::nullopt;
    TBaseTexts zeros;
    zeros.fill("0");
    const auto allowed = [&](const TArtifact &a) {
        return !IsForbidden(a.Other, q.Sex) && (!q.MaxLevel || a.Level <= *q.MaxLevel);
    };
    const auto withinBudget = [&](const TTotals &t) { return !q.Budget || t.GoldTotal <= *q.Budget; };

    std::array<std::vector<std::int32_t>, SlotCount> options;
    for (int s = 0; s < SlotCount; ++s) {
        auto &o = options[static_cast<std::size_t>(s)];
        if (const auto keep = q.Keep[static_cast<std::size_t>(s)]) {
            if (*keep >= 0) {
                const TArtifact &a = items[static_cast<std::size_t>(*keep)];
                TWorn alone;
                alone.fill(-1);
                alone[static_cast<std::size_t>(s)] = *keep;
                const bool slotFits = s <= 1 ? a.Slot <= 1 : a.Slot == s;
                if (!slotFits || !allowed(a) || !withinBudget(ComputeTotals(alone, items, {}, zeros)))
                    return std::nullopt;
            }
            o.push_back(*keep);
            continue;
        }
        o.push_back(-1);
        for (std::size_t i = 0; i < items.size(); ++i) {
            const TArtifact &a = items[i];
            if ((s <= 1 ? a.Slot <= 1 : a.Slot == s) && allowed(a))
                o.push_back(static_cast<std::int32_t>(i));
        }
    }

    std::optional<TBruteBest> best;
    std::tuple<std::int64_t, std::int32_t, std::int32_t, TWorn> bestKey;
    std::array<std::size_t, SlotCount> at{};
    for (;;) {
        TWorn worn;
        for (std::size_t s = 0; s < SlotCount; ++s)
            worn[s] = options[s][at[s]];
        const TTotals t = ComputeTotals(worn, items, {}, zeros);
        if (withinBudget(t)) {
            std::int64_t score = 0;
            for (int i = 0; i < StatCount; ++i)
                score += std::int64_t{q.Weights[i]} * t.Stats[i];
            const auto key = std::make_tuple(-score, t.GoldTotal, t.Combat, worn);
            if (!best || key < bestKey) {
                best = TBruteBest{worn, score};
                bestKey = key;
            }
        }
        std::size_t s = 0;
        while (s < SlotCount && ++at[s] == options[s].size())
            at[s++] = 0;
        if (s == SlotCount)
            return best;
    }
}

// A few artifacts per slot code (now and then one above 8), small prices, bonuses and levels,
// some with a sex marker; a query with random weights (now and then all zero), limits and a
// kept slot. huge adds costs near the ends of the 32-bit range, so the clamped totals tie.
inline std::pair<std::vector<TArtifact>, TBestQuery> RandomBestCase(std::mt19937 &rng, bool huge)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<TArtifact> items(static_cast<std::size_t>(pick(1, 13)));
    const char *others[] = {"", "", "", "FONLY", "MONLY", " FONLY", "Text"};
    for (TArtifact &a : items) {
        a.Slot = static_cast<std::uint8_t>(pick(0, 20) == 0 ? pick(9, 255) : pick(0, 8));
        if (pick(0, 2) != 0)
            a.Cost[0] = pick(0, 3) * 10;
        if (pick(0, 4) == 0)
            a.Cost[static_cast<std::size_t>(pick(1, 6))] = pick(-1, 1);
        a.Repair = pick(0, 9);
        a.Level = pick(0, 5);
        a.Durability = pick(-2, 6);
        for (auto &b : a.Bonus)
            b = pick(0, 3) == 0 ? pick(-1, 2) : 0;
        a.Other = others[pick(0, 6)];
        if (huge && pick(0, 1) == 0) {
            a.Cost[6] = pick(0, 1) == 0 ? 2147483647 : -2147483647 - 1;
            a.Repair = 2147483647;
            a.Durability = pick(0, 1);
        }
    }
    TBestQuery q;
    const bool zeroWeights = pick(0, 9) == 0;
    for (auto &w : q.Weights)
        w = zeroWeights ? 0 : pick(-1, 3);
    q.Sex = static_cast<std::uint8_t>(pick(0, 1));
    if (pick(0, 1) == 0)
        q.MaxLevel = pick(0, 5);
    if (pick(0, 2) != 0)
        q.Budget = huge && pick(0, 1) == 0 ? 2147483646 : pick(0, 80);
    if (pick(0, 3) == 0) {
        const auto slot = static_cast<std::size_t>(pick(0, 8));
        q.Keep[slot] = pick(-1, static_cast<int>(items.size()) - 1);
    }
    return {items, q};
}

} // namespace outfitter::test
