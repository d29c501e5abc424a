#include "search/optimiser/SearchCheapest.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace outfitter::search {
namespace {

constexpr std::int64_t Never = std::numeric_limits<std::int64_t>::max() / 4; // no way to complete

// x / q rounded up, for either sign of x and q >= 1.
std::int64_t CeilDiv(std::int64_t x, std::int64_t q) { return x >= 0 ? (x + q - 1) / q : -(-x / q); }

// What an outfit's key counts against a choice: with every weight 0 the folded score is
// -(gold x GoldScale + cost of a combat), and the search looks for the least sum.
std::int64_t Cost(const TChoice &c) { return -c.Score; }

// One slot's choices, grouped by stats and set pieces, each group cheapest first (then by index).
struct TSlotList {
    std::vector<TChoice> Choices;
    std::vector<std::uint32_t> End; // per choice, the end of its group
};

using TLists = std::array<TSlotList, SlotCount>;

// What the set bonuses can still add to each stat when q more set pieces come, for each q.
using TSetGains = std::array<TWideStats, SlotCount + 1>;

// The tables tell apart 0, 1 .. FCounts set pieces, the last meaning as many or more: every
// count up to the slots' number where that takes at most this much work, else three.
constexpr std::int64_t MostWork = 400000;

// The least the slots from d on cost when they add at least given amounts of one stat with a
// minimum, or of two, the set bonuses counted: for each slot d and each count q of set pieces
// the slots add, the least cost of adding the amounts with q pieces; the least over q of that
// with what q pieces' bonuses can give at the most taken from the amounts is at most what any
// completion costs. The amounts are counted in units of Q, each choice's rounded up, so that
// the table is at most what adding the exact amounts costs.
class TNeedTable {
public:
    // setsHigh: the most the set bonuses give any outfit, per stat.
    TNeedTable(const TLists &lists, const TLimits &limits, const TWideStats &setsHigh, std::array<int, 2> stats,
               TSetKey counted, std::int64_t cells)
        : FStat(stats), FCounted(counted)
    {
        FDims = stats[1] < 0 ? 1 : 2;
        std::array<std::array<std::int64_t, 2>, SlotCount> least{}, most{};
        std::array<std::int64_t, 2> span{};
        for (std::size_t j = 0; j < FDims; ++j) {
            const auto k = static_cast<std::size_t>(stats[j]);
            span[j] = limits.Need[k];
            for (std::size_t s = 0; s < SlotCount; ++s) {
                const auto [lo, hi] =
                    std::minmax_element(lists[s].Choices.begin(), lists[s].Choices.end(),
                                        [&](const TChoice &x, const TChoice &y) { return x.Stats[k] < y.Stats[k]; });
                least[s][j] = lo->Stats[k];
                most[s][j] = hi->Stats[k];
                span[j] -= least[s][j];
            }
            span[j] = std::max<std::int64_t>(span[j], 0);
        }
        // Coarser units where the table would grow past its cells.
        while ((span[0] / FQ[0] + 2) * (FDims == 2 ? span[1] / FQ[1] + 2 : 1) > cells) {
            std::int64_t &q = FQ[FDims == 2 && span[1] / FQ[1] > span[0] / FQ[0] ? 1 : 0];
            q += std::max<std::int64_t>(1, q / 4);
        }
        // Slot d's table covers the amounts that can be asked of it: at least what the minimum
        // asks less the most the slots before and the set bonuses can add (below it: the least
        // cost with no amount asked), and at most what the minimum asks less the least of the
        // slots before, or what the slots from d can add at the most (more they cannot).
        std::array<std::int64_t, 2> leastBefore{}, mostBefore{};
        for (std::size_t d = 0; d <= SlotCount; ++d)
            for (std::size_t j = 0; j < FDims; ++j) {
                const auto k = static_cast<std::size_t>(stats[j]);
                FLow[d][j] =
                    CeilDiv(limits.Need[k] - mostBefore[j] - setsHigh[static_cast<std::size_t>(limits.Stat[k])], FQ[j]);
                FTop[d][j] = CeilDiv(limits.Need[k] - leastBefore[j], FQ[j]);
                if (d < SlotCount) {
                    leastBefore[j] += least[d][j];
                    mostBefore[j] += most[d][j];
                }
            }
        std::array<bool, SlotCount> pieces{};
        for (std::size_t s = 0; s < SlotCount; ++s)
            pieces[s] = std::any_of(lists[s].Choices.begin(), lists[s].Choices.end(),
                                    [this](const TChoice &c) { return Piece(c); });
        std::array<std::vector<std::pair<std::int64_t, std::array<std::int64_t, 2>>>, 2 * SlotCount> fronts;
        std::int64_t work = 0; // of the table that tells every count of pieces apart
        for (std::size_t d = SlotCount + 1; d-- > 0;) {
            for (std::size_t j = 0; j < FDims; ++j) {
                const std::int64_t lo = d == SlotCount ? 0 : FLo[d + 1][j] + CeilDiv(least[d][j], FQ[j]);
                FMost[d][j] = d == SlotCount ? 0 : FMost[d + 1][j] + CeilDiv(most[d][j], FQ[j]);
                FLo[d][j] = lo;
                FTop[d][j] = std::clamp(FTop[d][j], lo, FMost[d][j]);
                FLow[d][j] = std::clamp(FLow[d][j], lo, FTop[d][j]);
            }
            FPieces[d] = d == SlotCount ? 0 : FPieces[d + 1] + (pieces[d] ? 1 : 0);
            FWidth[d] = FDims == 2 ? FTop[d][1] - FLow[d][1] + 1 : 1;
            FRows[d] = FTop[d][0] - FLow[d][0] + 1;
            if (d == SlotCount)
                continue;
            for (std::size_t piece = 0; piece <= 1; ++piece)
                fronts[2 * d + piece] = Front(lists[d].Choices, piece == 1);
            work += FRows[d] * FWidth[d] * (FPieces[d] + 1) *
                    static_cast<std::int64_t>(fronts[2 * d].size() + fronts[2 * d + 1].size());
        }
        // Each count told apart costs a layer of the table: past a few, more only where they are cheap.
        FCounts = work <= MostWork ? static_cast<std::int64_t>(SlotCount) : 3;
        for (std::size_t d = SlotCount + 1; d-- > 0;) {
            FPieces[d] = std::min(FPieces[d], FCounts);
            FCost[d].assign(static_cast<std::size_t>(FRows[d] * FWidth[d] * (FPieces[d] + 1)), Never);
            FFloor[d].fill(Never);
            if (d == SlotCount) {
                FCost[d][0] = FFloor[d][0] = 0; // nothing left to add, and nothing to add it
                continue;
            }
            for (std::size_t piece = 0; piece <= 1; ++piece)
                for (const auto &[cost, units] : fronts[2 * d + piece])
                    for (std::int64_t q = 0; q <= FPieces[d + 1]; ++q)
                        Relax(d, q == FCounts ? q : std::min(q + static_cast<std::int64_t>(piece), FCounts), q, cost,
                              units);
        }
    }

