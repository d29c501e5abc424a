/*
 * Holds the display texts for the numeric codes of an artifact record and builds the two texts
 * derived from a whole record. The tables are indexed directly by code, so moving an entry renames
 * every record that uses that code. ThumbnailHint joins BonusNames with the record's numbers, and
 * since the tables hold Windows-1251 bytes, whatever is joined to them must be in the same
 * encoding.
 */
#include "catalogue/DataUnit.h"

namespace outfitter {

// Windows-1251 bytes; the comment beside each entry is the same text in UTF-8.
const std::array<std::string_view, SlotCount> SlotNames = {
    "\xCA\xEE\xEB\xFC\xF6\xEE",                  // Кольцо
    "\xCA\xEE\xEB\xFC\xF6\xEE",                  // Кольцо
    "\xC3\xEE\xEB\xEE\xE2\xE0",                  // Голова
    "\xD8\xE5\xFF",                              // Шея
    "\xD1\xEF\xE8\xED\xE0",                      // Спина
    "\xD2\xE5\xEB\xEE",                          // Тело
    "\xCF\xF0\xE0\xE2\xE0\xFF \xF0\xF3\xEA\xE0", // Правая рука
    "\xCB\xE5\xE2\xE0\xFF \xF0\xF3\xEA\xE0",     // Левая рука
    "\xCD\xEE\xE3\xE8",                          // Ноги
};

// Same order as TArtifact's Cost. Each text ends in a colon and a space, so a number can follow it
// directly.
const std::array<std::string_view, ResourceCount> ResourceNames = {
    "\xC7\xEE\xEB\xEE\xF2\xEE: ",             // Золото:
    "\xC4\xE5\xF0\xE5\xE2\xEE: ",             // Дерево:
    "\xD0\xF3\xE4\xE0: ",                     // Руда:
    "\xD0\xF2\xF3\xF2\xFC: ",                 // Ртуть:
    "\xD1\xE5\xF0\xE0: ",                     // Сера:
    "\xCA\xF0\xE8\xF1\xF2\xE0\xEB\xEB\xFB: ", // Кристаллы:
    "\xD1\xE0\xEC\xEE\xF6\xE2\xE5\xF2\xFB: ", // Самоцветы:
};

// Same order as TArtifact's Bonus: ThumbnailHint uses one index for both, so a change of order
// here would label the values wrongly.
const std::array<std::string_view, StatCount> BonusNames = {
    "\xC0\xF2\xE0\xEA\xE0: ",                     // Атака:
    "\xC7\xE0\xF9\xE8\xF2\xE0: ",                 // Защита:
    "\xD1\xE8\xEB\xE0 \xEC\xE0\xE3\xE8\xE8: ",    // Сила магии:
    "\xC7\xED\xE0\xED\xE8\xFF: ",                 // Знания:
    "\xD3\xE4\xE0\xF7\xE0: ",                     // Удача:
    "\xCC\xEE\xF0\xE0\xEB\xFC: ",                 // Мораль:
    "\xC8\xED\xE8\xF6\xE8\xE0\xF2\xE8\xE2\xE0: ", // Инициатива:
};

// Entry 0 is a real text for artifacts outside any set, so a set number needs no shift before the
// lookup; it must stay below SetNumberCount.
const std::array<std::string_view, SetNumberCount> SetNames = {
    "\xCE\xE1\xFB\xF7\xED\xFB\xE9",                                      // Обычный
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xEE\xF5\xEE\xF2\xED\xE8\xEA\xE0", // Комплект охотника
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xEC\xE0\xF1\xF2\xE5\xF0\xE0-\xEE\xF5\xEE\xF2\xED\xE8\xEA\xE0", // Комплект
                                                                                                      // мастера-охотника
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xC2\xE5\xEB\xE8\xEA\xEE\xE3\xEE \xCE\xF5\xEE\xF2\xED\xE8\xEA\xE0", // Комплект
                                                                                                          // Великого
                                                                                                          // Охотника
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xE2\xEE\xF0\xE0",                                  // Комплект вора
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xE2\xE0\xF0\xE2\xE0\xF0\xE0-\xE2\xEE\xE8\xED\xE0", // Комплект варвара-воина
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xED\xE5\xEA\xF0\xEE\xEC\xE0\xED\xF2\xE0-\xF3\xF7\xE5\xED\xE8\xEA\xE0", // Комплект
                                                                                                              // некроманта-ученика
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xED\xE0\xE5\xEC\xED\xE8\xEA\xE0-\xE2\xEE\xE8\xED\xE0", // Комплект наемника-воина
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xFD\xEB\xFC\xF4\xE0-\xF1\xEA\xE0\xF3\xF2\xE0", // Комплект эльфа-скаута
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xD1\xEB\xF3\xE3\xE8 \xD2\xFC\xEC\xFB", // Комплект Слуги Тьмы
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xC4\xE5\xEC\xEE\xED\xE0-\xE2\xEE\xE8\xED\xE0", // Комплект Демона-воина
    "\xCA\xEE\xEC\xEF\xEB\xE5\xEA\xF2 \xEC\xE0\xE3\xE0-\xF3\xF7\xE5\xED\xE8\xEA\xE0", // Комплект мага-ученика
    "\xCD\xEE\xE2\xEE\xE3\xEE\xE4\xED\xE8\xE9 \xEA\xEE\xEC\xEF\xEB\xE5\xEA\xF2", // Новогодний комплект
};

// "ring.bmp" gives "ring.bmps". An empty ImagePath gives "s", so test ImagePath itself, not this
// result, to learn whether there is a picture.
std::string ThumbnailPath(const TArtifact &a) { return a.ImagePath + "s"; }

// With Name "Ring", Bonus {2, 0, 0, 0, -1, 0, 0} and Durability 10 the lines are "Ring", "Атака:
// +2", "Удача: -1" and "Прочность: 10".
std::string ThumbnailHint(const TArtifact &a)
{
    std::string hint = a.Name;
    for (std::size_t s = 0; s < StatCount; ++s) {
        if (a.Bonus[s] == 0)
            continue;
        // The break goes before each line rather than after it, so the hint does not end in an
        // empty line.
        hint += "\r\n";
        hint += BonusNames[s];
        // Only a gain needs its sign added; std::to_string already writes the minus of a penalty.
        if (a.Bonus[s] > 0)
            hint += '+';
        hint += std::to_string(a.Bonus[s]);
    }
    // Unlike the bonuses, the durability is shown even when it is zero.
    hint += "\r\n\xCF\xF0\xEE\xF7\xED\xEE\xF1\xF2\xFC: "; // "Прочность: "
    hint += std::to_string(a.Durability);
    return hint;
}

} // namespace outfitter
