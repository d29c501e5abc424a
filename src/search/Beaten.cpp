#include "search/Beaten.h"

#include "outfit/OutfitRules.h"
#include "outfit/Prices.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <random>
#include <string_view>
#include <unordered_map>

namespace outfitter {
namespace {

// The figures that decide, each turned so that more is better: the level, the gold total, the
// repair and the cost of a combat negated, then the stats.
constexpr std::size_t FigureCount = 4 + StatCount;
using TFigures = std::array<std::int64_t, FigureCount>;

TFigures FiguresOf(const TArtifact &a)
{
    TFigures f{-std::int64_t{a.Level}, -GoldShare(a), -std::int64_t{a.Repair}, -std::int64_t{CombatCost(a)}};
    for (std::size_t i = 0; i < StatCount; ++i)
        f[4 + i] = a.Bonus[i];
    return f;
}

// Every figure at least as good and one better.
bool Dominates(const TFigures &better, const TFigures &worse)
{
    bool strictly = false;
    for (std::size_t k = 0; k < FigureCount; ++k) {
        if (better[k] < worse[k])
            return false;
        strictly = strictly || better[k] > worse[k];
    }
    return strictly;
}

// Who may wear it, as bits: 1 a man, 2 a woman.
unsigned Wearers(const TArtifact &a)
{
    if (a.Other == FemaleOnlyMarker)
        return 2;
    if (a.Other == MaleOnlyMarker)
        return 1;
    return 3;
}

// An Other text the memo would list: neither blank (characters 0 to 32 only) nor a sex marker.
bool HasOtherProperties(const std::string &other)
{
    return other != FemaleOnlyMarker && other != MaleOnlyMarker &&
           std::any_of(other.begin(), other.end(), [](char c) { return static_cast<unsigned char>(c) > 32; });
}

// The slot a beater must share: the two ring codes are one.
std::size_t SlotGroup(std::uint8_t slot) { return IsRingSlot(slot) ? 0 : slot; }

// A coarse copy of the figures that rules most pairs out in one subtraction: each figure graded
// 0..15 against cut values drawn from the catalogue (a higher figure never gets a lower grade),
// five bits a grade with the top one as a guard; and who may wear it, a man and a woman, as two
// one-bit grades with a guard each. A beater's grades are all at least as high.
constexpr std::size_t CutCount = 15;
constexpr unsigned GradeWidth = 5;
constexpr unsigned WearAt = GradeWidth * FigureCount;
using TCuts = std::array<std::array<std::int64_t, CutCount>, FigureCount>;

constexpr std::uint64_t Guards = [] {
    std::uint64_t g = 0;
    for (std::size_t k = 0; k < FigureCount; ++k)
        g |= std::uint64_t{16} << (GradeWidth * k);
    return g | std::uint64_t{2} << WearAt | std::uint64_t{2} << (WearAt + 2);
}();

unsigned GradeOf(const TCuts &cuts, std::size_t k, std::int64_t value)
{
    return static_cast<unsigned>(std::upper_bound(cuts[k].begin(), cuts[k].end(), value) - cuts[k].begin());
}

std::uint64_t CodeOf(const TCuts &cuts, const TFigures &f, unsigned wear)
{
    std::uint64_t code = 0;
    for (std::size_t k = 0; k < FigureCount; ++k)
        code |= std::uint64_t{GradeOf(cuts, k, f[k])} << (GradeWidth * k);
    return code | std::uint64_t{wear & 1} << WearAt | std::uint64_t{wear >> 1} << (WearAt + 2);
}

// Each grade of better at least that of worse: guard + b - w keeps its guard bit exactly when
// b >= w, and never borrows from the grade above.
bool MayBeat(std::uint64_t better, std::uint64_t worse) { return (((better | Guards) - worse) & Guards) == Guards; }

// One artifact that takes part, as the sweep meets it.
struct TEntry {
    TFigures Figures;
    std::uint64_t Code;
    std::int32_t Index;
    std::uint8_t Set;
};

// The top three bits of the grades of the two figures with the most distinct cuts sort the
// sweep's kept artifacts into 64 cells: an artifact looks only into the cells graded at least as
// high as itself in both.
struct TCellAxes {
    std::size_t A = 0, B = 1;
    std::size_t CellOf(std::uint64_t code) const { return Eighth(code, A) * 8 + Eighth(code, B); }
    // A grade's top three bits.
    static std::size_t Eighth(std::uint64_t code, std::size_t k) { return code >> (GradeWidth * k + 1) & 7; }
};

// One group (a slot and a text of other properties), its entries in an order where a beater
// always comes before what it beats. The ones met so far that nothing beats are kept in cells,
// all of them for the artifacts of no set and a set's own for its pieces, each cell in index
// order; since every beater comes earlier and beating is transitive, an entry is beaten exactly
// when one of those beats it, and the lowest index among them is found in the same look.
class TGroupSweep {
public:
    TGroupSweep(const TCellAxes &axes, std::vector<std::int32_t> &beatenBy) : FAxes(axes), FBeatenBy(beatenBy)
    {
        FSetSlot.fill(-1);
    }

