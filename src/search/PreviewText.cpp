/*
 * Turns the figures of an outfit delta, or of two totals, into captioned lines and rows with a
 * tone. DeltaLines and FigureRows both get their tone from ToneOf, so a change is judged alike in
 * a hint and in a comparison; the hint drops figures that stay the same, the comparison keeps
 * them. PreviewLines puts a heading above DeltaLines and returns early for no slot, a refusal or a
 * piece already worn. Texts from the code tables and the catalogue are decoded to UTF-8 on the
 * way, except in NameOrDash, which hands back Windows-1251.
 */
#include "search/PreviewText.h"

#include "text/TextCodec.h"

#include <utility>

namespace outfitter {
namespace {

// A fall also helps where less is better: a repair change of -5 with moreHelps false compares
// false == false and gives Helps.
TTone ToneOf(std::int64_t change, bool moreHelps)
{
    if (change == 0)
        return TTone::Plain;
    return (change > 0) == moreHelps ? TTone::Helps : TTone::Hurts;
}

// caption ("Атака: ") and the change; moreHelps says which way is good for the player.
void AddFigure(std::vector<TPreviewLine> &lines, const std::string &caption, std::int64_t change, bool moreHelps)
{
    if (change == 0)
        return;
    lines.push_back({caption + Signed(change), ToneOf(change, moreHelps)});
}

// A caption of the code tables ("Атака: ") without its colon and blank.
std::string Bare(std::string_view cp1251)
{
    std::string text = Cp1251ToUtf8Lines(cp1251);
    // Trims from the end only, so a colon or blank inside the caption stays.
    while (!text.empty() && (text.back() == ' ' || text.back() == ':'))
        text.pop_back();
    return text;
}

void AddRow(std::vector<TFigureRow> &rows, std::string caption, std::int32_t a, std::int32_t b, bool moreHelps)
{
    // Widened before the subtraction: from -2000000000 to 2000000000 the change is 4000000000,
    // which 32 bits cannot hold.
    const std::int64_t change = std::int64_t{b} - a;
    rows.push_back({std::move(caption), a, b, change, ToneOf(change, moreHelps)});
}

} // namespace

std::vector<TPreviewLine> DeltaLines(const TOutfitDelta &delta)
{
    // The delta's Resources get no line here; only FigureRows lists them.
    std::vector<TPreviewLine> lines;
    for (std::size_t i = 0; i < StatCount; ++i)
        AddFigure(lines, Cp1251ToUtf8Lines(BonusNames[i]), delta.StatsWithSets[i], true);
    AddFigure(lines, "Нужен уровень: ", delta.Level, false);
    AddFigure(lines, "Всего в золоте: ", delta.GoldTotal, false);
    AddFigure(lines, "Починка комплекта: ", delta.Repair, false);
    AddFigure(lines, "Стоимость 1-го боя: ", delta.Combat, false);
    for (const std::string &entry : delta.SetsGained)
        lines.push_back({"+ " + Cp1251ToUtf8Lines(entry), TTone::Helps});
    for (const std::string &entry : delta.SetsLost)
        lines.push_back({"\u2212 " + Cp1251ToUtf8Lines(entry), TTone::Hurts});
    return lines;
}

std::vector<TPreviewLine> PreviewLines(const TPreview &preview, const std::vector<TArtifact> &items, bool takeOff)
{
    const TArtifact *artifact = ArtifactAt(items, preview.Index);
    // Past this test artifact is not null, which the refusal below relies on.
    if (preview.Slot < 0 || !artifact)
        return {};
    if (preview.Refused)
        return {{Cp1251ToUtf8Lines(RefusalText(artifact->Other)), TTone::Hurts}};
    if (preview.Worn)
        return {{"Надето", TTone::Plain}};
    std::vector<TPreviewLine> lines{{takeOff ? "Если снять:" : "Если надеть:", TTone::Plain}};
    if (!takeOff && IsRingSlot(static_cast<std::uint8_t>(preview.Slot)))
        lines.push_back({preview.Slot == 0 ? "В верхнее кольцо" : "В нижнее кольцо", TTone::Plain});
    if (const TArtifact *replaced = ArtifactAt(items, preview.Replaces))
        lines.push_back({"Снимется: " + Cp1251ToUtf8Lines(replaced->Name), TTone::Plain});
    // Kept apart from lines, which already holds the heading, so that emptiness still means no
    // figure changed.
    std::vector<TPreviewLine> figures = DeltaLines(preview.Delta);
    if (figures.empty())
        lines.push_back({"Ничего не изменится", TTone::Plain});
    lines.insert(lines.end(), figures.begin(), figures.end());
    return lines;
}

std::vector<TFigureRow> FigureRows(const TTotals &a, const TTotals &b)
{
    std::vector<TFigureRow> rows;
    for (std::size_t i = 0; i < StatCount; ++i)
        AddRow(rows, Bare(BonusNames[i]), a.StatsWithSets[i], b.StatsWithSets[i], true);
    AddRow(rows, "Нужен уровень", a.Level, b.Level, false);
    for (std::size_t k = 0; k < ResourceCount; ++k)
        AddRow(rows, Bare(ResourceNames[k]), a.Resources[k], b.Resources[k], false);
    AddRow(rows, "Всего в золоте", a.GoldTotal, b.GoldTotal, false);
    AddRow(rows, "Починка комплекта", a.Repair, b.Repair, false);
    AddRow(rows, "Стоимость 1-го боя", a.Combat, b.Combat, false);
    return rows;
}

std::string SlotCaption(int slot)
{
    // Must come before SlotNames is indexed; std::cmp_greater_equal compares correctly even if
    // SlotCount is unsigned.
    if (slot < 0 || std::cmp_greater_equal(slot, SlotCount))
        return {};
    std::string caption = Bare(SlotNames[slot]);
    if (IsRingSlot(static_cast<std::uint8_t>(slot)))
        caption += slot == 0 ? " (верхнее)" : " (нижнее)";
    return caption;
}

std::string NameOrDash(const std::vector<TArtifact> &items, std::int32_t index)
{
    const TArtifact *artifact = ArtifactAt(items, index);
    return artifact ? artifact->Name : std::string("\x97"); // an em dash in Windows-1251
}

} // namespace outfitter
