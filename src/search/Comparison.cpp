/*
 * Sets several outfits side by side. CompareOutfits computes the totals of each, then runs the
 * table from Figures over them to make one row per figure that differs, with its best values
 * marked, and finally lists what each outfit wears slot by slot. Totals, row values, marks and
 * worn artifacts all keep the order of the outfits passed in, so one position means the same
 * outfit throughout.
 */
#include "search/Comparison.h"

#include "text/TextCodec.h"

#include <algorithm>
#include <functional>

namespace outfitter {
namespace {

// A caption of the code tables ("Атака: ") without its colon and blank.
std::string Bare(std::string_view cp1251)
{
    std::string text = Cp1251ToUtf8Lines(cp1251);
    // Blanks and colons go in whatever order they end the text; a caption made only of them
    // becomes empty.
    while (!text.empty() && (text.back() == ' ' || text.back() == ':'))
        text.pop_back();
    return text;
}

struct TFigure {
    std::string Caption;
    bool MoreHelps;
    std::function<std::int32_t(const TTotals &)> Value;
};

// The order here is the order of the rows and of FigureCaptions. Each lambda captures its index by
// value, since it is called after the loop has ended.
std::vector<TFigure> Figures()
{
    std::vector<TFigure> figures;
    for (std::size_t i = 0; i < StatCount; ++i)
        figures.push_back({Bare(BonusNames[i]), true, [i](const TTotals &t) { return t.StatsWithSets[i]; }});
    for (std::size_t i = 0; i < StatCount; ++i)
        figures.push_back(
            {Bare(BonusNames[i]) + " без комплектов", true, [i](const TTotals &t) { return t.Stats[i]; }});
    figures.push_back({"Нужен уровень", false, [](const TTotals &t) { return t.Level; }});
    for (std::size_t k = 0; k < ResourceCount; ++k)
        figures.push_back({Bare(ResourceNames[k]), false, [k](const TTotals &t) { return t.Resources[k]; }});
    figures.push_back({"Всего в золоте", false, [](const TTotals &t) { return t.GoldTotal; }});
    figures.push_back({"Починка комплекта", false, [](const TTotals &t) { return t.Repair; }});
    figures.push_back({"Стоимость 1-го боя", false, [](const TTotals &t) { return t.Combat; }});
    return figures;
}

} // namespace

// Ties are all marked: 5, 7, 7 gives false, true, true when more helps, and true, false, false
// when less does. The empty case returns early because there is no element to dereference.
std::vector<bool> BestValues(const std::vector<std::int32_t> &values, bool moreHelps)
{
    if (values.empty())
        return {};
    const std::int32_t best =
        moreHelps ? *std::max_element(values.begin(), values.end()) : *std::min_element(values.begin(), values.end());
    std::vector<bool> marks;
    for (std::int32_t v : values)
        marks.push_back(v == best);
    return marks;
}

// Gives every caption, including those of figures that CompareOutfits leaves out because the
// outfits agree.
std::vector<std::string> FigureCaptions()
{
    std::vector<std::string> captions;
    for (const TFigure &f : Figures())
        captions.push_back(f.Caption);
    return captions;
}

TComparison CompareOutfits(const std::vector<TComparedOutfit> &outfits, const std::vector<TArtifact> &items,
                           const std::vector<TSetBonus> &sets)
{
    TComparison c;
    for (const TComparedOutfit &o : outfits)
        c.Totals.push_back(ComputeTotals(o.Worn, items, sets, o.Base));
    for (const TFigure &f : Figures()) {
        TComparedRow row{f.Caption, {}, {}};
        for (const TTotals &t : c.Totals)
            row.Values.push_back(f.Value(t));
        // Looks for two unequal neighbours: 3, 3, 4 has a pair and stays, 3, 3, 3 has none and is
        // dropped. A single outfit therefore yields no rows.
        if (std::adjacent_find(row.Values.begin(), row.Values.end(), std::not_equal_to<>()) == row.Values.end())
            continue;
        row.Best = BestValues(row.Values, f.MoreHelps);
        c.Rows.push_back(std::move(row));
    }
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        TComparedSlot s{static_cast<int>(slot), {}, false};
        for (const TComparedOutfit &o : outfits) {
            const std::int32_t index = o.Worn[slot];
            // Indices that name no artifact all become NoArtifact, so two different ones do not
            // count as a difference below.
            s.Worn.push_back(ArtifactAt(items, index) ? index : NoArtifact);
        }
        // Slots that agree are kept and only flagged, unlike rows, so the position in Slots
        // remains the slot number.
        s.Differs = std::adjacent_find(s.Worn.begin(), s.Worn.end(), std::not_equal_to<>()) != s.Worn.end();
        c.Slots.push_back(std::move(s));
    }
    return c;
}

} // namespace outfitter
