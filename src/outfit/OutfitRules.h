#pragma once
// The equipping rules that need no window: sex markers, the ring slot decision and the
// names of the pictures that the doll and the slots show.

#include "catalogue/DataUnit.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

namespace outfitter {

constexpr int RaceCount = 7;
constexpr std::uint8_t SexMan = 0;
constexpr std::uint8_t SexWoman = 1;
constexpr std::int32_t NoArtifact = -1;

// A race or sex number within the tables that the doll's picture and the captions are made
// from, whatever list position or stored number it comes from.
constexpr std::uint8_t RaceNumber(int race) { return static_cast<std::uint8_t>(std::clamp(race, 0, RaceCount - 1)); }
constexpr std::uint8_t SexNumber(int sex) { return static_cast<std::uint8_t>(std::clamp<int>(sex, SexMan, SexWoman)); }

// True when other is exactly "FONLY" and sex is a man, or exactly "MONLY" and a woman.
bool IsForbidden(const std::string &other, std::uint8_t sex);

// The refusal message for a forbidden artifact (Windows-1251): "FONLY" is tested first.
std::string RefusalText(const std::string &other);

// The ring dialog's modal result to a slot: 1 gives the upper ring (0), any other the lower (1).
std::uint8_t RingSlotFromResult(int modalResult);

bool IsRingSlot(std::uint8_t slot);

// The slot a left click puts the artifact into before any ring question, or nothing when
// its slot code lies outside 0..8: such an artifact cannot be worn, and the click does nothing.
std::optional<std::uint8_t> TargetSlot(const TArtifact &a);

// "Images\kukla" + (race + 1) + "w" for a woman + ".jpg".
std::string DollPicture(int race, std::uint8_t sex);

inline constexpr const char *EmptySlotPicture = "Images\\NArt.jpg";

// The picture a slot shows: the worn artifact's thumbnail, or the empty-slot picture.
std::string SlotPicture(const TArtifact *worn);

} // namespace outfitter
