#pragma once
// The text of an error as the user sees it.
//
// The rule for what(): every error this program throws carries Windows-1251 bytes, like every
// text of the data. The fixed messages are ASCII, which is the same in Windows-1251; a name
// from the data ("Cannot open file Images\\...") goes in as the data holds it, never decoded
// on the way. It is decoded once, at the edge, by ErrorText (src/text/ErrorText.h) for the
// error box and the CLI alike. The one exception is EWriteError: it names paths of the user's
// file system, which are in the locale's encoding, and only the CLI's build prints it.

#include <exception>
#include <string>

namespace outfitter {

// What an allocation failure reads, wherever it happened.
inline constexpr const char *OutOfMemoryMessage = "Out of memory";

// The error box's text: the message, with a full stop added when it is not empty and its
// last character's code lies above that of '.' (so "...)" or "...!" get none).
std::string ErrorBoxText(const std::string &message);

// The error box's text for an error: its message as above, except that an allocation failure,
// wherever it happened, reads "Out of memory" (the library's own words vary and say little).
std::string ErrorBoxText(const std::exception &error);

} // namespace outfitter
