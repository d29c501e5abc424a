#pragma once
// The few OS calls the file layer needs, one implementation file per OS. Read failures throw
// EInOutError with the message that belongs to the OS error code, write failures EWriteError.

#include <cstddef>
#include <cstdint>
#include <filesystem>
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

// The OS's words for one of its error numbers (errno on POSIX, a system error code on Windows).
std::string ErrorMessage(int err);

// Path strings hold the bytes the OS takes on POSIX and UTF-8 on Windows, whose calls take
// UTF-16; these turn them into standard library paths and back without a code page between.
std::filesystem::path PathOf(const std::string &path);
std::string StringOf(const std::filesystem::path &path);
// A data file's name as the data writes it (Windows-1251, backslash = folder separator) as a
// path string of this OS.
std::string NativeName(const std::string &dataName);

// The folder separator of this OS, which stands in for the data's backslash.
#ifdef _WIN32
constexpr char Separator = '\\';
#else
constexpr char Separator = '/';
#endif
bool IsAbsolute(const std::string &path);
// 0 when the files of an existing folder may be opened through it, else the error number.
int FolderAccess(const std::string &path);

} // namespace outfitter::fsys
