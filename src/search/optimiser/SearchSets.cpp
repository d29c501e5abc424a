#include "search/optimiser/SearchSets.h"

#include "outfit/Prices.h"
#include "outfit/Totals.h"

#include <algorithm>
#include <limits>

namespace outfitter::search {
namespace {

constexpr std::int64_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t Int32Min = std::numeric_limits<std::int32_t>::min();

// The most that up to `pieces` more pieces can add, shared out over the classes in the way that
// gains most: class c takes up to room(c, its count now) of them and then adds gain(c, its count
// after).
template <class TRoomOf, class TGainOf>
std::int64_t MostGain(int pieces, int classes, TSetKey key, TRoomOf room, TGainOf gain)
{
    std::vector<std::int64_t> best(static_cast<std::size_t>(pieces) + 1, 0), next(best.size());
    for (int c = 0; c < classes; ++c) {
        const int now = static_cast<int>((key >> 4 * c) & 15);
        const auto most = static_cast<std::size_t>(room(c, now));
        for (std::size_t p = 0; p < best.size(); ++p) {
            next[p] = std::numeric_limits<std::int64_t>::min();
            for (std::size_t a = 0; a <= most && a <= p; ++a)
                next[p] = std::max(next[p], best[p - a] + gain(c, static_cast<std::size_t>(now) + a));
        }
        best.swap(next);
    }
    return best.back();
}

} // namespace

TSetModel::TSetModel(const std::vector<TSetBonus> &sets, const std::array<std::int32_t, StatCount> &weights,
                     bool counted, const TTrack &track)
    : FWeights(weights), FCounted(counted)
{
    FClassOf.fill(-1);
    // A record for a set number above 12 never applies; the others are read once.
    std::array<std::int32_t, SetNumberCount> highest;
    highest.fill(-1);
    std::array<bool, SetNumberCount> changes{};
    for (std::size_t set = 0; set < SetNumberCount; ++set)
        if (track[set] > 0) {
            changes[set] = true;
            highest[set] = track[set];
        }
    for (const TSetBonus &s : counted ? sets : std::vector<TSetBonus>{}) {
        if (s.SetIndex >= SetNumberCount)
            continue;
        TRecord r;
        r.Set = s.SetIndex;
        r.Count = s.Count;
        r.FullSet = IsFullSetRecord(s);
        AddSetEntryAmounts(s.Text, r.Amounts);
        for (std::size_t i = 0; i < StatCount; ++i)
            r.Score += std::int64_t{weights[i]} * r.Amounts[i];
        FRecords.push_back(r);
        // A test "have >= Count" changes with the pieces only for a Count of 1 or more; the exact
        // test of set 12 ("have == Count") for a Count of 0 too.
        if (s.Count >= 1 || (s.SetIndex == ExactCountSet && s.Count == 0)) {
            changes[s.SetIndex] = true;
            highest[s.SetIndex] = std::max(highest[s.SetIndex], s.Count);
        }
    }
    for (std::size_t set = 0; set < SetNumberCount; ++set) {
        if (!changes[set])
            continue;
        // Past the highest count, another piece changes no "have >= Count" test; set 12's
        // exact test needs one more step to tell "above every count" apart.
        const std::int64_t cap = highest[set] + (set == ExactCountSet ? 1 : 0);
        FClassOf[set] = FClasses;
        FSetOfClass[static_cast<std::size_t>(FClasses)] = set;
        // Nine pieces at most are worn, so a cap above 9 is never reached.
        FCap[static_cast<std::size_t>(FClasses)] = static_cast<std::uint64_t>(std::clamp<std::int64_t>(cap, 1, 9));
        ++FClasses;
    }
    for (std::size_t i = 0; i < StatCount; ++i) {
        std::int64_t magnitude = 0;
        for (const TRecord &r : FRecords) {
            const std::int64_t a = r.Amounts[i];
            magnitude += a < 0 ? -a : a;
            (a > 0 ? FWideHigh : FWideLow)[i] += a;
        }
        if (magnitude > Int32Max)
            FClampFree = false;
        const std::int64_t w = weights[i];
        FLooseBound += std::max(w * Int32Max, w * Int32Min);
    }
    for (const TRecord &r : FRecords) {
        FMagnitude += r.Score < 0 ? -r.Score : r.Score;
        const int cls = ClassOf(static_cast<std::uint8_t>(r.Set));
        if (cls < 0 && Applies(r, 0)) {
            FAlways += std::max<std::int64_t>(0, r.Score);
            for (std::size_t i = 0; i < StatCount; ++i)
                FAlwaysStat[i] += std::max<std::int64_t>(0, r.Amounts[i]);
        }
        // What the records of a class whose test a count passes give at the most, per count.
        for (int have = 0; cls >= 0 && have <= 9; ++have)
            if (Applies(r, have)) {
                FGain[static_cast<std::size_t>(cls)][static_cast<std::size_t>(have)] +=
                    std::max<std::int64_t>(0, r.Score);
                for (std::size_t i = 0; i < StatCount; ++i)
                    FStatGain[static_cast<std::size_t>(cls)][static_cast<std::size_t>(have)][i] +=
                        std::max<std::int64_t>(0, r.Amounts[i]);
            }
    }
}

bool TSetModel::Applies(const TRecord &r, int have) const
{
    return have >= r.Count && (r.Set != ExactCountSet || have == r.Count);
}

const TSetValue &TSetModel::Value(TSetKey key)
{
    const auto known = FValues.find(key);
    if (known != FValues.end())
        return known->second;
    std::array<int, SetNumberCount> have{};
    for (int c = 0; c < FClasses; ++c)
        have[static_cast<std::size_t>(FSetOfClass[static_cast<std::size_t>(c)])] =
            static_cast<int>((key >> 4 * c) & 15);
    // The walk of the totals over the set-bonus entries alone: the full-set replacement takes
    // out the entry before it when that is a set bonus, and an item's text otherwise, which
    // names no amount the search counts.
    std::vector<const TRecord *> shown;
    for (const TRecord &r : FRecords) {
        const int n = have[static_cast<std::size_t>(r.Set)];
        if (n < r.Count)
            continue;
        if (r.FullSet && !shown.empty())
            shown.pop_back();
        if (r.Set == ExactCountSet && r.Count != n)
            continue;
        shown.push_back(&r);
    }
    TSetValue v;
    for (const TRecord *r : shown)
        for (std::size_t i = 0; i < StatCount; ++i)
            v.Wide[i] += r->Amounts[i];
    for (std::size_t i = 0; i < StatCount; ++i)
        v.Score += std::int64_t{FWeights[i]} * ClampToInt32(v.Wide[i]);
    v.Score *= FScale;
    return FValues.emplace(key, v).first->second;
}

int TSetModel::BoundTable(int pieces, const TRoom &room)
{
    for (std::size_t t = 0; t < FBounds.size(); ++t)
        if (FBounds[t].Pieces == pieces && FBounds[t].Room == room)
            return static_cast<int>(t);
    FBounds.push_back({pieces, room, {}, {}});
    FLastStatBound = nullptr;
    return static_cast<int>(FBounds.size() - 1);
}

int TSetModel::Room(const TBoundTable &t, int c, int now) const
{
    return std::max(0, std::min(static_cast<int>(FCap[static_cast<std::size_t>(c)]) - now,
                                static_cast<int>(t.Room[static_cast<std::size_t>(c)])));
}

std::int64_t TSetModel::ScoreBound(TSetKey key, int table)
{
    if (!FCounted || FRecords.empty())
        return 0;
    if (!FClampFree)
        return FLooseBound * FScale;
    if (table == FLastTable && key == FLastKey)
        return FLastBound;
    TBoundTable &t = FBounds[static_cast<std::size_t>(table)];
    FLastTable = table;
    FLastKey = key;
    const auto known = t.Bounds.find(key);
    if (known != t.Bounds.end())
        return FLastBound = known->second;
    // Every record whose test a reachable count passes, with its score where that is positive:
    // the shown entries are some of them. The pieces go to the classes in the way that gains most.
    const std::int64_t most = MostGain(
        t.Pieces, FClasses, key, [this, &t](int c, int now) { return Room(t, c, now); },
        [this](int c, std::size_t count) { return FGain[static_cast<std::size_t>(c)][count]; });
    return FLastBound = t.Bounds.emplace(key, (FAlways + most) * FScale).first->second;
}

const TWideStats &TSetModel::StatBound(TSetKey key, int table)
{
    if (table == FLastStatTable && key == FLastStatKey && FLastStatBound)
        return *FLastStatBound;
    TBoundTable &t = FBounds[static_cast<std::size_t>(table)];
    const auto [it, fresh] = t.StatBounds.try_emplace(key);
    FLastStatTable = table;
    FLastStatKey = key;
    FLastStatBound = &it->second;
    if (!fresh)
        return it->second;
    // As ScoreBound, for each stat on its own: the records whose test a reachable count passes,
    // each with its positive amount.
    for (std::size_t i = 0; i < StatCount; ++i)
        it->second[i] =
            FAlwaysStat[i] +
            MostGain(
                t.Pieces, FClasses, key, [this, &t](int c, int now) { return Room(t, c, now); },
                [this, i](int c, std::size_t count) { return FStatGain[static_cast<std::size_t>(c)][count][i]; });
    return it->second;
}

std::array<std::int64_t, 10> TSetModel::StatBounds(TSetKey key, int pieces, const TRoom &room, int stat) const
{
    // As MostGain, over the classes whose records give the stat at some count.
    const auto i = static_cast<std::size_t>(stat);
    std::array<std::int64_t, 10> best{}, next{};
    const auto p = static_cast<std::size_t>(std::clamp(pieces, 0, 9));
    for (std::size_t c = 0; c < static_cast<std::size_t>(FClasses); ++c) {
        const auto &gain = FStatGain[c];
        if (std::all_of(gain.begin(), gain.end(), [i](const TWideStats &g) { return g[i] == 0; }))
            continue;
        const auto now = static_cast<std::size_t>((key >> 4 * c) & 15);
        const auto most = static_cast<std::size_t>(
            std::max(0, std::min(static_cast<int>(FCap[c]) - static_cast<int>(now), static_cast<int>(room[c]))));
        for (std::size_t n = 0; n <= p; ++n) {
            next[n] = std::numeric_limits<std::int64_t>::min();
            for (std::size_t a = 0; a <= most && a <= n; ++a)
                next[n] = std::max(next[n], best[n - a] + gain[now + a][i]);
        }
        best = next;
    }
    for (std::size_t n = 0; n < next.size(); ++n)
        next[n] = FAlwaysStat[i] + best[std::min(n, p)];
    return next;
}

bool TSetModel::Gives(int cls, int stat) const
{
    const auto &gain = FStatGain[static_cast<std::size_t>(cls)];
    return std::any_of(gain.begin(), gain.end(),
                       [stat](const TWideStats &g) { return g[static_cast<std::size_t>(stat)] > 0; });
}

} // namespace outfitter::search
