#pragma once
// A small data set for outfit totals: five artifacts in two categories and a Sets.dat with
// records of set 1 (including its full set) and set 12, some of whose texts name stat amounts.
// Header-only, so any test target can use it without another source in the support library.

#include "catalogue/Catalogue.h"
#include "outfit/Totals.h"
#include "support/FixtureWriter.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

namespace outfitter::test {

// Catalogue indexes in load order:
//   0 ring, 300 gold, repair 60, level 3, durability 20, attack +1
//   1 ring of set 1, 1 wood, repair 7, level 2, durability 15, defence +1, Other "FONLY"
//   2 helmet of set 1, no cost, repair 5, level 4, durability 0, Other "Сопротивление магии 5%"
//   3 cuirass of set 1, 500 gold and 2 ore, repair 100, level 6, durability 40, defence +3, initiative -1
//   4 hat of set 12, 1 gem, repair 0, level 1, durability 10, luck +1, morale +1, a two-line Other
inline std::vector<TCategory> OutfitFixtureCategories()
{
    TArtifact ring = MakeArtifact(Cp1251("Кольцо силы"), 0);
    ring.Cost = {300};
    ring.Repair = 60;
    ring.Level = 3;
    ring.Durability = 20;
    ring.Bonus = {1};

    TArtifact hunterRing = MakeArtifact(Cp1251("Кольцо охотника"), 1);
    hunterRing.Cost = {0, 1};
    hunterRing.Repair = 7;
    hunterRing.Level = 2;
    hunterRing.Durability = 15;
    hunterRing.Bonus = {0, 1};
    hunterRing.SetIndex = 1;
    hunterRing.Other = "FONLY";

    TArtifact helmet = MakeArtifact(Cp1251("Шлем охотника"), 2);
    helmet.Repair = 5;
    helmet.Level = 4;
    helmet.SetIndex = 1;
    helmet.Other = Cp1251("Сопротивление магии 5%");

    TArtifact cuirass = MakeArtifact(Cp1251("Кираса охотника"), 5);
    cuirass.Cost = {500, 0, 2};
    cuirass.Repair = 100;
    cuirass.Level = 6;
    cuirass.Durability = 40;
    cuirass.Bonus = {0, 3, 0, 0, 0, 0, -1};
    cuirass.SetIndex = 1;

    TArtifact hat = MakeArtifact(Cp1251("Новогодняя шапка"), 2);
    hat.Cost = {0, 0, 0, 0, 0, 0, 1};
    hat.Level = 1;
    hat.Durability = 10;
    hat.Bonus = {0, 0, 0, 0, 1, 1};
    hat.SetIndex = 12;
    hat.Description = Cp1251("Шапка\r\nс помпоном");
    hat.Other = Cp1251("Праздник\r\nвторая строка");

    return {
        {Cp1251("Кольца"), "rings.dat", {{ring, hunterRing}}},
        {Cp1251("Доспехи"), "armour.dat", {{helmet, cuirass}, {hat}}},
    };
}

inline std::vector<TSetBonus> OutfitFixtureSets()
{
    return {
        {1, 2, Cp1251("Охотник: +1 к атаке")},      {1, 3, Cp1251("Охотник: Защита +2")},
        {1, 9, Cp1251("Охотник: полный комплект")}, {12, 1, Cp1251("Новый год: удача +1")},
        {12, 2, Cp1251("Новый год: удача +2")},
    };
}

inline void WriteOutfitFixture(const TTempFolder &folder)
{
    WriteCatalogue(folder, OutfitFixtureCategories());
    WriteSets(folder, OutfitFixtureSets());
}

// The catalogue value loading these categories would give (items and pages; no set records),
// without writing a file.
struct TFixtureCatalogue : TCatalogue {
    explicit TFixtureCatalogue(const std::vector<TCategory> &categories)
    {
        for (const TCategory &c : categories) {
            Pages.CreatePage(c.Caption);
            for (const auto &row : c.Rows)
                for (const TArtifact &a : row) {
                    Pages.CreateThumbnail(static_cast<int>(Items.size()), 1, 1);
                    Items.push_back(a);
                }
        }
    }
};

// Nothing worn but these (slot, catalogue index) pairs.
inline TWorn Worn(std::initializer_list<std::pair<int, std::int32_t>> filled)
{
    TWorn worn = EmptyWorn();
    for (const auto &[slot, index] : filled)
        worn[slot] = index;
    return worn;
}

// Whole outfits on this data set with every read-out pinned: a guard against regressions
// anywhere between the files and the totals. The core's test computes them after loading the
// files as start-up does, the CLI's test through "totals", so both hold to the same figures.
struct TGoldenOutfit {
    const char *What;
    std::array<std::int32_t, SlotCount> Worn; // catalogue index per slot, -1 for none
    TBaseTexts Base;                          // as typed: blanks and hex digits too
    TTotals Expected;
};

inline std::vector<TGoldenOutfit> GoldenOutfits()
{
    return {
        {"three hunter pieces with a plain ring",
         {0, 1, 2, -1, -1, 3, -1, -1, -1},
         {"5", "5", "$2", " 1", "0", "", "10"},
         {.Level = 6,
          .Stats = {6, 9, 2, 1, 0, 0, 9},
          // gold: 300 + repair 7 -> 18 + repair 5 -> 12 + 500; 1 wood; 2 ore
          .Resources = {830, 1, 2, 0, 0, 0, 0},
          .Repair = 172,
          .Combat = 5 + 4 + 0 + 8, // 5.25, 4.2, durability 0, 7.525
          .GoldTotal = 830 + 180 + 2 * 180,
          .Other = {Cp1251("Сопротивление магии 5%"), MemoSeparator, Cp1251("Охотник: +1 к атаке"), MemoSeparator,
                    Cp1251("Охотник: Защита +2")},
          .SetWorn = {1, 3},
          .SetEntries = {Cp1251("Охотник: +1 к атаке"), Cp1251("Охотник: Защита +2")},
          .SetStats = {0, 2},
          .StatsWithSets = {6, 11, 2, 1, 0, 0, 9}}},
        {"new-year hat with one ring twice",
         {0, 0, 4, -1, -1, -1, -1, -1, -1},
         {"0", "0", "0", "0", "x2", "0", "0"},
         {.Level = 3,
          .Stats = {2, 0, 0, 0, 3, 1, 0},
          .Resources = {600, 0, 0, 0, 0, 0, 1},
          .Repair = 120,
          .Combat = 5 + 5 + 13, // 5.25 twice, 12.6
          .GoldTotal = 600 + 360,
          .Other = {Cp1251("Праздник\r\nвторая строка"), MemoSeparator, Cp1251("Новый год: удача +1")},
          .SetWorn = {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
          .SetEntries = {Cp1251("Новый год: удача +1")},
          .SetStats = {0, 0, 0, 0, 1},
          .StatsWithSets = {2, 0, 0, 0, 4, 1, 0}}},
    };
}

} // namespace outfitter::test
