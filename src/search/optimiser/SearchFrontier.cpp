/*
 * Grows partial outfits into layers, one group at a time, and keeps the best whole outfits met on
 * the way. BuildFrontier starts from a single empty partial outfit; ExtendFrontier joins the
 * current layer with the choices of the next pending group, through DenseLayer, SortedLayer or the
 * cells. Settle then ranks and orders the survivors, and the layer's history is written only after
 * it, because the next layer names its parents by position. A few partial outfits are completed
 * greedily after each layer and offered to TTopList, whose threshold feeds the bounds. A layer
 * that is cancelled or too large leaves the frontier at the last finished one.
 */
#include "search/optimiser/SearchFrontier.h"

#include "outfit/Prices.h"
#include "search/optimiser/SearchCells.h"
#include "search/optimiser/SearchDense.h"
#include "search/optimiser/SearchRest.h"
#include "search/optimiser/SearchSorted.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <unordered_map>

namespace outfitter::search {
namespace {

// The smaller key ranks better, so the score is negated: a score of 90 gives -90 and goes before
// 80 with -80. At equal scores less gold wins, then less combat.
auto RankKey(const TFound &f)
{
    // The worn vector comes last, so two keys are equal only for the same outfit and the order of
    // the list never depends on which was offered first.
    return std::make_tuple(-f.Score, ClampToInt32(f.Gold), ClampToInt32(f.Combat), f.Worn);
}

// How many partial outfits of a layer are completed greedily to find good outfits early.
constexpr std::size_t Probes = 2;

// Fills the groups not chosen yet with the best choice each that leaves the budget within reach.
void OfferGreedy(TContext &context, std::vector<int> choiceOfGroup)
{
    // Takes its own copy of the choices, where -1 marks a group still free. The pick looks at the
    // choices' own scores only; set bonuses and minimums come in when the finished outfit is
    // offered.
    const auto &groups = context.Space.Groups;
    const auto &budget = context.Space.Limits.Budget;
    // gold is what the chosen groups cost, least what the free ones cost at their cheapest. Each
    // free group must have at least one choice, as the minimum is dereferenced.
    std::int64_t gold = 0, least = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto &choices = groups[g].Choices;
        if (choiceOfGroup[g] >= 0) {
            gold += choices[static_cast<std::size_t>(choiceOfGroup[g])].Gold;
            continue;
        }
        least += std::min_element(choices.begin(), choices.end(), [](const TChoice &x, const TChoice &y) {
                     return x.Gold < y.Gold;
                 })->Gold;
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (choiceOfGroup[g] >= 0)
            continue;
        const auto &choices = groups[g].Choices;
        const std::int64_t own =
            std::min_element(choices.begin(), choices.end(), [](const TChoice &x, const TChoice &y) {
                return x.Gold < y.Gold;
            })->Gold;
        // From here least covers only the free groups after this one. With a budget of 100 and two
        // free groups whose cheapest cost 10 and 20, least falls from 30 to 20, so the first may
        // take a choice of up to 80 gold.
        least -= own;
        int pick = -1;
        // Only a strictly higher score replaces the pick, so the earliest of equal choices stays,
        // even when a later one is cheaper.
        for (std::size_t c = 0; c < choices.size(); ++c)
            if ((!budget || gold + choices[c].Gold + least <= *budget) &&
                (pick < 0 || choices[c].Score > choices[static_cast<std::size_t>(pick)].Score))
                pick = static_cast<int>(c);
        // Happens only at the first free group, when even the cheapest completion is over the
        // budget: each pick made leaves room for the cheapest of the groups after it.
        if (pick < 0)
            return;
        choiceOfGroup[g] = pick;
        gold += choices[static_cast<std::size_t>(pick)].Gold;
    }
    context.Offer(choiceOfGroup);
}

// Sorts items (each with its index last) bucket by bucket, the buckets given by rising starts,
// reading the cancel flag between buckets. False when cancelled.
template <typename T>
bool SortBuckets(const TContext &context, std::vector<T> &items, const std::vector<std::int32_t> &start)
{
    // start holds one more entry than there are buckets, the last being the end of the items. The
    // index at the end of each item settles ties, so the result is the same on every run.
    for (std::size_t b = 0; b + 1 < start.size(); ++b) {
        if ((b & 255) == 0 && context.Cancelled())
            return false;
        std::sort(items.begin() + start[b], items.begin() + start[b + 1]);
    }
    return true;
}

// Counts out n items into buckets: the starts of the buckets, bucketOf(i) for item i.
template <typename F> std::vector<std::int32_t> Buckets(std::size_t buckets, std::size_t n, F bucketOf)
{
    // Each count goes one place up, so that the running sum turns counts into starts: buckets of
    // 2, 0 and 3 items give 0, 2, 2, 5. An empty bucket has the same start as the next. The number
    // of items must fit 32 bits.
    std::vector<std::int32_t> start(buckets + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        ++start[bucketOf(i) + 1];
    for (std::size_t b = 1; b < start.size(); ++b)
        start[b] += start[b - 1];
    return start;
}

// A layer as the next one takes it: each partial outfit's Seq becomes the rank of its worn vector
// (Seq orders them already: the parent's rank, whose worn vector comes first, then the choice),
// and the partial outfits go by set key and gold. Both orders are counted out into buckets (by
// parent, by key) and each bucket sorted, so that the cancel flag is read between buckets.
// False when cancelled.
bool Settle(const TContext &context, std::vector<TEntry> &entries, std::vector<std::int64_t> &stats,
            std::size_t statCount, std::size_t parents, std::size_t choices)
{
    const std::size_t n = entries.size();
    // Undoes the Seq made in ExtendFrontier, parent rank times the number of choices plus the
    // choice: with 5 choices, a Seq of 13 is choice 3 of the parent ranked 2. This is the parent's
    // rank, not its position in the layer, which is Parent.
    const auto parentOf = [&](std::size_t i) { return static_cast<std::size_t>(entries[i].Seq) / choices; };
    std::vector<std::int32_t> start = Buckets(parents, n, parentOf);
    if (context.Cancelled())
        return false;
    std::vector<std::pair<std::int64_t, std::int32_t>> bySeq;
    if (!Sized(context, bySeq, n))
        return false;
    {
        // A write position per bucket, advanced as items are placed. It is a copy because
        // SortBuckets still needs the starts themselves.
        std::vector<std::int32_t> next(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            if ((i & 65535) == 0 && context.Cancelled())
                return false;
            bySeq[static_cast<std::size_t>(next[parentOf(i)]++)] = {entries[i].Seq, static_cast<std::int32_t>(i)};
        }
    }
    if (!SortBuckets(context, bySeq, start))
        return false;
    // Ranks run from 0 to n - 1 without gaps, which the next layer relies on: it counts by parent
    // rank into as many buckets as there are parents, and the Seq it multiplies up stays small.
    for (std::size_t rank = 0; rank < n; ++rank) {
        // Past here the order is half made: a cancel leaves the layer unusable, which it is then.
        if ((rank & 65535) == 0 && context.Cancelled())
            return false;
        entries[static_cast<std::size_t>(bySeq[rank].second)].Seq = static_cast<std::int64_t>(rank);
    }
    bySeq = {};
    const auto byKeyAndGold = [](const TEntry &x, const TEntry &y) {
        return x.Key != y.Key ? x.Key < y.Key : x.Gold < y.Gold;
    };
    // A dense layer comes out in this order already and ends here. Only key and gold are checked,
    // so partial outfits equal in both keep the order they came in.
    if (std::is_sorted(entries.begin(), entries.end(), byKeyAndGold))
        return true;
    // The keys in order, each with its bucket.
    std::unordered_map<TSetKey, std::int32_t> bucketOfKey;
    // The zeros only collect the distinct keys; the bucket numbers can be given once the keys are
    // sorted, since the map itself has no order.
    for (std::size_t i = 0; i < n; ++i) {
        if ((i & 65535) == 0 && context.Cancelled())
            return false;
        bucketOfKey.emplace(entries[i].Key, 0);
    }
    std::vector<TSetKey> keys;
    keys.reserve(bucketOfKey.size());
    for (const auto &[key, bucket] : bucketOfKey)
        keys.push_back(key);
    std::sort(keys.begin(), keys.end());
    for (std::size_t k = 0; k < keys.size(); ++k)
        bucketOfKey[keys[k]] = static_cast<std::int32_t>(k);
    // Looked up once per partial outfit, so that the counting and the placing below read the
    // bucket number without hashing the key again.
    std::vector<std::int32_t> keyOf(n);
    for (std::size_t i = 0; i < n; ++i) {
        if ((i & 65535) == 0 && context.Cancelled())
            return false;
        keyOf[i] = bucketOfKey[entries[i].Key];
    }
    if (context.Cancelled())
        return false;
    start = Buckets(keys.size(), n, [&](std::size_t i) { return static_cast<std::size_t>(keyOf[i]); });
    if (context.Cancelled())
        return false;
    std::vector<std::tuple<std::int64_t, std::int64_t, std::int32_t>> sorted;
    if (!Sized(context, sorted, n))
        return false;
    {
        // Within a key the order is gold, then the new Seq, so partial outfits of equal gold
        // follow their worn vectors.
        std::vector<std::int32_t> next(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < n; ++i) {
            if ((i & 65535) == 0 && context.Cancelled())
                return false;
            sorted[static_cast<std::size_t>(next[static_cast<std::size_t>(keyOf[i])]++)] = {
                entries[i].Gold, entries[i].Seq, static_cast<std::int32_t>(i)};
        }
    }
    if (!SortBuckets(context, sorted, start) || context.Cancelled())
        return false;
    // The stats lie in rows of statCount beside the entries, so both are moved by the same order.
    // Parent and Choice point into the layer before and are not touched by the move.
    std::vector<TEntry> e2;
    std::vector<std::int64_t> s2;
    e2.reserve(n);
    s2.reserve(stats.size());
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        if ((k & 65535) == 0 && context.Cancelled())
            return false;
        const auto i = static_cast<std::size_t>(std::get<2>(sorted[k]));
        e2.push_back(entries[i]);
        s2.insert(s2.end(), stats.begin() + static_cast<std::ptrdiff_t>(i * statCount),
                  stats.begin() + static_cast<std::ptrdiff_t>((i + 1) * statCount));
    }
    entries.swap(e2);
    stats.swap(s2);
    return true;
}

// The cells keep partial outfits apart by their capped stats; of one set key, a partial outfit
// also goes when Top others rank above it with no less of any stat (capped where every rest
// meets the minimum) and, when a budget binds, no more gold: they beat it for every rest. Each is
// checked against a bounded number of those kept before it (fewer checks only keep more).
// Only with exact sums, where ranking above is the search order. False when cancelled.
bool DropDominated(const TContext &context, std::vector<TEntry> &entries, std::vector<std::int64_t> &stats,
                   std::size_t statCount)
{
    const TLimits &limits = context.Space.Limits;
    // Without stats there is nothing to compare here, and with inexact sums ranking above now
    // would not prove ranking above in the finished outfit.
    if (statCount == 0 || !limits.ExactGold || !limits.ExactCombat || entries.size() < 2)
        return true;
    std::vector<std::int32_t> order(entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    // Sorted through indices, so that entries and stats stay in place. Within a key the better
    // ranked come first, hence whatever could beat a partial outfit has been seen before it.
    std::sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
        const TEntry &a = entries[static_cast<std::size_t>(x)], &b = entries[static_cast<std::size_t>(y)];
        return a.Key != b.Key ? a.Key < b.Key : RanksBefore(a, b, &TEntry::Seq);
    });
    if (context.Cancelled())
        return false;
    constexpr std::size_t MaxChecks = 256;
    const auto top = static_cast<std::size_t>(limits.Top);
    std::vector<bool> dropped(entries.size());
    std::vector<std::int32_t> kept;
    for (std::size_t n = 0; n < order.size(); ++n) {
        if ((n & 4095) == 0 && context.Cancelled())
            return false;
        const auto x = static_cast<std::size_t>(order[n]);
        // Only partial outfits of the same key are compared: with another key the same rest could
        // bring other set bonuses.
        if (n == 0 || entries[x].Key != entries[static_cast<std::size_t>(order[n - 1])].Key)
            kept.clear();
        const std::int64_t *xs = stats.data() + x * statCount;
        std::size_t beaten = 0;
        // Stops as soon as Top of them are found. With Top at 2, stats of 10 and 5 are beaten by
        // two kept rows of 12 and 5 and of 10 and 7, but a row of 20 and 4 does not count.
        for (std::size_t k = 0; k < kept.size() && k < MaxChecks && beaten < top; ++k) {
            const auto y = static_cast<std::size_t>(kept[k]);
            // Under a budget a dearer one may be shut out by a rest that the cheaper one can still
            // afford, so it does not count as beating it.
            if (limits.Budget && entries[y].Gold > entries[x].Gold)
                continue;
            const std::int64_t *ys = stats.data() + y * statCount;
            bool atLeast = true;
            for (std::size_t j = 0; j < statCount && atLeast; ++j)
                atLeast = ys[j] >= xs[j];
            beaten += atLeast;
        }
        // A dropped one need not be kept for later checks: whatever it would beat is also beaten
        // by the Top that beat it.
        if (beaten >= top)
            dropped[x] = true;
        else
            kept.push_back(static_cast<std::int32_t>(x));
    }
    // Closes the gaps in place, keeping the order. The write position never passes the read
    // position, so no row is overwritten before it has been read.
    std::size_t to = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if ((i & 65535) == 0 && context.Cancelled())
            return false;
        if (dropped[i])
            continue;
        entries[to] = entries[i];
        std::copy_n(stats.begin() + static_cast<std::ptrdiff_t>(i * statCount), statCount,
                    stats.begin() + static_cast<std::ptrdiff_t>(to * statCount));
        ++to;
    }
    entries.resize(to);
    stats.resize(to * statCount);
    return true;
}

} // namespace

