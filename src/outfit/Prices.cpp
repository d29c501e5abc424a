#include "outfit/Prices.h"

#include <limits>

namespace outfitter {

const std::array<std::int32_t, ResourceCount> ResourcePrices = {1, 180, 180, 360, 360, 360, 360};

std::int32_t ClampToInt32(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    if (value < std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

std::int64_t RoundDivHalfEven(std::int64_t num, std::int64_t den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Floor division, then decide on the remainder against half the divisor.
    std::int64_t q = num / den;
    std::int64_t r = num % den;
    if (r < 0) {
        q -= 1;
        r += den;
    }
    const std::int64_t twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0)))
        q += 1;
    return q;
}

namespace {

// Repair x 2.5, half to even, exact in 64 bits.
std::int64_t RepairGoldExact(std::int32_t repair) { return RoundDivHalfEven(std::int64_t{repair} * 5, 2); }

// Sum of Cost[i] x ResourcePrices[i], clamped into 32 bits.
std::int32_t WeightedPrice(const TArtifact &a)
{
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < ResourceCount; ++i)
        sum += std::int64_t{a.Cost[i]} * ResourcePrices[i];
    return ClampToInt32(sum);
}

} // namespace

std::int32_t RepairGold(std::int32_t repair) { return ClampToInt32(RepairGoldExact(repair)); }

std::int32_t CombatCost(const TArtifact &a)
{
    std::int32_t price = WeightedPrice(a);
    if (price == 0)
        price = RepairGold(a.Repair);
    if (a.Durability == 0)
        return 0;
    // price x 0.35 / Durability as the exact fraction 7 x price / (20 x Durability):
    // a double would miss exact halves (90 x 0.35 is just under 31.5).
    return ClampToInt32(RoundDivHalfEven(std::int64_t{price} * 7, std::int64_t{a.Durability} * 20));
}

std::array<std::int64_t, ResourceCount> ResourceShare(const TArtifact &a)
{
    std::array<std::int64_t, ResourceCount> share{};
    for (std::size_t i = 0; i < ResourceCount; ++i)
        share[i] = a.Cost[i];
    // Without a gold price the repair cost stands in for it, whatever the other resources cost.
    if (a.Cost[0] == 0)
        share[0] = RepairGoldExact(a.Repair);
    return share;
}

std::int64_t GoldShare(const TArtifact &a)
{
    const auto share = ResourceShare(a);
    std::int64_t gold = 0;
    for (std::size_t i = 0; i < ResourceCount; ++i)
        gold += share[i] * ResourcePrices[i];
    return gold;
}

TShownFigures ShownFigures(const TArtifact &a)
{
    TShownFigures f;
    const auto share = ResourceShare(a);
    for (std::size_t i = 0; i < ResourceCount; ++i)
        f.Resources[i] = ClampToInt32(share[i]);
    f.Repair = a.Repair;
    f.Combat = CombatCost(a);
    return f;
}

} // namespace outfitter
