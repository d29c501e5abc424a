#pragma once
// The best outfits found the slow way: every combination of the slots' candidates is dressed,
// its totals computed by ComputeTotals (set bonuses included), the minimums checked on the stats
// with sets, and the outfits ranked by score, gold total, per-combat cost and worn vector. Also
// a maker of small random catalogues, set-bonus records and queries whose every combination can
// be tried, with small numbers so that ties are common. Header-only, like OutfitFixture.h, for
// the library and the CLI tests alike.

#include "outfit/Prices.h"
#include "outfit/Totals.h"
#include "search/Optimiser.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace outfitter::test {

// Nothing when no outfit exists: a kept or locked record that breaks a rule by itself, or no
// combination within the budget that meets the minimums, the set constraints and the locks. Ring
// pairs that differ only by the swap are tried once, with the smaller upper index, when both
// ring slots are free. With caps, the capped stats count as the query says (CappedScore) and the
// smaller overshoot wins a tie. With Spend, the gold shares of the worn records not in Owned,
// summed and clamped into 32 bits as the gold total is, must be at most it.
inline std::optional<std::vector<TRankedOutfit>> BruteForceBest(const std::vector<TArtifact> &items,
                                                                const std::vector<TSetBonus> &sets, const TBestQuery &q)
{
    TBaseTexts base;
    for (std::size_t i = 0; i < StatCount; ++i)
        base[i] = std::to_string(q.Base[i]);
    const std::vector<TSetBonus> counted = q.CountSets ? sets : std::vector<TSetBonus>{};
    const auto fits = [](const TArtifact &a, int s) { return s <= 1 ? a.Slot <= 1 : a.Slot == s; };
    const auto allowed = [&](const TArtifact &a) {
        return !IsForbidden(a.Other, q.Sex) && (!q.MaxLevel || a.Level <= *q.MaxLevel);
    };
    const auto refused = [&](const TArtifact &a) {
        return a.SetIndex >= 1 && a.SetIndex < SetNumberCount && q.NoSet[a.SetIndex];
    };
    const auto locked = [&](std::size_t i) {
        return std::find(q.Locks.begin(), q.Locks.end(), static_cast<std::int32_t>(i)) != q.Locks.end();
    };
    for (std::int32_t lock : q.Locks)
        if (lock < 0 || static_cast<std::size_t>(lock) >= items.size() ||
            items[static_cast<std::size_t>(lock)].Slot >= SlotCount || !allowed(items[static_cast<std::size_t>(lock)]))
            return std::nullopt;

    std::array<std::vector<std::int32_t>, SlotCount> options;
    for (std::size_t s = 0; s < SlotCount; ++s) {
        auto &o = options[s];
        if (const auto keep = q.Keep[s]) {
            if (*keep >= 0 &&
                (!fits(items[static_cast<std::size_t>(*keep)], s) || !allowed(items[static_cast<std::size_t>(*keep)])))
                return std::nullopt;
            o.push_back(*keep);
            continue;
        }
        o.push_back(-1);
        for (std::size_t i = 0; i < items.size(); ++i)
            if (fits(items[i], s) && allowed(items[i]) &&
                (locked(i) ||
                 (!refused(items[i]) && (q.Candidates.empty() || (i < q.Candidates.size() && q.Candidates[i])))))
                o.push_back(static_cast<std::int32_t>(i));
    }
    const bool mirrored = !q.Keep[0] && !q.Keep[1];

    using TKey = std::tuple<std::int64_t, std::int64_t, std::int32_t, std::int32_t, TWorn>;
    std::vector<TKey> found;
    std::array<std::size_t, SlotCount> at{};
    for (;;) {
        TWorn worn;
        for (std::size_t s = 0; s < SlotCount; ++s)
            worn[s] = options[s][at[s]];
        if (!mirrored || worn[0] <= worn[1]) {
            const TTotals t = ComputeTotals(worn, items, counted, base);
            bool ok = !q.Budget || t.GoldTotal <= *q.Budget;
            std::int64_t spent = 0;
            for (std::int32_t index : worn)
                if (index >= 0 &&
                    (static_cast<std::size_t>(index) >= q.Owned.size() || !q.Owned[static_cast<std::size_t>(index)]))
                    spent += GoldShare(items[static_cast<std::size_t>(index)]);
            ok = ok && (!q.Spend || ClampToInt32(spent) <= *q.Spend);
            std::int64_t score = 0, overshoot = 0;
            for (std::size_t i = 0; i < StatCount; ++i) {
                std::int64_t bonuses = 0;
                for (std::int32_t index : worn)
                    if (index >= 0)
                        bonuses += items[static_cast<std::size_t>(index)].Bonus[i];
                const std::int32_t reached = q.CountSets ? t.StatsWithSets[i] : t.Stats[i];
                if (q.Cap[i]) {
                    score += std::int64_t{q.Weights[i]} * (std::min(reached, *q.Cap[i]) - std::int64_t{q.Base[i]});
                    overshoot += std::max<std::int64_t>(0, std::int64_t{reached} - *q.Cap[i]);
                } else {
                    score += std::int64_t{q.Weights[i]} * (bonuses + t.SetStats[i]);
                }
                ok = ok && (!q.Minimum[i] || reached >= *q.Minimum[i]);
            }
            bool anySet = q.AnySet <= 0;
            for (std::size_t set = 1; set < SetNumberCount; ++set) {
                ok = ok && t.SetWorn[set] >= q.SetAtLeast[set] && (!q.NoSet[set] || t.SetWorn[set] == 0);
                anySet = anySet || t.SetWorn[set] >= q.AnySet;
            }
            for (std::int32_t lock : q.Locks)
                ok = ok && std::find(worn.begin(), worn.end(), lock) != worn.end();
            if (ok && anySet)
                found.emplace_back(-score, overshoot, t.GoldTotal, t.Combat, worn);
        }
        std::size_t s = 0;
        while (s < SlotCount && ++at[s] == options[s].size())
            at[s++] = 0;
        if (s == SlotCount)
            break;
    }
    if (found.empty())
        return std::nullopt;
    std::sort(found.begin(), found.end());
    found.resize(std::min(found.size(), static_cast<std::size_t>(q.Top)));
    std::vector<TRankedOutfit> best;
    for (const TKey &k : found)
        best.push_back({std::get<4>(k), -std::get<0>(k)});
    return best;
}

