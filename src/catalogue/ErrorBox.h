#pragma once

#include <string>

namespace outfitter {

// The error box's text: the message, with a full stop added when it is not empty and its
// last character's code lies above that of '.' (so "...)" or "...!" get none).
std::string ErrorBoxText(const std::string &message);

} // namespace outfitter
