#pragma once
// The OS's reason for a failed file operation as a Russian player reads it: the common causes in
// Russian, the OS's own words kept after them in brackets (they are what a search or a support
// forum knows); any other cause in the OS's words alone. The OS's error number is sorted into a
// cause by the file layer of each OS (fsys::CauseOf), since the numbers differ by OS.

#include <string>

namespace outfitter {

enum class TSystemCause {
    Other,
    NoSpace,      // the disk (or the user's quota) is full
    NoPermission, // the user may not: a protected file, a folder without the right
    ReadOnly,     // a read-only disk or file system
    NotFound,     // no such file or folder
    TooLarge,     // past the largest file the system or the user's limit allows
    Folder,       // a folder where a file was meant
};

// "на диске нет места (No space left on device)"; words alone for Other; the Russian alone when
// the OS gave no words. UTF-8 in and out.
std::string SystemReasonText(TSystemCause cause, const std::string &systemWords);

} // namespace outfitter