    // The least slots d.. cost to add at least these amounts (in the stats' own units) beside
    // what the set bonuses give: Never when they cannot.
    std::int64_t Lacking(std::size_t d, const TStatSums &lacking, const TSetGains &gains, const TLimits &limits) const
    {
        std::int64_t least = Never;
        for (std::int64_t q = 0; q <= FPieces[d]; ++q) {
            // As many pieces as the slots left hold at the most past the last count told apart.
            const auto &gain = gains[q == FCounts ? SlotCount : static_cast<std::size_t>(q)];
            std::array<std::int64_t, 2> units{};
            for (std::size_t j = 0; j < FDims; ++j) {
                const auto k = static_cast<std::size_t>(FStat[j]);
                units[j] = CeilDiv(lacking[k] - gain[static_cast<std::size_t>(limits.Stat[k])], FQ[j]);
            }
            least = std::min(least, At(d, q, units));
        }
        return least;
    }

private:
    // The cheapest choice for each amount that no other choice adds as much of at no more cost,
    // among the choices with a set piece or those without.
    std::vector<std::pair<std::int64_t, std::array<std::int64_t, 2>>> Front(const std::vector<TChoice> &choices,
                                                                            bool pieces) const
    {
        std::vector<std::pair<std::int64_t, std::array<std::int64_t, 2>>> all;
        for (const TChoice &c : choices) {
            if (Piece(c) != pieces)
                continue;
            std::array<std::int64_t, 2> units{};
            for (std::size_t j = 0; j < FDims; ++j)
                units[j] = CeilDiv(c.Stats[static_cast<std::size_t>(FStat[j])], FQ[j]);
            all.emplace_back(Cost(c), units);
        }
        std::sort(all.begin(), all.end());
        std::vector<std::pair<std::int64_t, std::array<std::int64_t, 2>>> front;
        for (const auto &e : all)
            if (std::none_of(front.begin(), front.end(),
                             [&](const auto &f) { return f.second[0] >= e.second[0] && f.second[1] >= e.second[1]; }))
                front.push_back(e);
        return front;
    }

