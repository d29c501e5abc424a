#pragma once
// How the search finds the best outfits exactly without trying every one. The groups are cut in
// two halves, each in the order of the worn vector. Each half is filled group by group; after
// each group only the partial outfits that may still be among the best are kept:
// - a partial outfit that Top others beat for every way of filling the rest goes (the others
//   fill the same slots, hold the same set pieces up to the caps of TSetModel, reach each stat
//   minimum as far as the rest could need, cost no more when a budget binds, and rank above it);
// - one whose upper bound (its score, the linear relaxation of the rest within the gold left,
//   and the most the set bonuses could still give) is below the Top-th best outfit found so
//   far goes too; greedy completions of promising partial outfits find such outfits early.
// Each partial outfit carries the order of its worn vector (TEntry::Seq), so that among equals
// the smaller vector wins wherever it was made. The two halves then meet: for each partial outfit of the first,
// the best of the second within the gold left, grouped by set pieces and stats. Should a half
// outgrow its memory, it goes on from the last layer that fitted a run of partial outfits at a
// time, each run meeting the other half (CombineInRuns), with the same bounds. The cancel flag
// is read between partial outfits and between the steps over a whole layer. Queries whose every
// weight is 0 go best first instead (SearchCheapest.h), and here only past its memory.
// A layer is made in one of three ways, each keeping the same partial outfits: with no stat
// minimum, exact sums and a budget, over a grid of every gold total when those are few
// (SearchDense.h), else by merging the children of each set key in gold order (SearchSorted.h);
// otherwise in hashed cells (SearchCells.h). With no minimum, the larger of the two last layers
// is not made at all: its children meet the other half one by one as they come (CombineLast),
// which spares the largest layer's memory and its sorting.

#include "search/optimiser/SearchSets.h"
#include "search/optimiser/SearchSpace.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <vector>

namespace outfitter::search {

// A complete outfit and the keys it ranks by.
struct TFound {
    std::int64_t Score = 0;
    std::int64_t Gold = 0; // unclamped sums; the ranking clamps them
    std::int64_t Combat = 0;
    TWorn Worn = EmptyWorn();
};

// The best outfits found so far, best first, at most Top of them.
class TTopList {
public:
    explicit TTopList(int top) : FTop(static_cast<std::size_t>(top)) {}
    // Only outfits this admits enter (the set constraints and the locked rings).
    void Admit(std::function<bool(const TWorn &)> admits) { FAdmits = std::move(admits); }
    // The score an outfit must reach to enter: the lowest possible until the list is full.
    std::int64_t Threshold() const;
    void Offer(const TFound &outfit);
    const std::vector<TFound> &Outfits() const { return FOutfits; }

private:
    std::size_t FTop;
    std::vector<TFound> FOutfits;
    std::function<bool(const TWorn &)> FAdmits;
};

struct TRest;

struct TContext {
    const TSpace &Space;
    TSetModel &Sets;
    TTopList &Top;
    const std::atomic<bool> *Cancel = nullptr;
    std::size_t MaxBytes = 0;  // what the search may hold
    std::size_t HeldBytes = 0; // what a finished half of the search holds
    // What each list of groups can still add, made once for all passes (SearchRest.h).
    std::map<std::vector<int>, std::shared_ptr<const TRest>> Rests;
    // A score the search looks no lower than for now: outfits below it may go unseen.
    std::int64_t Floor = std::numeric_limits<std::int64_t>::min();
    // The highest bound of what a pass left out for falling short: no outfit it missed scores more.
    std::int64_t BestPruned = std::numeric_limits<std::int64_t>::min();
    // The partial outfits the pass made: what it cost.
    std::size_t Made = 0;

