/*
 * Turns the fixed-size records of the set-bonus file into TSetBonus values. LoadSets passes
 * ReadSetRecords a callback that decodes and appends each record.
 */
#include "catalogue/SetsReader.h"

#include "catalogue/FileLayer.h"

#include <algorithm>
#include <array>

namespace outfitter {

TSetBonus DecodeSetRecord(const char *record)
{
    const auto *b = reinterpret_cast<const unsigned char *>(record);
    TSetBonus s;
    s.SetIndex = b[0];
    s.Count = DecodeInt32(record + 4);
    // The length byte can say 255, but only 251 bytes follow it in the record (260 - 9), so the
    // cut keeps the copy inside.
    const std::size_t length = std::min<std::size_t>(b[8], SetTextCapacity);
    s.Text.assign(record + 9, length);
    return s;
}

void ReadSetRecords(const std::string &dataDir, const std::function<void(const char *record, bool complete)> &take)
{
    TRecordReader file(ResolveDataPath(dataDir, SetsFileName), SetRecordSize);
    while (!file.Eof()) {
        // Fresh and zeroed for each record, so a short one never shows its predecessor's bytes.
        std::array<char, SetRecordSize> record{};
        try {
            file.Read(record.data());
        } catch (const EInOutError &) {
            take(record.data(), false);
            throw;
        }
        take(record.data(), true);
    }
}

void LoadSets(std::vector<TSetBonus> &sets, const std::string &dataDir)
{
    // The short record counts, holding what the read returned and zeros after it.
    ReadSetRecords(dataDir, [&sets](const char *record, bool) { sets.push_back(DecodeSetRecord(record)); });
}

} // namespace outfitter