    void Run(const std::vector<TEntry> &entries)
    {
        for (std::size_t e = 0; e < entries.size(); ++e) {
            const TEntry &entry = entries[e];
            if (const std::int32_t beater = Beater(entries, entry); beater != NotBeaten) {
                FBeatenBy[static_cast<std::size_t>(entry.Index)] = beater;
                continue;
            }
            const TKept kept{entry.Code, entry.Index, e};
            const std::size_t cell = FAxes.CellOf(entry.Code);
            Keep(FAny[cell], kept);
            if (entry.Set != 0)
                Keep(SetCells(entry.Set)[cell], kept);
        }
        for (auto &cell : FAny)
            cell.clear();
        for (std::size_t s = 0; s < FSetsUsed.size(); ++s) {
            for (auto &cell : FBySet[s])
                cell.clear();
            FSetSlot[FSetsUsed[s]] = -1;
        }
        FSetsUsed.clear();
    }

private:
    struct TKept {
        std::uint64_t Code;
        std::int32_t Index;
        std::size_t Entry;
    };
    using TCells = std::array<std::vector<TKept>, 64>;

    TCells &SetCells(std::uint8_t set)
    {
        if (FSetSlot[set] < 0) {
            FSetSlot[set] = static_cast<int>(FSetsUsed.size());
            FSetsUsed.push_back(set);
            if (FBySet.size() < FSetsUsed.size())
                FBySet.emplace_back();
        }
        return FBySet[static_cast<std::size_t>(FSetSlot[set])];
    }

    static void Keep(std::vector<TKept> &cell, const TKept &kept)
    {
        cell.insert(std::upper_bound(cell.begin(), cell.end(), kept,
                                     [](const TKept &a, const TKept &b) { return a.Index < b.Index; }),
                    kept);
    }

    // The lowest index of a kept entry that beats this one, or NotBeaten.
    std::int32_t Beater(const std::vector<TEntry> &entries, const TEntry &worse) const
    {
        const TCells *cells = &FAny;
        if (worse.Set != 0) {
            if (FSetSlot[worse.Set] < 0)
                return NotBeaten;
            cells = &FBySet[static_cast<std::size_t>(FSetSlot[worse.Set])];
        }
        std::int32_t found = std::numeric_limits<std::int32_t>::max();
        const std::size_t a = TCellAxes::Eighth(worse.Code, FAxes.A), b = TCellAxes::Eighth(worse.Code, FAxes.B);
        for (std::size_t ca = 8; ca-- > a;)
            for (std::size_t cb = 8; cb-- > b;)
                for (const TKept &k : (*cells)[ca * 8 + cb]) {
                    if (k.Index >= found)
                        break;
                    if (MayBeat(k.Code, worse.Code) && Dominates(entries[k.Entry].Figures, worse.Figures)) {
                        found = k.Index;
                        break;
                    }
                }
        return found == std::numeric_limits<std::int32_t>::max() ? NotBeaten : found;
    }

    const TCellAxes &FAxes;
    std::vector<std::int32_t> &FBeatenBy;
    TCells FAny;
    std::array<int, 256> FSetSlot{};
    std::vector<std::uint8_t> FSetsUsed;
    std::vector<TCells> FBySet;
};

} // namespace

bool Beats(const TArtifact &better, const TArtifact &worse)
{
    if (!TargetSlot(better) || !TargetSlot(worse) || SlotGroup(better.Slot) != SlotGroup(worse.Slot))
        return false;
    if ((Wearers(better) & Wearers(worse)) != Wearers(worse))
        return false;
    if (worse.SetIndex != 0 && better.SetIndex != worse.SetIndex)
        return false;
    const bool properties = HasOtherProperties(worse.Other);
    if (properties != HasOtherProperties(better.Other) || (properties && better.Other != worse.Other))
        return false;
    return Dominates(FiguresOf(better), FiguresOf(worse));
}

std::vector<std::int32_t> BeatenBy(const std::vector<TArtifact> &items, const TPageMap *pages)
{
    std::vector<std::int32_t> beatenBy(items.size(), NotBeaten);

    // Each taking part gets its group: its slot and its text of other properties, if any.
    struct TKey {
        std::size_t Group;
        double Score;
        std::int64_t Sum;
        std::size_t Index; // in the catalogue
        std::size_t Entry; // in figures
    };
    std::vector<TKey> keys;
    std::vector<TFigures> figures;
    keys.reserve(items.size());
    figures.reserve(items.size());
    std::unordered_map<std::string_view, std::size_t> propertyTexts;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const TArtifact &a = items[i];
        if (!TargetSlot(a) || (pages && !pages->PlacementOf(static_cast<std::int32_t>(i))))
            continue;
        std::size_t text = 0;
        if (HasOtherProperties(a.Other))
            text = propertyTexts.try_emplace(a.Other, propertyTexts.size() + 1).first->second;
        keys.push_back({text * SlotCount + SlotGroup(a.Slot), 0, 0, i, figures.size()});
        figures.push_back(FiguresOf(a));
    }
    if (keys.empty())
        return beatenBy;

