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

// What writing a file safely needs, each as small as the OS call it wraps. Each returns the
// OS's error number, or 0; none of them touches the process umask.
//
// Creates a new file for writing beside path, named path + a unique suffix (set in temp), with
// the permissions a new file gets; it never replaces an existing file.
int CreateTemporary(const std::string &path, std::string &temp, Handle &h) noexcept;
// Writes all n bytes, however many calls that takes.
int WriteAll(Handle h, const char *bytes, std::size_t n) noexcept;
// Gives the file the permission bits mode (as ExistingMode reads them).
int SetMode(Handle h, unsigned mode) noexcept;
// Flushes the file's data to the disk.
int Sync(Handle h) noexcept;
// Closes a file that was written; a failure here can be the write's own (a network disk).
int CloseWritten(Handle h) noexcept;
// Renames from to to, replacing to in one step.
int Rename(const std::string &from, const std::string &to) noexcept;
// Flushes a folder's entries to the disk, so that a rename inside it survives a power cut.
int SyncFolder(const std::string &folder) noexcept;
void Remove(const std::string &path) noexcept;
// The file that path names once every symbolic link on the way is followed to the end of its
// chain (the last link's target when that does not exist yet); path itself when it is no link.
int FinalTarget(const std::string &path, std::string &target) noexcept;
// The permission bits of an existing file (mode), or ENOENT when there is none. A file that
// is write-protected (one this user may not write on POSIX, a read-only one on Windows) gives
// the OS's "access denied" error instead: the user protected it, so it is not replaced. On
// Windows the "mode" is the file's attributes that a replacement keeps (hidden, system...).
int ExistingMode(const std::string &path, unsigned &mode) noexcept;

// The OS's words for one of its error numbers (errno on POSIX, a system error code on Windows).
std::string ErrorMessage(int err);
// Whether the error OpenRead refused path with says that it names a folder or something other
// than a regular file (Windows refuses a folder as access denied, so it is looked at again).
bool RefusedAsNoFile(const std::string &path, int err);

// Path strings hold the bytes the OS takes on POSIX and UTF-8 on Windows, whose calls take
// UTF-16; these turn them into standard library paths and back without a code page between.
std::filesystem::path PathOf(const std::string &path);
std::string StringOf(const std::filesystem::path &path);
// A data file's name as the data writes it (Windows-1251, backslash = folder separator) as a
// path string of this OS.
std::string NativeName(const std::string &dataName);
// The other way: a relative path string of this OS as the data writes names.
std::string DataName(const std::string &path);

// The folder separator of this OS, which stands in for the data's backslash.
// Separators holds each character that separates folders in a path string (Windows takes the
// slash too).
#ifdef _WIN32
constexpr char Separator = '\\';
constexpr const char *Separators = "\\/";
#else
constexpr char Separator = '/';
constexpr const char *Separators = "/";
#endif
bool IsAbsolute(const std::string &path);
// 0 when the files of an existing folder may be opened through it, else the error number.
int FolderAccess(const std::string &path);

} // namespace outfitter::fsys
