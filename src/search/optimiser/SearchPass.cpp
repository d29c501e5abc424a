/*
 * Turns the choices of each slot into the groups that a pass searches at a given threshold. The
 * constructor condenses every slot into hulls, largest stats and piece counts, sums these over the
 * other slots with Others, and has Bound rate every choice once. FRanked keeps those ratings, so
 * SpaceFor can run again at another threshold without rating single choices anew; it keeps what
 * reaches the threshold, thins it out and pairs the rings, rating each pair again. RootBound rates
 * a whole outfit the same way, while Greedy builds a real outfit from the same tables.
 */
#include "search/optimiser/SearchPass.h"

#include "search/optimiser/SearchRest.h"

#include <algorithm>
#include <limits>

namespace outfitter::search {
namespace {

// Greedy's lift multiplies a lean, a score and a stat, which can pass 64 bits. The __extension__
// keeps pedantic builds from warning about __int128.
__extension__ using TWide = __int128;

} // namespace

// Both arguments are held by reference and FRanked points into slots, so slots must outlive this
// object and keep its choices in place.
TPasses::TPasses(const TSlotChoices &slots, TSetModel &sets) : FSlots(slots), FSets(sets)
{
    for (std::size_t s = 0; s < SlotCount; ++s) {
        FHulls[s] = TScoreEnvelope::Hull(slots.Slots[s]);
        for (int j = 0; j < slots.Limits.Stats; ++j)
            FStatHulls[s][static_cast<std::size_t>(j)] = TScoreEnvelope::Hull(slots.Slots[s], j);
        // Piece counts are packed four bits to a class. With Pieces 0x21, class 0 reads 1 and
        // class 1 reads (0x21 >> 4) & 15 = 2.
        for (int c = 0; c < sets.Classes(); ++c)
            for (const TChoice &choice : slots.Slots[s])
                FPieces[s][static_cast<std::size_t>(c)] = std::max(
                    FPieces[s][static_cast<std::size_t>(c)], static_cast<std::uint8_t>((choice.Pieces >> 4 * c) & 15));
        for (int j = 0; j < slots.Limits.Stats; ++j)
            FMaxStat[s][static_cast<std::size_t>(j)] =
                std::max_element(slots.Slots[s].begin(), slots.Slots[s].end(), [&](const TChoice &x, const TChoice &y) {
                    return x.Stats[static_cast<std::size_t>(j)] < y.Stats[static_cast<std::size_t>(j)];
                })->Stats[static_cast<std::size_t>(j)];
    }
    // Prices weigh two minimums against each other, so with fewer than two FPrices stays empty and
    // the loops over it do nothing.
    if (slots.Limits.Stats >= 2) {
        std::vector<const std::vector<TChoice> *> choices;
        for (const auto &c : slots.Slots)
            choices.push_back(&c);
        FPrices = PairPrices(choices, slots.Limits.Stats);
        for (std::size_t s = 0; s < SlotCount; ++s)
            for (const TStatPrices &p : FPrices)
                FMostAtPrices[s].push_back(MostAt(slots.Slots[s], p));
    }
    // FAll has to come first, because the other calls start from its finished envelopes. The
    // ranking comes last, because Bound needs FBesides and FPrices.
    FAll = Others({});
    for (std::size_t s = 0; s < SlotCount; ++s)
        FBesides[s] = Others({static_cast<int>(s)});
    FBesideRings = Others({0, 1});
    for (std::size_t s = 0; s < SlotCount; ++s) {
        // A choice without a bound breaks a limit whatever the other slots hold, so it is dropped
        // here for all thresholds.
        for (const TChoice &c : slots.Slots[s])
            if (const std::optional<std::int64_t> bound = Bound(c, FBesides[s]))
                FRanked[s].emplace_back(*bound, &c);
    }
}

// Sums what every slot outside left can add: envelopes, priced scores, piece counts and largest
// stats. An empty left means the whole outfit.
TPasses::TOthers TPasses::Others(std::initializer_list<int> left)
{
    TOthers o;
    TSetModel::TRoom room{};
    int pieces = 0;
    // The envelope of every slot, less those left out.
    if (left.size() == 0) {
        for (std::size_t s = 0; s < SlotCount; ++s) {
            o.Envelope.Add(FHulls[s]);
            for (int j = 0; j < FSlots.Limits.Stats; ++j)
                o.StatEnvelopes[static_cast<std::size_t>(j)].Add(FStatHulls[s][static_cast<std::size_t>(j)]);
        }
        o.Envelope.Finish();
        for (int j = 0; j < FSlots.Limits.Stats; ++j)
            o.StatEnvelopes[static_cast<std::size_t>(j)].Finish();
    } else {
        // Taking a hull out of the finished sum saves adding up all the other slots again for each
        // slot left out.
        o.Envelope = FAll.Envelope;
        o.StatEnvelopes = FAll.StatEnvelopes;
        for (int s : left) {
            o.Envelope = o.Envelope.Without(FHulls[s]);
            for (int j = 0; j < FSlots.Limits.Stats; ++j)
                o.StatEnvelopes[static_cast<std::size_t>(j)] =
                    o.StatEnvelopes[static_cast<std::size_t>(j)].Without(FStatHulls[s][static_cast<std::size_t>(j)]);
        }
    }
    for (std::size_t s = 0; s < SlotCount; ++s) {
        if (std::find(left.begin(), left.end(), s) != left.end())
            continue;
        ++pieces;
        o.MostAtPrices.resize(FPrices.size());
        for (std::size_t n = 0; n < FPrices.size(); ++n)
            o.MostAtPrices[n] += FMostAtPrices[s][n];
        for (int c = 0; c < FSets.Classes(); ++c)
            room[static_cast<std::size_t>(c)] =
                static_cast<std::uint8_t>(room[static_cast<std::size_t>(c)] + FPieces[s][static_cast<std::size_t>(c)]);
        for (int j = 0; j < FSlots.Limits.Stats; ++j)
            o.MaxStat[static_cast<std::size_t>(j)] += FMaxStat[s][static_cast<std::size_t>(j)];
    }
    // The table depends on the number of slots counted and on the room per class, so it is asked
    // for once both totals are complete.
    o.SetTable = FSets.BoundTable(pieces, room);
    return o;
}

// A choice that costs nothing, rated against all the slots, gives the bound of a complete outfit.
std::optional<std::int64_t> TPasses::RootBound()
{
    TChoice none;
    none.Gold = 0;
    return Bound(none, FAll);
}

// Adds three parts: the choice's own score, the most the other items can add, and the most the
// sets can give. The items part is the smallest of several relaxations, each of them an upper
// bound by itself. others is not const because its SetBounds are filled in on the way.
std::optional<std::int64_t> TPasses::Bound(const TChoice &c, TOthers &others)
{
    const TLimits &limits = FSlots.Limits;
    if (limits.Budget && c.Gold + others.Envelope.MinGold() > *limits.Budget)
        return std::nullopt;
    // The check above ensures that the gold left pays for the cheapest rest, so At has a value to
    // give here.
    std::int64_t items = limits.Budget ? *others.Envelope.At(*limits.Budget - c.Gold) : others.Envelope.MaxScore();
    // What the others' items must add to each stat with a minimum, at the most the sets give:
    // no outfit when they cannot, and at most the score that adds it (TRest::Admits).
    const TWideStats *fromSets = limits.Stats > 0 ? &FSets.StatBound(FSets.Add(0, c.Pieces), others.SetTable) : nullptr;
    TStatSums lacking{};
    for (int j = 0; j < limits.Stats; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // With a need of 100, at most 20 from sets and 30 from the choice, the other items must
        // add 50. If their largest stats sum to 45, no outfit holds this choice.
        lacking[k] = limits.Need[k] - (*fromSets)[static_cast<std::size_t>(limits.Stat[k])] - c.Stats[k];
        if (others.MaxStat[k] < lacking[k])
            return std::nullopt;
        // Stat envelopes treat the negated stat as the cost, so adding at least 50 becomes
        // spending at most -50.
        items = std::min(items, *others.StatEnvelopes[k].At(-lacking[k]));
    }
    // Each stat envelope above looks at one minimum alone; the prices hold an outfit to two at
    // once.
    for (std::size_t n = 0; n < FPrices.size(); ++n)
        items = std::min(items, PricedBound(others.MostAtPrices[n], FPrices[n], lacking));
    // Most choices hold no set piece or one, whose bounds are kept per class.
    std::int64_t sets = 0;
    // The lowest set bit names the class: Pieces 0x100 has bit 8, so class 2 and cache place 3.
    // Zero is handled apart because __builtin_ctzll is undefined for it, and the test below checks
    // it before shifting by cls.
    const int cls = c.Pieces == 0 ? -1 : __builtin_ctzll(c.Pieces) / 4;
    if (c.Pieces == 0 || c.Pieces == TSetKey{1} << 4 * cls) {
        // The kept value stays right because SetTable is fixed for the life of others.
        auto &known = others.SetBounds[static_cast<std::size_t>(cls + 1)];
        if (!known)
            known = FSets.ScoreBound(c.Pieces, others.SetTable);
        sets = *known;
    } else {
        sets = FSets.ScoreBound(FSets.Add(0, c.Pieces), others.SetTable);
    }
    return c.Score + items + sets;
}

// Makes up to four rounds over the slots, each leaning harder towards the stats with a minimum,
// and returns the first outfit that meets them all. Set bonuses are added at the end and do not
// steer the picks.
std::optional<TFound> TPasses::Greedy()
{
    const TLimits &limits = FSlots.Limits;
    std::array<std::int64_t, SlotCount + 1> leastGoldAfter{};
    std::array<TStatSums, SlotCount + 1> mostStatAfter{};
    // Runs from the last slot back, so that entry s covers slots s and later. The extra entry at
    // SlotCount stays zero and serves the last slot.
    for (std::size_t s = SlotCount; s-- > 0;) {
        const auto &choices = FSlots.Slots[s];
        leastGoldAfter[s] = leastGoldAfter[s + 1] +
                            std::min_element(choices.begin(), choices.end(), [](const TChoice &x, const TChoice &y) {
                                return x.Gold < y.Gold;
                            })->Gold;
        for (int j = 0; j < limits.Stats; ++j)
            mostStatAfter[s][static_cast<std::size_t>(j)] =
                mostStatAfter[s + 1][static_cast<std::size_t>(j)] + FMaxStat[s][static_cast<std::size_t>(j)];
    }
    // The choice of most score, and when minimums are not met that way, of most score plus a
    // growing share of the stats with a minimum.
    std::int64_t unit = 1;
    // The largest score in size, at least 1, sets the scale of the lean. With unit 800 and lean 4,
    // a stat of 3 lifts the value by 4 x 100 x 3 = 1200.
    for (const auto &choices : FSlots.Slots)
        for (const TChoice &c : choices)
            unit = std::max(unit, c.Score < 0 ? -c.Score : c.Score);
    for (std::int64_t lean : {0, 1, 4, 16}) {
        TFound found;
        TStatSums stats{};
        TSetKey key = 0;
        bool failed = false;
        for (std::size_t s = 0; s < SlotCount && !failed; ++s) {
            const TChoice *pick = nullptr;
            std::int64_t pickValue = 0;
            for (const TChoice &c : FSlots.Slots[s]) {
                // Setting aside the cheapest way to fill the later slots keeps an expensive early
                // pick from leaving them without gold.
                if (limits.Budget && found.Gold + c.Gold + leastGoldAfter[s + 1] > *limits.Budget)
                    continue;
                bool reach = true;
                std::int64_t value = c.Score;
                for (int j = 0; j < limits.Stats && reach; ++j) {
                    const auto k = static_cast<std::size_t>(j);
                    // Without counting on set bonuses, which the choices here do not aim at.
                    reach = stats[k] + c.Stats[k] + mostStatAfter[s + 1][k] >= limits.Need[k];
                    // Saturated: the folded scores are large (FoldTieBreaks).
                    const TWide lift = TWide{lean} * (unit / 8) * c.Stats[k];
                    value = static_cast<std::int64_t>(std::clamp<TWide>(value + lift,
                                                                        std::numeric_limits<std::int64_t>::min() / 2,
                                                                        std::numeric_limits<std::int64_t>::max() / 2));
                }
                // Equal values go to the cheaper choice, and at equal gold the first one stays.
                if (reach && (!pick || value > pickValue || (value == pickValue && c.Gold < pick->Gold))) {
                    pick = &c;
                    pickValue = value;
                }
            }
            // Gold and each stat are checked apart, so a slot can run out of choices when no
            // single one serves them all. The next lean then starts afresh.
            if (!pick) {
                failed = true;
                break;
            }
            found.Score += pick->Score;
            found.Gold += pick->Gold;
            found.Combat += pick->Combat;
            for (int j = 0; j < limits.Stats; ++j)
                stats[static_cast<std::size_t>(j)] += pick->Stats[static_cast<std::size_t>(j)];
            key = FSets.Add(key, pick->Pieces);
            found.Worn[s] = pick->Index[0];
        }
        if (failed)
            continue;
        // Puts the smaller index on the upper ring, the same form that SpaceFor keeps of a
        // mirrored pair.
        if (FSlots.Mirrored && found.Worn[0] > found.Worn[1])
            std::swap(found.Worn[0], found.Worn[1]);
        const TSetValue &value = FSets.Value(key);
        // The picks alone already reach each need after the last slot, so this fails only when the
        // sets take away from a stat.
        bool meets = true;
        for (int j = 0; j < limits.Stats; ++j) {
            const auto k = static_cast<std::size_t>(j);
            meets = meets && stats[k] + value.Wide[static_cast<std::size_t>(limits.Stat[k])] >= limits.Need[k];
        }
        if (!meets)
            continue;
        found.Score += value.Score;
        return found;
    }
    return std::nullopt;
}

// Each lock may sit on either hand, and without locks every pair passes.
bool TPasses::HoldsRingLocks(const TChoice &upper, const TChoice &lower) const
{
    const auto &locks = FSlots.RingLocks;
    return std::all_of(locks.begin(), locks.end(),
                       [&](std::int32_t x) { return upper.Index[0] == x || lower.Index[0] == x; });
}

// space is emptied first and may be left half filled when this returns false. pruned is only ever
// raised, so its starting value is the caller's to set.
bool TPasses::SpaceFor(std::int64_t threshold, TSpace &space, std::int64_t &pruned, const std::atomic<bool> *cancel)
{
    const auto cancelled = [cancel] { return cancel && cancel->load(std::memory_order_relaxed); };
    space = TSpace{};
    space.Limits = FSlots.Limits;
    std::array<std::vector<TChoice>, SlotCount> kept;
    for (std::size_t s = 0; s < SlotCount; ++s) {
        if (cancelled())
            return false;
        std::vector<const TChoice *> reach;
        for (const auto &[bound, c] : FRanked[s]) {
            if (bound >= threshold)
                reach.push_back(c);
            else
                pruned = std::max(pruned, bound);
        }
        if (s <= 1 && !FSlots.RingLocks.empty()) {
            // A locked ring may be one that others beat alone: only pairs that hold it compare.
            std::sort(reach.begin(), reach.end(),
                      [](const TChoice *x, const TChoice *y) { return x->Index < y->Index; });
            for (const TChoice *c : reach)
                kept[s].push_back(*c);
        } else {
            kept[s] = Unbeaten(std::move(reach), space.Limits, cancel);
        }
        if (kept[s].empty())
            return false;
    }
    // The two rings share group 0, so slot s from 2 on becomes group s - 1.
    space.Groups.resize(SlotCount - 1);
    TGroup &rings = space.Groups[0];
    rings.Slots = {0, 1};
    rings.Size = 2;
    // Of a pair and its mirror only the one with the smaller upper index is an outfit of its own.
    std::vector<TChoice> pairs;
    for (const TChoice &u : kept[0]) {
        // Each upper ring pairs with every lower one, each pair bounded like a choice.
        if (cancelled())
            return false;
        for (const TChoice &l : kept[1])
            if ((!FSlots.Mirrored || u.Index[0] <= l.Index[0]) && HoldsRingLocks(u, l)) {
                const TChoice pair = PairOf(u, l, FSlots);
                // The pair's gold, stats and pieces count together here, so a pair can fall short
                // although each ring reached the threshold alone.
                const std::optional<std::int64_t> bound = Bound(pair, FBesideRings);
                if (bound && *bound >= threshold)
                    pairs.push_back(pair);
                else if (bound)
                    pruned = std::max(pruned, *bound);
            }
    }
    // Pointers are taken once pairs has stopped growing, since push_back could move its elements.
    std::vector<const TChoice *> reach;
    for (const TChoice &p : pairs)
        reach.push_back(&p);
    rings.Choices = Unbeaten(std::move(reach), space.Limits, cancel);
    for (std::size_t s = 2; s < SlotCount; ++s) {
        TGroup &g = space.Groups[s - 1];
        g.Slots = {static_cast<int>(s), -1};
        g.Choices = std::move(kept[s]);
    }
    // Hulls are made from the thinned choices, so the search's bounds do not count on dropped
    // ones.
    for (TGroup &g : space.Groups)
        g.Hull = TScoreEnvelope::Hull(g.Choices);
    return !rings.Choices.empty();
}

} // namespace outfitter::search
