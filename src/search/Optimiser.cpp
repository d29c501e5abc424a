#include "search/Optimiser.h"

#include "outfit/Prices.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace outfitter {
namespace {

constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();

// A choice for one or more slots, or a partial outfit: the sums it adds and the indexes it
// puts into its slots (-1 elsewhere). Sums stay unclamped; only the final totals are clamped.
struct TPartial {
    std::int64_t Score = 0;
    std::int64_t Gold = 0;
    std::int64_t Combat = 0;
    TWorn Worn = EmptyWorn();
};

// What decides whether one partial outfit beats another for every way of filling the slots
// still open: the budget, when there is one, and whether the totals' clamp into 32 bits can
// make two different gold (or combat) sums equal.
struct TRules {
    std::optional<std::int64_t> Budget;
    bool ExactGold = true;
    bool ExactCombat = true;
};

// The search order: better first. Whenever Dominates(x, y) holds, x comes first.
bool Precedes(const TPartial &x, const TPartial &y)
{
    if (x.Score != y.Score)
        return x.Score > y.Score;
    if (x.Gold != y.Gold)
        return x.Gold < y.Gold;
    if (x.Combat != y.Combat)
        return x.Combat < y.Combat;
    return x.Worn < y.Worn;
}

// True when x, completed in any way, is within the budget whenever y so completed is, and is
// then the better outfit. x and y fill the same slots, so the same completion adds the same
// sums to both and the first differing worn index lies in their own slots.
bool Dominates(const TPartial &x, const TPartial &y, const TRules &rules)
{
    if (rules.Budget && x.Gold > y.Gold)
        return false;
    if (x.Score != y.Score)
        return x.Score > y.Score;
    if (x.Gold != y.Gold) {
        if (x.Gold > y.Gold)
            return false;
        if (rules.ExactGold)
            return true;
        // Both totals may clamp to the same value: the later keys must not favour y.
    }
    if (x.Combat != y.Combat) {
        if (x.Combat > y.Combat)
            return false;
        if (rules.ExactCombat)
            return true;
    }
    return x.Worn < y.Worn;
}

// Keeps only the partial outfits that no other one dominates, in search order.
void DropDominated(std::vector<TPartial> &partials, const TRules &rules)
{
    std::sort(partials.begin(), partials.end(), Precedes);
    std::vector<TPartial> kept;
    if (rules.ExactGold && rules.ExactCombat) {
        // Everything before y scores at least as much, and ties are already ordered by gold,
        // combat and indexes: y is beaten exactly when something before it is no dearer.
        // Without a budget the first one beats all the others.
        std::int64_t cheapest = std::numeric_limits<std::int64_t>::max();
        for (const TPartial &y : partials) {
            if (!kept.empty() && (!rules.Budget || y.Gold >= cheapest))
                continue;
            cheapest = std::min(cheapest, y.Gold);
            kept.push_back(y);
        }
    } else {
        for (const TPartial &y : partials) {
            const bool beaten =
                std::any_of(kept.begin(), kept.end(), [&](const TPartial &x) { return Dominates(x, y, rules); });
            if (!beaten)
                kept.push_back(y);
        }
    }
    partials = std::move(kept);
}

std::int64_t ArtifactScore(const TArtifact &a, const std::array<std::int32_t, StatCount> &weights)
{
    std::int64_t score = 0;
    for (int i = 0; i < StatCount; ++i)
        score += std::int64_t{weights[i]} * a.Bonus[i];
    return score;
}

bool FitsSlot(const TArtifact &a, int slot)
{
    return IsRingSlot(static_cast<std::uint8_t>(slot)) ? IsRingSlot(a.Slot) : a.Slot == slot;
}

TPartial Choice(const std::vector<TArtifact> &items, std::int32_t index, int slot,
                const std::array<std::int32_t, StatCount> &weights)
{
    TPartial c;
    if (index == NoArtifact)
        return c;
    const TArtifact &a = items[static_cast<std::size_t>(index)];
    c.Score = ArtifactScore(a, weights);
    c.Gold = GoldShare(a);
    c.Combat = CombatCost(a);
    c.Worn[static_cast<std::size_t>(slot)] = index;
    return c;
}

TBestOutfit Failure(TBestError error, int slot = -1)
{
    TBestOutfit r;
    r.Error = error;
    r.ErrorSlot = slot;
    return r;
}

// True when every outfit's sum of value, one choice per slot, stays inside 32 bits.
template <typename Value> bool SumsFitInt32(const std::array<std::vector<TPartial>, SlotCount> &slots, Value value)
{
    std::int64_t low = 0;
    std::int64_t high = 0;
    for (const auto &choices : slots) {
        std::int64_t lo = std::numeric_limits<std::int64_t>::max();
        std::int64_t hi = std::numeric_limits<std::int64_t>::min();
        for (const TPartial &c : choices) {
            lo = std::min(lo, value(c));
            hi = std::max(hi, value(c));
        }
        low += lo;
        high += hi;
    }
    return low >= Int32Min && high <= Int32Max;
}

// The outfits of the two ring slots as one choice. When both slots are free their lists are
// the same, and of a pair and its mirror only the one with the smaller upper index can win.
std::vector<TPartial> RingPairs(const std::vector<TPartial> &upper, const std::vector<TPartial> &lower, bool mirrored)
{
    std::vector<TPartial> pairs;
    for (const TPartial &u : upper)
        for (const TPartial &l : lower) {
            if (mirrored && u.Worn[0] > l.Worn[1])
                continue;
            TPartial p = u;
            p.Score += l.Score;
            p.Gold += l.Gold;
            p.Combat += l.Combat;
            p.Worn[1] = l.Worn[1];
            pairs.push_back(p);
        }
    return pairs;
}

} // namespace

