#pragma once
// Reads "Sets.dat": a flat run of 260-byte set-bonus records, in file order.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace outfitter {

constexpr std::size_t SetRecordSize = 260;
constexpr std::size_t SetTextCapacity = 251;

struct TSetBonus {
    std::uint8_t SetIndex = 0;
    std::int32_t Count = 0;
    std::string Text; // Windows-1251, at most 251 bytes

    bool operator==(const TSetBonus &) const = default;
};

inline constexpr const char *SetsFileName = "Sets.dat";

// One record from its 260 bytes. A length byte above 251 is cut to 251.
TSetBonus DecodeSetRecord(const char *record);

// Hands each record's 260 bytes to take, in file order, with complete = true. A short last
// record is handed over too, with the bytes that came (the rest zero) and complete = false,
// before "Read beyond end of file" is thrown. For a checker that needs the bytes that
// decoding cuts; dataDir as for LoadCatalogue.
void ReadSetRecords(const std::string &dataDir, const std::function<void(const char *record, bool complete)> &take);

// Appends to sets. On a short last record, that record is appended from the bytes that came
// (the rest zero) and "Read beyond end of file" is thrown. dataDir as for LoadCatalogue.
void LoadSets(std::vector<TSetBonus> &sets, const std::string &dataDir = {});

} // namespace outfitter
