#pragma once
// Whether an artifact may go in the slot a caller names, by the rules a click follows: for the
// command line's --wear, which names the slot itself and so can ask for what no click does.

#include "outfit/OutfitState.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace outfitter {

enum class TWearFault {
    None,
    NoSuchArtifact, // the index is outside the catalogue
    NoSlot,         // its slot code lies outside 0..8: no click puts it on
    WrongSlot,      // it belongs in another slot (a ring in either ring slot)
    Forbidden,      // the sex may not wear it (sex given)
};

// An empty slot (index -1) is always allowed. Without a sex the sex test is left out.
TWearFault CheckWear(const TWearRequest &request, std::optional<std::uint8_t> sex, const std::vector<TArtifact> &items);

} // namespace outfitter
