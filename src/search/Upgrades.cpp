#include "search/Upgrades.h"

#include "outfit/Prices.h"
#include "outfit/SetAmounts.h"
#include "search/Optimiser.h"
#include "search/Preview.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>

namespace outfitter {
namespace {

using TCounts = std::array<std::int32_t, SetNumberCount>;

// x / a against y / b for a, b > 0, exactly: -1, 0 or 1. The whole parts first, then the
// remainders' fractions turned over (Euclid's steps), so nothing leaves 64 bits.
int CompareFractions(std::int64_t x, std::int64_t a, std::int64_t y, std::int64_t b)
{
    const auto floorDiv = [](std::int64_t n, std::int64_t d) {
        const std::int64_t q = n / d;
        return n % d != 0 && n < 0 ? q - 1 : q;
    };
    for (int sign = 1;; sign = -sign) {
        const std::int64_t qx = floorDiv(x, a), qy = floorDiv(y, b);
        if (qx != qy)
            return qx < qy ? -sign : sign;
        const std::int64_t rx = x - qx * a, ry = y - qy * b; // 0 <= r < its denominator
        if (rx == 0 || ry == 0)
            return rx == ry ? 0 : rx == 0 ? -sign : sign;
        // rx / a against ry / b is a / rx against b / ry the other way round.
        std::tie(x, a, y, b) = std::tuple{a, rx, b, ry};
    }
}

// One row before it is spelt out: j and t are -1 for a single artifact.
struct TRow {
    std::int64_t Gain = 0;
    std::int64_t Price = 0;
    std::int32_t I = NoArtifact, J = NoArtifact;
    int S = -1, T = -1;

    int Size() const { return J == NoArtifact ? 1 : 2; }
};

bool RowBefore(const TRow &x, const TRow &y)
{
    const bool freeX = x.Price <= 0, freeY = y.Price <= 0;
    if (freeX != freeY)
        return freeX;
    if (!freeX)
        if (const int c = CompareFractions(x.Gain, x.Price, y.Gain, y.Price); c != 0)
            return c > 0;
    if (x.Gain != y.Gain)
        return x.Gain > y.Gain;
    if (x.Price != y.Price)
        return x.Price < y.Price;
    // One artifact before two; then the bought records, then the slots, as vectors.
    return std::tuple(x.Size(), x.I, x.J, x.S, x.T) < std::tuple(y.Size(), y.I, y.J, y.S, y.T);
}

// The set bonuses of one count of pieces per set: what they add to the score, to each stat
// (summed wide, as the totals add them to the stats) and the entries the memo shows. These
// follow from the counts alone.
struct TSetPart {
    std::int64_t Score = 0;
    TWideStats Wide{};
    std::vector<std::string> Entries;
};

class TUpgradeSearch {
public:
    TUpgradeSearch(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TUpgradeQuery &q)
        : FItems(items), FSets(sets), FQuery(q)
    {
        for (std::size_t s = 0; s < SlotCount; ++s)
            FWorn[s] = ArtifactAt(items, q.Worn[s]) ? q.Worn[s] : NoArtifact;
        for (std::int32_t index : FWorn)
            if (const TArtifact *a = ArtifactAt(items, index)) {
                FCounts[SetOf(index)] += a->SetIndex < SetNumberCount;
                for (std::size_t k = 0; k < StatCount; ++k)
                    FBonus[k] += a->Bonus[k];
            }
        FBefore = &Part(FCounts, FWorn);
        for (std::size_t s = 0; s < SlotCount; ++s)
            FLevelOk[s] = LevelOk(FWorn[s]);
    }

    void Run()
    {
        std::array<std::vector<std::int32_t>, SlotCount> buyable; // by slot, rings in both
        for (std::size_t i = 0; i < FItems.size(); ++i) {
            const auto index = static_cast<std::int32_t>(i);
            const TArtifact &a = FItems[i];
            if (a.Slot >= SlotCount || !Buyable(index))
                continue;
            for (int s : SlotsOf(a))
                Single(index, s);
            buyable[IsRingSlot(a.Slot) ? 0 : a.Slot].push_back(index);
            if (IsRingSlot(a.Slot))
                buyable[1].push_back(index);
        }
        if (FQuery.CountSets)
            for (std::uint8_t set = 1; set < SetNumberCount; ++set)
                Pairs(set, buyable);
    }