std::int64_t OutfitScore(const TWorn &worn, const std::vector<TArtifact> &items,
                         const std::array<std::int32_t, StatCount> &weights)
{
    std::int64_t score = 0;
    for (std::int32_t index : worn)
        if (const TArtifact *a = ArtifactAt(items, index))
            score += ArtifactScore(*a, weights);
    return score;
}

TBestOutfit FindBestOutfit(const std::vector<TArtifact> &items, const TBestQuery &query)
{
    for (std::int32_t w : query.Weights)
        if (w < -MaxWeight || w > MaxWeight)
            return Failure(TBestError::WeightOutOfRange);
    TRules rules;
    if (query.Budget) {
        if (*query.Budget < 0)
            return Failure(TBestError::NegativeBudget);
        // The gold total is clamped into 32 bits, so a budget at the top of that range admits
        // every outfit.
        if (*query.Budget < Int32Max)
            rules.Budget = query.Budget;
    }
    const auto allowed = [&](const TArtifact &a) {
        return !IsForbidden(a.Other, query.Sex) && (!query.MaxLevel || a.Level <= *query.MaxLevel);
    };

    // The choices of each slot, the empty slot among them unless the slot is kept.
    std::array<std::vector<TPartial>, SlotCount> slots;
    for (int s = 0; s < SlotCount; ++s) {
        const std::optional<std::int32_t> keep = query.Keep[static_cast<std::size_t>(s)];
        if (!keep) {
            slots[static_cast<std::size_t>(s)].push_back(TPartial{});
            continue;
        }
        const TArtifact *kept = ArtifactAt(items, *keep);
        if (*keep != NoArtifact && !kept)
            return Failure(TBestError::KeptOutside, s);
        if (kept) {
            const TArtifact &a = *kept;
            if (!FitsSlot(a, s))
                return Failure(TBestError::KeptWrongSlot, s);
            if (IsForbidden(a.Other, query.Sex))
                return Failure(TBestError::KeptForbidden, s);
            if (query.MaxLevel && a.Level > *query.MaxLevel)
                return Failure(TBestError::KeptAboveLevel, s);
            if (rules.Budget && GoldShare(a) > *rules.Budget)
                return Failure(TBestError::KeptOverBudget, s);
        }
        slots[static_cast<std::size_t>(s)].push_back(Choice(items, *keep, s, query.Weights));
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TArtifact &a = items[i];
        if (a.Slot >= SlotCount || !allowed(a))
            continue;
        for (int s = 0; s < SlotCount; ++s)
            if (!query.Keep[static_cast<std::size_t>(s)] && FitsSlot(a, s))
                slots[static_cast<std::size_t>(s)].push_back(
                    Choice(items, static_cast<std::int32_t>(i), s, query.Weights));
    }
    rules.ExactGold = SumsFitInt32(slots, [](const TPartial &c) { return c.Gold; });
    rules.ExactCombat = SumsFitInt32(slots, [](const TPartial &c) { return c.Combat; });
    for (auto &choices : slots)
        DropDominated(choices, rules);

    // The groups combined one by one: the ring pair, then slots 2..8.
    std::vector<std::vector<TPartial>> groups;
    groups.push_back(RingPairs(slots[0], slots[1], !query.Keep[0] && !query.Keep[1]));
    DropDominated(groups.back(), rules);
    for (std::size_t s = 2; s < SlotCount; ++s)
        groups.push_back(std::move(slots[s]));

    // For the groups from g on: the least gold they can add, the score of the cheapest way to
    // add it (so any partial outfit within reach of the budget has a known feasible completion),
    // and the most score they can add.
    const std::size_t n = groups.size();
    std::vector<std::int64_t> minGoldFrom(n + 1, 0), cheapScoreFrom(n + 1, 0), maxScoreFrom(n + 1, 0);
    for (std::size_t g = n; g-- > 0;) {
        const auto cheapest =
            std::min_element(groups[g].begin(), groups[g].end(), [](const TPartial &x, const TPartial &y) {
                return x.Gold != y.Gold ? x.Gold < y.Gold : x.Score > y.Score;
            });
        const auto richest = std::min_element(groups[g].begin(), groups[g].end(), Precedes);
        minGoldFrom[g] = minGoldFrom[g + 1] + cheapest->Gold;
        cheapScoreFrom[g] = cheapScoreFrom[g + 1] + cheapest->Score;
        maxScoreFrom[g] = maxScoreFrom[g + 1] + richest->Score;
    }

    std::vector<TPartial> partials(1);
    std::vector<TPartial> next;
    for (std::size_t g = 0; g < n; ++g) {
        next.clear();
        std::int64_t sure = std::numeric_limits<std::int64_t>::min(); // a score some outfit reaches
        for (const TPartial &p : partials)
            for (const TPartial &c : groups[g]) {
                TPartial q = p;
                q.Score += c.Score;
                q.Gold += c.Gold;
                q.Combat += c.Combat;
                for (std::size_t s = 0; s < SlotCount; ++s)
                    if (c.Worn[s] != NoArtifact)
                        q.Worn[s] = c.Worn[s];
                if (rules.Budget && q.Gold + minGoldFrom[g + 1] > *rules.Budget)
                    continue;
                sure = std::max(sure, q.Score + cheapScoreFrom[g + 1]);
                next.push_back(q);
            }
        std::erase_if(next, [&](const TPartial &q) { return q.Score + maxScoreFrom[g + 1] < sure; });
        DropDominated(next, rules);
        partials.swap(next);
        if (partials.empty())
            return Failure(TBestError::NothingWithinBudget);
    }

    // The survivors hold the answer; the clamped totals decide among them.
    const auto clampedKey = [](const TPartial &p) {
        return std::make_tuple(-p.Score, ClampToInt32(p.Gold), ClampToInt32(p.Combat), p.Worn);
    };
    const auto best = std::min_element(partials.begin(), partials.end(), [&](const TPartial &x, const TPartial &y) {
        return clampedKey(x) < clampedKey(y);
    });
    TBestOutfit r;
    r.Worn = best->Worn;
    r.Score = best->Score;
    return r;
}

} // namespace outfitter
