#include "search/optimiser/SearchSorted.h"

#include <algorithm>
#include <functional>

namespace outfitter::search {
namespace {

// The children of the parents Begin..End (one set key, by rising gold) with one choice: At is
// the parent of the next child that passes the bounds, the run is done once At reaches End.
struct TRun {
    TSetKey Key = 0; // the children's
    std::size_t At = 0, End = 0;
    std::size_t Choice = 0;
    std::int64_t Sets = 0; // the most the set bonuses give a child
};

// A layer is made of at most this many runs (their sort reads no cancel flag).
constexpr std::size_t MaxRuns = std::size_t{1} << 18;

// Each survivor takes its entry, its rank in Settle and its step of the history.
constexpr std::size_t SurvivorBytes = sizeof(TEntry) + 2 * sizeof(std::int64_t) + 2 * sizeof(std::int32_t);

struct TChild {
    std::int64_t Score = 0;
    std::int64_t Combat = 0;
    std::int64_t Seq = 0;
    std::int32_t Parent = -1;
    std::int32_t Choice = -1;
};

// The search order among children of one gold (TCells::Precedes).
bool Precedes(const TChild &x, const TChild &y) { return RanksBeforeAtOneGold(x, y); }

class TMaker {
public:
    TMaker(TContext &context, const TRest &rest, const std::vector<TChoice> &choices,
           const std::vector<TEntry> &parents, std::size_t room)
        : FContext(context), FRest(rest), FChoices(choices), FParents(parents), FBudget(*context.Space.Limits.Budget),
          FHigh(FBudget - rest.Envelope.MinGold()), FThreshold(context.Threshold()),
          FTop(static_cast<std::size_t>(context.Space.Limits.Top)), FRoom(room)
    {
    }

    TSortedResult Make(std::vector<TEntry> &out);

private:
    // Moves the run to its next child that is within the budget and may reach the threshold;
    // false when there is none.
    bool Next(TRun &run);
    std::int64_t GoldOf(const TRun &run) const { return FParents[run.At].Gold + FChoices[run.Choice].Gold; }
    // The children of one key, by gold: each gold's in the search order, each kept unless Top
    // others of its gold or of less gold rank above it. False when cancelled.
    bool Sweep(std::vector<TRun>::iterator begin, std::vector<TRun>::iterator end, std::vector<TEntry> &out);
    // False when cancelled or past the room; read every so many children.
    bool Poll(const std::vector<TEntry> &out)
    {
        if (++FSteps % PollEvery != 0)
            return true;
        FTooLarge = TooLarge(out);
        return !FTooLarge && !FContext.Cancelled();
    }
    bool TooLarge(const std::vector<TEntry> &out) const { return out.size() * SurvivorBytes > FRoom; }

