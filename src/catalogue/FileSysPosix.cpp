#include "catalogue/FileLayer.h"
#include "catalogue/FileSys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace outfitter::fsys {
namespace {

bool FolderOfPathExists(const std::string &path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return true;
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    struct stat st {};
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

[[noreturn]] void ThrowErrno(int err, const std::string &path)
{
    switch (err) {
    case ENOENT:
        throw EInOutError(err, FolderOfPathExists(path) ? "File not found" : "Invalid filename");
    case ENOTDIR:
        throw EInOutError(err, "Invalid filename");
    case EMFILE:
    case ENFILE:
        throw EInOutError(err, "Too many open files");
    case EACCES:
    case EPERM:
        throw EInOutError(err, "File access denied");
    default:
        throw EInOutError(err, "I/O error " + std::to_string(err));
    }
}

} // namespace

Handle OpenRead(const std::string &path, std::int64_t &size)
{
    if (path.empty())
        throw EInOutError(ENOENT, "File not found");
    int fd;
    // Non-blocking only so that a named pipe cannot hang the open; it is refused below. The
    // flag stays set: it changes nothing for the regular files that pass, and clearing it would
    // cost two more system calls per file, which thousands of thumbnails feel at start-up.
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowErrno(errno, path);
    // Only a regular file has the size that the end tests by byte position need: a folder
    // would read as an empty record file, a pipe or device as an endless one.
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (!S_ISREG(st.st_mode))
        err = EINVAL;
    if (err != 0) {
        ::close(fd);
        ThrowErrno(err, path);
    }
    size = static_cast<std::int64_t>(st.st_size);
    return fd;
}

std::size_t Read(Handle h, char *buffer, std::size_t n)
{
    for (;;) {
        const ssize_t got = ::read(static_cast<int>(h), buffer, n);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (errno != EINTR)
            ThrowErrno(errno, std::string());
    }
}

void Close(Handle h) noexcept { ::close(static_cast<int>(h)); }

int CreateTemporary(const std::string &path, std::string &temp, Handle &h) noexcept
{
    // Made by open itself with 0666, so the umask gives it the mode any new file gets, without
    // reading the umask (which only changing it can do) and without a moment of another mode.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long stamp = static_cast<unsigned long>(::getpid()) * 7919UL +
                                    static_cast<unsigned long>(std::time(nullptr)) + counter++ * 104729UL;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%06lx~", stamp & 0xFFFFFFUL);
        temp = path + suffix;
        int fd;
        do {
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
        } while (fd < 0 && errno == EINTR);
        if (fd >= 0) {
            h = fd;
            return 0;
        }
        if (errno != EEXIST)
            return errno;
    }
    return EEXIST;
}

int WriteAll(Handle h, const char *bytes, std::size_t n) noexcept
{
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::write(static_cast<int>(h), bytes + done, n - done);
        if (got < 0 && errno != EINTR)
            return errno;
        if (got > 0)
            done += static_cast<std::size_t>(got);
    }
    return 0;
}

int SetMode(Handle h, unsigned mode) noexcept
{
    return ::fchmod(static_cast<int>(h), static_cast<mode_t>(mode)) == 0 ? 0 : errno;
}

int Sync(Handle h) noexcept { return ::fsync(static_cast<int>(h)) == 0 ? 0 : errno; }

int CloseWritten(Handle h) noexcept
{
    // POSIX leaves the descriptor's state after EINTR open; Linux has closed it, so no retry.
    return ::close(static_cast<int>(h)) == 0 || errno == EINTR ? 0 : errno;
}

int Rename(const std::string &from, const std::string &to) noexcept
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int SyncFolder(const std::string &folder) noexcept
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Some file systems cannot sync a folder and say so; that is no failure of the write.
    int err = ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS ? 0 : errno;
    ::close(fd);
    return err;
}

int FinalTarget(const std::string &path, std::string &target) noexcept
{
    target = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0)
            return errno == ENOENT ? 0 : errno;
        if (!S_ISLNK(st.st_mode))
            return 0;
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0)
            return errno;
        link.resize(static_cast<std::size_t>(n));
        // A relative link is read from the folder that holds it.
        const auto slash = target.find_last_of('/');
        if (!link.empty() && link.front() != '/' && slash != std::string::npos)
            link = target.substr(0, slash + 1) + link;
        target = link;
    }
    return ELOOP;
}

int ExistingMode(const std::string &path, unsigned &mode) noexcept
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return errno;
    // A file the user may not write (mode 0444, say) is not replaced either, though the folder's
    // rights would let the rename through: refused as Windows refuses a read-only file. Checked
    // with the effective user, so that root may, as it may write the file itself.
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && (errno == EACCES || errno == EPERM))
        return errno;
    mode = static_cast<unsigned>(st.st_mode & 07777);
    return 0;
}

void Remove(const std::string &path) noexcept { ::unlink(path.c_str()); }

std::string ErrorMessage(int err) { return std::strerror(err); }

bool RefusedAsNoFile(const std::string &, int err) { return err == EISDIR || err == EINVAL; }

std::filesystem::path PathOf(const std::string &path) { return path; }

std::string StringOf(const std::filesystem::path &path) { return path.string(); }

std::string NativeName(const std::string &dataName)
{
    std::string name = dataName;
    std::replace(name.begin(), name.end(), '\\', Separator);
    return name;
}

std::string DataName(const std::string &path)
{
    std::string name = path;
    std::replace(name.begin(), name.end(), Separator, '\\');
    return name;
}

bool IsAbsolute(const std::string &path) { return !path.empty() && path.front() == '/'; }

int FolderAccess(const std::string &path) { return ::access(path.c_str(), X_OK) == 0 ? 0 : errno; }

} // namespace outfitter::fsys
