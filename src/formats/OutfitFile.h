#pragma once
// The outfit file: UTF-8 JSON that keeps race, sex, the base-stat texts as typed and the worn
// artifacts, each by catalogue index, name and page caption, so that it still finds its
// artifacts after the catalogue has changed.
//
//   {"outfitter": "outfit", "version": 1, "race": 0, "sex": 0,
//    "base": ["0", "$1F", "", "0", "0", "0", "0"],
//    "worn": [{"slot": 2, "index": 81, "name": "...", "page": "..."}, ...]}

#include "catalogue/PageMap.h"
#include "outfit/OutfitState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace outfitter {

inline constexpr const char *OutfitFileSuffix = "outfit"; // the file name's extension, without the dot
inline constexpr std::int64_t OutfitFileVersion = 1;
// The largest outfit file read: a full outfit with long base texts takes a few kilobytes, so
// this fits any real one many times over and keeps what a hostile file can cost small.
inline constexpr std::int64_t MaxOutfitFileSize = 1 << 20;

struct TOutfitEntry {
    int Slot = 0;
    std::int32_t Index = -1;
    std::string Name; // UTF-8
    std::string Page; // UTF-8

    bool operator==(const TOutfitEntry &) const = default;
};

struct TOutfitFile {
    std::uint8_t Race = 0;
    std::uint8_t Sex = 0;
    TBaseInput Base;
    std::vector<TOutfitEntry> Worn;

    bool operator==(const TOutfitFile &) const = default;
};

// What the file holds for an outfit: the occupied slots in slot-code order, each named by the
// catalogue; a base text that is no UTF-8 is stored empty.
TOutfitFile OutfitFileOf(const TOutfitState &state, const std::vector<TArtifact> &items, const TPageMap &pages);

// The file's text.
std::string WriteOutfitFile(const TOutfitFile &file);
std::string WriteOutfitFile(const TOutfitState &state, const std::vector<TArtifact> &items, const TPageMap &pages);

enum class TOutfitFileFault {
    None,
    Broken,     // not JSON, or an outfit file with a field missing or out of range
    Foreign,    // JSON, but no outfit file of this program
    Newer,      // an outfit file of a later version
    Unreadable, // the OS could not open or read it
    NotAFile,   // a folder, a pipe, a device: no regular file
    TooLarge,   // over MaxOutfitFileSize
};

struct TOutfitFileRead {
    TOutfitFileFault Fault = TOutfitFileFault::None;
    // As the file states it, once known; INT64_MAX stands for any larger one.
    std::int64_t Version = 0;
    std::int64_t Size = 0; // of a file too large
    std::string Reason;    // why, for an unreadable file (fsys::ReasonText)
    TOutfitFile File;
};

TOutfitFileRead ReadOutfitFile(std::string_view bytes);

// Reads and then parses the file at path (as the OS names it), for the window and the CLI
// alike: only a regular file is read (a pipe or device is refused at once, without waiting on
// it), and only up to MaxOutfitFileSize; anything larger is refused before it is read.
TOutfitFileRead ReadOutfitFileAt(const std::string &path);

// The reading of ReadOutfitFileAt, for every file the program keeps for the user: the regular
// file at path whole when it holds at most maxSize bytes. Nothing on a fault, which read then
// names (NotAFile; Unreadable with its Reason, and errorCode, when given, gets the OS's error
// number; TooLarge with its Size).
std::optional<std::string> ReadFileBounded(const std::string &path, std::int64_t maxSize, TOutfitFileRead &read,
                                           int *errorCode = nullptr);

// Why a file could not be opened, in Russian (UTF-8), naming the file as given: one sentence,
// for the command line.
std::string OutfitFileProblem(const TOutfitFileRead &read, const std::string &fileName);
// The same for the window, which also says that what is worn did not change.
std::string OutfitFileFaultText(const TOutfitFileRead &read, const std::string &fileName);

// The catalogue index an entry stands for: its own index when that record has the same name
// and page caption; else the first record in load order of that name on a page of that
// caption; else the first of that name anywhere; else -1.
std::int32_t MatchOutfitEntry(const TOutfitEntry &entry, const std::vector<TArtifact> &items, const TPageMap &pages);

struct TOpenedOutfit {
    TOutfitState State;
    std::vector<std::string> Missing; // UTF-8 names of entries that match nothing wearable
    std::vector<std::string> Refused; // UTF-8 names the file's sex may not wear
};

// Race, sex and base texts from the file; every entry matched and put on by the click rules.
TOpenedOutfit OpenOutfit(const TOutfitFile &file, const std::vector<TArtifact> &items, const TPageMap &pages);

// Everything an opened outfit left out, in one Russian (UTF-8) text; empty when nothing was.
std::string OpenedOutfitReport(const TOpenedOutfit &opened);

} // namespace outfitter
