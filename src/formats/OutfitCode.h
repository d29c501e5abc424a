#pragma once
// The outfit code: what an outfit file holds, in one line of printable ASCII that survives chats,
// forums and e-mail, e.g. "OF1.Y2BgYGJkYGRhZmBh...". The prefix "OF" and the format version,
// then a dot, then URL-safe base64 without padding of the raw-deflated payload (zlib, with the
// version's own preset dictionary) followed by the payload's Adler-32, big-endian. The zlib
// header and the dictionary's id that zlib's own format adds are left out: the version fixes
// both, and six bytes are eight characters of every code.
//
// The payload of version 1 is binary, not JSON, because a code is meant to fit a chat line:
//   byte      race | sex << 3
//   7 x text  the base-stat texts
//   varint    the number of entries, then for each: byte slot, varint index + 1, text name,
//             text page caption
// where varint is LEB128 (at most five bytes, at most 2^32 - 1) and text is varint
// (length << 1 | utf8) and the bytes: Windows-1251 (utf8 = 0) when the UTF-8 text converts to it
// and back unchanged, which every name from a catalogue does and which halves a Cyrillic name,
// else the UTF-8 bytes as they are. Nothing may follow the last entry.
//
// A code is read with the outfit file's rules: the same limits, the same matching (OpenOutfit).

#include "formats/OutfitFile.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace outfitter {

inline constexpr std::string_view OutfitCodeMark = "OF"; // then the version, then OutfitCodeDot
inline constexpr char OutfitCodeDot = '.';
inline constexpr std::int64_t OutfitCodeVersion = 1;
// Longer codes are refused before anything is decoded: base64 of a payload as large as an outfit
// file may be (MaxOutfitFileSize) that deflate could not shrink, with room to spare.
inline constexpr std::size_t MaxOutfitCodeLength = 3 * MaxOutfitFileSize / 2;

// The code of what the file holds; nothing when its payload would exceed MaxOutfitFileSize,
// which no outfit of nine slots and seven base texts does.
std::optional<std::string> WriteOutfitCode(const TOutfitFile &file);

// The same for an outfit as it is worn, named as an outfit file names it.
std::optional<std::string> OutfitCodeOf(const TOutfitState &state, const std::vector<TArtifact> &items,
                                        const TPageMap &pages);

// A code around any payload bytes, well-formed or not: how the tests and the fuzz target reach
// the reader's every check.
std::string OutfitCodeOfPayload(std::string_view payload);

enum class TOutfitCodeFault {
    None,
    NotACode,    // no code at all: not beginning with OutfitCodeMark, and blanks inside, or letters
                 // outside ASCII, or nothing
    Foreign,     // one word of printable ASCII, but not beginning with OutfitCodeMark
    WrongPrefix, // begins with OutfitCodeMark, but not as "OF<version>."
    Newer,       // a later version
    TooLong,     // longer than MaxOutfitCodeLength: refused unread
    BadBase64,   // a character that URL-safe base64 lacks
    Truncated,   // cut short: the compressed data or its check ends early
    TooLarge,    // inflates beyond MaxOutfitFileSize (a decompression bomb): stopped there
    Damaged,     // not deflate data, a wrong check, or a payload that breaks the layout
};

struct TOutfitCodeRead {
    TOutfitCodeFault Fault = TOutfitCodeFault::None;
    std::int64_t Version = 0; // as the prefix states it; INT64_MAX for any larger one
    std::size_t Length = 0;   // of a code too long
    std::string BadCharacter; // the first one base64 lacks, as the message names it
    std::string Prefix;       // what stood where the prefix belongs, for WrongPrefix
    TOutfitFile File;
};

// Reads one code; blanks and line ends around it are ignored.
TOutfitCodeRead ReadOutfitCode(std::string_view code);

// Why a code could not be read, in Russian (UTF-8), ending "Надетое не изменилось."
std::string OutfitCodeFaultText(const TOutfitCodeRead &read);

// What the clipboard may hold: a code alone, an outfit file's text, or a longer text (a forum
// post with the summary) whose last word starting "OF" and a digit is taken as the code.
struct TOutfitTextRead {
    std::string Fault; // why nothing can be put on (UTF-8, Russian); empty when File holds it
    TOutfitFile File;
};
TOutfitTextRead ReadOutfitText(std::string_view text);

// The summary's closing line that carries the code, with its line end.
std::string OutfitCodeLine(const std::string &code);

} // namespace outfitter