// Until the list is full any outfit can still enter, so there is no score to cut by. With Top at 3
// and scores of 90, 80 and 70 it is 70; one that ties it may still enter on gold, combat or the
// worn vector.
std::int64_t TTopList::Threshold() const { return FOutfits.size() < FTop ? NoThreshold : FOutfits.back().Score; }

// Keeps the list sorted by RankKey, without duplicates and no longer than Top.
void TTopList::Offer(const TFound &outfit)
{
    if (FOutfits.size() >= FTop && !(RankKey(outfit) < RankKey(FOutfits.back())))
        return;
    // Asked only about an outfit that ranks high enough to enter, after the cheaper comparison
    // above.
    if (FAdmits && !FAdmits(outfit.Worn))
        return;
    // The greedy completions of different partial outfits can end in the same outfit, which would
    // otherwise take several places and raise the threshold too far.
    for (const TFound &f : FOutfits)
        if (f.Worn == outfit.Worn)
            return;
    const auto at = std::upper_bound(FOutfits.begin(), FOutfits.end(), outfit,
                                     [](const TFound &x, const TFound &y) { return RankKey(x) < RankKey(y); });
    FOutfits.insert(at, outfit);
    if (FOutfits.size() > FTop)
        FOutfits.pop_back();
}

// Adds up a whole outfit from scratch and offers it if it keeps the budget and the minimums. Every
// group needs a valid choice here; a -1 left over would index out of range.
void TContext::Offer(const std::vector<int> &choiceOfGroup)
{
    const TLimits &limits = Space.Limits;
    TFound found;
    TStatSums stats{};
    TSetKey key = 0;
    for (std::size_t g = 0; g < Space.Groups.size(); ++g) {
        const TGroup &group = Space.Groups[g];
        const TChoice &c = group.Choices[static_cast<std::size_t>(choiceOfGroup[g])];
        found.Score += c.Score;
        found.Gold += c.Gold;
        found.Combat += c.Combat;
        for (int j = 0; j < limits.Stats; ++j)
            stats[static_cast<std::size_t>(j)] += c.Stats[static_cast<std::size_t>(j)];
        key = Sets.Add(key, c.Pieces);
        // A group can fill several slots, as a ring pair does, and the choice holds one record
        // index for each of them.
        for (int k = 0; k < group.Size; ++k)
            found.Worn[static_cast<std::size_t>(group.Slots[static_cast<std::size_t>(k)])] =
                c.Index[static_cast<std::size_t>(k)];
    }
    if (limits.Budget && found.Gold > *limits.Budget)
        return;
    // The set bonuses depend on all the pieces together, so their stats and score are added only
    // once the key is complete.
    const TSetValue &value = Sets.Value(key);
    for (int j = 0; j < limits.Stats; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // j numbers the limited stats, while Stat gives the place of that stat in the set's own
        // table.
        if (stats[k] + value.Wide[static_cast<std::size_t>(limits.Stat[k])] < limits.Need[k])
            return;
    }
    found.Score += value.Score;
    Top.Offer(found);
}

