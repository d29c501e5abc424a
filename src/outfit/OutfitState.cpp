#include "outfit/OutfitState.h"

#include "text/TextCodec.h"

namespace outfitter {

const std::array<std::string_view, RaceCount> RaceCaptions = {"Рыцарь", "Некромант",   "Маг",  "Эльф",
                                                              "Варвар", "Темный эльф", "Демон"};
const std::array<std::string_view, 2> SexCaptions = {"Мужчина", "Женщина"};
const std::array<std::string_view, SlotCount> SlotCaptions = {
    "Верхнее кольцо", "Нижнее кольцо", "Шлем", "Амулет", "Плащ", "Доспех", "Правая рука", "Левая рука", "Обувь"};

TBaseTexts BaseTexts(const TBaseInput &base)
{
    TBaseTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = Utf8ToCp1251(base[i]);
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
    for (int slot = 0; slot < SlotCount; ++slot)
        if (worn[static_cast<std::size_t>(slot)] >= 0)
            requests.push_back({slot, worn[static_cast<std::size_t>(slot)]});
    return requests;
}

} // namespace outfitter