    // Slot d's table with q pieces from the next slot's with `from` pieces and one choice of slot d.
    // No cell is checked for Never: a cost added to it stays far above Never / 2 (SearchSpace.h
    // keeps every key within 2^57), and At reads anything there as Never.
    void Relax(std::size_t d, std::int64_t q, std::int64_t from, std::int64_t cost, std::array<std::int64_t, 2> units)
    {
        const std::size_t n = d + 1;
        const std::int64_t floor = cost + FFloor[n][static_cast<std::size_t>(from)];
        auto &least = FFloor[d][static_cast<std::size_t>(q)];
        least = std::min(least, floor);
        const std::int64_t *source = FCost[n].data() + Cell(n, from, FLow[n]);
        std::int64_t *target = FCost[d].data() + Cell(d, q, FLow[d]);
        // The columns by what they read of a row of the next table: less than every rest adds is
        // as much (the table's first column); less than the table holds is never asked but through
        // rounding, and the least cost with no amount asked is less; more than it holds, as at its
        // top; more than the rest can add, nothing.
        const std::int64_t shift = FLow[d][1] - units[1] - FLow[n][1]; // column b reads b + shift
        const std::int64_t end = std::clamp<std::int64_t>(FMost[n][1] - FLow[n][1] - shift + 1, 0, FWidth[d]);
        const std::int64_t middle = std::clamp<std::int64_t>(-shift, 0, end);
        const std::int64_t high = std::clamp<std::int64_t>(FTop[n][1] - FLow[n][1] - shift + 1, middle, end);
        const bool lowFloor = FLow[n][1] > FLo[n][1];
        for (std::int64_t a = FLow[d][0]; a <= FTop[d][0]; ++a) {
            const std::int64_t ra = a - units[0];
            if (ra > FMost[n][0])
                break;
            std::int64_t *cells = target + (a - FLow[d][0]) * FWidth[d];
            if (ra < FLow[n][0] && FLow[n][0] > FLo[n][0]) {
                for (std::int64_t b = 0; b < end; ++b)
                    cells[b] = std::min(cells[b], floor);
                continue;
            }
            const std::int64_t *row = source + (std::clamp(ra, FLow[n][0], FTop[n][0]) - FLow[n][0]) * FWidth[n];
            const std::int64_t low = lowFloor ? floor : cost + row[0];
            for (std::int64_t b = 0; b < middle; ++b)
                cells[b] = std::min(cells[b], low);
            for (std::int64_t b = middle; b < high; ++b)
                cells[b] = std::min(cells[b], cost + row[b + shift]);
            const std::int64_t top = cost + row[FTop[n][1] - FLow[n][1]];
            for (std::int64_t b = high; b < end; ++b)
                cells[b] = std::min(cells[b], top);
        }
    }

    std::size_t Cell(std::size_t d, std::int64_t q, std::array<std::int64_t, 2> units) const
    {
        return static_cast<std::size_t>((q * FRows[d] + units[0] - FLow[d][0]) * FWidth[d] + (units[1] - FLow[d][1]));
    }

