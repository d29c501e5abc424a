#pragma once
// The one place an error's text is decoded for the user: the error box of the program and the
// messages of outfitter-cli both come through here. The rule for what() is in ErrorBox.h.

#include "text/Cp1251.h"
#include "text/ErrorBox.h"

#include <QString>

#include <exception>

namespace outfitter {

// The error box's text for an error (ErrorBoxText), decoded from Windows-1251.
inline QString ErrorText(const std::exception &error) { return FromCp1251(ErrorBoxText(error)); }

} // namespace outfitter
