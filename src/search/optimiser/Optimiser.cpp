#include "search/Optimiser.h"

#include "outfit/Prices.h"
#include "search/optimiser/SearchCheapest.h"
#include "search/optimiser/SearchConstrained.h"
#include "search/optimiser/SearchFrontier.h"
#include "search/optimiser/SearchPass.h"
#include "search/optimiser/SearchRest.h"
#include "search/optimiser/SearchSets.h"
#include "search/optimiser/SearchSpace.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <tuple>

namespace outfitter {
namespace {

using namespace search;

TBestOutfits Failure(TBestError error, int slot = -1)
{
    TBestOutfits r;
    r.Error = error;
    r.ErrorSlot = slot;
    return r;
}

// The two halves: the rings and the last slots, whose pairs of rings make the most choices,
// and slots 2 onwards, with about as many ways of filling each (the product of the numbers of
// choices, compared by their logarithms).
void Halves(const TSpace &space, std::vector<int> &first, std::vector<int> &second)
{
    const auto size = [&](int g) {
        return std::log(
            static_cast<double>(std::max<std::size_t>(1, space.Groups[static_cast<std::size_t>(g)].Choices.size())));
    };
    const int n = static_cast<int>(space.Groups.size());
    double total = 0;
    for (int g = 0; g < n; ++g)
        total += size(g);
    double inSecond = size(0);
    int split = n; // groups split..n-1 go to the second half with the rings
    while (split > 2 && inSecond + size(split - 1) <= total / 2) {
        inSecond += size(split - 1);
        --split;
    }
    first.clear();
    second = {0};
    for (int g = 1; g < n; ++g)
        (g < split ? first : second).push_back(g);
}

// Why no outfit was found: the budget, or, when some outfit is within it, the minimums.
TBestError NothingFound(const TSlotChoices &slots)
{
    if (!slots.Limits.Budget)
        return TBestError::NothingMeetsMinimums;
    std::int64_t least = 0;
    for (const auto &choices : slots.Slots)
        least += std::min_element(choices.begin(), choices.end(), [](const TChoice &x, const TChoice &y) {
                     return x.Gold < y.Gold;
                 })->Gold;
    return least <= *slots.Limits.Budget ? TBestError::NothingMeetsMinimums : TBestError::NothingWithinBudget;
}

// The outfits found, with their scores as the query counts them; why none when none.
TBestOutfits Ranked(const TSlotChoices &slots, const TTopList &top)
{
    if (top.Outfits().empty())
        return Failure(NothingFound(slots));
    TBestOutfits r;
    for (const TFound &f : top.Outfits())
        r.Outfits.push_back({f.Worn, UnfoldedScore(slots, f.Score, f.Gold, f.Combat)});
    return r;
}

// One pass over both halves at the context's floor; false when cancelled.
bool Search(TContext &context, const std::vector<int> &first, const std::vector<int> &second)
{
    context.HeldBytes = 0;
    TFrontier a, b;
    // Where it can, the larger of the two last layers is not made but met child by child.
    const std::size_t leave = MeetsChildByChild(context) ? 1 : 0;
    TBuildResult builtA = BuildFrontier(context, first, second, a, leave);
    if (builtA == TBuildResult::Cancelled)
        return false;
    context.HeldBytes = a.Bytes();
    TBuildResult builtB = BuildFrontier(context, second, first, b, leave);
    if (builtB == TBuildResult::Cancelled)
        return false;
    if (leave > 0 && builtA == TBuildResult::Done && builtB == TBuildResult::Done) {
        const auto lastLayer = [&](const TFrontier &f) {
            return f.Pending.empty()
                       ? 0
                       : f.Entries.size() * context.Space.Groups[static_cast<std::size_t>(f.Pending[0])].Choices.size();
        };
        const bool meetA = lastLayer(a) >= lastLayer(b);
        TFrontier &made = meetA ? b : a, &met = meetA ? a : b;
        const std::vector<int> &madeOthers = meetA ? first : second, &metOthers = meetA ? second : first;
        context.HeldBytes = met.Bytes();
        TBuildResult &builtMade = meetA ? builtB : builtA;
        builtMade = ExtendFrontier(context, madeOthers, made);
        if (builtMade == TBuildResult::Cancelled)
            return false;
        if (builtMade == TBuildResult::Done && !met.Pending.empty() && MeetsChildByChild(context, &made)) {
            context.HeldBytes = made.Bytes() + met.Bytes();
            const TBuildResult combined = CombineLast(context, met, made, metOthers);
            if (combined != TBuildResult::TooLarge)
                return combined == TBuildResult::Done && !context.Cancelled();
        }
        context.HeldBytes = made.Bytes();
        (meetA ? builtA : builtB) = ExtendFrontier(context, metOthers, met);
    } else if (leave > 0) {
        // A half that stopped short of its last group for want of memory goes on as before.
        context.HeldBytes = b.Bytes();
        if (builtA == TBuildResult::Done)
            builtA = ExtendFrontier(context, second, a);
        context.HeldBytes = a.Bytes();
        if (builtB == TBuildResult::Done)
            builtB = ExtendFrontier(context, first, b);
    }
    if (builtA == TBuildResult::Cancelled || builtB == TBuildResult::Cancelled)
        return false;
    bool finished = false;
    if (builtA == TBuildResult::Done && builtB == TBuildResult::Done) {
        finished = Combine(context, a, b);
    } else if (builtB == TBuildResult::Done) {
        context.HeldBytes = b.Bytes();
        finished = CombineInRuns(context, a, b, second);
    } else if (builtA == TBuildResult::Done) {
        context.HeldBytes = a.Bytes();
        finished = CombineInRuns(context, b, a, first);
    } else {
        // Neither half fits: the second is complete over the groups it filled, and the first takes
        // the others (later in the worn vector than its own, so still in its order).
        a.Pending.insert(a.Pending.end(), b.Pending.begin(), b.Pending.end());
        b.Pending.clear();
        context.HeldBytes = b.Bytes();
        finished = CombineInRuns(context, a, b, b.Groups);
    }
    return finished && !context.Cancelled();
}

} // namespace

std::int64_t OutfitScore(const TWorn &worn, const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                         const std::array<std::int32_t, StatCount> &weights, bool countSets)
{
    std::int64_t score = 0;
    for (std::int32_t index : worn)
        if (const TArtifact *a = ArtifactAt(items, index))
            for (std::size_t i = 0; i < StatCount; ++i)
                score += std::int64_t{weights[i]} * a->Bonus[i];
    if (countSets) {
        const TTotals totals = ComputeTotals(worn, items, sets, {});
        for (std::size_t i = 0; i < StatCount; ++i)
            score += std::int64_t{weights[i]} * totals.SetStats[i];
    }
    return score;
}

namespace {

// What a search may start from.
struct TStart {
    std::vector<TRankedOutfit> Seeds; // outfits known to be within the query's limits
    // Outfits that score less than this are not asked for: the search looks no lower. Only
    // with every weight 0 but a weight of 1 on LeastStat, whose set amounts never leave 32 bits
    // (else it looks at every score).
    std::int64_t Least = NoThreshold;
    int LeastStat = -1;
    bool Nothing = false; // no outfit is within the limits, known beforehand: only why is worked out
    // Only whether the bounds leave some outfit at the floor: an answer without outfits when they
    // do, the "nothing" one when not (which is then exact).
    bool BoundOnly = false;
};

enum class TWhether { Some, None, Unknown, Cancelled };

TWhether SomeOutfit(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TBestQuery &query,
                    std::vector<TRankedOutfit> &found, bool boundOnly = false);

// The lowest ranking key an outfit that scores `least` can have: its score scaled, less the most
// gold and cost of a combat any outfit can have folded in. NoThreshold when there is no floor or
// the key would leave the range the search's sums keep to.
std::int64_t LeastKey(const TSlotChoices &slots, std::int64_t least)
{
    if (least == NoThreshold)
        return NoThreshold;
    __extension__ using TWide = __int128;
    TWide gold = 0, combat = 0;
    for (const auto &choices : slots.Slots) {
        std::int64_t g = choices.front().Gold, c = choices.front().Combat;
        for (const TChoice &x : choices) {
            g = std::max(g, x.Gold);
            c = std::max(c, x.Combat);
        }
        gold += g;
        combat += c;
    }
    const TWide key =
        TWide{least} * slots.ScoreScale - (slots.GoldScale != 0 ? gold * slots.GoldScale + combat : TWide{0});
    constexpr std::int64_t Far = std::numeric_limits<std::int64_t>::max() / 4;
    // Below the range: no floor at all; above it: above every key, which asks for nothing more.
    return key < -Far ? NoThreshold : key > Far ? Far : static_cast<std::int64_t>(key);
}

// Offers Top the outfits one slot's change away from `from` (its worn records among the slots'
// choices), built and checked as the search offers its own (budget, minimums with the set
// amounts, then what Top admits). Returns the best of them offered, or nothing.
std::optional<TFound> OfferSwaps(const TSlotChoices &slots, TSetModel &model, TTopList &top, const TWorn &from)
{
    std::array<const TChoice *, SlotCount> at{};
    for (std::size_t s = 0; s < SlotCount; ++s) {
        const auto &choices = slots.Slots[s];
        const auto it =
            std::find_if(choices.begin(), choices.end(), [&](const TChoice &c) { return c.Index[0] == from[s]; });
        if (it == choices.end())
            return std::nullopt;
        at[s] = &*it;
    }
    const TLimits &limits = slots.Limits;
    std::optional<TFound> best;
    for (std::size_t s = 0; s < SlotCount; ++s)
        for (const TChoice &c : slots.Slots[s]) {
            if (&c == at[s])
                continue;
            TFound f;
            TStatSums stats{};
            TSetKey pieces = 0;
            for (std::size_t t = 0; t < SlotCount; ++t) {
                const TChoice &x = t == s ? c : *at[t];
                f.Score += x.Score;
                f.Gold += x.Gold;
                f.Combat += x.Combat;
                for (int j = 0; j < limits.Stats; ++j)
                    stats[static_cast<std::size_t>(j)] += x.Stats[static_cast<std::size_t>(j)];
                pieces += x.Pieces;
                f.Worn[t] = x.Index[0];
            }
            if (limits.Budget && f.Gold > *limits.Budget)
                continue;
            const TSetValue &value = model.Value(model.Add(0, pieces));
            bool meets = true;
            for (int j = 0; j < limits.Stats && meets; ++j) {
                const auto k = static_cast<std::size_t>(j);
                meets = stats[k] + value.Wide[static_cast<std::size_t>(limits.Stat[k])] >= limits.Need[k];
            }
            if (!meets)
                continue;
            f.Score += value.Score;
            if (slots.Mirrored && f.Worn[0] > f.Worn[1])
                std::swap(f.Worn[0], f.Worn[1]);
            top.Offer(f);
            if (!best || f.Score > best->Score)
                best = f;
        }
    return best;
}

// The search by two halves (SearchFrontier.h), for queries without caps. whether: whether any
// outfit is within the limits (SomeOutfit), asked where the cheapest-first search gives up.
TBestOutfits HalvesBest(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, TSetModel &model,
                        const TSlotChoices &slots, const TBestQuery &query, const TStart &start,
                        const std::function<TWhether()> &whether)
{
    const std::vector<TRankedOutfit> &seeds = start.Seeds;
    const std::int64_t least = LeastKey(slots, start.Least);
    TTopList top(query.Top);
    // The set constraints and the locked rings narrow what enters the list; the model's keys
    // tell the constrained sets' pieces apart, so that no outfit beats another across them.
    const bool setsAsked = query.AnySet > 0 || std::any_of(query.SetAtLeast.begin(), query.SetAtLeast.end(),
                                                           [](std::uint8_t k) { return k > 0; });
    if (setsAsked || !slots.RingLocks.empty())
        top.Admit([&items, &query, &slots](const TWorn &worn) {
            std::array<int, SetNumberCount> pieces{};
            for (std::int32_t index : worn)
                if (const TArtifact *a = ArtifactAt(items, index); a && a->SetIndex < SetNumberCount)
                    ++pieces[a->SetIndex];
            bool any = query.AnySet <= 0;
            for (std::size_t set = 1; set < SetNumberCount; ++set) {
                if (pieces[set] < query.SetAtLeast[set])
                    return false;
                any = any || pieces[set] >= query.AnySet;
            }
            for (std::int32_t lock : slots.RingLocks)
                if (worn[0] != lock && worn[1] != lock)
                    return false;
            return any;
        });

    // With every weight 0 the tie-breaks alone rank: the cheapest outfits, best first, unless
    // they take more memory than that search may hold.
    if (RanksByTieBreaks(slots, query)) {
        const TCheapestResult cheapest = CheapestOutfits(slots, model, query, top);
        if (cheapest == TCheapestResult::Cancelled)
            return Failure(TBestError::Cancelled);
        if (cheapest == TCheapestResult::Done)
            return Ranked(slots, top);
        // It gives up where set bonuses seem to meet the minimums but the outfits that would earn
        // them cost too much: nothing then fits, and the halves would take minutes to say so, where
        // the bounds on the most of a stat with a minimum mostly show it at once.
        const TWhether some = whether();
        if (some == TWhether::Cancelled)
            return Failure(TBestError::Cancelled);
        if (some == TWhether::None)
            return Failure(NothingFound(slots));
    }
    TPasses passes(slots, model);
    if (start.BoundOnly) {
        TSpace space;
        std::int64_t pruned = NoThreshold;
        const bool any = passes.SpaceFor(least, space, pruned, query.Cancel);
        if (query.Cancel && query.Cancel->load())
            return Failure(TBestError::Cancelled);
        return any ? TBestOutfits{} : Failure(NothingFound(slots));
    }
    // First only the outfits that reach close to the bound of the whole search are looked for,
    // which leaves out most choices and partial outfits. When a pass finds fewer than Top at or
    // above its floor, no outfit it missed scores more than the highest bound it left out, so
    // the next floor is at most that; and it comes down by a step that doubles and is at least
    // half the way down so far, so that a long way down (the folded keys of FoldTieBreaks are
    // far apart) takes few passes (back to 1 once a pass finds some outfits at its floor); but
    // by a quarter of the way after a pass that cost many times the one before, since the next
    // would cost more again; never below the Top-th best found, where a pass is exact.
    // Scores lie far inside 64 bits, so none of this overflows.
    if (const std::optional<TFound> greedy = passes.Greedy())
        top.Offer(*greedy);
    // Outfits known to be within the limits (the best at a lower level limit): their keys as
    // the search ranks them.
    for (const TRankedOutfit &seed : seeds) {
        TFound f;
        f.Worn = seed.Worn;
        for (std::int32_t index : seed.Worn)
            if (const TArtifact *a = ArtifactAt(items, index)) {
                f.Gold += GoldShare(*a);
                f.Combat += CombatCost(*a);
            }
        f.Score = OutfitScore(seed.Worn, items, sets, query.Weights, query.CountSets) * slots.ScoreScale -
                  f.Gold * slots.GoldScale - (slots.GoldScale != 0 ? f.Combat : 0);
        top.Offer(f);
    }
    // The best at this level is mostly the level before's with a record or two changed: the
    // outfits a few changes away from the best seed give the descent a floor close to the best,
    // so that its last pass does not go far below it.
    if (!seeds.empty() && !top.Outfits().empty()) {
        TFound at = top.Outfits().front();
        for (int round = 0; round < 3; ++round) {
            const std::optional<TFound> next = OfferSwaps(slots, model, top, at.Worn);
            if (!next || next->Score <= at.Score)
                break;
            at = *next;
        }
    }
    constexpr int Tries = 24;
    const std::optional<std::int64_t> bound = passes.RootBound();
    // The seeds only stop the descent: a pass at their floor, far below the best when the level
    // before's outfits are far behind, would make many times the partial outfits of the passes
    // that come down to the best.
    std::int64_t floor = std::max(least, bound ? *bound : NoThreshold);
    std::int64_t step = 1;
    std::size_t made = 0, madeBefore = 0; // what the last pass cost and the one before
    bool steepSeen = false;
    for (int run = 1;; ++run) {
        TSpace space;
        std::int64_t pruned = NoThreshold;
        const bool any = passes.SpaceFor(std::max(floor, top.Threshold()), space, pruned, query.Cancel);
        if (query.Cancel && query.Cancel->load())
            return Failure(TBestError::Cancelled);
        if (any) {
            TContext context{space, model, top, query.Cancel, query.MaxBytes, 0, {}, floor};
            std::vector<int> first, second;
            Halves(space, first, second);
            if (!Search(context, first, second))
                return Failure(TBestError::Cancelled);
            pruned = std::max(pruned, context.BestPruned);
            // Its cost: the partial outfits it made, and the choices it paired and combined.
            madeBefore = made;
            made = context.Made;
            for (const TGroup &g : space.Groups)
                made += g.Choices.size();
        }
        const auto &found = top.Outfits();
        if (floor <= least || (found.size() == static_cast<std::size_t>(query.Top) && found.back().Score >= floor))
            break;
        if (pruned == NoThreshold) // nothing was left out: there is nothing more to find
            break;
        if (run == Tries) {
            floor = least;
            continue;
        }
        // A pass that found outfits at its floor is close: the next goes just below it. Where a
        // pass made many times the partial outfits of the one before, each step down costs far
        // more than the last: the floor then comes down by a quarter of the way, not doubling.
        const bool close = !found.empty() && found.front().Score >= floor;
        const bool steep = made >= 1000 && made > 4 * madeBefore;
        steepSeen = steepSeen || steep;
        const std::int64_t quarter = std::max<std::int64_t>(1, (*bound - floor) / 4);
        if (close)
            step = std::min(slots.ScoreScale, steepSeen ? quarter : std::max<std::int64_t>(1, *bound - floor));
        else
            step = steep ? quarter : std::max(step, (*bound - floor) / 2);
        floor = std::max({std::min(pruned, floor - step), top.Threshold(), least});
        step = steep ? step : std::min(step * 2, std::int64_t{1} << 60);
    }
    return Ranked(slots, top);
}

// The locks as kept slots where the record has a slot of its own; the rings apart (one or two,
// each once). An error when the records cannot all be worn.
TBestOutfits ResolveLocks(const std::vector<TArtifact> &items, TBestQuery &q, std::vector<std::int32_t> &rings)
{
    TBestOutfits r;
    const auto fail = [&](TBestError error, int slot, std::int32_t index) {
        r.Error = error;
        r.ErrorSlot = slot;
        r.ErrorIndex = index;
        return r;
    };
    for (std::int32_t index : q.Locks) {
        const TArtifact *a = ArtifactAt(items, index);
        if (!a)
            return fail(TBestError::KeptOutside, -1, index);
        const int slot = IsRingSlot(a->Slot) ? 0 : a->Slot;
        if (a->Slot >= SlotCount)
            return fail(TBestError::KeptWrongSlot, -1, index);
        if (IsForbidden(a->Other, q.Sex))
            return fail(TBestError::KeptForbidden, slot, index);
        if (q.MaxLevel && a->Level > *q.MaxLevel)
            return fail(TBestError::KeptAboveLevel, slot, index);
        auto &keep = q.Keep[slot];
        if (IsRingSlot(a->Slot)) {
            if (std::find(rings.begin(), rings.end(), index) == rings.end())
                rings.push_back(index);
        } else if (keep && *keep != index) {
            return fail(TBestError::LocksConflict, slot, index);
        } else {
            keep = index;
        }
        if (!q.Candidates.empty()) {
            if (q.Candidates.size() <= static_cast<std::size_t>(index))
                q.Candidates.resize(static_cast<std::size_t>(index) + 1, false);
            q.Candidates[static_cast<std::size_t>(index)] = true;
        }
    }
    if (rings.size() > 2)
        return fail(TBestError::LocksConflict, 0, rings[2]);
    return r;
}

// Whether a kept or locked record is a piece of a set the query refuses.
bool RefusedPieceWorn(const std::vector<TArtifact> &items, const TBestQuery &q, const std::vector<std::int32_t> &rings)
{
    const auto refused = [&](std::int32_t index) {
        const TArtifact *a = ArtifactAt(items, index);
        return a && a->SetIndex >= 1 && a->SetIndex < SetNumberCount && q.NoSet[a->SetIndex];
    };
    return std::any_of(q.Keep.begin(), q.Keep.end(), [&](const auto &k) { return k && refused(*k); }) ||
           std::any_of(rings.begin(), rings.end(), refused);
}

} // namespace

namespace {

// A refused set's pieces are no candidates; true when the query refuses a set.
bool DropRefusedPieces(const std::vector<TArtifact> &items, TBestQuery &q)
{
    const bool refuses = std::find(q.NoSet.begin() + 1, q.NoSet.end(), true) != q.NoSet.end();
    if (refuses) {
        if (q.Candidates.empty())
            q.Candidates.assign(items.size(), true);
        for (std::size_t i = 0; i < items.size() && i < q.Candidates.size(); ++i)
            if (items[i].SetIndex >= 1 && items[i].SetIndex < SetNumberCount && q.NoSet[items[i].SetIndex])
                q.Candidates[i] = false;
    }
    return refuses;
}

// FindBestOutfits, with what is known beforehand to start from.
TBestOutfits FindBest(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TBestQuery &query,
                      TStart start)
{
    TBestQuery q = query;
    std::vector<std::int32_t> rings;
    if (TBestOutfits failed = ResolveLocks(items, q, rings); failed.Error != TBestError::None)
        return failed;
    const bool refuses = DropRefusedPieces(items, q);
    TSetModel model(sets, q.Weights, q.CountSets, TrackOf(q));
    TSlotChoices slots = SlotChoices(items, q, model);
    slots.RingLocks = rings;
    if (slots.Error != TBestError::None) {
        TBestOutfits r = Failure(slots.Error, slots.ErrorSlot);
        r.ErrorIndex = slots.ErrorSlot >= 0 ? q.Keep[static_cast<std::size_t>(slots.ErrorSlot)].value_or(-1) : -1;
        return r;
    }
    if (refuses && RefusedPieceWorn(items, q, rings))
        return Failure(TBestError::NothingMeetsSets);
    const bool capped = std::any_of(q.Cap.begin(), q.Cap.end(), [](const auto &c) { return c.has_value(); });
    // A purchase limit is a second budget, which only the depth-first search keeps.
    const bool spends = q.Spend.has_value();
    if (!capped && !spends)
        FoldTieBreaks(slots, model);
    const bool setMinimums =
        q.AnySet > 0 || std::any_of(q.SetAtLeast.begin() + 1, q.SetAtLeast.end(), [](std::uint8_t k) { return k > 0; });
    // The floor holds only where the score is the stat's sum as its minimum reads it.
    const bool floored = start.Least != NoThreshold;
    if (floored && (capped || spends || start.LeastStat < 0 || model.WideHigh(start.LeastStat) > Int32Max ||
                    model.WideLow(start.LeastStat) < Int32Min))
        start.Least = NoThreshold;
    TBestOutfits r = start.Nothing      ? Failure(NothingFound(slots))
                     : capped || spends ? ConstrainedBest(items, sets, model, slots, q, rings)
                                        : HalvesBest(items, sets, model, slots, q, start, [&] {
                                              // The bounds on each stat with a minimum in turn (SomeOutfit asks
                                              // about the first): fewer minimums leave no fewer outfits.
                                              TBestQuery each = query;
                                              for (std::size_t stat = 0; stat < StatCount && !floored; ++stat) {
                                                  if (!query.Minimum[stat])
                                                      continue;
                                                  std::vector<TRankedOutfit> found;
                                                  const TWhether whether = SomeOutfit(items, sets, each, found, true);
                                                  if (whether == TWhether::None || whether == TWhether::Cancelled)
                                                      return whether;
                                                  each.Minimum[stat].reset();
                                              }
                                              return TWhether::Unknown;
                                          });
    if (floored || r.Error == TBestError::Cancelled || r.Error == TBestError::LocksConflict ||
        (r.Error == TBestError::None && !r.Outfits.empty()))
        return r;
    r.Error = capped || spends ? NothingFound(slots) : r.Error;
    if (spends && r.Error == TBestError::NothingMeetsMinimums && !SpendReachable(items, slots, q))
        r.Error = TBestError::NothingWithinSpend;
    // Why nothing: the same query without the set constraints, then without the locks, finds
    // something or not.
    TBestQuery relaxed = query;
    relaxed.Top = 1;
    if (setMinimums) {
        relaxed.SetAtLeast = {};
        relaxed.AnySet = 0;
    } else if (!q.Locks.empty()) {
        relaxed.Locks.clear();
    } else {
        return r;
    }
    const TBestOutfits without = FindBestOutfits(items, sets, relaxed);
    if (without.Error == TBestError::None)
        r.Error = setMinimums ? TBestError::NothingMeetsSets : TBestError::LocksConflict;
    else
        r.Error = without.Error;
    return r;
}

} // namespace

TBestOutfits FindBestOutfits(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                             const TBestQuery &query)
{
    return FindBest(items, sets, query, TStart{});
}

TCappedScore CappedScore(const TWorn &worn, const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                         const TBestQuery &query)
{
    TCappedScore r;
    r.Score = OutfitScore(worn, items, sets, query.Weights, query.CountSets);
    TBaseTexts base;
    for (std::size_t i = 0; i < StatCount; ++i)
        base[i] = std::to_string(query.Base[i]);
    const TTotals totals = ComputeTotals(worn, items, query.CountSets ? sets : std::vector<TSetBonus>{}, base);
    for (std::size_t i = 0; i < StatCount; ++i) {
        if (!query.Cap[i])
            continue;
        // The capped stat's term in place of its plain one.
        const std::int64_t w = query.Weights[i];
        const std::int64_t total = query.CountSets ? totals.StatsWithSets[i] : totals.Stats[i];
        std::int64_t bonuses = 0;
        for (std::int32_t index : worn)
            if (const TArtifact *a = ArtifactAt(items, index))
                bonuses += a->Bonus[i];
        r.Score -= w * (bonuses + (query.CountSets ? totals.SetStats[i] : 0));
        r.Score += w * (std::min<std::int64_t>(total, *query.Cap[i]) - query.Base[i]);
        r.Overshoot += std::max<std::int64_t>(0, total - *query.Cap[i]);
    }
    return r;
}

namespace {

// The records that can be among the best outfits at some level limit up to the query's: a free
// slot's candidate goes when Top others of its slot (a ring: of the rings), of its set number
// and of no higher level rank above it whatever the rest holds: each scores more, or as much at
// no more gold, no more cost of a combat and a smaller index, costs no more when a budget
// binds, and gives no less of a stat with a minimum. Every outfit it is part of then has Top
// better ones at every level where it can be worn (the others swapped in for it), so each
// level's search may go without it. Nothing when the query's caps, locks or purchase limit
// rank or pair otherwise, or when gold or cost sums could clamp. Else a Candidates list. With
// caps or a purchase limit, the depth-first search's own thinning at every level at once, kept
// in `thinning` (ConstrainedThinning) for the search by level.
std::optional<std::vector<bool>> LevelCandidates(const std::vector<TArtifact> &items,
                                                 const std::vector<TSetBonus> &sets, const TBestQuery &q,
                                                 std::vector<std::int32_t> &thinning)
{
    if (q.Spend || std::any_of(q.Cap.begin(), q.Cap.end(), [](const auto &c) { return c.has_value(); })) {
        thinning = ConstrainedThinning(items, sets, q);
        std::vector<bool> keep(items.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            keep[i] = thinning[i] > items[i].Level;
        return keep;
    }
    if (!q.Locks.empty())
        return std::nullopt;
    struct TItem {
        std::int64_t Score, Gold, Combat;
        std::int32_t Level, Index;
        std::array<std::int32_t, StatCount> Stats;
    };
    std::vector<std::size_t> minimums;
    for (std::size_t i = 0; i < StatCount; ++i)
        if (q.Minimum[i])
            minimums.push_back(i);
    // Per group (the rings, then slots 2 to 8) and set number.
    std::array<std::map<std::uint8_t, std::vector<TItem>>, SlotCount - 1> groups;
    std::array<std::int64_t, SlotCount - 1> mostGold{}, mostCombat{};
    std::vector<bool> keep(items.size(), false);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TArtifact &a = items[i];
        if (a.Slot >= SlotCount || (!q.Candidates.empty() && (i >= q.Candidates.size() || !q.Candidates[i])) ||
            IsForbidden(a.Other, q.Sex) || (q.MaxLevel && a.Level > *q.MaxLevel) ||
            (a.SetIndex >= 1 && a.SetIndex < SetNumberCount && q.NoSet[a.SetIndex]))
            continue;
        keep[i] = true;
        const std::size_t g = IsRingSlot(a.Slot) ? 0 : a.Slot - 1;
        TItem item{0, GoldShare(a), CombatCost(a), a.Level, static_cast<std::int32_t>(i), {}};
        for (std::size_t s = 0; s < StatCount; ++s) {
            item.Score += std::int64_t{q.Weights[s]} * a.Bonus[s];
            item.Stats[s] = a.Bonus[s];
        }
        mostGold[g] = std::max(mostGold[g], item.Gold < 0 ? -item.Gold : item.Gold);
        mostCombat[g] = std::max(mostCombat[g], item.Combat < 0 ? -item.Combat : item.Combat);
        groups[g][a.SetIndex].push_back(item);
    }
    // Exact sums: then ranking above is the order below, gold and cost taken in turn.
    std::int64_t gold = 2 * mostGold[0], combat = 2 * mostCombat[0];
    for (std::size_t g = 1; g < groups.size(); ++g) {
        gold += mostGold[g];
        combat += mostCombat[g];
    }
    const auto [keptGold, keptCombat] = KeptMagnitudes(items, q);
    gold += keptGold;
    combat += keptCombat;
    if (gold > Int32Max || combat > Int32Max)
        return std::nullopt;
    const auto top = static_cast<std::size_t>(q.Top);
    const bool budget = q.Budget.has_value();
    for (auto &group : groups)
        for (auto &[set, members] : group) {
            std::sort(members.begin(), members.end(), [](const TItem &x, const TItem &y) {
                return std::tie(y.Score, x.Gold, x.Combat, x.Index) < std::tie(x.Score, y.Gold, y.Combat, y.Index);
            });
            if (minimums.empty()) {
                // Per level, the Top least golds of those before (only their count without a budget).
                std::map<std::int32_t, std::vector<std::int64_t>> byLevel;
                for (const TItem &x : members) {
                    std::size_t beaten = 0;
                    for (auto it = byLevel.begin(); it != byLevel.end() && it->first <= x.Level && beaten < top; ++it)
                        for (std::int64_t g : it->second)
                            beaten += !budget || g <= x.Gold;
                    if (beaten >= top)
                        keep[static_cast<std::size_t>(x.Index)] = false;
                    auto &golds = byLevel[x.Level];
                    golds.insert(std::upper_bound(golds.begin(), golds.end(), x.Gold), x.Gold);
                    if (golds.size() > top)
                        golds.pop_back();
                }
                continue;
            }
            // With minimums, each against those before it, up to a bound on the work.
            constexpr std::size_t MaxChecks = 4096;
            for (std::size_t n = 0; n < members.size(); ++n) {
                // Many records take a while: a cancel keeps the rest, which is always sound.
                if (q.Cancel && q.Cancel->load(std::memory_order_relaxed))
                    return keep;
                const TItem &x = members[n];
                std::size_t beaten = 0;
                for (std::size_t k = 0; k < n && k < MaxChecks && beaten < top; ++k) {
                    const TItem &y = members[k];
                    beaten += y.Level <= x.Level && (!budget || y.Gold <= x.Gold) &&
                              std::all_of(minimums.begin(), minimums.end(),
                                          [&](std::size_t s) { return y.Stats[s] >= x.Stats[s]; });
                }
                if (beaten >= top)
                    keep[static_cast<std::size_t>(x.Index)] = false;
            }
        }
    return keep;
}

// A capped or purchase-limited query at every level from `from` to its own level limit, in one
// depth-first search (ConstrainedByLevel). A level with no outfit asks its own search, which
// works out why. false when the query is not one of those or fails before its search: each
// level's own search then says why.
bool ConstrainedLevels(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TBestQuery &query,
                       const std::vector<std::int32_t> &thinning, std::int32_t from, std::vector<TLevelRow> &rows)
{
    TBestQuery q = query;
    std::vector<std::int32_t> rings;
    if (!q.MaxLevel || *q.MaxLevel < from || ResolveLocks(items, q, rings).Error != TBestError::None)
        return false;
    const bool capped = std::any_of(q.Cap.begin(), q.Cap.end(), [](const auto &c) { return c.has_value(); });
    if (!capped && !q.Spend)
        return false;
    const bool refuses = DropRefusedPieces(items, q);
    TSetModel model(sets, q.Weights, q.CountSets, TrackOf(q));
    TSlotChoices slots = SlotChoices(items, q, model);
    slots.RingLocks = rings;
    if (slots.Error != TBestError::None || (refuses && RefusedPieceWorn(items, q, rings)))
        return false;
    const auto levels = static_cast<std::size_t>(std::int64_t{*q.MaxLevel} - from + 1);
    const std::vector<TBestOutfits> found =
        ConstrainedByLevel(items, sets, model, slots, q, rings, thinning, from, levels);
    if (found.front().Error == TBestError::LocksConflict)
        return false;
    if (found.front().Error == TBestError::Cancelled) {
        rows.push_back({from, Failure(TBestError::Cancelled)});
        return true;
    }
    for (std::size_t n = 0; n < levels; ++n) {
        const auto level = static_cast<std::int32_t>(from + static_cast<std::int64_t>(n));
        if (!found[n].Outfits.empty()) {
            rows.push_back({level, found[n]});
            continue;
        }
        TBestQuery at = query;
        at.MaxLevel = level;
        rows.push_back({level, FindBest(items, sets, at, TStart{})});
        if (rows.back().Best.Error == TBestError::Cancelled)
            break;
    }
    return true;
}

// Whether some outfit is within the query's limits, asked as the most of one stat with a
// minimum over the outfits within the limits: every such outfit scores at least the stat's
// minimum less the base, which is a floor the search need not look below, and the bounds on the
// stat cut far more than those on a score the minimums do not see. found: the outfit when some.
// Unknown without a minimum, or with a purchase limit (the depth-first search's). boundOnly: no
// search, only whether the bounds leave some outfit (None when they do not, else Unknown).
TWhether SomeOutfit(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TBestQuery &query,
                    std::vector<TRankedOutfit> &found, bool boundOnly)
{
    std::size_t stat = 0;
    while (stat < StatCount &&
           (!query.Minimum[stat] || *query.Minimum[stat] == std::numeric_limits<std::int32_t>::min()))
        ++stat;
    // A capped query's depth-first search tells a lock that no ring pair can hold apart.
    const bool capped = std::any_of(query.Cap.begin(), query.Cap.end(), [](const auto &c) { return c.has_value(); });
    if (stat == StatCount || query.Spend || (capped && !query.Locks.empty()))
        return TWhether::Unknown;
    TBestQuery q = query;
    q.Weights = {};
    q.Weights[stat] = 1;
    q.Cap = {};
    q.Top = 1;
    TStart start;
    start.Least = std::int64_t{*query.Minimum[stat]} - query.Base[stat];
    start.LeastStat = static_cast<int>(stat);
    start.BoundOnly = boundOnly;
    const TBestOutfits r = FindBest(items, sets, q, start);
    found = r.Outfits;
    switch (r.Error) {
    case TBestError::Cancelled:
        return TWhether::Cancelled;
    case TBestError::None:
        return !r.Outfits.empty() ? TWhether::Some : boundOnly ? TWhether::Unknown : TWhether::None;
    case TBestError::NothingWithinBudget:
    case TBestError::NothingMeetsMinimums:
    case TBestError::NothingMeetsSets:
        return TWhether::None;
    default:
        return TWhether::Unknown;
    }
}

} // namespace

std::vector<TLevelRow> FindBestByLevel(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                                       const TBestQuery &query, std::int32_t from, std::int32_t to)
{
    std::vector<TLevelRow> rows;
    TBestQuery q = query;
    q.MaxLevel = to;
    // One thinning for every level; then a level where no candidate, kept or locked record
    // becomes wearable has the level before's answer.
    std::vector<std::int32_t> thinning; // with caps or a purchase limit: ConstrainedThinning
    const std::optional<std::vector<bool>> candidates =
        from <= to && q.Top >= 1 && q.Top <= MaxTop ? LevelCandidates(items, sets, q, thinning) : std::nullopt;
    if (candidates)
        q.Candidates = *candidates;
    if (q.Cancel && q.Cancel->load()) {
        rows.push_back({from, Failure(TBestError::Cancelled)});
        return rows;
    }
    // With caps or a purchase limit, one search serves every level.
    if (!thinning.empty()) {
        TBestQuery all = q;
        all.MaxLevel = static_cast<std::int32_t>(
            std::min<std::int64_t>(to, std::int64_t{from} + static_cast<std::int64_t>(MaxLevels) - 1));
        if (ConstrainedLevels(items, sets, all, thinning, from, rows))
            return rows;
    }
    std::set<std::int32_t> levels;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!candidates || (*candidates)[i])
            levels.insert(items[i].Level);
    for (const auto &kept : q.Keep)
        if (const TArtifact *a = kept ? ArtifactAt(items, *kept) : nullptr)
            levels.insert(a->Level);
    for (std::int32_t lock : q.Locks)
        if (const TArtifact *a = ArtifactAt(items, lock))
            levels.insert(a->Level);
    // Until some level has an outfit, each level first asks whether it has any (SomeOutfit):
    // minimums that only high levels meet make proving that nothing meets them at the levels
    // below the most costly part of the search. Past the first level with one, every level has
    // one.
    bool some = false;
    for (std::int64_t level = from; level <= to && rows.size() < MaxLevels; ++level) {
        const auto l = static_cast<std::int32_t>(level);
        if (candidates && !rows.empty() && !levels.contains(l)) {
            rows.push_back({l, rows.back().Best});
            continue;
        }
        q.MaxLevel = l;
        // The outfits of the level before are within this level's limits too.
        TStart start;
        if (!rows.empty())
            start.Seeds = rows.back().Best.Outfits;
        if (!some) {
            std::vector<TRankedOutfit> found;
            const TWhether whether = SomeOutfit(items, sets, q, found);
            start.Seeds.insert(start.Seeds.end(), found.begin(), found.end());
            if (whether == TWhether::Cancelled) {
                rows.push_back({l, Failure(TBestError::Cancelled)});
                break;
            }
            start.Nothing = whether == TWhether::None;
        }
        rows.push_back({l, FindBest(items, sets, q, start)});
        some = some || !rows.back().Best.Outfits.empty();
        if (rows.back().Best.Error == TBestError::Cancelled)
            break;
    }
    return rows;
}

} // namespace outfitter