    std::int64_t At(std::size_t d, std::int64_t q, std::array<std::int64_t, 2> units) const
    {
        bool below = false;
        for (std::size_t j = 0; j < FDims; ++j) {
            if (units[j] > FMost[d][j])
                return Never;
            // As in Relax; above the table no lookup goes but through rounding either, and the
            // cost at its top is less.
            below = below || (units[j] < FLow[d][j] && FLow[d][j] > FLo[d][j]);
            units[j] = std::clamp(units[j], FLow[d][j], FTop[d][j]);
        }
        if (FDims == 1)
            units[1] = FLow[d][1];
        const std::int64_t cost = below ? FFloor[d][static_cast<std::size_t>(q)] : FCost[d][Cell(d, q, units)];
        return cost >= Never / 2 ? Never : cost;
    }

    // A set piece as the table counts it: of a class whose bonuses give one of its stats (the
    // others give them nothing, whatever their count).
    bool Piece(const TChoice &c) const { return (c.Pieces & FCounted) != 0; }

    std::array<int, 2> FStat;
    TSetKey FCounted = 0; // the classes counted, all four bits of each
    std::size_t FDims = 1;
    std::array<std::int64_t, 2> FQ{1, 1};
    // Per slot: every rest adds Lo, none more than Most; the table holds Low to Top.
    std::array<std::array<std::int64_t, 2>, SlotCount + 1> FLo{}, FLow{}, FTop{}, FMost{};
    std::array<std::int64_t, SlotCount + 1> FWidth{}, FRows{}, FPieces{};
    std::int64_t FCounts = SlotCount;                           // the counts of pieces told apart
    std::array<std::vector<std::int64_t>, SlotCount + 1> FCost; // by pieces (at most FCounts), then amounts
    std::array<std::array<std::int64_t, SlotCount + 1>, SlotCount + 1> FFloor{}; // no amount asked
};

// A partial outfit: slots 0..Filled-1 chosen.
struct TNode {
    std::int64_t Key = 0;   // the sum of its choices' costs
    std::int64_t Bound = 0; // the least its open slots still cost
    std::int64_t Gold = 0;
    TSetKey Sets = 0;
    TStatSums Stats{};
    TWorn Worn = EmptyWorn(); // the open slots empty, below every record
    std::uint32_t Member = 0; // its last choice's place in that slot's list
    std::uint32_t Family = 0; // the children of its parent (TFamily)
    std::uint32_t Rank = 0;   // its group's place among them
    std::uint8_t Filled = 0;
    bool First = false; // the first of its group to enter the queue
};

// The least key a completion can have.
std::int64_t Least(const TNode &x) { return x.Key + x.Bound; }

// The queue's order: the least key a completion can have, then the worn vector.
bool AfterInQueue(const TNode &x, const TNode &y)
{
    if (Least(x) != Least(y))
        return Least(x) > Least(y);
    return x.Worn > y.Worn;
}

// The children of a partial outfit, one per group of the next slot, in the queue's order; each
// enters the queue when the one before it leaves.
struct TFamily {
    TNode Parent;
    std::size_t Begin = 0, End = 0; // in TCheapest::FChildren
};

struct TChild {
    std::int64_t Least = 0;
    std::int32_t Index = 0; // the record it wears
    std::uint32_t Member = 0;
    std::int64_t Bound = 0;
};

class TCheapest {
public:
    TCheapest(const TSlotChoices &slots, TSetModel &sets, const TBestQuery &query, TTopList &top)
        : FSlots(slots), FLimits(slots.Limits), FSets(sets), FQuery(query), FTop(top)
    {
    }

