/*
 * Tests a wear request step by step and returns the first fault met, so a forbidden piece named
 * for the wrong slot gives Forbidden, not WrongSlot.
 */
#include "outfit/WearCheck.h"

namespace outfitter {

TWearFault CheckWear(const TWearRequest &request, std::optional<std::uint8_t> sex, const std::vector<TArtifact> &items)
{
    // Must come before the lookup, or a request to empty a slot would end as NoSuchArtifact.
    if (request.Index == NoArtifact)
        return TWearFault::None;
    const TArtifact *a = ArtifactAt(items, request.Index);
    if (!a)
        return TWearFault::NoSuchArtifact;
    // The click's order: the sex test first, then the slot.
    if (sex && IsForbidden(a->Other, *sex))
        return TWearFault::Forbidden;
    const std::optional<std::uint8_t> slot = TargetSlot(*a);
    if (!slot)
        return TWearFault::NoSlot;
    const auto wanted = static_cast<std::uint8_t>(request.Slot);
    const bool fits = IsRingSlot(*slot) ? request.Slot >= 0 && IsRingSlot(wanted) : wanted == *slot;
    return fits ? TWearFault::None : TWearFault::WrongSlot;
}

} // namespace outfitter
