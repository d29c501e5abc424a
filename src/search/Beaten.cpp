#include "search/Beaten.h"

#include "outfit/OutfitRules.h"
#include "outfit/Prices.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <numeric>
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

// One artifact that takes part, with what the sweep compares.
struct TEntry {
    TFigures Figures;
    std::int32_t Index;
    std::uint8_t Set;
    std::uint8_t Wear;
};

// Within one group (a slot and one text of other properties), entries in an order where a beater
// always comes before what it beats. The maximal ones, those nothing beats, are kept by set, so
// that an artifact of a set looks at its own set's alone.
class TGroupSweep {
public:
    explicit TGroupSweep(std::vector<std::int32_t> &beatenBy) : FBeatenBy(beatenBy) {}

    void Run(const std::vector<TEntry> &entries)
    {
        std::vector<std::size_t> beaten;
        for (std::size_t e = 0; e < entries.size(); ++e) {
            if (FindBeater(entries, entries[e], false) != NoEntry)
                beaten.push_back(e);
            else
                Maximal(entries[e].Set).push_back(e);
        }
        // Now name for each beaten one the lowest index among the maximal beaters: each set's list
        // in index order, so that the first beater met in a list is its lowest.
        for (const std::uint8_t set : FSetsUsed)
            std::sort(FBySet[set].begin(), FBySet[set].end(),
                      [&entries](std::size_t a, std::size_t b) { return entries[a].Index < entries[b].Index; });
        for (const std::size_t e : beaten)
            FBeatenBy[static_cast<std::size_t>(entries[e].Index)] =
                entries[FindBeater(entries, entries[e], true)].Index;
        for (const std::uint8_t set : FSetsUsed)
            FBySet[set].clear();
        FSetsUsed.clear();
    }

private:
    static constexpr std::size_t NoEntry = static_cast<std::size_t>(-1);

    std::vector<std::size_t> &Maximal(std::uint8_t set)
    {
        if (FBySet[set].empty())
            FSetsUsed.push_back(set);
        return FBySet[set];
    }

    // A maximal entry that beats this one: the first found, or (lowest) the one of lowest index.
    std::size_t FindBeater(const std::vector<TEntry> &entries, const TEntry &worse, bool lowest) const
    {
        std::size_t found = NoEntry;
        const auto search = [&](const std::vector<std::size_t> &list) {
            for (const std::size_t m : list) {
                const TEntry &better = entries[m];
                if (found != NoEntry && better.Index >= entries[found].Index)
                    return;
                if ((better.Wear & worse.Wear) == worse.Wear && Dominates(better.Figures, worse.Figures)) {
                    found = m;
                    return;
                }
            }
        };
        if (worse.Set != 0) {
            search(FBySet[worse.Set]);
            return found;
        }
        for (const std::uint8_t set : FSetsUsed) {
            search(FBySet[set]);
            if (found != NoEntry && !lowest)
                break;
        }
        return found;
    }

    std::vector<std::int32_t> &FBeatenBy;
    std::array<std::vector<std::size_t>, 256> FBySet;
    std::vector<std::uint8_t> FSetsUsed;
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
        std::size_t Index;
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
        keys.push_back({text * SlotCount + SlotGroup(a.Slot), 0, 0, i});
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
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::sort(order.begin(), order.end(), [&keys](std::size_t a, std::size_t b) {
        const TKey &x = keys[a], &y = keys[b];
        if (x.Group != y.Group)
            return x.Group < y.Group;
        if (x.Score != y.Score)
            return x.Score > y.Score;
        if (x.Sum != y.Sum)
            return x.Sum > y.Sum;
        return x.Index < y.Index;
    });

    TGroupSweep sweep(beatenBy);
    std::vector<TEntry> group;
    for (std::size_t at = 0; at < order.size();) {
        const std::size_t id = keys[order[at]].Group;
        group.clear();
        for (; at < order.size() && keys[order[at]].Group == id; ++at) {
            const std::size_t e = order[at];
            const TArtifact &a = items[keys[e].Index];
            group.push_back({figures[e], static_cast<std::int32_t>(keys[e].Index), a.SetIndex,
                             static_cast<std::uint8_t>(Wearers(a))});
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
