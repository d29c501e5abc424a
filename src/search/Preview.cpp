/*
 * Works out what an outfit would become if an artifact were clicked or a slot emptied, and how two
 * whole outfits differ. A preview edits a copy of the worn slots, one slot at most, and leaves the
 * given outfit alone. Totals are then computed for both versions and subtracted, after minus
 * before; when nothing would change, the preview returns early without computing any totals.
 */
#include "search/Preview.h"

#include <algorithm>
#include <utility>

namespace outfitter {
namespace {

// Widens before subtracting: the gap between two 32-bit values can need 33 bits, as 2147483647 -
// (-1) = 2147483648 does.
template <std::size_t N>
std::array<std::int64_t, N> Minus(const std::array<std::int32_t, N> &after, const std::array<std::int32_t, N> &before)
{
    std::array<std::int64_t, N> d{};
    for (std::size_t i = 0; i < N; ++i)
        d[i] = std::int64_t{after[i]} - before[i];
    return d;
}

TPreview Unchanged(const TPreviewOutfit &outfit, std::int32_t index, int slot)
{
    TPreview p;
    p.Index = index;
    p.Slot = slot;
    p.After = outfit.Worn;
    return p;
}

// p.After must already hold the new outfit. Both totals use the same base stats, so the delta
// comes from the changed slot alone, set bonuses included.
TPreview WithAfter(TPreview p, const TPreviewOutfit &outfit)
{
    const TTotals before = ComputeTotals(outfit.Worn, outfit.Items, outfit.Sets, outfit.Base);
    const TTotals after = ComputeTotals(p.After, outfit.Items, outfit.Sets, outfit.Base);
    p.Delta = DeltaOf(before, after);
    return p;
}

} // namespace

// Relies on a default-built delta being equal to what DeltaOf gives for two equal totals.
bool TOutfitDelta::Unchanged() const { return *this == TOutfitDelta{}; }

// An entry of b can match one entry of a at most, so repeats count: {x, x} against {x} gives
// {true, false}.
std::vector<bool> EntriesMatched(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    // A handful of entries on each side: pairing them off one by one is quicker than sorting.
    std::vector<bool> used(b.size(), false);
    std::vector<bool> matched(a.size(), false);
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < b.size() && !matched[i]; ++j)
            if (!used[j] && b[j] == a[i])
                used[j] = matched[i] = true;
    return matched;
}

std::vector<std::string> EntriesNotIn(const std::vector<std::string> &a, const std::vector<std::string> &b)
{
    const std::vector<bool> matched = EntriesMatched(a, b);
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!matched[i])
            rest.push_back(a[i]);
    return rest;
}

// Compares what is worn, not where: a ring moved between the two ring slots is not reported.
std::vector<std::int32_t> WornNotIn(const TWorn &a, const TWorn &b, const std::vector<TArtifact> &items)
{
    std::vector<std::int32_t> rest(b.begin(), b.end());
    std::vector<std::int32_t> notIn;
    for (const std::int32_t index : a) {
        if (!ArtifactAt(items, index))
            continue;
        const auto same = std::find(rest.begin(), rest.end(), index);
        // Strikes the matched copy off, so a ring worn twice in a and once in b is reported once.
        if (same != rest.end())
            *same = NoArtifact;
        else
            notIn.push_back(index);
    }
    return notIn;
}

TOutfitDelta DeltaOf(const TTotals &before, const TTotals &after)
{
    TOutfitDelta d;
    d.Stats = Minus(after.Stats, before.Stats);
    d.StatsWithSets = Minus(after.StatsWithSets, before.StatsWithSets);
    d.Level = std::int64_t{after.Level} - before.Level;
    d.Resources = Minus(after.Resources, before.Resources);
    d.GoldTotal = std::int64_t{after.GoldTotal} - before.GoldTotal;
    d.Repair = std::int64_t{after.Repair} - before.Repair;
    d.Combat = std::int64_t{after.Combat} - before.Combat;
    // Entries are compared as whole strings, so one whose text changes is listed as both gained
    // and lost.
    d.SetsGained = EntriesNotIn(after.SetEntries, before.SetEntries);
    d.SetsLost = EntriesNotIn(before.SetEntries, after.SetEntries);
    return d;
}

std::optional<std::uint8_t> PreviewSlot(const TArtifact &a, const TWorn &worn)
{
    const std::optional<std::uint8_t> slot = TargetSlot(a);
    if (!slot || !IsRingSlot(*slot))
        return slot;
    // With both ring slots taken, the ring in slot 1 is the one replaced.
    return static_cast<std::uint8_t>(worn[0] == NoArtifact ? 0 : 1);
}

TPreview PreviewClick(const TPreviewOutfit &outfit, std::int32_t index)
{
    const TArtifact *clicked = ArtifactAt(outfit.Items, index);
    if (!clicked)
        return Unchanged(outfit, index, -1);
    const std::optional<std::uint8_t> slot = PreviewSlot(*clicked, outfit.Worn);
    if (!slot)
        return Unchanged(outfit, index, -1);
    TPreview p = Unchanged(outfit, index, *slot);
    // The click tests the sex before it looks at the slot.
    if (IsForbidden(clicked->Other, outfit.Sex)) {
        p.Refused = true;
        return p;
    }
    // Only the target slot is compared. If ring 5 is worn in slot 0 and slot 1 is empty, clicking
    // it targets slot 1, so the preview puts on a second copy rather than reporting it as worn.
    if (outfit.Worn[*slot] == index) {
        p.Worn = true;
        return p;
    }
    p.Replaces = ArtifactAt(outfit.Items, outfit.Worn[*slot]) ? outfit.Worn[*slot] : NoArtifact;
    p.After[*slot] = index;
    return WithAfter(std::move(p), outfit);
}

TPreview PreviewTakeOff(const TPreviewOutfit &outfit, int slot)
{
    if (slot < 0 || std::cmp_greater_equal(slot, SlotCount))
        return Unchanged(outfit, NoArtifact, -1);
    const std::int32_t worn = outfit.Worn[slot];
    // An index outside the catalogue counts as an empty slot here and stays in After.
    if (!ArtifactAt(outfit.Items, worn))
        return Unchanged(outfit, NoArtifact, slot);
    TPreview p = Unchanged(outfit, worn, slot);
    p.After[slot] = NoArtifact;
    return WithAfter(std::move(p), outfit);
}

// Delta is B minus A. Each side has its own base texts, so it can be nonzero even when the worn
// slots are identical.
TOutfitDiff DiffOutfits(const TWorn &a, const TBaseTexts &baseA, const TWorn &b, const TBaseTexts &baseB,
                        const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets)
{
    TOutfitDiff diff;
    diff.A = ComputeTotals(a, items, sets, baseA);
    diff.B = ComputeTotals(b, items, sets, baseB);
    diff.Delta = DeltaOf(diff.A, diff.B);
    diff.SlotsA = a;
    diff.SlotsB = b;
    diff.On = WornNotIn(b, a, items);
    diff.Off = WornNotIn(a, b, items);
    return diff;
}

} // namespace outfitter
