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
// The permission bits of an existing file (mode), or ENOENT when there is none.
int ExistingMode(const std::string &path, unsigned &mode) noexcept;

// The folder separator of this OS, which stands in for the data's backslash.
constexpr char Separator = '/';
bool IsAbsolute(const std::string &path);

} // namespace outfitter::fsys
