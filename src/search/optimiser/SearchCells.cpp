/*
 * Holds a layer in flat arrays tied together by indexes: StateOf numbers each distinct set key and
 * stats, CellOf finds or makes the cell for that number and gold, and Insert links a node into the
 * cell's list. Dropping a node only unlinks it and marks it, so indexes stay good until Compact
 * renumbers what remains. Start has to run before the first Insert, since the slot table is empty
 * until then. The intended run is Start, many Inserts, DropBeaten, then Survivors, which copies
 * out the live nodes and starts afresh.
 */
#include "search/optimiser/SearchCells.h"

#include <algorithm>

namespace outfitter::search {
namespace {

// Every step can be undone, so two inputs never give the same result; clashes arise only when
// CellOf masks it down to the low bits, which the mixing makes depend on the high ones.
std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ULL;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

} // namespace

std::size_t TCells::TStateHash::operator()(const TStateKey &k) const
{
    std::uint64_t h = 0;
    for (std::int64_t v : k)
        h = Mix(h ^ static_cast<std::uint64_t>(v));
    return static_cast<std::size_t>(h);
}

// The limits are held by reference and must outlive this object. FExact fixes how cells work: with
// it a list is sorted best first and capped at Top, without it the list stays in order of arrival
// and has no cap.
TCells::TCells(const TLimits &limits, std::size_t statCount)
    : FLimits(limits), FStatCount(statCount), FExact(limits.ExactGold && limits.ExactCombat)
{
}

void TCells::Start()
{
    FNodes.clear();
    FStats.clear();
    FCells.clear();
    // The size must be a power of two, as CellOf wraps its probes with size - 1; doubling keeps it
    // so.
    FSlots.assign(1024, TSlot{});
    FStates.clear();
    // State numbers begin again from 0, so a remembered key would otherwise return a number that
    // FStates no longer knows.
    FLastState = -1;
    FLive = 0;
}

std::size_t TCells::Bytes() const
{
    return FNodes.capacity() * sizeof(TNode) + FStats.capacity() * sizeof(std::int64_t) +
           FCells.capacity() * sizeof(TCell) + FSlots.capacity() * sizeof(TSlot) + FStates.size() * 96;
}

std::int32_t TCells::StateOf(TSetKey key, const std::int64_t *stats)
{
    // Places past FStatCount stay 0, so keys with equal leading values compare equal.
    TStateKey k{};
    k[0] = static_cast<std::int64_t>(key);
    std::copy(stats, stats + FStatCount, k.begin() + 1);
    if (FLastState >= 0 && k == FLastKey)
        return FLastState;
    const auto it = FStates.try_emplace(k, static_cast<std::int32_t>(FStates.size())).first;
    FLastKey = k;
    FLastState = it->second;
    return FLastState;
}

std::int32_t TCells::CellOf(const TContext &context, std::int32_t state, std::int64_t gold)
{
    // Growing at half full guarantees a free slot, without which the probe below might never end.
    // With 1024 slots, the call that finds 512 cells doubles them, as 2 x 513 > 1024.
    if (2 * (FCells.size() + 1) > FSlots.size()) {
        std::vector<TSlot> old(2 * FSlots.size());
        old.swap(FSlots);
        const std::size_t mask = FSlots.size() - 1;
        for (std::size_t n = 0; n < old.size(); ++n) {
            if (n % PollEvery == PollEvery - 1 && context.Cancelled())
                return -1;
            const TSlot &s = old[n];
            if (s.State >= 0) {
                // This must be the same hash as the lookup's below. The old entries are all
                // distinct, so the first free slot will do without comparing.
                std::size_t i =
                    Mix(static_cast<std::uint64_t>(s.Gold) * 31 + static_cast<std::uint64_t>(s.State)) & mask;
                while (FSlots[i].State >= 0)
                    i = (i + 1) & mask;
                FSlots[i] = s;
            }
        }
    }
    const std::size_t mask = FSlots.size() - 1;
    std::size_t i = Mix(static_cast<std::uint64_t>(gold) * 31 + static_cast<std::uint64_t>(state)) & mask;
    for (;; i = (i + 1) & mask) {
        TSlot &s = FSlots[i];
        if (s.State == state && s.Gold == gold)
            return s.Cell;
        if (s.State < 0) {
            s = {gold, state, static_cast<std::int32_t>(FCells.size())};
            FCells.push_back({state, gold, -1, 0});
            return s.Cell;
        }
    }
}

// The search order: better first, and of equals the one with the smaller worn vector.
bool TCells::Precedes(const TEntry &x, const TEntry &y) const { return RanksBefore(x, y, &TEntry::Seq); }

// True also when the entry is beaten and not stored; false means cancelled or no room.
bool TCells::Insert(const TContext &context, const TEntry &entry, const std::int64_t *stats)
{
    const std::int32_t state = StateOf(entry.Key, stats);
    const std::int32_t cellAt = CellOf(context, state, FLimits.Budget ? entry.Gold : 0);
    if (cellAt < 0)
        return false;
    const auto top = FLimits.Top;
    const auto at = static_cast<std::int32_t>(FNodes.size());
    std::int32_t before = -1; // the node the new one goes after
    int ahead = 0;
    for (std::int32_t n = FCells[static_cast<std::size_t>(cellAt)].Head; n >= 0;
         n = FNodes[static_cast<std::size_t>(n)].Next) {
        const TEntry &other = FNodes[static_cast<std::size_t>(n)].Entry;
        if (FExact) {
            if (Precedes(entry, other))
                break;
            before = n;
            ++ahead;
        } else {
            // Same state, and the same gold when a budget binds: other beats the new one when it
            // ranks above it for every rest.
            ahead += Beats(other, entry, other.Seq < entry.Seq ? -1 : 1, FLimits) ? 1 : 0;
            before = n;
        }
        if (ahead >= top)
            return true;
    }
    // Both checks come before either array grows, so that node n's stats remain at n x FStatCount.
    if (!Room(context, FNodes, 1) || !Room(context, FStats, FStatCount))
        return false;
    FNodes.push_back({entry, -1, cellAt});
    FStats.insert(FStats.end(), stats, stats + FStatCount);
    ++FLive;
    TCell &cell = FCells[static_cast<std::size_t>(cellAt)];
    // Taken only after the push_back, which may move FNodes and leave an earlier reference
    // dangling.
    std::int32_t &link = before < 0 ? cell.Head : FNodes[static_cast<std::size_t>(before)].Next;
    FNodes.back().Next = link;
    link = at;
    // With Top 2 and a cell of A, B, an entry ranking between them makes A, new, B, and B goes.
    // The new node is never the one dropped, having fewer than Top ahead of it.
    if (FExact && ++cell.Size > top) {
        // The last of the cell is now beaten by Top others.
        std::int32_t *last = &cell.Head;
        while (FNodes[static_cast<std::size_t>(*last)].Next >= 0)
            last = &FNodes[static_cast<std::size_t>(*last)].Next;
        FNodes[static_cast<std::size_t>(*last)].Cell = -1;
        *last = -1;
        --cell.Size;
        --FLive;
    }
    // Compacts once the dropped nodes outnumber the live ones by more than 4096: with 1000 live,
    // above 6096 nodes.
    return FNodes.size() <= 2 * FLive + 4096 || Compact(context);
}

// Drops the nodes no cell holds, keeping the order in which the others were made. False when
// cancelled.
bool TCells::Compact(const TContext &context)
{
    // Old index to new: with node 1 of four dropped, 0, -1, 1, 2. Copying in place works because
    // `to` never passes `from`.
    std::vector<std::int32_t> moved(FNodes.size(), -1);
    std::size_t to = 0;
    for (std::size_t from = 0; from < FNodes.size(); ++from) {
        if (from % PollEvery == PollEvery - 1 && context.Cancelled())
            return false;
        if (FNodes[from].Cell < 0)
            continue;
        moved[from] = static_cast<std::int32_t>(to);
        FNodes[to] = FNodes[from];
        std::copy_n(FStats.begin() + static_cast<std::ptrdiff_t>(from * FStatCount), FStatCount,
                    FStats.begin() + static_cast<std::ptrdiff_t>(to * FStatCount));
        ++to;
    }
    FNodes.resize(to);
    FStats.resize(to * FStatCount);
    for (std::size_t n = 0; n < FNodes.size(); ++n) {
        if (n % PollEvery == PollEvery - 1 && context.Cancelled())
            return false;
        // A dropped node is unlinked first, so a kept link never leads to a -1 in moved.
        if (FNodes[n].Next >= 0)
            FNodes[n].Next = moved[static_cast<std::size_t>(FNodes[n].Next)];
    }
    for (std::size_t c = 0; c < FCells.size(); ++c) {
        if (c % PollEvery == PollEvery - 1 && context.Cancelled())
            return false;
        if (FCells[c].Head >= 0)
            FCells[c].Head = moved[static_cast<std::size_t>(FCells[c].Head)];
    }
    return true;
}

// Belongs after the layer's last Insert: it unlinks nodes without lowering cell.Size, on which
// Insert's cap relies.
bool TCells::DropBeaten(const TContext &context)
{
    // Without a budget every gold shares one cell, which already keeps only its Top best.
    if (!FLimits.Budget)
        return true;
    // The cells by state and gold: counted out by state, then each state's sorted by gold, so
    // that the cancel flag can be read between states.
    std::vector<std::int32_t> start(FStates.size() + 1, 0);
    // States with 2, 0 and 3 cells give starts 0, 2, 2, 5, so the last state's cells lie at 2 to
    // 4.
    for (const TCell &cell : FCells)
        ++start[static_cast<std::size_t>(cell.State) + 1];
    for (std::size_t s = 1; s < start.size(); ++s)
        start[s] += start[s - 1];
    std::vector<std::pair<std::int64_t, std::int32_t>> byGold(FCells.size());
    {
        std::vector<std::int32_t> next(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < FCells.size(); ++i)
            byGold[static_cast<std::size_t>(next[static_cast<std::size_t>(FCells[i].State)]++)] = {
                FCells[i].Gold, static_cast<std::int32_t>(i)};
    }
    for (std::size_t s = 0; s + 1 < start.size(); ++s) {
        if ((s & 63) == 0 && context.Cancelled())
            return false;
        std::sort(byGold.begin() + start[s], byGold.begin() + start[s + 1]);
    }
    if (context.Cancelled())
        return false;
    std::vector<std::int32_t> order(FCells.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = byGold[i].second;
    byGold = {};
    // Per state, by rising gold: the Top best scores kept at lower gold so far, highest first.
    // Each of them costs less; with an equal score and exact sums it ranks above too.
    const auto top = static_cast<std::size_t>(FLimits.Top);
    std::vector<std::int64_t> best, added;
    std::int32_t state = -1;
    for (std::size_t n = 0; n < order.size(); ++n) {
        if ((n & 4095) == 0 && context.Cancelled())
            return false;
        TCell &cell = FCells[static_cast<std::size_t>(order[n])];
        if (cell.State != state) {
            state = cell.State;
            best.clear();
        }
        // Held back until the cell is done, because nodes of the same gold are not cheaper than
        // one another.
        added.clear();
        std::size_t keptBefore = 0;
        std::int32_t *link = &cell.Head;
        while (*link >= 0) {
            TNode &node = FNodes[static_cast<std::size_t>(*link)];
            const std::int64_t score = node.Entry.Score;
            // Against kept scores 9, 7, 7, 5 a score of 7 counts 3 when exact (equals included)
            // and 1 otherwise (higher only). With Top 3 it is dropped in the first case and stays
            // in the second.
            const std::size_t cheaper =
                FExact ? static_cast<std::size_t>(std::upper_bound(best.begin(), best.end(), score, std::greater<>()) -
                                                  best.begin())
                       : static_cast<std::size_t>(std::lower_bound(best.begin(), best.end(), score, std::greater<>()) -
                                                  best.begin());
            // Only an exact cell is sorted, so only there do the nodes kept before this one surely
            // rank above it.
            if (cheaper + (FExact ? keptBefore : 0) >= top) {
                node.Cell = -1;
                *link = node.Next;
                --FLive;
                continue;
            }
            ++keptBefore;
            added.push_back(score);
            link = &node.Next;
        }
        best.insert(best.end(), added.begin(), added.end());
        std::sort(best.begin(), best.end(), std::greater<>());
        // Top scores are enough to decide any later drop, so lower ones are not needed.
        if (best.size() > top)
            best.resize(top);
    }
    return true;
}

bool TCells::Survivors(const TContext &context, std::vector<TEntry> &entries, std::vector<std::int64_t> &stats)
{
    entries.clear();
    stats.clear();
    // FLive equals the number of nodes whose Cell is not -1, so the loop fills exactly this much.
    entries.reserve(FLive);
    stats.reserve(FLive * FStatCount);
    for (std::size_t i = 0; i < FNodes.size(); ++i) {
        if (i % PollEvery == PollEvery - 1 && context.Cancelled())
            return false;
        if (FNodes[i].Cell >= 0) {
            entries.push_back(FNodes[i].Entry);
            // Entry i of the result has its stats at i x FStatCount, the layout Insert used.
            stats.insert(stats.end(), FStats.begin() + static_cast<std::ptrdiff_t>(i * FStatCount),
                         FStats.begin() + static_cast<std::ptrdiff_t>((i + 1) * FStatCount));
        }
    }
    Start();
    return true;
}

} // namespace outfitter::search