    // The order: a sum of the figures, each scaled to 0..1 over the catalogue, highest first. A
    // beater's figures are all at least as good, and rounding keeps that order, so its scaled sum
    // is no lower; its exact sum of the figures is higher, which settles a tie.
    TFigures low = figures.front(), high = figures.front();
    for (const TFigures &f : figures)
        for (std::size_t k = 0; k < FigureCount; ++k) {
            low[k] = std::min(low[k], f[k]);
            high[k] = std::max(high[k], f[k]);
        }
    for (std::size_t e = 0; e < keys.size(); ++e) {
        const TFigures &f = figures[e];
        double score = 0;
        std::int64_t sum = 0;
        for (std::size_t k = 0; k < FigureCount; ++k) {
            if (high[k] > low[k])
                score += static_cast<double>(f[k] - low[k]) / static_cast<double>(high[k] - low[k]);
            sum += f[k];
        }
        keys[e].Score = score;
        keys[e].Sum = sum;
    }
    std::sort(keys.begin(), keys.end(), [](const TKey &x, const TKey &y) {
        if (x.Group != y.Group)
            return x.Group < y.Group;
        if (x.Score != y.Score)
            return x.Score > y.Score;
        if (x.Sum != y.Sum)
            return x.Sum > y.Sum;
        return x.Index < y.Index;
    });

    // The grades' cut values: quantiles of a sample of 2,048 artifacts drawn at random (a fixed
    // seed: a catalogue made by a rule must not alias with an even stride); the two figures with
    // the most distinct cuts sort the kept ones into cells.
    TCuts cuts{};
    TCellAxes axes;
    std::array<std::size_t, FigureCount> distinct{};
    std::vector<std::size_t> drawn(std::min<std::size_t>(figures.size(), 2048));
    std::minstd_rand random(1);
    for (std::size_t &e : drawn)
        e = random() % figures.size();
    std::vector<std::int64_t> sample;
    for (std::size_t k = 0; k < FigureCount; ++k) {
        sample.clear();
        for (const std::size_t e : drawn)
            sample.push_back(figures[e][k]);
        std::sort(sample.begin(), sample.end());
        for (std::size_t c = 0; c < CutCount; ++c)
            cuts[k][c] = sample[(c + 1) * sample.size() / (CutCount + 1)];
        // Counted on a copy: the grades need every cut, in order.
        std::array<std::int64_t, CutCount> different = cuts[k];
        distinct[k] = static_cast<std::size_t>(std::unique(different.begin(), different.end()) - different.begin());
    }
    std::array<std::size_t, FigureCount> widest{};
    std::iota(widest.begin(), widest.end(), std::size_t{0});
    std::stable_sort(widest.begin(), widest.end(),
                     [&](std::size_t a, std::size_t b) { return distinct[a] > distinct[b]; });
    axes.A = widest[0];
    axes.B = widest[1];

    TGroupSweep sweep(axes, beatenBy);
    std::vector<TEntry> group;
    for (std::size_t at = 0; at < keys.size();) {
        const std::size_t id = keys[at].Group;
        group.clear();
        for (; at < keys.size() && keys[at].Group == id; ++at) {
            const TFigures &f = figures[keys[at].Entry];
            const TArtifact &a = items[keys[at].Index];
            group.push_back({f, CodeOf(cuts, f, Wearers(a)), static_cast<std::int32_t>(keys[at].Index), a.SetIndex});
        }
        sweep.Run(group);
    }
    return beatenBy;
}

std::string BeatenHintLine(const std::vector<TArtifact> &items, const std::vector<std::int32_t> &beatenBy,
                           std::int32_t index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= beatenBy.size())
        return {};
    const TArtifact *better = ArtifactAt(items, beatenBy[static_cast<std::size_t>(index)]);
    return better ? "Есть лучше: " + Cp1251ToUtf8(better->Name) : std::string();
}

} // namespace outfitter
