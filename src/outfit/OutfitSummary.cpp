/*
 * Writes the text from top to bottom out of one ComputeTotals result, so the worn list, the stats
 * and the prices all describe the same state. Texts from the data are Windows-1251 and go through
 * Text or Lines before they join the UTF-8 literals here.
 */
#include "outfit/OutfitSummary.h"

#include "text/TextCodec.h"

namespace outfitter {
namespace {

const std::string WithSetsCaption = "с бонусами комплектов: ";

std::string Text(std::string_view cp1251) { return Cp1251ToUtf8(cp1251); }

// Data texts break lines with CR LF or a lone CR; a pasted text wants LF.
std::string Lines(std::string_view cp1251)
{
    std::string out;
    const std::string utf8 = Text(cp1251);
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        // A CR always gives one LF and swallows an LF right after it, so CR LF does not become an
        // empty line. Scanning bytes is enough, since in UTF-8 a CR byte is never part of a longer
        // character.
        if (utf8[i] == '\r') {
            out += '\n';
            if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

} // namespace

std::string OutfitSummary(const TOutfitState &state, const std::vector<TArtifact> &items,
                          const std::vector<TSetBonus> &sets)
{
    const TBaseTexts base = BaseTexts(state.Base);
    const TTotals totals = ComputeTotals(state.Worn, items, sets, base);
    std::string s;
    // at throws std::out_of_range for a race or sex beyond its captions, so the state must hold
    // numbers within both lists.
    s += "Герой: " + std::string(RaceCaptions.at(state.Race)) + ", " + std::string(SexCaptions.at(state.Sex)) + "\n";
    s += "Нужен уровень: " + std::to_string(totals.Level) + "\n\nСнаряжение:\n";
    bool any = false;
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        const TArtifact *worn = ArtifactAt(items, state.Worn[slot]);
        // A slot without an artifact does not set any, so an outfit with nothing found in its
        // slots gets the line below instead of an empty list.
        if (!worn)
            continue;
        any = true;
        s += "  " + Text(SlotNames[slot]);
        if (IsRingSlot(static_cast<std::uint8_t>(slot)))
            s += slot == 0 ? " (верхнее)" : " (нижнее)";
        s += ": " + Lines(worn->Name) + "\n";
    }
    if (!any)
        s += "  ничего не надето\n";
    s += "\nХарактеристики (база -> итог):\n";
    for (std::size_t i = 0; i < StatCount; ++i) {
        s += "  " + Text(BonusNames[i]) + std::to_string(ReadBaseStat(base[i])) + " -> " +
             std::to_string(totals.Stats[i]);
        // A negative set bonus gets the bracket too; only 0 leaves it out.
        if (totals.SetStats[i] != 0)
            s += " (" + WithSetsCaption + std::to_string(totals.StatsWithSets[i]) + ")";
        s += "\n";
    }
    s += "\nЦена:\n";
    for (std::size_t k = 0; k < ResourceCount; ++k)
        s += "  " + Text(ResourceNames[k]) + std::to_string(totals.Resources[k]) + "\n";
    s += "  Всего в золоте: " + std::to_string(totals.GoldTotal) + "\n";
    s += "Починка комплекта: " + std::to_string(totals.Repair) + "\n";
    s += "Стоимость 1-го боя: " + std::to_string(totals.Combat) + "\n";
    if (!totals.Other.empty()) {
        s += "\nПрочее:\n";
        for (const std::string &entry : totals.Other)
            s += Lines(entry) + "\n";
    }
    return s;
}

} // namespace outfitter
