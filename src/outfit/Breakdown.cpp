/*
 * Builds the text lines that explain a stat, the level or the gold total by naming the worn
 * artifacts and set entries behind it. The closing figures are taken from TTotals and not added up
 * here, so worn, items and totals must describe the same outfit for the lines to agree. Names pass
 * through OneLine, which keeps each on a single line.
 */
#include "outfit/Breakdown.h"

#include "outfit/Prices.h"
#include "outfit/SetAmounts.h"
#include "text/TextCodec.h"

#include <algorithm>

namespace outfitter {
namespace {

// A data text on one line of a tooltip.
std::string OneLine(const std::string &cp1251)
{
    std::string text = Cp1251ToUtf8Lines(cp1251);
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

// A plus is added only above zero: 5 gives "+5", 0 gives "0" and -3 gives "-3".
std::string Signed(std::int64_t value) { return (value > 0 ? "+" : "") + std::to_string(value); }

std::vector<std::string> StatSourceLines(int stat, const TWorn &worn, const std::vector<TArtifact> &items,
                                         const TTotals &totals, const TBaseTexts &base)
{
    const auto s = static_cast<std::size_t>(stat);
    // The checked at() comes before the plain indexing by s below, so it is the first to meet a
    // stat out of range.
    std::vector<std::string> lines{"База: " + std::to_string(ReadBaseStat(base.at(s)))};
    for (std::int32_t index : worn)
        if (const TArtifact *a = ArtifactAt(items, index); a && a->Bonus[s] != 0)
            lines.push_back(OneLine(a->Name) + ": " + Signed(a->Bonus[s]));
    for (const std::string &entry : totals.SetEntries)
        if (const std::int32_t amount = SetEntryAmounts(entry)[s]; amount != 0)
            lines.push_back("«" + OneLine(entry) + "»: " + Signed(amount));
    lines.push_back("С бонусами комплектов: " + std::to_string(totals.StatsWithSets[s]));
    return lines;
}

std::vector<std::string> LevelSourceLines(const TWorn &worn, const std::vector<TArtifact> &items, const TTotals &totals)
{
    std::vector<std::string> lines{"Уровень " + std::to_string(totals.Level) + " требует:"};
    std::vector<std::int32_t> named;
    for (std::int32_t index : worn) {
        const TArtifact *a = ArtifactAt(items, index);
        // An artifact worn in two slots is named once, which is why the indexes already listed are
        // remembered.
        if (!a || a->Level != totals.Level || std::find(named.begin(), named.end(), index) != named.end())
            continue;
        named.push_back(index);
        lines.push_back(OneLine(a->Name));
    }
    // With no worn artifact at exactly this level, a single sentence replaces the heading, which
    // would otherwise introduce an empty list.
    if (named.empty())
        return {"Уровень " + std::to_string(totals.Level) + ": надетое не требует большего"};
    return lines;
}

std::vector<std::string> GoldSourceLines(const TWorn &worn, const std::vector<TArtifact> &items, const TTotals &totals)
{
    std::vector<std::string> lines;
    // Unlike in the level lines, an artifact worn twice gets two lines here, one share for each
    // piece.
    for (std::int32_t index : worn)
        if (const TArtifact *a = ArtifactAt(items, index))
            lines.push_back(OneLine(a->Name) + ": " + std::to_string(GoldShare(*a)));
    if (lines.empty())
        lines.emplace_back("Ничего не надето");
    lines.push_back("Всего в золоте: " + std::to_string(totals.GoldTotal));
    return lines;
}

} // namespace outfitter
