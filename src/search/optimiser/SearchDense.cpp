#include "search/optimiser/SearchDense.h"

#include <algorithm>
#include <map>

namespace outfitter::search {
namespace {

// A gold total that more cells than this would cover is looked up instead (TCells).
constexpr std::int64_t MaxRange = std::int64_t{1} << 24;
// Beyond this many cells per partial outfit made, the layer is too sparse to pay for its cells.
constexpr std::size_t CellsPerChoice = 4;

struct TSlot {
    std::int64_t Score = 0;
    std::int64_t Combat = 0;
    std::int64_t Seq = -1; // -1: empty
    std::int32_t Parent = -1;
    std::int32_t Choice = -1;
};

bool Precedes(const TSlot &x, const TSlot &y) { return RanksBeforeAtOneGold(x, y); }

// The cells: per set key the layer can reach (in the order of the keys), per gold total from
// Low to the highest the rest leaves room for, Top slots.
struct TGrid {
    std::int64_t Low = 0;
    std::size_t Range = 0;
    std::size_t Top = 1;
    std::map<TSetKey, std::size_t> Keys;
    std::vector<TSlot> Cells;

    TSlot *Of(std::size_t key) { return Cells.data() + key * Range * Top; }
};

// The grid, when the gold totals within reach are few enough and the cells are few beside what
// the layer makes (they are all walked at the end).
TDenseResult MakeGrid(TContext &context, const TRest &rest, const std::vector<TChoice> &choices,
                      const std::vector<TEntry> &parents, std::size_t room, TGrid &grid)
{
    const TLimits &limits = context.Space.Limits;
    std::int64_t low = std::numeric_limits<std::int64_t>::max(), least = low;
    for (const TEntry &p : parents)
        low = std::min(low, p.Gold);
    for (const TChoice &c : choices)
        least = std::min(least, c.Gold);
    low += least;
    const std::int64_t high = *limits.Budget - rest.Envelope.MinGold();
    if (high < low)
        return TDenseResult::Done;
    if (high - low >= MaxRange)
        return TDenseResult::DoesNotFit;
    grid.Low = low;
    grid.Range = static_cast<std::size_t>(high - low + 1);
    grid.Top = static_cast<std::size_t>(limits.Top);
    for (std::size_t b = 0; b < parents.size(); ++b)
        if (b == 0 || parents[b].Key != parents[b - 1].Key)
            for (const TChoice &c : choices)
                grid.Keys.emplace(context.Sets.Add(parents[b].Key, c.Pieces), 0);
    const std::size_t cellCount = grid.Keys.size() * grid.Range * grid.Top;
    if (cellCount * sizeof(TSlot) > room || cellCount > CellsPerChoice * parents.size() * choices.size())
        return TDenseResult::DoesNotFit;
    std::size_t n = 0;
    for (auto &[key, at] : grid.Keys)
        at = n++;
    grid.Cells.resize(cellCount);
    return TDenseResult::Done;
}

// Every parent with every choice into its cell, as it ranks among the cell's Top.
bool FillCells(TContext &context, const TRest &rest, const std::vector<TChoice> &choices,
               const std::vector<TEntry> &parents, TGrid &grid)
{
    const TLimits &limits = context.Space.Limits;
    const std::size_t top = grid.Top;
    const std::int64_t high = grid.Low + static_cast<std::int64_t>(grid.Range) - 1;
    // What the rest can add at each gold total, only when a bound can leave anything out.
    const std::int64_t threshold = context.Threshold();
    std::vector<std::int64_t> rests;
    if (threshold != NoThreshold) {
        rests.resize(grid.Range);
        for (std::size_t g = 0; g < grid.Range; ++g)
            rests[g] = *rest.Envelope.At(*limits.Budget - grid.Low - static_cast<std::int64_t>(g));
    }
    const auto choiceCount = static_cast<std::int64_t>(choices.size());
    for (std::size_t b = 0; b < parents.size();) {
        std::size_t e = b;
        while (e < parents.size() && parents[e].Key == parents[b].Key)
            ++e;
        for (std::size_t ci = 0; ci < choices.size(); ++ci) {
            if (context.Cancelled())
                return false;
            const TChoice &c = choices[ci];
            const TSetKey key = context.Sets.Add(parents[b].Key, c.Pieces);
            TSlot *state = grid.Of(grid.Keys[key]);
            const std::int64_t sets = threshold == NoThreshold ? 0 : context.Sets.ScoreBound(key, rest.SetTable);
            for (std::size_t p = b; p < e; ++p) {
                const TEntry &parent = parents[p];
                const std::int64_t gold = parent.Gold + c.Gold;
                if (gold > high)
                    break;
                const auto g = static_cast<std::size_t>(gold - grid.Low);
                TSlot slot{parent.Score + c.Score, parent.Combat + c.Combat,
                           parent.Seq * choiceCount + static_cast<std::int64_t>(ci), static_cast<std::int32_t>(p),
                           static_cast<std::int32_t>(ci)};
                if (threshold != NoThreshold && !context.Reaches(slot.Score + rests[g] + sets))
                    continue;
                TSlot *cell = state + g * top;
                std::size_t at = 0;
                while (at < top && cell[at].Seq >= 0 && !Precedes(slot, cell[at]))
                    ++at;
                if (at == top)
                    continue;
                std::move_backward(cell + at, cell + top - 1, cell + top);
                cell[at] = slot;
            }
        }
        b = e;
    }
    return true;
}

// Per key by rising gold: the Top best scores kept at less gold so far, highest first. Each of
// them costs less and, with exact sums, ranks above at an equal score.
bool Survivors(TContext &context, TGrid &grid, std::vector<TEntry> &out)
{
    const std::size_t top = grid.Top;
    std::vector<std::int64_t> best, added;
    for (const auto &[key, at] : grid.Keys) {
        if (context.Cancelled())
            return false;
        best.clear();
        const TSlot *state = grid.Of(at);
        for (std::size_t g = 0; g < grid.Range; ++g) {
            // A key spans every gold total of the budget's range.
            if (g % PollEvery == PollEvery - 1 && context.Cancelled())
                return false;
            const TSlot *cell = state + g * top;
            added.clear();
            for (std::size_t k = 0; k < top && cell[k].Seq >= 0; ++k) {
                const auto cheaper = static_cast<std::size_t>(
                    std::upper_bound(best.begin(), best.end(), cell[k].Score, std::greater<>()) - best.begin());
                if (cheaper + added.size() >= top)
                    break; // the later ones of the cell rank lower still
                added.push_back(cell[k].Score);
                TEntry entry;
                entry.Score = cell[k].Score;
                entry.Gold = grid.Low + static_cast<std::int64_t>(g);
                entry.Combat = cell[k].Combat;
                entry.Key = key;
                entry.Parent = cell[k].Parent;
                entry.Choice = cell[k].Choice;
                entry.Seq = cell[k].Seq;
                if (!Room(context, out, 1))
                    return false;
                out.push_back(entry);
            }
            if (added.empty())
                continue;
            best.insert(best.end(), added.begin(), added.end());
            std::sort(best.begin(), best.end(), std::greater<>());
            if (best.size() > top)
                best.resize(top);
        }
    }
    return true;
}

} // namespace

TDenseResult DenseLayer(TContext &context, const TRest &rest, const std::vector<TChoice> &choices,
                        const std::vector<TEntry> &parents, std::size_t room, std::vector<TEntry> &out)
{
    const TLimits &limits = context.Space.Limits;
    out.clear();
    if (!limits.Budget || limits.Stats != 0 || !limits.ExactGold || !limits.ExactCombat || parents.empty() ||
        choices.empty())
        return TDenseResult::DoesNotFit;
    TGrid grid;
    const TDenseResult made = MakeGrid(context, rest, choices, parents, room, grid);
    if (made != TDenseResult::Done || grid.Cells.empty())
        return made;
    if (!FillCells(context, rest, choices, parents, grid) || !Survivors(context, grid, out))
        return TDenseResult::Cancelled;
    return TDenseResult::Done;
}

} // namespace outfitter::search
