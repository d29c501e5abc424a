#include "support/Unprivileged.h"

#include <windows.h>

namespace outfitter::test {

// No user here stands above file permissions the way root does on POSIX.
bool DropRoot() { return true; }

void WriteProtect(const std::filesystem::path &file) { ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY); }

TActAsUser::TActAsUser() = default;
TActAsUser::~TActAsUser() = default;

// Every kind of handle, not files alone: the tests compare the count before and after, and a
// file left open shows as one more.
int OpenFileCount()
{
    DWORD count = 0;
    ::GetProcessHandleCount(::GetCurrentProcess(), &count);
    return static_cast<int>(count);
}

} // namespace outfitter::test
