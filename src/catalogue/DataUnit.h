#pragma once
// The artifact record and the code tables that give its numbers their meaning (its prices
// are an outfit rule: Prices.h). Texts are Windows-1251 bytes, exactly as the data files hold them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace outfitter {

constexpr std::size_t SlotCount = 9;       // slot codes 0..8; 0 and 1 are the two ring slots
constexpr std::size_t ResourceCount = 7;   // gold, wood, ore, mercury, sulphur, crystals, gems
constexpr std::size_t StatCount = 7;       // attack, defence, spell power, knowledge, luck, morale, initiative
constexpr std::size_t SetNumberCount = 13; // set numbers 0..12, 0 = no set

struct TArtifact {
    std::string Name;
    std::uint8_t Slot = 0;
    std::array<std::int32_t, ResourceCount> Cost{};
    std::int32_t Repair = 0;
    std::int32_t Level = 0;
    std::int32_t Durability = 0;
    std::array<std::int32_t, StatCount> Bonus{};
    std::uint8_t SetIndex = 0;
    std::string Description;
    std::string Other;
    std::string ImagePath;

    bool operator==(const TArtifact &) const = default;
};

// Windows-1251 texts, indexed by code.
extern const std::array<std::string_view, SlotCount> SlotNames;
extern const std::array<std::string_view, ResourceCount> ResourceNames;
extern const std::array<std::string_view, StatCount> BonusNames;
extern const std::array<std::string_view, SetNumberCount> SetNames;

// Sex markers of Other: the whole text, byte for byte.
inline constexpr std::string_view FemaleOnlyMarker = "FONLY";
inline constexpr std::string_view MaleOnlyMarker = "MONLY";

// The thumbnail's file: ImagePath with "s" appended after any extension.
std::string ThumbnailPath(const TArtifact &a);

// Thumbnail hint: name, the non-zero bonuses, the durability; lines joined by CR LF.
std::string ThumbnailHint(const TArtifact &a);

// The artifact at a catalogue index, or null for any index outside the catalogue: an empty
// slot's -1, and whatever an outfit file, a command line or a stale thumbnail may name.
inline const TArtifact *ArtifactAt(const std::vector<TArtifact> &items, std::int64_t index)
{
    return index >= 0 && static_cast<std::uint64_t>(index) < items.size() ? &items[static_cast<std::size_t>(index)]
                                                                          : nullptr;
}

} // namespace outfitter