    TCheapestResult Run()
    {
        if (!MakeLists())
            return TCheapestResult::Cancelled;
        if (!MakeBounds())
            return TCheapestResult::Cancelled;
        TNode root;
        root.Bound = Bound(0, root);
        if (root.Bound == Never)
            return TCheapestResult::Done;
        // Where the bound leaves many partial outfits open (set bonuses far above what the
        // records add), the search by two halves does better: past a few megabytes this gives up.
        // Vectors grow to twice what they hold.
        const std::size_t most = std::min<std::size_t>(FQuery.MaxBytes / 2, std::size_t{8} << 20);
        FQueue.reserve(std::min<std::size_t>(4096, most / sizeof(TNode) + 1));
        FQueue.push_back(root);
        for (std::size_t pops = 0; !FQueue.empty(); ++pops) {
            if ((pops & 63) == 0 && FQuery.Cancel && FQuery.Cancel->load(std::memory_order_relaxed))
                return TCheapestResult::Cancelled;
            if (FQueue.size() * sizeof(TNode) + FFamilies.size() * sizeof(TFamily) + FChildren.size() * sizeof(TChild) +
                    FGainsHeld * sizeof(TSetGains) >
                most)
                return TCheapestResult::TooLarge;
            std::pop_heap(FQueue.begin(), FQueue.end(), AfterInQueue);
            const TNode node = FQueue.back();
            FQueue.pop_back();
            if (node.Filled > 0) {
                PushSibling(node);
                if (node.First)
                    PushChild(node.Family, node.Rank + 1);
            }
            if (node.Filled < SlotCount) {
                Expand(node);
                continue;
            }
            TFound found;
            found.Worn = node.Worn;
            found.Gold = node.Gold;
            found.Combat = node.Key - node.Gold * FSlots.GoldScale;
            found.Score = FSets.Value(node.Sets).Score - node.Key;
            FTop.Offer(found);
            if (FTop.Outfits().size() >= static_cast<std::size_t>(FLimits.Top))
                break;
        }
        return TCheapestResult::Done;
    }

private:
    bool Cancelled() const { return FQuery.Cancel && FQuery.Cancel->load(std::memory_order_relaxed); }

    bool SameGroup(const TChoice &x, const TChoice &y) const
    {
        return x.Pieces == y.Pieces && std::equal(x.Stats.begin(), x.Stats.begin() + FLimits.Stats, y.Stats.begin());
    }

    // Each slot's choices grouped by stats and set pieces, less those that Top others of their
    // group beat for every rest.
    bool MakeLists()
    {
        const std::size_t stats = static_cast<std::size_t>(FLimits.Stats);
        for (std::size_t s = 0; s < SlotCount; ++s) {
            if (Cancelled())
                return false;
            if (s == 1 && FSlots.Mirrored && FSlots.RingLocks.empty()) {
                FLists[1] = FLists[0]; // the same rings
                continue;
            }
            const std::vector<TChoice> &all = FSlots.Slots[s];
            std::vector<std::uint32_t> order(all.size());
            for (std::size_t n = 0; n < order.size(); ++n)
                order[n] = static_cast<std::uint32_t>(n);
            std::sort(order.begin(), order.end(), [&all, stats](std::uint32_t a, std::uint32_t b) {
                const TChoice &x = all[a], &y = all[b];
                for (std::size_t k = 0; k < stats; ++k)
                    if (x.Stats[k] != y.Stats[k])
                        return x.Stats[k] < y.Stats[k];
                if (x.Pieces != y.Pieces)
                    return x.Pieces < y.Pieces;
                if (Cost(x) != Cost(y))
                    return Cost(x) < Cost(y);
                return x.Index < y.Index;
            });
            // In a group the first Top beat every later one: they cost no more (so no more gold),
            // or as much with a smaller index. A locked ring may be one that others beat: its
            // slots keep every ring.
            const bool thin = s > 1 || FSlots.RingLocks.empty();
            std::vector<TChoice> kept;
            for (std::size_t n = 0, inGroup = 0; n < order.size(); ++n) {
                inGroup = n > 0 && SameGroup(all[order[n - 1]], all[order[n]]) ? inGroup + 1 : 0;
                if (!thin || inGroup < static_cast<std::size_t>(FLimits.Top))
                    kept.push_back(all[order[n]]);
            }
            TSlotList &list = FLists[s];
            list.Choices = std::move(kept);
            list.End.assign(list.Choices.size(), 0);
            for (std::size_t end = list.Choices.size(); end-- > 0;) {
                const TChoice &c = list.Choices[end];
                const bool last = end + 1 == list.Choices.size() || !SameGroup(c, list.Choices[end + 1]);
                list.End[end] = last ? static_cast<std::uint32_t>(end + 1) : list.End[end + 1];
            }
        }
        return true;
    }