    std::vector<TUpgrade> Rows()
    {
        Trim();
        std::vector<TUpgrade> out;
        for (const TRow &r : FRows) {
            TUpgrade u;
            u.Gain = r.Gain;
            u.Price = r.Price;
            u.After = FWorn;
            for (const auto &[index, slot] : {std::pair{r.I, r.S}, std::pair{r.J, r.T}})
                if (index != NoArtifact) {
                    u.Buy.push_back(index);
                    u.Slots.push_back(slot);
                    u.Replaces.push_back(FWorn[static_cast<std::size_t>(slot)]);
                    u.After[static_cast<std::size_t>(slot)] = index;
                }
            TCounts counts = FCounts;
            for (std::size_t k = 0; k < u.Buy.size(); ++k) {
                Move(counts, u.Replaces[k], -1);
                Move(counts, u.Buy[k], 1);
            }
            if (FQuery.CountSets)
                u.SetsGained = EntriesNotIn(Part(counts, u.After).Entries, FBefore->Entries);
            out.push_back(std::move(u));
        }
        return out;
    }

private:
    std::int64_t Linear(std::int32_t index) const
    {
        const TArtifact *a = ArtifactAt(FItems, index);
        std::int64_t score = 0;
        for (std::size_t k = 0; a && k < StatCount; ++k)
            score += std::int64_t{FQuery.Weights[k]} * a->Bonus[k];
        return score;
    }

    // The set number a piece counts towards in SetWorn (none above 12: SetNumberCount).
    std::size_t SetOf(std::int32_t index) const
    {
        const TArtifact *a = ArtifactAt(FItems, index);
        return a && a->SetIndex < SetNumberCount ? a->SetIndex : SetNumberCount;
    }

    void Move(TCounts &counts, std::int32_t index, int by) const
    {
        if (const std::size_t set = SetOf(index); set < SetNumberCount)
            counts[set] += by;
    }

    bool LevelOk(std::int32_t index) const
    {
        const TArtifact *a = ArtifactAt(FItems, index);
        return !a || !FQuery.MaxLevel || a->Level <= *FQuery.MaxLevel;
    }

    bool Buyable(std::int32_t index) const
    {
        const TArtifact &a = FItems[static_cast<std::size_t>(index)];
        const auto i = static_cast<std::size_t>(index);
        return !IsOwned(FQuery.Owned, index) &&
               (FQuery.Candidates.empty() || (i < FQuery.Candidates.size() && FQuery.Candidates[i])) &&
               !IsForbidden(a.Other, FQuery.Sex) && LevelOk(index);
    }

    // The slots a purchase may fill: a ring either ring slot, the upper alone when both hold the
    // same (the two outfits would be one).
    std::vector<int> SlotsOf(const TArtifact &a) const
    {
        if (!IsRingSlot(a.Slot))
            return {a.Slot};
        return FWorn[0] == FWorn[1] ? std::vector<int>{0} : std::vector<int>{0, 1};
    }

    // The set part of an outfit with these counts; any outfit with them serves to work it out.
    const TSetPart &Part(const TCounts &counts, const TWorn &outfit)
    {
        auto [it, added] = FParts.try_emplace(counts);
        TSetPart &p = it->second;
        if (added && FQuery.CountSets) {
            const TTotals t = ComputeTotals(outfit, FItems, FSets, {});
            p.Entries = t.SetEntries;
            for (const std::string &entry : p.Entries)
                AddSetEntryAmounts(entry, p.Wide);
            for (std::size_t k = 0; k < StatCount; ++k)
                p.Score += std::int64_t{FQuery.Weights[k]} * t.SetStats[k];
        }
        return p;
    }

