/*
 * Builds the hint lines for a click on an artifact. ClickHintLines falls back on the ordinary
 * click preview unless the artifact is a ring that is not refused; for such a ring it works out
 * both slots with PreviewRingAnswer and, if they differ, has BriefAnswer press each into one line.
 * The ring previews change a copy of what is worn, never the outfit itself.
 */
#include "search/ClickHint.h"

#include "text/TextCodec.h"

namespace outfitter {
namespace {

// One answer on one line: "Снимется: X; " when something comes off, then the changes, or the
// word for none. Its tone is the changes' when they all agree, else plain.
TPreviewLine BriefAnswer(const char *heading, const TPreview &p, const std::vector<TArtifact> &items)
{
    TPreviewLine line{heading, TTone::Plain};
    if (p.Worn) {
        line.Text += "надето";
        return line;
    }
    if (const TArtifact *replaced = ArtifactAt(items, p.Replaces))
        line.Text += "снимется " + Cp1251ToUtf8(replaced->Name) + "; ";
    const std::vector<TPreviewLine> figures = DeltaLines(p.Delta);
    if (figures.empty()) {
        line.Text += "ничего не изменится";
        return line;
    }
    // From here on the Pieces joined together give Text, each change keeping its own tone; the two
    // early returns above leave Pieces empty.
    line.Pieces.push_back({line.Text, TTone::Plain});
    line.Tone = figures.front().Tone;
    for (std::size_t i = 0; i < figures.size(); ++i) {
        if (i)
            line.Pieces.push_back({", ", TTone::Plain});
        line.Pieces.push_back({figures[i].Text, figures[i].Tone});
        line.Text += (i ? ", " : "") + figures[i].Text;
        // Once plain, the line stays plain: a later change either is plain too or differs and sets
        // it to plain again.
        if (figures[i].Tone != line.Tone)
            line.Tone = TTone::Plain;
    }
    return line;
}

} // namespace

TPreview PreviewRingAnswer(const TPreviewOutfit &outfit, std::int32_t index, std::uint8_t slot)
{
    TPreview p;
    p.Index = index;
    p.Slot = slot;
    // Starts as the present outfit, so the early returns below describe no change.
    p.After = outfit.Worn;
    const TArtifact *ring = ArtifactAt(outfit.Items, index);
    if (!ring || slot >= SlotCount)
        return p;
    if (IsForbidden(ring->Other, outfit.Sex)) {
        p.Refused = true;
        return p;
    }
    if (outfit.Worn[slot] == index) {
        p.Worn = true;
        return p;
    }
    // A worn index that names no artifact counts as an empty slot.
    p.Replaces = ArtifactAt(outfit.Items, outfit.Worn[slot]) ? outfit.Worn[slot] : NoArtifact;
    p.After[slot] = index;
    p.Delta = DeltaOf(ComputeTotals(outfit.Worn, outfit.Items, outfit.Sets, outfit.Base),
                      ComputeTotals(p.After, outfit.Items, outfit.Sets, outfit.Base));
    return p;
}

std::vector<TPreviewLine> ClickHintLines(const TPreviewOutfit &outfit, std::int32_t index)
{
    const TPreview click = PreviewClick(outfit, index);
    const TArtifact *a = ArtifactAt(outfit.Items, index);
    const std::optional<std::uint8_t> own = a ? TargetSlot(*a) : std::nullopt;
    if (!own || !IsRingSlot(*own) || click.Refused)
        return PreviewLines(click, outfit.Items, false);
    const TPreview upper = PreviewRingAnswer(outfit, index, 0);
    // A ring already worn in the upper slot, with the lower one empty, differs in Worn: the upper
    // line says it is on, the lower one lists what a move of the answer to that slot would change.
    const TPreview lower = PreviewRingAnswer(outfit, index, 1);
    // Both ring slots alike (both empty, say): either answer does the same.
    if (upper.Worn == lower.Worn && upper.Replaces == lower.Replaces && upper.Delta == lower.Delta) {
        std::vector<TPreviewLine> lines = PreviewLines(lower, outfit.Items, false);
        // "В нижнее кольцо" would promise a slot that the answer decides.
        std::erase_if(lines, [](const TPreviewLine &line) { return line.Text == "В нижнее кольцо"; });
        return lines;
    }
    return {BriefAnswer("Если в верхнее: ", upper, outfit.Items), BriefAnswer("Если в нижнее: ", lower, outfit.Items)};
}

} // namespace outfitter