    // What the slots from each on can add and must cost; false when cancelled.
    bool MakeBounds()
    {
        const auto stats = static_cast<std::size_t>(FLimits.Stats);
        for (std::size_t d = SlotCount; d-- > 0;) {
            const auto &choices = FLists[d].Choices;
            std::int64_t cheapest = Cost(choices.front()), leastGold = choices.front().Gold;
            TStatSums most = choices.front().Stats;
            TSetModel::TRoom room{};
            for (const TChoice &c : choices) {
                cheapest = std::min(cheapest, Cost(c));
                leastGold = std::min(leastGold, c.Gold);
                for (std::size_t k = 0; k < stats; ++k)
                    most[k] = std::max(most[k], c.Stats[k]);
                if (c.Pieces != 0)
                    room[static_cast<std::size_t>(__builtin_ctzll(c.Pieces) / 4)] = 1;
            }
            FLeastCost[d] = FLeastCost[d + 1] + cheapest;
            FLeastGold[d] = FLeastGold[d + 1] + leastGold;
            for (std::size_t k = 0; k < stats; ++k)
                FMostStat[d][k] = FMostStat[d + 1][k] + most[k];
            for (std::size_t c = 0; c < SetNumberCount; ++c)
                FRoom[d][c] = static_cast<std::uint8_t>(FRoom[d + 1][c] + room[c]);
        }
        // One table per pair of the stats whose minimum some outfit could miss (one alone: its own).
        TWideStats setsHigh{};
        for (std::size_t i = 0; i < StatCount; ++i)
            setsHigh[i] = FSets.WideHigh(static_cast<int>(i));
        std::vector<int> open;
        for (std::size_t k = 0; k < stats; ++k)
            open.push_back(static_cast<int>(k));
        if (open.size() == 1)
            FTables.emplace_back(FLists, FLimits, setsHigh, std::array<int, 2>{open[0], -1}, Giving({open[0]}), 4096);
        const std::size_t pairs = open.size() * (open.size() - (open.empty() ? 0 : 1)) / 2;
        for (std::size_t i = 0; i < open.size(); ++i)
            for (std::size_t j = i + 1; j < open.size(); ++j) {
                if (Cancelled())
                    return false;
                FTables.emplace_back(FLists, FLimits, setsHigh, std::array<int, 2>{open[i], open[j]},
                                     Giving({open[i], open[j]}),
                                     std::max<std::int64_t>(256, 24576 / static_cast<std::int64_t>(pairs)));
            }
        return true;
    }

    // The classes whose set bonuses give one of these stats with a minimum, all four bits of each.
    TSetKey Giving(std::initializer_list<int> stats) const
    {
        TSetKey mask = 0;
        for (int c = 0; c < FSets.Classes(); ++c)
            for (int k : stats)
                if (FSets.Gives(c, FLimits.Stat[static_cast<std::size_t>(k)]))
                    mask |= TSetKey{15} << 4 * c;
        return mask;
    }

    // The least the slots from d on must still cost to complete the node within every limit;
    // Never when they cannot.
    std::int64_t Bound(std::size_t d, const TNode &node)
    {
        if (FLimits.Budget && node.Gold + FLeastGold[d] > *FLimits.Budget)
            return Never;
        if (!SetsReachable(d, node.Sets))
            return Never;
        if (d == SlotCount)
            return Meets(node) ? 0 : Never;
        std::int64_t least = FLeastCost[d];
        if (FLimits.Stats == 0)
            return least;
        const TSetGains &gains = Gains(d, node.Sets);
        TStatSums lacking{};
        for (int j = 0; j < FLimits.Stats; ++j) {
            const auto k = static_cast<std::size_t>(j);
            lacking[k] = FLimits.Need[k] - node.Stats[k];
            if (lacking[k] - gains[SlotCount - d][static_cast<std::size_t>(FLimits.Stat[k])] > FMostStat[d][k])
                return Never;
        }
        for (const TNeedTable &t : FTables)
            least = std::max(least, t.Lacking(d, lacking, gains, FLimits));
        return least;
    }

