#pragma once
// The list of the player's own artifacts, kept per data set: UTF-8 JSON that names each owned
// artifact as an outfit file names a worn one (catalogue index, name, page caption), so that the
// list still finds its artifacts after the catalogue has changed.
//
//   {"outfitter": "owned", "version": 1,
//    "items": [
//     {"index": 81, "name": "...", "page": "..."}, ...]}
//
// A list that cannot be read (damaged, another program's, a later version's, too large) is
// reported and then treated as empty; the file itself is never touched by reading it.

#include "catalogue/Catalogue.h"
#include "formats/OutfitFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace outfitter {

inline constexpr std::int64_t OwnedFileVersion = 1;
// The largest list read: an entry takes about a hundred bytes, so every artifact of a
// catalogue of 100,000 fits; a hostile file costs no more than that.
inline constexpr std::int64_t MaxOwnedFileSize = 16 << 20;

struct TOwnedEntry {
    std::int32_t Index = -1;
    std::string Name; // UTF-8
    std::string Page; // UTF-8

    bool operator==(const TOwnedEntry &) const = default;
};

// The list's entries for the owned catalogue records (owned[i]: record i is the player's), in
// load order, followed by kept, the entries that matched no record when the list was read: a
// data set that lost an artifact and gets it back finds it owned again.
std::vector<TOwnedEntry> OwnedEntriesOf(const std::vector<bool> &owned, const TCatalogue &catalogue,
                                        const std::vector<TOwnedEntry> &kept = {});
// The file's text.
std::string OwnedFileText(const std::vector<TOwnedEntry> &entries);

// A read of the list: the same faults as an outfit file's (Broken, Foreign, Newer, Unreadable,
// NotAFile, TooLarge), with the entries of a sound one.
struct TOwnedFileRead {
    TOutfitFileFault Fault = TOutfitFileFault::None;
    std::int64_t Version = 0;
    std::int64_t Size = 0;
    std::string Reason;
    bool Absent = false; // Unreadable because there is no such file
    std::vector<TOwnedEntry> Entries;
};

TOwnedFileRead ParseOwnedFile(std::string_view bytes);

struct TOwnedList {
    std::vector<bool> Owned;            // by catalogue index: true for the player's own
    std::vector<TOwnedEntry> Unmatched; // entries that name no record of this catalogue
    TOutfitFileFault Fault = TOutfitFileFault::None;
    bool Absent = false; // no list yet: no marks, and nothing to report
    std::string Message; // why the list could not be read (UTF-8 Russian); empty when it was
};

// Every entry matched as an outfit file's (MatchOutfitEntry); Owned has one place per record.
TOwnedList MatchOwnedEntries(const std::vector<TOwnedEntry> &entries, const TCatalogue &catalogue);

// Reads the list at path (as the OS names it) bounded as an outfit file is, and matches it. On
// any fault Owned is all false, Message names the file (fileName, as the user should read it;
// path when empty) and says that the marks are not shown; an absent file is a fault too, for
// the caller that named it, with Absent set for the one that only looks for it.
TOwnedList ReadOwnedFile(const std::string &path, const TCatalogue &catalogue, const std::string &fileName = {});

// Writes the list by the safe rule (formats/FileWriter), making its folder when it is missing;
// throws EWriteError.
void WriteOwnedFile(const std::string &path, const std::vector<bool> &owned, const TCatalogue &catalogue,
                    const std::vector<TOwnedEntry> &kept = {});

} // namespace outfitter