    bool Cancelled() const { return Cancel && Cancel->load(std::memory_order_relaxed); }
    // What a partial outfit's bound must reach to be kept.
    std::int64_t Threshold() const { return std::max(Floor, Top.Threshold()); }
    // True when bound reaches the threshold; otherwise the bound is noted as left out.
    bool Reaches(std::int64_t bound)
    {
        if (bound >= Threshold())
            return true;
        BestPruned = std::max(BestPruned, bound);
        return false;
    }
    // Sums the choices (one per group, by index into its choices), checks the budget and the
    // minimums, and offers the outfit to Top.
    void Offer(const std::vector<int> &choiceOfGroup);
};

// A pass over a whole layer reads the cancel flag every this many partial outfits or cells.
inline constexpr std::size_t PollEvery = 65536;

// Makes room for more elements as push_back would (doubling), but copies a large vector by hand,
// reading the cancel flag between runs of the copy. False when cancelled.
template <typename T> bool Room(const TContext &context, std::vector<T> &v, std::size_t more)
{
    if (v.size() + more <= v.capacity() || v.size() < PollEvery)
        return true;
    std::vector<T> grown;
    grown.reserve(std::max(2 * v.capacity(), v.size() + more));
    for (std::size_t at = 0; at < v.size(); at += PollEvery) {
        if (context.Cancelled())
            return false;
        grown.insert(grown.end(), v.begin() + static_cast<std::ptrdiff_t>(at),
                     v.begin() + static_cast<std::ptrdiff_t>(std::min(at + PollEvery, v.size())));
    }
    v.swap(grown);
    return true;
}

// Resizes v to n value-initialised elements, a run at a time with the cancel flag read between
// runs: the first touch of a large block's pages takes a while. False when cancelled.
template <typename T> bool Sized(const TContext &context, std::vector<T> &v, std::size_t n)
{
    v.clear();
    v.reserve(n);
    while (v.size() < n) {
        if (context.Cancelled())
            return false;
        v.resize(std::min(v.size() + PollEvery, n));
    }
    return true;
}

// One partial outfit: its sums (stats apart) and how it was made.
struct TEntry {
    std::int64_t Score = 0;
    std::int64_t Gold = 0;
    std::int64_t Combat = 0;
    TSetKey Key = 0; // capped
    std::int32_t Parent = -1;
    std::int32_t Choice = -1;
    // Orders the partial outfits of a layer as their worn vectors: while a layer is made, the
    // parent's Seq x the choices of the group + the choice; once made, the rank that gives.
    std::int64_t Seq = 0;
};

struct TFrontier {
    std::vector<int> Groups;  // the groups filled so far, in worn order
    std::vector<int> Pending; // the half's groups not filled: a search that stopped early
    std::vector<std::vector<std::array<std::int32_t, 2>>> History; // per layer: parent, choice
    std::vector<TEntry> Entries;                                   // the partial outfits of the last layer
    std::vector<std::int64_t> Stats; // Limits.Stats per entry: the sums, capped where every rest meets the minimum
    std::vector<std::int64_t> Caps;  // the caps of the last layer

    // The choice of each of Groups, written into choiceOfGroup (indexed by group).
    void ChoicesOf(std::size_t entry, std::vector<int> &choiceOfGroup) const;
    std::size_t Bytes() const;
};

enum class TBuildResult { Done, Cancelled, TooLarge };

// Fills groups one by one, all but the last `leave` of them. others: the groups the rest of the
// outfit will come from, for the bounds. On TooLarge the frontier holds the last layer that
// fitted and Pending the rest.
TBuildResult BuildFrontier(TContext &context, const std::vector<int> &groups, const std::vector<int> &others,
                           TFrontier &frontier, std::size_t leave = 0);

// Fills the frontier's Pending groups one by one, all but the last `leave`, as BuildFrontier.
TBuildResult ExtendFrontier(TContext &context, const std::vector<int> &others, TFrontier &frontier,
                            std::size_t leave = 0);

// Offers every outfit that combines a partial outfit of first with one of second and may be
// among the best. False when cancelled.
bool Combine(TContext &context, const TFrontier &first, const TFrontier &second);

// Whether the last layer of a half can be met child by child (CombineLast): no stat has a
// minimum, sums are exact and a budget binds; given the other half, complete, also that its
// prefix lists fit.
bool MeetsChildByChild(const TContext &context, const TFrontier *complete = nullptr);

// As Combine, with partial's one Pending group filled child by child: each child is bounded as
// its layer would keep it and met with complete at once, never kept, so that a large last layer
// takes no memory (nor is it thinned: a child that others of its key and less gold beat only
// offers outfits that theirs beat). others: complete's groups. TooLarge when even the runs of
// children would take too much; nothing is offered then.
TBuildResult CombineLast(TContext &context, const TFrontier &partial, const TFrontier &complete,
                         const std::vector<int> &others);

// Completes each partial outfit of the frontier over its Pending groups and others, depth first.
bool SearchDepthFirst(TContext &context, const TFrontier &frontier, const std::vector<int> &others);

// Completes a frontier that outgrew its memory (partial, its Pending groups still to fill) a run of
// its partial outfits at a time, each run meeting complete, the other half; a run that does not
// fit either goes on the same way from its last layer that fitted, and a run of one that fits no
// further layer is completed depth first. HeldBytes counts complete already. False when cancelled.
bool CombineInRuns(TContext &context, const TFrontier &partial, const TFrontier &complete,
                   const std::vector<int> &others);

} // namespace outfitter::search
