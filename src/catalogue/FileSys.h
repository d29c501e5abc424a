#pragma once
// The few OS calls the file layer needs, one implementation file per OS. Read failures throw
// EInOutError with the message that belongs to the OS error code, write failures EWriteError.

#include <cstddef>
#include <cstdint>
#include <string>

namespace outfitter::fsys {

using Handle = std::intptr_t;

// Opens an existing regular file for reading only; others may read it at the same time.
// A folder or any other kind of file (pipe, device) is refused with an I/O error. size gets
// the file's size in bytes at the moment it was opened.
Handle OpenRead(const std::string &path, std::int64_t &size);
// Reads up to n bytes; 0 means the end of the file.
std::size_t Read(Handle h, char *buffer, std::size_t n);
void Close(Handle h) noexcept;

// Writes bytes to a new file beside path, named path + a unique suffix, with the permissions a
// new file gets, and flushes it to the disk; returns its name. Throws EWriteError.
std::string WriteTemporary(const std::string &path, const std::string &bytes);
// Renames from to to, replacing to; the error number, or 0.
int Rename(const std::string &from, const std::string &to) noexcept;
void Remove(const std::string &path) noexcept;

// The folder separator of this OS, which stands in for the data's backslash.
constexpr char Separator = '/';
bool IsAbsolute(const std::string &path);

} // namespace outfitter::fsys
