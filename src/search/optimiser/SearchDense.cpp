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

bool Precedes(const TSlot &x, const TSlot &y)
{
    if (x.Score != y.Score)
        return x.Score > y.Score;
    if (x.Combat != y.Combat)
        return x.Combat < y.Combat;
    return x.Seq < y.Seq;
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
    const auto range = static_cast<std::size_t>(high - low + 1);
    const auto top = static_cast<std::size_t>(limits.Top);

    // The cells of each set key the layer can reach, in the order of the keys.
    std::map<TSetKey, std::size_t> keys;
    for (std::size_t b = 0; b < parents.size(); ++b)
        if (b == 0 || parents[b].Key != parents[b - 1].Key)
            for (const TChoice &c : choices)
                keys.emplace(context.Sets.Add(parents[b].Key, c.Pieces), 0);
    // The cells are all walked at the end: they must be few beside what the layer makes.
    const std::size_t cellCount = keys.size() * range * top;
    if (cellCount * sizeof(TSlot) > room || cellCount > CellsPerChoice * parents.size() * choices.size())
        return TDenseResult::DoesNotFit;
    std::size_t n = 0;
    for (auto &[key, at] : keys)
        at = n++;
    std::vector<TSlot> cells(keys.size() * range * top);

    // What the rest can add at each gold total, only when a bound can leave anything out.
    const std::int64_t threshold = context.Threshold();
    std::vector<std::int64_t> rests;
    if (threshold != NoThreshold) {
        rests.resize(range);
        for (std::size_t g = 0; g < range; ++g)
            rests[g] = *rest.Envelope.At(*limits.Budget - low - static_cast<std::int64_t>(g));
    }
    const auto choiceCount = static_cast<std::int64_t>(choices.size());
    for (std::size_t b = 0; b < parents.size();) {
        std::size_t e = b;
        while (e < parents.size() && parents[e].Key == parents[b].Key)
            ++e;
        for (std::size_t ci = 0; ci < choices.size(); ++ci) {
            if (context.Cancelled())
                return TDenseResult::Cancelled;
            const TChoice &c = choices[ci];
            const TSetKey key = context.Sets.Add(parents[b].Key, c.Pieces);
            TSlot *state = cells.data() + keys[key] * range * top;
            const std::int64_t sets = threshold == NoThreshold ? 0 : context.Sets.ScoreBound(key, rest.SetTable);
            for (std::size_t p = b; p < e; ++p) {
                const TEntry &parent = parents[p];
                const std::int64_t gold = parent.Gold + c.Gold;
                if (gold > high)
                    break;
                const auto g = static_cast<std::size_t>(gold - low);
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

    // Per key by rising gold: the Top best scores kept at less gold so far, highest first. Each of
    // them costs less and, with exact sums, ranks above at an equal score.
    std::vector<std::int64_t> best, added;
    for (const auto &[key, at] : keys) {
        if (context.Cancelled())
            return TDenseResult::Cancelled;
        best.clear();
        const TSlot *state = cells.data() + at * range * top;
        for (std::size_t g = 0; g < range; ++g) {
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
                entry.Gold = low + static_cast<std::int64_t>(g);
                entry.Combat = cell[k].Combat;
                entry.Key = key;
                entry.Parent = cell[k].Parent;
                entry.Choice = cell[k].Choice;
                entry.Seq = cell[k].Seq;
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
    return TDenseResult::Done;
}

} // namespace outfitter::search