void TFrontier::ChoicesOf(std::size_t entry, std::vector<int> &choiceOfGroup) const
{
    // Walks back from the last layer, each step giving the choice made there and the position of
    // the parent in the layer before. Groups without a layer yet are left as the caller set them.
    std::int32_t at = static_cast<std::int32_t>(entry);
    for (std::size_t layer = History.size(); layer-- > 0;) {
        const auto &step = History[layer][static_cast<std::size_t>(at)];
        choiceOfGroup[static_cast<std::size_t>(Groups[layer])] = step[1];
        at = step[0];
    }
}

std::size_t TFrontier::Bytes() const
{
    // Counts capacity rather than size, as that is the memory really held.
    std::size_t bytes = Entries.capacity() * sizeof(TEntry) + Stats.capacity() * sizeof(std::int64_t);
    for (const auto &layer : History)
        bytes += layer.capacity() * sizeof(layer[0]);
    return bytes;
}

TBuildResult BuildFrontier(TContext &context, const std::vector<int> &groups, const std::vector<int> &others,
                           TFrontier &frontier, std::size_t leave)
{
    const auto statCount = static_cast<std::size_t>(context.Space.Limits.Stats);
    frontier = TFrontier{};
    // The one empty partial outfit, with zero stats and no caps yet, is the parent of the whole
    // first layer.
    frontier.Entries.resize(1);
    frontier.Stats.assign(statCount, 0);
    frontier.Caps.assign(statCount, std::numeric_limits<std::int64_t>::max());
    frontier.Pending = groups;
    OfferGreedy(context,
                std::vector<int>(context.Space.Groups.size(), -1)); // a first outfit to measure the others against
    return ExtendFrontier(context, others, frontier, leave);
}