struct TRandomBestCase {
    std::vector<TArtifact> Items;
    std::vector<TSetBonus> Sets;
    TBestQuery Query;
};

// A few artifacts per slot code (now and then one above 8), small prices (some negative),
// bonuses and levels, some with a sex marker, many of a set; set-bonus records of every kind:
// texts with and without amounts, the full sets of 1 to 3 (now and then a catalogue with a
// piece of one of them in every slot), set 12's exact tier, set numbers out of range. A query
// with random weights (now and then all 0, or only 0 and 1), limits, minimums, a kept slot,
// exclusions and Top; with every weight 0, now and then stats thousands of times larger. huge
// adds costs near the ends of the 32-bit range, so the clamped totals tie.
inline TRandomBestCase RandomBestCase(std::mt19937 &rng, bool huge)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TRandomBestCase c;
    auto &items = c.Items;
    const bool fullSet = pick(0, 5) == 0;
    if (fullSet) {
        const auto set = static_cast<std::uint8_t>(pick(1, 3));
        for (std::size_t s = 0; s < SlotCount; ++s) {
            TArtifact a;
            a.Slot = static_cast<std::uint8_t>(s);
            a.SetIndex = set;
            items.push_back(a);
        }
    }
    items.resize(items.size() + static_cast<std::size_t>(pick(fullSet ? 0 : 1, fullSet ? 4 : 13)));
    const char *others[] = {"", "", "", "FONLY", "MONLY", " FONLY", "Text"};
    for (std::size_t n = 0; n < items.size(); ++n) {
        TArtifact &a = items[n];
        if (!fullSet || n >= SlotCount) {
            a.Slot = static_cast<std::uint8_t>(pick(0, 20) == 0 ? pick(9, 255) : pick(0, 8));
            a.SetIndex = static_cast<std::uint8_t>(pick(0, 2) == 0 ? 0 : pick(0, 30) == 0 ? pick(13, 20) : pick(0, 12));
        }
        if (pick(0, 2) != 0)
            a.Cost[0] = pick(0, 3) * 10 - (pick(0, 6) == 0 ? 40 : 0);
        if (pick(0, 4) == 0)
            a.Cost[static_cast<std::size_t>(pick(1, 6))] = pick(-1, 1);
        a.Repair = pick(0, 9) - (pick(0, 9) == 0 ? 20 : 0);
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
    const char *texts[] = {"Атака +1",
                           "Защита +2, Удача -1",
                           "нет чисел",
                           "Сила магии +1, Атака -2",
                           "Инициатива +3",
                           "Мораль: +1",
                           "",
                           "Знания +2147483647",
                           "Атака +1, Атака +1",
                           "Удача +1"};
    const int records = pick(0, 8);
    for (int r = 0; r < records; ++r) {
        TSetBonus b;
        const int kind = pick(0, 9);
        b.SetIndex = static_cast<std::uint8_t>(kind == 0   ? pick(13, 40)
                                               : kind <= 3 ? pick(1, 3)
                                               : kind <= 5 ? 12
                                                           : pick(0, 12));
        b.Count = kind <= 3 && pick(0, 1) == 0 ? 9 : pick(-1, 4);
        b.Text = Utf8ToCp1251(texts[pick(0, 9)]);
        c.Sets.push_back(b);
    }
    // The records of a set together, by rising count, as the data usually has them (not always).
    if (pick(0, 2) != 0)
        std::stable_sort(c.Sets.begin(), c.Sets.end(), [](const TSetBonus &x, const TSetBonus &y) {
            return x.SetIndex != y.SetIndex ? x.SetIndex < y.SetIndex : x.Count < y.Count;
        });

    TBestQuery &q = c.Query;
    // Now and then every weight 0, so that the minimums alone and the tie-breaks decide, or
    // weights of 0 and 1 only, so that many outfits score the same.
    const int weights = pick(0, 9);
    for (auto &w : q.Weights)
        w = weights <= 1 ? 0 : weights <= 3 ? pick(0, 1) : pick(-1, 3);
    q.Sex = static_cast<std::uint8_t>(pick(0, 1));
    q.CountSets = pick(0, 4) != 0;
    if (pick(0, 1) == 0)
        q.MaxLevel = pick(0, 5);
    if (pick(0, 2) != 0)
        q.Budget = huge && pick(0, 1) == 0 ? 2147483646 : pick(-60, 80);
    if (pick(0, 3) == 0) {
        const auto slot = static_cast<std::size_t>(pick(0, 8));
        q.Keep[slot] = pick(-1, static_cast<int>(items.size()) - 1);
    }
    for (std::size_t i = 0; i < StatCount; ++i) {
        if (pick(0, 3) == 0)
            q.Base[i] = pick(-2, 2);
        if (pick(0, weights <= 1 ? 2 : 5) == 0)
            q.Minimum[i] = pick(-2, 3);
    }
    if (pick(0, 3) == 0) {
        q.Candidates.assign(items.size() - static_cast<std::size_t>(pick(0, 1)), true);
        for (std::size_t i = 0; i < q.Candidates.size(); ++i)
            q.Candidates[i] = pick(0, 3) != 0;
    }
    q.Top = pick(0, 2) == 0 ? 1 : pick(1, 6);
    // Now and then, with every weight 0, bonuses, minimums and base stats scaled up alike, so
    // that the sums a minimum asks for span more than a search's tables hold one by one (chosen
    // by draws made already, so that the cases after it are the same).
    if (weights == 0 && q.Top >= 4) {
        const int scale = items.size() % 2 == 0 ? 4999 : 99991;
        for (TArtifact &a : items)
            for (auto &b : a.Bonus)
                b *= scale;
        for (std::size_t i = 0; i < StatCount; ++i) {
            q.Base[i] *= scale;
            if (q.Minimum[i])
                *q.Minimum[i] *= scale;
        }
    }
    return c;
}