    // The outfit with these records in these slots: its counts and set part.
    const TSetPart &PartWith(std::initializer_list<std::pair<std::int32_t, int>> buys)
    {
        TCounts counts = FCounts;
        TWorn after = FWorn;
        for (const auto &[index, slot] : buys) {
            Move(counts, FWorn[static_cast<std::size_t>(slot)], -1);
            Move(counts, index, 1);
            after[static_cast<std::size_t>(slot)] = index;
        }
        return Part(counts, after);
    }

    // Whether the stats after reach the minimums: the bonuses worn before plus change.
    bool MeetsMinimums(const std::array<std::int64_t, StatCount> &change, const TSetPart &part) const
    {
        for (std::size_t k = 0; k < StatCount; ++k)
            if (const auto minimum = FQuery.Minimum[k]) {
                const std::int64_t wide =
                    FQuery.Base[k] + FBonus[k] + change[k] + (FQuery.CountSets ? part.Wide[k] : 0);
                if (ClampToInt32(wide) < *minimum)
                    return false;
            }
        return true;
    }

    // Whether every slot but these holds a record within the level limit.
    bool OthersLevelOk(int s, int t = -1) const
    {
        for (std::size_t k = 0; k < SlotCount; ++k)
            if (std::cmp_not_equal(k, s) && std::cmp_not_equal(k, t) && !FLevelOk[k])
                return false;
        return true;
    }

    std::array<std::int64_t, StatCount> Change(std::initializer_list<std::pair<std::int32_t, int>> buys) const
    {
        std::array<std::int64_t, StatCount> change{};
        for (const auto &[index, slot] : buys) {
            const TArtifact &in = FItems[static_cast<std::size_t>(index)];
            const TArtifact *out = ArtifactAt(FItems, FWorn[static_cast<std::size_t>(slot)]);
            for (std::size_t k = 0; k < StatCount; ++k)
                change[k] += in.Bonus[k] - (out ? out->Bonus[k] : 0);
        }
        return change;
    }

    bool WithinSpend(std::int64_t price) const { return !FQuery.Spend || price <= *FQuery.Spend; }

    // The gain of the record alone in slot s, whatever the limits say.
    std::int64_t SingleGain(std::int32_t index, int s)
    {
        return Linear(index) - Linear(FWorn[static_cast<std::size_t>(s)]) + PartWith({{index, s}}).Score -
               FBefore->Score;
    }

    void Single(std::int32_t index, int s)
    {
        if (FWorn[static_cast<std::size_t>(s)] == index || !OthersLevelOk(s))
            return;
        const std::int64_t gain = SingleGain(index, s);
        const std::int64_t price = ClampToInt32(GoldShare(FItems[static_cast<std::size_t>(index)]));
        if (gain <= 0 || !WithinSpend(price) || !MeetsMinimums(Change({{index, s}}), PartWith({{index, s}})))
            return;
        Add({gain, price, index, NoArtifact, s, -1});
    }

