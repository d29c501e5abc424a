#include "search/optimiser/SearchSpace.h"

#include "outfit/Prices.h"

#include <queue>

#include <algorithm>
#include <initializer_list>
#include <limits>

namespace outfitter::search {
namespace {

bool FitsSlot(const TArtifact &a, int slot)
{
    return IsRingSlot(static_cast<std::uint8_t>(slot)) ? IsRingSlot(a.Slot) : a.Slot == slot;
}

int CompareWorn(const TChoice &x, const TChoice &y) { return x.Index < y.Index ? -1 : x.Index > y.Index ? 1 : 0; }

TChoice Choice(const std::vector<TArtifact> &items, std::int32_t index, const TBestQuery &query, const TLimits &limits,
               const TSetModel &sets)
{
    TChoice c;
    c.Index[0] = index;
    const TArtifact *a = ArtifactAt(items, index);
    if (!a)
        return c;
    for (std::size_t i = 0; i < StatCount; ++i)
        c.Score += std::int64_t{query.Weights[i]} * a->Bonus[i];
    c.Gold = GoldShare(*a);
    c.Combat = CombatCost(*a);
    for (int j = 0; j < limits.Stats; ++j)
        c.Stats[static_cast<std::size_t>(j)] =
            a->Bonus[static_cast<std::size_t>(limits.Stat[static_cast<std::size_t>(j)])];
    const int cls = sets.ClassOf(a->SetIndex);
    c.Pieces = cls < 0 ? 0 : TSetKey{1} << 4 * cls;
    return c;
}

// Two choices of one group: the second's sums added, its index in the other slot.
TChoice Pair(const TChoice &upper, const TChoice &lower, const TLimits &limits)
{
    TChoice p = upper;
    p.Score += lower.Score;
    p.Gold += lower.Gold;
    p.Combat += lower.Combat;
    for (int j = 0; j < limits.Stats; ++j)
        p.Stats[static_cast<std::size_t>(j)] += lower.Stats[static_cast<std::size_t>(j)];
    p.Pieces += lower.Pieces;
    p.Index[1] = lower.Index[0];
    return p;
}

bool StatsAtLeast(const TChoice &x, const TChoice &y, const TLimits &limits)
{
    for (int j = 0; j < limits.Stats; ++j)
        if (x.Stats[static_cast<std::size_t>(j)] < y.Stats[static_cast<std::size_t>(j)])
            return false;
    return true;
}

} // namespace

// Beating for every rest means: the same set pieces (the same bonuses then follow), no more gold
// when a budget binds, no less of any stat with a minimum, and a higher rank. Leaving a beaten
// choice out is safe because Top outfits, one for each choice that beats it, rank above any
// outfit it could be part of.
std::vector<TChoice> Unbeaten(std::vector<const TChoice *> choices, const TLimits &limits,
                              const std::atomic<bool> *cancel)
{
    // The pairs of rings run to millions, each checked against thousands kept before it.
    std::size_t steps = 0;
    const auto cancelled = [&](std::size_t more) {
        steps += more;
        if (steps < 4096)
            return false;
        steps = 0;
        return cancel && cancel->load(std::memory_order_relaxed);
    };
    // The search order with its keys beside each choice, so that sorting reads no choice.
    struct TKeyed {
        std::int64_t Score, Gold, Combat;
        std::array<std::int32_t, 2> Index;
        const TChoice *Choice;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(choices.size());
    for (const TChoice *c : choices)
        keyed.push_back({c->Score, c->Gold, c->Combat, c->Index, c});
    std::sort(keyed.begin(), keyed.end(),
              [](const TKeyed &x, const TKeyed &y) { return RanksBefore(x, y, &TKeyed::Index); });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        choices[i] = keyed[i].Choice;
    const auto top = static_cast<std::size_t>(limits.Top);
    std::vector<const TChoice *> kept;
    if (limits.Stats == 0 && limits.ExactGold && limits.ExactCombat) {
        // Everything before y of its pieces is better; with a budget, only the no dearer ones
        // beat it, so y goes when Top of them cost no more: the Top cheapest decide.
        std::vector<std::pair<TSetKey, std::priority_queue<std::int64_t>>> cheapest;
        for (const TChoice *y : choices) {
            if (cancelled(1))
                return {};
            auto it =
                std::find_if(cheapest.begin(), cheapest.end(), [&](const auto &e) { return e.first == y->Pieces; });
            if (it == cheapest.end()) {
                cheapest.emplace_back(y->Pieces, std::priority_queue<std::int64_t>());
                it = cheapest.end() - 1;
            }
            auto &golds = it->second;
            if (golds.size() >= top && (!limits.Budget || golds.top() <= y->Gold))
                continue;
            kept.push_back(y);
            golds.push(y->Gold);
            if (golds.size() > top)
                golds.pop();
        }
    } else {
        // Each against those kept before it, up to a bound on the work: a choice checked
        // against fewer stays, which is safe.
        constexpr std::size_t MaxChecks = 4096;
        for (const TChoice *y : choices) {
            if (cancelled(1 + std::min(kept.size(), MaxChecks)))
                return {};
            std::size_t beaten = 0;
            for (std::size_t k = 0; k < kept.size() && k < MaxChecks && beaten < top; ++k) {
                const TChoice &x = *kept[k];
                if (x.Pieces == y->Pieces && (!limits.Budget || x.Gold <= y->Gold) && StatsAtLeast(x, *y, limits) &&
                    Beats(x, *y, CompareWorn(x, *y), limits))
                    ++beaten;
            }
            if (beaten < top)
                kept.push_back(y);
        }
    }
    std::sort(kept.begin(), kept.end(), [](const TChoice *x, const TChoice *y) { return x->Index < y->Index; });
    std::vector<TChoice> out;
    out.reserve(kept.size());
    for (const TChoice *c : kept)
        out.push_back(*c);
    return out;
}

namespace {

// The stats with a minimum that some outfit could miss, and what items and set amounts must
// reach for each.
void MinimumStats(const TBestQuery &query, TLimits &limits)
{
    for (std::size_t i = 0; i < StatCount; ++i) {
        const auto minimum = query.Minimum[i];
        // The stats are clamped into 32 bits, so the lowest minimum holds for every outfit.
        if (!minimum || *minimum == std::numeric_limits<std::int32_t>::min())
            continue;
        limits.Stat[static_cast<std::size_t>(limits.Stats)] = i;
        limits.Need[static_cast<std::size_t>(limits.Stats)] = std::int64_t{*minimum} - query.Base[i];
        ++limits.Stats;
    }
}

// Why a kept record cannot be worn in slot s, if it cannot.
TBestError KeptError(const std::vector<TArtifact> &items, const TBestQuery &query, int s)
{
    const std::optional<std::int32_t> keep = query.Keep[s];
    if (!keep)
        return TBestError::None;
    const TArtifact *kept = ArtifactAt(items, *keep);
    if (*keep != NoArtifact && !kept)
        return TBestError::KeptOutside;
    if (kept && !FitsSlot(*kept, s))
        return TBestError::KeptWrongSlot;
    if (kept && IsForbidden(kept->Other, query.Sex))
        return TBestError::KeptForbidden;
    if (kept && query.MaxLevel && kept->Level > *query.MaxLevel)
        return TBestError::KeptAboveLevel;
    return TBestError::None;
}

// The choices of each slot, the empty slot among them unless the slot is kept.
void GatherChoices(const std::vector<TArtifact> &items, const TBestQuery &query, const TSetModel &sets,
                   TSlotChoices &out)
{
    const auto allowed = [&](std::size_t i) {
        const TArtifact &a = items[i];
        return (query.Candidates.empty() || (i < query.Candidates.size() && query.Candidates[i])) &&
               !IsForbidden(a.Other, query.Sex) && (!query.MaxLevel || a.Level <= *query.MaxLevel);
    };
    auto &slots = out.Slots;
    for (std::size_t s = 0; s < SlotCount; ++s)
        slots[s].push_back(Choice(items, query.Keep[s].value_or(NoArtifact), query, out.Limits, sets));
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The candidates first: a short list leaves most records unread.
        if (!query.Candidates.empty() && (i >= query.Candidates.size() || !query.Candidates[i]))
            continue;
        const TArtifact &a = items[i];
        if (a.Slot >= SlotCount || !allowed(i))
            continue;
        // A ring goes into either ring slot: the lower one takes a copy below.
        const std::size_t s = IsRingSlot(a.Slot) ? 0 : a.Slot;
        if (!query.Keep[s] || (s == 0 && !query.Keep[1]))
            slots[s].push_back(Choice(items, static_cast<std::int32_t>(i), query, out.Limits, sets));
    }
    if (!query.Keep[1]) {
        // The rings gathered in the upper slot's list, after its own first choice.
        slots[1].insert(slots[1].end(), slots[0].begin() + 1, slots[0].end());
        if (query.Keep[0])
            slots[0].resize(1);
    }
}

// A stat sum past what the rest needs at the least meets its minimum whatever the rest holds:
// every such value is as good as any other, so it is cut there and more choices compare.
void CutStats(const TSetModel &sets, TSlotChoices &out)
{
    const TLimits &limits = out.Limits;
    auto &slots = out.Slots;
    TStatSums least{};
    auto &leastOf = out.LeastStat;
    for (std::size_t s = 0; s < SlotCount; ++s)
        for (int j = 0; j < limits.Stats; ++j) {
            const auto k = static_cast<std::size_t>(j);
            leastOf[s][k] = std::min_element(slots[s].begin(), slots[s].end(), [&](const TChoice &x, const TChoice &y) {
                                return x.Stats[k] < y.Stats[k];
                            })->Stats[k];
            least[k] += leastOf[s][k];
        }
    // Never below the least of the slot itself, so that the least of every slot, and with it
    // this reasoning, stays as it is.
    for (std::size_t s = 0; s < SlotCount; ++s)
        for (TChoice &c : slots[s])
            for (int j = 0; j < limits.Stats; ++j) {
                const auto k = static_cast<std::size_t>(j);
                const std::int64_t cap = limits.Need[k] - (least[k] - leastOf[s][k]) - sets.WideLow(limits.Stat[k]);
                c.Stats[k] = std::min(c.Stats[k], std::max(leastOf[s][k], cap));
            }
    out.PairCap = limits.Need;
    for (int j = 0; j < limits.Stats; ++j) {
        const auto k = static_cast<std::size_t>(j);
        out.PairCap[k] =
            std::max(leastOf[0][k] + leastOf[1][k],
                     limits.Need[k] - (least[k] - leastOf[0][k] - leastOf[1][k]) - sets.WideLow(limits.Stat[k]));
    }
}

// Whether a sum of one value per slot stays within 32 bits for every outfit, from every choice
// before any is left out.
template <class TValue> bool SumsFit(const std::array<std::vector<TChoice>, SlotCount> &slots, TValue value)
{
    std::int64_t low = 0, high = 0;
    for (const auto &choices : slots) {
        const auto [lo, hi] = std::minmax_element(
            choices.begin(), choices.end(), [&](const TChoice &x, const TChoice &y) { return value(x) < value(y); });
        low += value(*lo);
        high += value(*hi);
    }
    return low >= Int32Min && high <= Int32Max;
}

} // namespace

TSetModel::TTrack TrackOf(const TBestQuery &query)
{
    TSetModel::TTrack track = query.SetAtLeast;
    for (std::size_t set = 1; set < SetNumberCount && query.AnySet > 0; ++set)
        track[set] = std::max(track[set], static_cast<std::uint8_t>(query.AnySet));
    return track;
}

TSlotChoices SlotChoices(const std::vector<TArtifact> &items, const TBestQuery &query, const TSetModel &sets)
{
    TSlotChoices out;
    const auto fail = [&](TBestError error, int slot = -1) {
        out.Error = error;
        out.ErrorSlot = slot;
        return out;
    };
    for (std::int32_t w : query.Weights)
        if (w < -MaxWeight || w > MaxWeight)
            return fail(TBestError::WeightOutOfRange);
    if (query.Top < 1 || query.Top > MaxTop)
        return fail(TBestError::TopOutOfRange);
    out.Limits.Top = query.Top;
    MinimumStats(query, out.Limits);
    for (std::size_t s = 0; s < SlotCount; ++s)
        if (const TBestError error = KeptError(items, query, s); error != TBestError::None)
            return fail(error, s);
    GatherChoices(items, query, sets, out);
    CutStats(sets, out);
    // The gold total is clamped into 32 bits: a budget at the top of that range admits every
    // outfit, one below its bottom none.
    if (query.Budget) {
        if (*query.Budget < Int32Min)
            return fail(TBestError::NothingWithinBudget);
        if (*query.Budget < Int32Max)
            out.Limits.Budget = query.Budget;
    }
    out.Limits.ExactGold = SumsFit(out.Slots, [](const TChoice &c) { return c.Gold; });
    out.Limits.ExactCombat = SumsFit(out.Slots, [](const TChoice &c) { return c.Combat; });
    out.Mirrored = !query.Keep[0] && !query.Keep[1];
    return out;
}

void FoldTieBreaks(TSlotChoices &slots, TSetModel &sets)
{
    if (!slots.Limits.ExactGold || !slots.Limits.ExactCombat)
        return;
    // Ranges and magnitudes over every outfit, from each slot's choices: sums of 32-bit values
    // over nine slots, far inside 64 bits.
    std::int64_t goldRange = 0, combatRange = 0, score = sets.ScoreMagnitude(), gold = 0, combat = 0;
    for (const auto &choices : slots.Slots) {
        std::int64_t gLow = choices.front().Gold, gHigh = gLow, cLow = choices.front().Combat, cHigh = cLow, most = 0;
        for (const TChoice &c : choices) {
            gLow = std::min(gLow, c.Gold);
            gHigh = std::max(gHigh, c.Gold);
            cLow = std::min(cLow, c.Combat);
            cHigh = std::max(cHigh, c.Combat);
            most = std::max(most, c.Score < 0 ? -c.Score : c.Score);
        }
        goldRange += gHigh - gLow;
        combatRange += cHigh - cLow;
        gold += std::max(gHigh, -gLow);
        combat += std::max(cHigh, -cLow);
        score += most;
    }
    // Keys stay below 2^58, so that the bounds built on them, sums of a few, stay inside 64 bits.
    constexpr std::int64_t Limit = std::int64_t{1} << 58;
    const std::int64_t b = combatRange + 1;
    if (goldRange > Limit / b)
        return;
    const std::int64_t a = goldRange * b + combatRange + 1;
    if (gold > Limit / 4 / b || score + 1 > Limit / 4 / a || combat > Limit / 4)
        return;
    for (auto &choices : slots.Slots)
        for (TChoice &c : choices)
            c.Score = c.Score * a - c.Gold * b - c.Combat;
    sets.Scale(a);
    slots.ScoreScale = a;
    slots.GoldScale = b;
}

std::pair<std::int64_t, std::int64_t> KeptMagnitudes(const std::vector<TArtifact> &items, const TBestQuery &query)
{
    std::int64_t gold = 0, combat = 0;
    for (const auto &kept : query.Keep)
        if (const TArtifact *a = kept ? ArtifactAt(items, *kept) : nullptr) {
            gold += GoldShare(*a) < 0 ? -GoldShare(*a) : GoldShare(*a);
            combat += CombatCost(*a) < 0 ? -CombatCost(*a) : CombatCost(*a);
        }
    return {gold, combat};
}

TChoice PairOf(const TChoice &upper, const TChoice &lower, const TSlotChoices &slots)
{
    TChoice p = Pair(upper, lower, slots.Limits);
    for (int j = 0; j < slots.Limits.Stats; ++j)
        p.Stats[static_cast<std::size_t>(j)] =
            std::min(p.Stats[static_cast<std::size_t>(j)], slots.PairCap[static_cast<std::size_t>(j)]);
    return p;
}

} // namespace outfitter::search
