#pragma once
// "What changes" in words: the lines a hint shows below an artifact's own lines, and the same
// lines for any two outfits. Each line carries whether the change helps the player or hurts:
// more of a stat helps, a higher required level, more gold, repair or cost per combat hurt, a
// set bonus gained helps and one lost hurts. The window colours them; the CLI and the tests
// read them as they are.

#include "outfit/Breakdown.h"
#include "search/Preview.h"

#include <string>
#include <utility>
#include <vector>

namespace outfitter {

enum class TTone { Plain, Helps, Hurts };

struct TPreviewLine {
    TPreviewLine(std::string text = {}, TTone tone = TTone::Plain) : Text(std::move(text)), Tone(tone) {}

    std::string Text; // UTF-8; a data text keeps its line breaks, as LF
    TTone Tone = TTone::Plain;
    // A line that joins several figures: Text cut into pieces, each in its own tone, so that a
    // window can colour each figure as it colours a line of its own. Empty: Text in Tone.
    std::vector<TPreviewLine> Pieces;

    bool operator==(const TPreviewLine &) const = default;
};

// One line per figure that changes, in the order the main window shows them: the seven stats
// with set bonuses, the required level, the gold total, the repair and the cost per combat;
// then each set entry gained ("+ text") and lost ("− text"). Nothing when nothing changes.
std::vector<TPreviewLine> DeltaLines(const TOutfitDelta &delta);

// The lines a hint shows below the artifact's own, for a click (takeOff false) or for taking
// off a slot: the heading "Если надеть:" or "Если снять:", the ring slot a ring takes, what
// comes off, then DeltaLines or "Ничего не изменится". A refused artifact gives its refusal, a
// worn one "Надето". Nothing at all for a preview with no slot or no artifact (an empty
// slot): the hint stays as it was.
std::vector<TPreviewLine> PreviewLines(const TPreview &preview, const std::vector<TArtifact> &items, bool takeOff);

// One figure of two outfits side by side: its caption (UTF-8, without a colon), the two
// values, b − a and what that change means to the player.
struct TFigureRow {
    std::string Caption;
    std::int32_t A = 0, B = 0;
    std::int64_t Change = 0;
    TTone Tone = TTone::Plain; // Plain when nothing changes

    bool operator==(const TFigureRow &) const = default;
};

// Every figure the main window shows, in its order: the seven stats with set bonuses, the
// required level, the seven resources, the gold total, the repair and the cost per combat.
std::vector<TFigureRow> FigureRows(const TTotals &a, const TTotals &b);

// The caption of a slot as a list of slots names it: the two rings as upper and lower.
std::string SlotCaption(int slot);

// What a slot holds as a comparison names it: the artifact's name as the data holds it
// (Windows-1251), or a dash for an empty slot and for an index outside the catalogue.
std::string NameOrDash(const std::vector<TArtifact> &items, std::int32_t index);

} // namespace outfitter
