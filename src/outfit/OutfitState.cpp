/*
 * Turns typed texts and wear requests into the forms the totals work with. Base-stat texts are cut
 * first and recoded after, and requests pass the sex and slot rules into slots that start empty.
 * WearRequests goes the other way, from filled slots to requests that DressByClicks accepts.
 */
#include "outfit/OutfitState.h"

#include "text/TextCodec.h"

namespace outfitter {

const std::array<std::string_view, RaceCount> RaceCaptions = {"Рыцарь", "Некромант",   "Маг",  "Эльф",
                                                              "Варвар", "Темный эльф", "Демон"};
const std::array<std::string_view, 2> SexCaptions = {"Мужчина", "Женщина"};
const std::array<std::string_view, SlotCount> SlotCaptions = {
    "Верхнее кольцо", "Нижнее кольцо", "Шлем", "Амулет", "Плащ", "Доспех", "Правая рука", "Левая рука", "Обувь"};

std::string CutBaseText(std::string_view text)
{
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue; // inside a character
        // A character of four UTF-8 bytes takes two UTF-16 units, a shorter one takes one. The
        // limit is tested at the lead byte, so the cut drops the character whole: after 32766
        // units such a character would make 32768 and is left out.
        units += byte >= 0xF0 ? 2 : 1;
        if (units > MaxBaseTextLength)
            return std::string(text.substr(0, i));
    }
    return std::string(text);
}

TBaseTexts BaseTexts(const TBaseInput &base)
{
    TBaseTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = Utf8ToCp1251(CutBaseText(base[i]));
    return texts;
}

TDressResult DressByClicks(const std::vector<TWearRequest> &requests, std::uint8_t sex,
                           const std::vector<TArtifact> &items)
{
    TDressResult result;
    for (const TWearRequest &r : requests) {
        const TArtifact *wanted = ArtifactAt(items, r.Index);
        if (!wanted) {
            result.Unwearable.push_back(r.Index);
            continue;
        }
        const TArtifact &a = *wanted;
        // Tested before the slot, so an artifact that fails both tests is listed in Refused alone.
        if (IsForbidden(a.Other, sex)) {
            result.Refused.push_back(r.Index);
            continue;
        }
        std::optional<std::uint8_t> slot = TargetSlot(a);
        if (!slot) {
            result.Unwearable.push_back(r.Index);
            continue;
        }
        if (IsRingSlot(*slot))
            slot = static_cast<std::uint8_t>(r.Slot == 0 ? 0 : 1);
        result.Worn[*slot] = r.Index;
    }
    return result;
}

std::vector<TWearRequest> WearRequests(const TWorn &worn)
{
    std::vector<TWearRequest> requests;
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        if (worn[slot] >= 0)
            requests.push_back({static_cast<int>(slot), worn[slot]});
    return requests;
}

} // namespace outfitter