// Can be called again on the same frontier with a smaller leave to take up the groups still
// pending. others are groups this frontier does not choose from but whose cost and gains its
// bounds must count.
TBuildResult ExtendFrontier(TContext &context, const std::vector<int> &others, TFrontier &frontier, std::size_t leave)
{
    const TLimits &limits = context.Space.Limits;
    const auto statCount = static_cast<std::size_t>(limits.Stats);
    std::vector<int> choiceOfGroup(context.Space.Groups.size(), -1);
    TCells cells(limits, statCount);
    std::size_t historyBytes = 0;
    for (const auto &layer : frontier.History)
        historyBytes += layer.capacity() * sizeof(layer[0]);
    const std::size_t outBytes = 2 * (sizeof(TEntry) + statCount * sizeof(std::int64_t)) + 16;
    while (frontier.Pending.size() > leave) {
        const int group = frontier.Pending.front();
        std::vector<int> after(frontier.Pending.begin() + 1, frontier.Pending.end());
        after.insert(after.end(), others.begin(), others.end());
        // What can still be added after this group: the later pending groups and the others.
        const TRest &rest = RestOf(context, after);
        const auto &choices = context.Space.Groups[static_cast<std::size_t>(group)].Choices;
        // The room passed on is held at 0 when this already exceeds MaxBytes, since the unsigned
        // difference would wrap round to a huge number.
        const std::size_t held = context.HeldBytes + historyBytes + frontier.Entries.capacity() * sizeof(TEntry) +
                                 frontier.Stats.capacity() * sizeof(std::int64_t);
        std::vector<TEntry> entries;
        std::vector<std::int64_t> entryStats;
        const TDenseResult dense = DenseLayer(context, rest, choices, frontier.Entries,
                                              held < context.MaxBytes ? context.MaxBytes - held : 0, entries);
        if (dense == TDenseResult::Cancelled)
            return TBuildResult::Cancelled;
        // A finished dense layer counts as a finished sorted one, so the cells below run only when
        // neither way applies. A sorted layer that is too large ends the build without trying
        // them.
        const TSortedResult sorted = dense == TDenseResult::Done
                                         ? TSortedResult::Done
                                         : SortedLayer(context, rest, choices, frontier.Entries,
                                                       held < context.MaxBytes ? context.MaxBytes - held : 0, entries);
        if (sorted == TSortedResult::Cancelled)
            return TBuildResult::Cancelled;
        if (sorted == TSortedResult::TooLarge)
            return TBuildResult::TooLarge;
        if (sorted == TSortedResult::DoesNotApply) {
            // The rest as the parent sees it, with this group still open, beside the rest after
            // it: the cut works from both to skip choices before they are added up.
            std::vector<int> before = after;
            before.insert(before.begin(), group);
            TChildCut cut(RestOf(context, before), rest, choices);
            cells.Start();
            TStatSums stats{};
            for (std::size_t p = 0; p < frontier.Entries.size(); ++p) {
                if (context.Cancelled())
                    return TBuildResult::Cancelled;
                // The layer also takes, once made, its survivors and their copy in Settle.
                if (held + cells.Bytes() + cells.Live() * outBytes > context.MaxBytes)
                    return TBuildResult::TooLarge;
                const TEntry &parent = frontier.Entries[p];
                const std::int64_t *parentStats = frontier.Stats.data() + p * statCount;
                // Read once per parent, so that the cut and the full check of its children measure
                // against the same score.
                const std::int64_t threshold = context.Threshold();
                cut.Start(context, parent, parentStats, threshold);
                for (std::size_t c = 0; c < choices.size(); ++c) {
                    if (cut.Skips(context, c))
                        continue;
                    const TChoice &choice = choices[c];
                    TEntry e;
                    e.Score = parent.Score + choice.Score;
                    e.Gold = parent.Gold + choice.Gold;
                    e.Combat = parent.Combat + choice.Combat;
                    e.Key = context.Sets.Add(parent.Key, choice.Pieces);
                    e.Parent = static_cast<std::int32_t>(p);
                    e.Choice = static_cast<std::int32_t>(c);
                    // Orders children by the parent's rank first, then by the choice: choice 3 of
                    // 5 under the parent ranked 2 becomes 2 x 5 + 3 = 13.
                    e.Seq = parent.Seq * static_cast<std::int64_t>(choices.size()) + static_cast<std::int64_t>(c);
                    for (std::size_t j = 0; j < statCount; ++j)
                        stats[j] = parentStats[j] + choice.Stats[j];
                    // A child that is not admitted is simply passed over; only a failed insert
                    // ends the build.
                    if (rest.Admits(context, e.Score, e.Gold, e.Key, stats.data(), threshold) &&
                        !cells.Insert(context, e, stats.data()))
                        return TBuildResult::Cancelled;
                }
            }
            if (context.Cancelled())
                return TBuildResult::Cancelled;
            if (!cells.DropBeaten(context))
                return TBuildResult::Cancelled;
            if (!cells.Survivors(context, entries, entryStats) ||
                !DropDominated(context, entries, entryStats, statCount))
                return TBuildResult::Cancelled;
        }
        // Each step over a large layer takes a while: the cancel flag is read between them.
        if (context.Cancelled() ||
            !Settle(context, entries, entryStats, statCount, frontier.Entries.size(), choices.size()))
            return TBuildResult::Cancelled;
        context.Made += entries.size();
        // Taken after Settle has fixed the positions, so that step i belongs to partial outfit i,
        // as ChoicesOf expects when it follows a parent.
        std::vector<std::array<std::int32_t, 2>> steps;
        steps.reserve(entries.size());
        for (const TEntry &e : entries)
            steps.push_back({e.Parent, e.Choice});
        historyBytes += steps.capacity() * sizeof(steps[0]);
        frontier.History.push_back(std::move(steps));
        frontier.Groups.push_back(group);
        frontier.Pending.erase(frontier.Pending.begin());
        frontier.Entries = std::move(entries);
        frontier.Stats = std::move(entryStats);
        frontier.Caps.assign(rest.Cap.begin(), rest.Cap.begin() + static_cast<std::ptrdiff_t>(statCount));
        // The richest partial outfits and the cheapest, completed greedily.
        std::vector<std::size_t> order(frontier.Entries.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const auto probe = [&](auto better) {
            const std::size_t n = std::min(Probes, order.size());
            std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(n), order.end(), better);
            for (std::size_t i = 0; i < n; ++i) {
                // ChoicesOf writes only the groups that have a layer, so choices left from the
                // probe before must be cleared.
                std::fill(choiceOfGroup.begin(), choiceOfGroup.end(), -1);
                frontier.ChoicesOf(order[i], choiceOfGroup);
                OfferGreedy(context, choiceOfGroup);
            }
        };
        probe([&](std::size_t x, std::size_t y) { return frontier.Entries[x].Score > frontier.Entries[y].Score; });
        // The cheapest leave the most of the budget to the free groups, and can lead to good
        // outfits that the highest scores cannot afford.
        probe([&](std::size_t x, std::size_t y) { return frontier.Entries[x].Gold < frontier.Entries[y].Gold; });
        // Nothing is left to extend, so the build ends as done even with groups pending; the
        // outfits already offered stay in the list.
        if (frontier.Entries.empty())
            break;
    }
    return TBuildResult::Done;
}

} // namespace outfitter::search