    TContext &FContext;
    const TRest &FRest;
    const std::vector<TChoice> &FChoices;
    const std::vector<TEntry> &FParents;
    const std::int64_t FBudget, FHigh, FThreshold;
    const std::size_t FTop;
    const std::size_t FRoom;
    std::size_t FSteps = 0;
    bool FTooLarge = false;
    std::vector<std::pair<std::int64_t, std::size_t>> FHeap; // gold of the next child, run
    std::vector<TChild> FBlock;                              // the best children of one gold
    std::vector<std::int64_t> FBest, FAdded;
};

bool TMaker::Next(TRun &run)
{
    const TChoice &c = FChoices[run.Choice];
    for (; run.At < run.End; ++run.At) {
        const TEntry &parent = FParents[run.At];
        const std::int64_t gold = parent.Gold + c.Gold;
        if (gold > FHigh)
            break; // and so are the later parents' children
        if (FThreshold == NoThreshold ||
            FContext.Reaches(parent.Score + c.Score + *FRest.Envelope.At(FBudget - gold) + run.Sets))
            return true;
    }
    run.At = run.End;
    return false;
}

bool TMaker::Sweep(std::vector<TRun>::iterator begin, std::vector<TRun>::iterator end, std::vector<TEntry> &out)
{
    const auto later = [](const auto &x, const auto &y) { return x.first > y.first; };
    FHeap.clear();
    for (auto r = begin; r != end; ++r)
        if (Next(*r))
            FHeap.emplace_back(GoldOf(*r), static_cast<std::size_t>(r - begin));
    std::make_heap(FHeap.begin(), FHeap.end(), later);
    const auto choiceCount = static_cast<std::int64_t>(FChoices.size());
    FBest.clear();
    while (!FHeap.empty()) {
        const std::int64_t gold = FHeap.front().first;
        FBlock.clear();
        while (!FHeap.empty() && FHeap.front().first == gold) {
            if (!Poll(out))
                return false;
            std::pop_heap(FHeap.begin(), FHeap.end(), later);
            TRun &run = begin[static_cast<std::ptrdiff_t>(FHeap.back().second)];
            FHeap.pop_back();
            const TEntry &parent = FParents[run.At];
            const TChoice &c = FChoices[run.Choice];
            // Only the Top best of a gold can be kept: those so far, best first.
            const TChild child{parent.Score + c.Score, parent.Combat + c.Combat,
                               parent.Seq * choiceCount + static_cast<std::int64_t>(run.Choice),
                               static_cast<std::int32_t>(run.At), static_cast<std::int32_t>(run.Choice)};
            if (FBlock.size() < FTop || Precedes(child, FBlock.back())) {
                FBlock.insert(std::upper_bound(FBlock.begin(), FBlock.end(), child, Precedes), child);
                if (FBlock.size() > FTop)
                    FBlock.pop_back();
            }
            ++run.At;
            if (Next(run)) {
                FHeap.emplace_back(GoldOf(run), static_cast<std::size_t>(&run - &*begin));
                std::push_heap(FHeap.begin(), FHeap.end(), later);
            }
        }
        // The Top best scores kept at less gold so far, highest first: each of them costs less
        // and, with exact sums, ranks above a child of an equal score.
        FAdded.clear();
        for (const TChild &child : FBlock) {
            const auto cheaper = static_cast<std::size_t>(
                std::upper_bound(FBest.begin(), FBest.end(), child.Score, std::greater<>()) - FBest.begin());
            if (cheaper + FAdded.size() >= FTop)
                break; // the later ones rank lower still
            FAdded.push_back(child.Score);
            if (!Room(FContext, out, 1))
                return false;
            TEntry e;
            e.Score = child.Score;
            e.Gold = gold;
            e.Combat = child.Combat;
            e.Key = begin->Key;
            e.Parent = child.Parent;
            e.Choice = child.Choice;
            e.Seq = child.Seq;
            out.push_back(e);
        }
        if (FAdded.empty())
            continue;
        FBest.insert(FBest.end(), FAdded.begin(), FAdded.end());
        std::sort(FBest.begin(), FBest.end(), std::greater<>());
        if (FBest.size() > FTop)
            FBest.resize(FTop);
    }
    return true;
}

TSortedResult TMaker::Make(std::vector<TEntry> &out)
{
    // Per key of the parents, a run per choice; the runs of each child key together. Where
    // they would be too many to sort between two reads of the cancel flag, or to hold, the cells
    // make the layer.
    std::size_t parentKeys = 0;
    for (std::size_t p = 0; p < FParents.size(); ++p)
        parentKeys += p == 0 || FParents[p].Key != FParents[p - 1].Key;
    if (parentKeys * FChoices.size() > MaxRuns || parentKeys * FChoices.size() * sizeof(TRun) > FRoom)
        return TSortedResult::DoesNotApply;
    std::vector<TRun> runs;
    runs.reserve(parentKeys * FChoices.size());
    for (std::size_t b = 0; b < FParents.size();) {
        if (FContext.Cancelled())
            return TSortedResult::Cancelled;
        std::size_t e = b + 1;
        while (e < FParents.size() && FParents[e].Key == FParents[b].Key)
            ++e;
        for (std::size_t c = 0; c < FChoices.size(); ++c) {
            TRun run;
            run.Key = FContext.Sets.Add(FParents[b].Key, FChoices[c].Pieces);
            run.At = b;
            run.End = e;
            run.Choice = c;
            runs.push_back(run);
        }
        b = e;
    }
    std::stable_sort(runs.begin(), runs.end(), [](const TRun &x, const TRun &y) { return x.Key < y.Key; });
    if (FThreshold != NoThreshold)
        for (TRun &run : runs)
            run.Sets = FContext.Sets.ScoreBound(run.Key, FRest.SetTable);
    // The children that pass the bounds, the most that can survive: room for them from the start
    // (or for as many as the room takes), so that a large layer is not copied as it grows.
    std::size_t passing = 0;
    for (TRun run : runs)
        for (; Next(run); ++run.At) {
            if (++passing % PollEvery == 0 && FContext.Cancelled())
                return TSortedResult::Cancelled;
        }
    if (FContext.Cancelled())
        return TSortedResult::Cancelled;
    out.reserve(std::min(passing, FRoom / SurvivorBytes + 1));
    for (auto b = runs.begin(); b != runs.end();) {
        auto e = b + 1;
        while (e != runs.end() && e->Key == b->Key)
            ++e;
        if (!Sweep(b, e, out))
            return FTooLarge ? TSortedResult::TooLarge : TSortedResult::Cancelled;
        if (TooLarge(out))
            return TSortedResult::TooLarge;
        b = e;
    }
    return TSortedResult::Done;
}

} // namespace

TSortedResult SortedLayer(TContext &context, const TRest &rest, const std::vector<TChoice> &choices,
                          const std::vector<TEntry> &parents, std::size_t room, std::vector<TEntry> &out)
{
    const TLimits &limits = context.Space.Limits;
    out.clear();
    if (!limits.Budget || limits.Stats != 0 || !limits.ExactGold || !limits.ExactCombat)
        return TSortedResult::DoesNotApply;
    if (!std::is_sorted(parents.begin(), parents.end(), [](const TEntry &x, const TEntry &y) {
            return x.Key != y.Key ? x.Key < y.Key : x.Gold < y.Gold;
        }))
        return TSortedResult::DoesNotApply;
    return TMaker(context, rest, choices, parents, room).Make(out);
}

} // namespace outfitter::search
