/*
 * Decides from the arguments alone whether and where an artifact is worn and which picture stands
 * for it.
 */
#include "outfit/OutfitRules.h"

namespace outfitter {

bool IsForbidden(const std::string &other, std::uint8_t sex)
{
    return (other == FemaleOnlyMarker && sex == SexMan) || (other == MaleOnlyMarker && sex == SexWoman);
}

std::string RefusalText(const std::string &other)
{
    if (other == FemaleOnlyMarker)
        return "\xDD\xF2\xEE\xF2 \xE0\xF0\xF2\xE5\xF4\xE0\xEA\xF2 - \xF2\xEE\xEB\xFC\xEA\xEE \xE4\xEB\xFF "
               "\xE6\xE5\xED\xF9\xE8\xED!"; // "Этот артефакт - только для женщин!"
    return "\xDD\xF2\xEE\xF2 \xE0\xF0\xF2\xE5\xF4\xE0\xEA\xF2 - \xF2\xEE\xEB\xFC\xEA\xEE \xE4\xEB\xFF "
           "\xEC\xF3\xE6\xF7\xE8\xED!"; // "Этот артефакт - только для мужчин!"
}

std::uint8_t RingSlotFromResult(int modalResult) { return modalResult == 1 ? 0 : 1; }

bool IsRingSlot(std::uint8_t slot) { return slot <= 1; }

std::optional<std::uint8_t> TargetSlot(const TArtifact &a)
{
    // The slot code is checked here, before it can index the slots: 8 passes, 9 gives nothing.
    if (a.Slot >= SlotCount)
        return std::nullopt;
    return a.Slot;
}

std::string DollPicture(int race, std::uint8_t sex)
{
    // race counts from 0 but the picture names count from 1, so race 2 with SexWoman gives
    // kukla3w.jpg.
    return "Images\\kukla" + std::to_string(race + 1) + (sex == SexWoman ? "w" : "") + ".jpg";
}

std::string SlotPicture(const TArtifact *worn) { return worn ? ThumbnailPath(*worn) : std::string(EmptySlotPicture); }

} // namespace outfitter