    // What the set bonuses can still add to a partial outfit with this key when the slots from
    // d on bring q more pieces, for each q (the most pieces for every q past the slots left).
    const TSetGains &Gains(std::size_t d, TSetKey key)
    {
        auto &known = FGains[d];
        if (FLastGains[d] && FLastGainsKey[d] == key)
            return *FLastGains[d];
        const auto [it, fresh] = known.try_emplace(key);
        FGainsHeld += fresh;
        for (int j = 0; fresh && j < FLimits.Stats; ++j) {
            const int stat = FLimits.Stat[static_cast<std::size_t>(j)];
            const auto most = FSets.StatBounds(key, static_cast<int>(SlotCount - d), FRoom[d], stat);
            for (std::size_t q = 0; q <= SlotCount; ++q)
                it->second[q][static_cast<std::size_t>(stat)] = most[q];
        }
        FLastGainsKey[d] = key;
        return *(FLastGains[d] = &it->second);
    }

    // Whether a complete outfit meets every minimum with its set amounts.
    bool Meets(const TNode &node)
    {
        const TSetValue &value = FSets.Value(node.Sets);
        for (int j = 0; j < FLimits.Stats; ++j) {
            const auto k = static_cast<std::size_t>(j);
            if (node.Stats[k] + value.Wide[static_cast<std::size_t>(FLimits.Stat[k])] < FLimits.Need[k])
                return false;
        }
        return true;
    }

    // Whether the slots from d on can still bring every set constraint's pieces.
    bool SetsReachable(std::size_t d, TSetKey key) const
    {
        bool any = FQuery.AnySet <= 0;
        for (std::size_t set = 1; set < SetNumberCount; ++set) {
            const int cls = FSets.ClassOf(static_cast<std::uint8_t>(set));
            const auto c = static_cast<std::size_t>(cls);
            const int can = cls < 0 ? 0 : static_cast<int>((key >> 4 * c) & 15) + FRoom[d][c];
            if (can < FQuery.SetAtLeast[set])
                return false;
            any = any || can >= FQuery.AnySet;
        }
        return any;
    }

    // Whether choice c may go into slot s after the choices of node: a mirrored ring pair in its
    // order, and the locked rings held.
    bool Allowed(std::size_t s, const TChoice &c, const TNode &node) const
    {
        if (s > 1)
            return true;
        const std::int32_t index = c.Index[0];
        if (s == 1 && FSlots.Mirrored && index < node.Worn[0])
            return false;
        std::size_t missing = 0;
        for (std::int32_t lock : FSlots.RingLocks)
            if (lock != index && (s == 0 || lock != node.Worn[0])) {
                ++missing;
                if (s == 1 || (FSlots.Mirrored && lock < index))
                    return false;
            }
        return missing <= 1;
    }

    void Push(const TNode &node)
    {
        FQueue.push_back(node);
        std::push_heap(FQueue.begin(), FQueue.end(), AfterInQueue);
    }

    // The node with choice m of slot s in place of its own (the same stats and pieces, so the
    // same bound); false when the budget leaves no room for it.
    bool Swap(TNode &node, std::size_t s, std::uint32_t m) const
    {
        const TChoice &from = FLists[s].Choices[node.Member], &to = FLists[s].Choices[m];
        node.Key += Cost(to) - Cost(from);
        node.Gold += to.Gold - from.Gold;
        node.Worn[s] = to.Index[0];
        node.Member = m;
        return !FLimits.Budget || node.Gold + FLeastGold[s + 1] <= *FLimits.Budget;
    }

    // The next of the node's group that may take its place: it ranks after the node, and its
    // gold is no less, so past the budget the rest of the group is too.
    void PushSibling(const TNode &node)
    {
        const std::size_t s = node.Filled - 1u;
        const TSlotList &list = FLists[s];
        for (std::uint32_t m = node.Member + 1; m < list.End[node.Member]; ++m) {
            TNode sibling = node;
            sibling.Worn[s] = NoArtifact;
            sibling.First = false;
            if (!Allowed(s, list.Choices[m], sibling))
                continue;
            if (Swap(sibling, s, m))
                Push(sibling);
            return;
        }
    }

