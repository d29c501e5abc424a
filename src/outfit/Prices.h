#pragma once
// What an artifact costs: the resource prices in gold, the gold that stands in for a missing
// gold price, the cost of one combat, and the figures the information dialog shows. The
// totals, the optimiser, the find bar, the dialog and the CLI all price through here.

#include "catalogue/DataUnit.h"

#include <array>
#include <cstdint>

namespace outfitter {

// Clamps a wide intermediate into the signed 32-bit range every shown number lives in.
std::int32_t ClampToInt32(std::int64_t value);

// num / den rounded to the nearest integer, an exact half to the even neighbour. den != 0.
std::int64_t RoundDivHalfEven(std::int64_t num, std::int64_t den);

// Gold per unit of each resource, in ResourceNames order.
extern const std::array<std::int32_t, ResourceCount> ResourcePrices;

// Repair x 2.5, half to even: the gold that stands in for a missing gold price.
std::int32_t RepairGold(std::int32_t repair);

// Gold per combat: (price, or the repair gold when the price is 0) x 0.35 / Durability; 0 for
// durability 0.
std::int32_t CombatCost(const TArtifact &a);

// What one worn artifact adds to the resource totals: its costs, with the repair gold standing
// in for a gold cost of 0. Only the gold cost is tested, unlike CombatCost, which tests the
// whole price. Unclamped: repair x 2.5 stays exact in 64 bits.
std::array<std::int64_t, ResourceCount> ResourceShare(const TArtifact &a);

// The artifact's share of the outfit's gold total, unclamped: the gold total is the sum of
// these shares over the worn artifacts, clamped once into 32 bits.
std::int64_t GoldShare(const TArtifact &a);

// The figures the information dialog and the CLI's show print for one artifact.
struct TShownFigures {
    std::array<std::int32_t, ResourceCount> Resources{}; // ResourceShare, clamped
    std::int32_t Repair = 0;
    std::int32_t Combat = 0; // CombatCost: 0 for durability 0, which the dialog's label already holds
};
TShownFigures ShownFigures(const TArtifact &a);

} // namespace outfitter
