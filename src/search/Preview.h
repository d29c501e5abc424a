#pragma once
// What a click would change, before it is made: the outfit after it and the difference of the
// two outfits' totals, figure by figure. The hints, the compare dialog, the best-outfit list and
// the CLI all read "what changes" from here, so they never disagree.

#include "catalogue/DataUnit.h"
#include "catalogue/SetsReader.h"
#include "outfit/OutfitRules.h"
#include "outfit/Totals.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace outfitter {

// after − before for every figure the main window shows, in 64 bits: the shown totals are
// clamped 32-bit values, and the distance between two of them needs 33 bits.
struct TOutfitDelta {
    std::array<std::int64_t, StatCount> Stats{};
    std::array<std::int64_t, StatCount> StatsWithSets{};
    std::int64_t Level = 0;
    std::array<std::int64_t, ResourceCount> Resources{};
    std::int64_t GoldTotal = 0;
    std::int64_t Repair = 0;
    std::int64_t Combat = 0;
    // Set-bonus entries shown after and not before (in their order after), and the other way
    // (in their order before), counted as multisets: a text shown twice and then once is lost once.
    std::vector<std::string> SetsGained;
    std::vector<std::string> SetsLost;

    // True when no figure and no set entry changes.
    bool Unchanged() const;
    bool operator==(const TOutfitDelta &) const = default;
};

TOutfitDelta DeltaOf(const TTotals &before, const TTotals &after);

// For each entry of a, whether b accounts for it: each entry of b pairs off with one equal
// entry of a, the earliest still unpaired.
std::vector<bool> EntriesMatched(const std::vector<std::string> &a, const std::vector<std::string> &b);
// The entries of a that b does not account for, counted as multisets, in a's order.
std::vector<std::string> EntriesNotIn(const std::vector<std::string> &a, const std::vector<std::string> &b);
// The catalogue artifacts a wears and b does not, as multisets, in a's slot order.
std::vector<std::int32_t> WornNotIn(const TWorn &a, const TWorn &b, const std::vector<TArtifact> &items);

// What one click would do, or what taking off one slot would do.
struct TPreview {
    std::int32_t Index = NoArtifact;    // the artifact clicked, or the one that comes off
    int Slot = -1;                      // the slot it goes into or leaves; -1 for none
    bool Refused = false;               // the hero's sex may not wear it: nothing changes
    bool Worn = false;                  // it is already in that slot: nothing changes
    std::int32_t Replaces = NoArtifact; // what the click takes out of that slot
    TWorn After = EmptyWorn();          // the nine slots afterwards
    TOutfitDelta Delta;

    bool operator==(const TPreview &) const = default;
};

// The outfit a preview starts from. The catalogue and the set records are borrowed.
struct TPreviewOutfit {
    const std::vector<TArtifact> &Items;
    const std::vector<TSetBonus> &Sets;
    TWorn Worn = EmptyWorn();
    std::uint8_t Sex = SexMan;
    TBaseTexts Base;
};

// The slot a left click on the artifact fills without asking: its own slot; for a ring the
// upper ring slot when that is empty, else the lower one, which is what closing the ring
// question chooses. Nothing for a slot code outside 0..8.
std::optional<std::uint8_t> PreviewSlot(const TArtifact &a, const TWorn &worn);

// A left click on the thumbnail of catalogue index `index`. An index outside the catalogue or
// an artifact with no slot gives Slot -1 and no change.
TPreview PreviewClick(const TPreviewOutfit &outfit, std::int32_t index);

// A left click on slot `slot` of the doll. An empty slot, or a slot code outside 0..8, gives
// Index -1 and no change.
TPreview PreviewTakeOff(const TPreviewOutfit &outfit, int slot);

// Two whole outfits side by side, each with its own base texts: b − a, what each slot holds,
// and what changing from a to b puts on and takes off. On and Off count artifacts as multisets,
// in slot order: a ring moved from one ring slot to the other neither goes on nor comes off.
struct TOutfitDiff {
    TTotals A, B;
    TOutfitDelta Delta;
    TWorn SlotsA = EmptyWorn(), SlotsB = EmptyWorn();
    std::vector<std::int32_t> On;  // worn in b and not in a
    std::vector<std::int32_t> Off; // worn in a and not in b
};
TOutfitDiff DiffOutfits(const TWorn &a, const TBaseTexts &baseA, const TWorn &b, const TBaseTexts &baseB,
                        const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets);

} // namespace outfitter