    // The children of the node: the first of each group of the next slot that may follow it,
    // in the queue's order; the first enters the queue.
    void Expand(const TNode &node)
    {
        const std::size_t s = node.Filled;
        const TSlotList &list = FLists[s];
        TFamily family{node, FChildren.size(), 0};
        for (std::uint32_t m = 0; m < list.Choices.size(); m = list.End[m]) {
            std::uint32_t first = m;
            while (first < list.End[m] && !Allowed(s, list.Choices[first], node))
                ++first;
            if (first == list.End[m])
                continue;
            const TNode child = Child(node, first, std::nullopt);
            if (child.Bound != Never)
                FChildren.push_back({Least(child), child.Worn[s], first, child.Bound});
        }
        family.End = FChildren.size();
        if (family.Begin == family.End)
            return;
        std::sort(
            FChildren.begin() + static_cast<std::ptrdiff_t>(family.Begin), FChildren.end(),
            [](const TChild &x, const TChild &y) { return std::tie(x.Least, x.Index) < std::tie(y.Least, y.Index); });
        FFamilies.push_back(family);
        PushChild(static_cast<std::uint32_t>(FFamilies.size() - 1), 0);
    }

    // Child `rank` of a family into the queue, if it has one.
    void PushChild(std::uint32_t family, std::uint32_t rank)
    {
        const TFamily &f = FFamilies[family];
        if (f.Begin + rank >= f.End)
            return;
        const TChild &c = FChildren[f.Begin + rank];
        TNode child = Child(f.Parent, c.Member, c.Bound);
        child.Family = family;
        child.Rank = rank;
        child.First = true;
        Push(child);
    }

    // The node with choice m of the next slot; its bound computed unless given.
    TNode Child(const TNode &node, std::uint32_t m, std::optional<std::int64_t> bound)
    {
        const std::size_t s = node.Filled;
        const TChoice &c = FLists[s].Choices[m];
        TNode child = node;
        child.Key += Cost(c);
        child.Gold += c.Gold;
        for (int j = 0; j < FLimits.Stats; ++j)
            child.Stats[static_cast<std::size_t>(j)] += c.Stats[static_cast<std::size_t>(j)];
        child.Sets = FSets.Add(node.Sets, c.Pieces);
        child.Worn[s] = c.Index[0];
        child.Member = m;
        child.Filled = static_cast<std::uint8_t>(s + 1);
        child.First = false;
        child.Bound = bound ? *bound : Bound(s + 1, child);
        return child;
    }

    const TSlotChoices &FSlots;
    const TLimits &FLimits;
    TSetModel &FSets;
    const TBestQuery &FQuery;
    TTopList &FTop;
    TLists FLists;
    std::array<std::int64_t, SlotCount + 1> FLeastCost{}, FLeastGold{};
    std::array<TStatSums, SlotCount + 1> FMostStat{};
    std::array<TSetModel::TRoom, SlotCount + 1> FRoom{};
    std::array<std::unordered_map<TSetKey, TSetGains>, SlotCount + 1> FGains;
    std::array<const TSetGains *, SlotCount + 1> FLastGains{};
    std::size_t FGainsHeld = 0;
    std::array<TSetKey, SlotCount + 1> FLastGainsKey{};
    std::vector<TNeedTable> FTables;
    std::vector<TNode> FQueue; // a heap by AfterInQueue
    std::vector<TFamily> FFamilies;
    std::vector<TChild> FChildren;
};

} // namespace

bool RanksByTieBreaks(const TSlotChoices &slots, const TBestQuery &query)
{
    return std::all_of(query.Weights.begin(), query.Weights.end(), [](std::int32_t w) { return w == 0; }) &&
           slots.GoldScale != 0;
}

TCheapestResult CheapestOutfits(const TSlotChoices &slots, TSetModel &sets, const TBestQuery &query, TTopList &top)
{
    return TCheapest(slots, sets, query, top).Run();
}

} // namespace outfitter::search
