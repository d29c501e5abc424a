#pragma once

#include <exception>
#include <string>

namespace outfitter {

// The error box's text: the message, with a full stop added when it is not empty and its
// last character's code lies above that of '.' (so "...)" or "...!" get none).
std::string ErrorBoxText(const std::string &message);

// The error box's text for an error: its message as above, except that an allocation failure,
// wherever it happened, reads "Out of memory" (the library's own words vary and say little).
std::string ErrorBoxText(const std::exception &error);

} // namespace outfitter
