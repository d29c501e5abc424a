#pragma once
// The byte formats of the data files, written: the inverse of the readers. Used by the
// CLI's build command and by the tests' fixture writers.

#include "catalogue/DataUnit.h"
#include "catalogue/SetsReader.h"

#include <cstdint>
#include <string>
#include <vector>

namespace outfitter {

void AppendInt(std::string &out, std::int32_t value);
void AppendStr(std::string &out, const std::string &text);
// One record's 23 values. Slot and SetIndex are written as their 8-bit values.
void AppendArtifact(std::string &out, const TArtifact &a);

// A whole category file: the row count, then each row's count and records.
std::string EncodeCategory(const std::vector<std::vector<TArtifact>> &rows);

// Index lines as caption/file name pairs, each line ended by CR LF.
struct TIndexEntry {
    std::string Caption;
    std::string FileName;
};
std::string EncodeIndex(const std::vector<TIndexEntry> &entries);

// One 260-byte record; padding and the bytes after the text are zero. The text must fit
// in 251 bytes (longer texts are cut).
std::string EncodeSetRecord(const TSetBonus &s);
std::string EncodeSets(const std::vector<TSetBonus> &sets);

} // namespace outfitter