// The constraints the query may add to a random case: set minimums, refused sets, locks (rings
// among them, now and then two, or one against a kept slot) and caps near the stats' small
// values, so that the caps bind and overshoots tie.
inline void AddRandomConstraints(std::mt19937 &rng, TRandomBestCase &c)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TBestQuery &q = c.Query;
    const int n = static_cast<int>(c.Items.size());
    if (pick(0, 3) == 0)
        q.SetAtLeast[static_cast<std::size_t>(pick(1, 3))] = static_cast<std::uint8_t>(pick(1, 2));
    if (pick(0, 5) == 0)
        q.SetAtLeast[static_cast<std::size_t>(pick(4, 12))] = static_cast<std::uint8_t>(pick(1, 2));
    if (pick(0, 4) == 0)
        q.AnySet = pick(1, 3);
    if (pick(0, 4) == 0)
        q.NoSet[static_cast<std::size_t>(pick(1, 12))] = true;
    for (int k = pick(0, 5) == 0 ? pick(1, 2) : 0; k > 0; --k)
        q.Locks.push_back(pick(0, n - 1));
    // A ring locked now and then, whatever the first draw was.
    if (pick(0, 4) == 0)
        for (int i = 0; i < n; ++i)
            if (c.Items[i].Slot <= 1 && pick(0, 1) == 0) {
                q.Locks.push_back(i);
                break;
            }
    for (std::size_t i = 0; i < StatCount; ++i)
        if (pick(0, 3) == 0)
            q.Cap[i] = pick(-2, 3);
}

// What the hero owns and may spend: now and then nothing owned, or every record; a list shorter
// than the catalogue; a purchase limit near the small prices (sometimes negative), and the gold
// budget beside it or not.
inline void AddRandomPurchase(std::mt19937 &rng, TRandomBestCase &c)
{
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    TBestQuery &q = c.Query;
    const int kind = pick(0, 5);
    if (kind > 0) {
        q.Owned.assign(c.Items.size() - static_cast<std::size_t>(pick(0, 1) && !c.Items.empty()), kind == 5);
        for (std::size_t i = 0; i < q.Owned.size() && kind < 5; ++i)
            q.Owned[i] = pick(0, 2) == 0;
    }
    q.Spend = pick(0, 5) == 0 ? pick(-50, 0) : pick(-10, 60);
    if (pick(0, 2) == 0)
        q.Budget.reset();
}

// How many random cases a brute-force test runs, and from which seed: a quick run in the suite,
// a long one by hand (OUTFITTER_BEST_CASES=30000 OUTFITTER_BEST_SEED=7).
inline int CaseCount(int quick)
{
    const char *n = std::getenv("OUTFITTER_BEST_CASES");
    return n ? std::atoi(n) : quick;
}

inline unsigned Seed(unsigned fixed)
{
    const char *n = std::getenv("OUTFITTER_BEST_SEED");
    return n ? static_cast<unsigned>(std::strtoul(n, nullptr, 10)) : fixed;
}

} // namespace outfitter::test