    // Two pieces of the set into two slots that hold none of it.
    void Pairs(std::uint8_t set, const std::array<std::vector<std::int32_t>, SlotCount> &buyable)
    {
        std::array<std::vector<std::int32_t>, SlotCount> pieces;
        for (std::size_t s = 0; s < SlotCount; ++s)
            for (std::int32_t index : buyable[s])
                if (FItems[static_cast<std::size_t>(index)].SetIndex == set)
                    pieces[s].push_back(index);
        // When both ring slots hold the same, the lower one would only repeat the upper one.
        const bool sameRings = FWorn[0] == FWorn[1];
        for (int s = 0; std::cmp_less(s, SlotCount); ++s)
            for (int t = s + 1; std::cmp_less(t, SlotCount); ++t) {
                const auto &first = pieces[static_cast<std::size_t>(s)];
                const auto &second = pieces[static_cast<std::size_t>(t)];
                if (first.empty() || second.empty() || (sameRings && s == 1) ||
                    SetOf(FWorn[static_cast<std::size_t>(s)]) == set ||
                    SetOf(FWorn[static_cast<std::size_t>(t)]) == set || !OthersLevelOk(s, t))
                    continue;
                const TSetPart &pair = PartWith({{first[0], s}, {second[0], t}});
                if (EntriesNotIn(pair.Entries, FBefore->Entries).empty())
                    continue;
                // Each alone into its slot shows the same set part whichever piece it is.
                const std::int64_t aloneS = PartWith({{first[0], s}}).Score;
                const std::int64_t aloneT = PartWith({{second[0], t}}).Score;
                const std::int64_t outS = Linear(FWorn[static_cast<std::size_t>(s)]);
                const std::int64_t outT = Linear(FWorn[static_cast<std::size_t>(t)]);
                // The pair gains more than the first alone exactly when the second's own change
                // and the set part's difference are above 0, and the other way round.
                std::vector<std::int32_t> keptS, keptT;
                for (std::int32_t j : second)
                    if (Linear(j) - outT + pair.Score - aloneS > 0)
                        keptT.push_back(j);
                for (std::int32_t i : first)
                    if (Linear(i) - outS + pair.Score - aloneT > 0)
                        keptS.push_back(i);
                for (std::int32_t i : keptS)
                    for (std::int32_t j : keptT) {
                        if (s == 0 && t == 1 && i > j) // the same two rings swapped
                            continue;
                        const std::int64_t gain = Linear(i) - outS + Linear(j) - outT + pair.Score - FBefore->Score;
                        const std::int64_t price = ClampToInt32(GoldShare(FItems[static_cast<std::size_t>(i)]) +
                                                                GoldShare(FItems[static_cast<std::size_t>(j)]));
                        if (gain <= 0 || !WithinSpend(price) || !MeetsMinimums(Change({{i, s}, {j, t}}), pair))
                            continue;
                        Add({gain, price, i, j, s, t});
                    }
            }
    }

    void Add(const TRow &row)
    {
        FRows.push_back(row);
        if (FRows.size() >= 2 * static_cast<std::size_t>(FQuery.Top) + 4096)
            Trim();
    }

    // The Top best rows, in order.
    void Trim()
    {
        const auto top = std::min(FRows.size(), static_cast<std::size_t>(FQuery.Top));
        std::partial_sort(FRows.begin(), FRows.begin() + static_cast<std::ptrdiff_t>(top), FRows.end(), RowBefore);
        FRows.resize(top);
    }

    const std::vector<TArtifact> &FItems;
    const std::vector<TSetBonus> &FSets;
    const TUpgradeQuery &FQuery;
    TWorn FWorn = EmptyWorn(); // outside the catalogue read as empty
    std::array<std::int64_t, StatCount> FBonus{};
    TCounts FCounts{};
    std::array<bool, SlotCount> FLevelOk{};
    std::map<TCounts, TSetPart> FParts;
    const TSetPart *FBefore = nullptr; // std::map keeps its elements where they are
    std::vector<TRow> FRows;
};

} // namespace

std::optional<double> GainPer1000(const TUpgrade &u)
{
    if (u.Price <= 0)
        return std::nullopt;
    return static_cast<double>(u.Gain) * 1000.0 / static_cast<double>(u.Price);
}

bool UpgradeBefore(const TUpgrade &x, const TUpgrade &y)
{
    const auto row = [](const TUpgrade &u) {
        TRow r{u.Gain, u.Price};
        if (!u.Buy.empty()) {
            r.I = u.Buy[0];
            r.S = u.Slots.at(0);
        }
        if (u.Buy.size() > 1) {
            r.J = u.Buy[1];
            r.T = u.Slots.at(1);
        }
        return r;
    };
    return RowBefore(row(x), row(y));
}

TUpgrades FindUpgrades(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                       const TUpgradeQuery &query)
{
    TUpgrades r;
    for (std::int32_t w : query.Weights)
        if (w < -MaxWeight || w > MaxWeight) {
            r.Error = TUpgradeError::WeightOutOfRange;
            return r;
        }
    if (query.Top < 1 || query.Top > MaxUpgrades) {
        r.Error = TUpgradeError::TopOutOfRange;
        return r;
    }
    TUpgradeSearch search(items, sets, query);
    search.Run();
    r.Rows = search.Rows();
    return r;
}

} // namespace outfitter
