#pragma once
// The outfit as one value: race, sex, the nine slots and the seven base-stat texts. Undo keeps
// a history of these, the outfit file stores one, and a whole outfit is put on through the
// rules of a click in one go.

#include "outfit/OutfitRules.h"
#include "outfit/Totals.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace outfitter {

using TBaseInput = std::array<std::string, StatCount>; // base-stat texts as typed, UTF-8

struct TOutfitState {
    std::uint8_t Race = 0;
    std::uint8_t Sex = 0;
    TWorn Worn = EmptyWorn();
    TBaseInput Base;

    bool operator==(const TOutfitState &) const = default;
};

// The most a base-stat text holds: what the window's single-line edit takes, counted as it
// counts, in UTF-16 code units (a character beyond U+FFFF takes two). The window, the CLI, the
// summary and the outfit file all cut a text here, so one text gives one number everywhere.
inline constexpr std::size_t MaxBaseTextLength = 32767;

// text (UTF-8) cut to MaxBaseTextLength, never inside a character.
std::string CutBaseText(std::string_view text);

// The texts the totals read: each cut by CutBaseText, then Windows-1251 with '?' for a character
// it lacks, as the window's edits give them.
TBaseTexts BaseTexts(const TBaseInput &base);

// UTF-8 captions of the race and sex lists, in list order.
extern const std::array<std::string_view, RaceCount> RaceCaptions;
extern const std::array<std::string_view, 2> SexCaptions;
// UTF-8 names of the nine slots by slot code, as a player calls them: what a screen reader
// says of a slot ("Шлем: пусто"). The ring slots are named as the ring question names them.
extern const std::array<std::string_view, SlotCount> SlotCaptions;

// One artifact to put on: for a ring, the slot answers the ring question (0 the upper ring,
// any other the lower one); for anything else the artifact's own slot decides, as a click.
struct TWearRequest {
    int Slot = 0;
    std::int32_t Index = -1;
};

struct TDressResult {
    TWorn Worn = EmptyWorn();
    std::vector<std::int32_t> Refused;    // forbidden for the sex, left off
    std::vector<std::int32_t> Unwearable; // a slot code outside 0..8 or an index outside the catalogue
};

// Starts from nothing worn and puts on each request in order, by the rules of a click: the sex
// test first, then the slot; a later artifact in the same slot takes the place of an earlier.
TDressResult DressByClicks(const std::vector<TWearRequest> &requests, std::uint8_t sex,
                           const std::vector<TArtifact> &items);

// The requests that put exactly these nine slots on again, in slot order.
std::vector<TWearRequest> WearRequests(const TWorn &worn);

} // namespace outfitter
