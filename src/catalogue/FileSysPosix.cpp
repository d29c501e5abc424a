#include "catalogue/FileLayer.h"
#include "catalogue/FileSys.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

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

std::string WriteTemporary(const std::string &path, const std::string &bytes)
{
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw EWriteError("cannot create a temporary file beside", path, errno);
    std::size_t done = 0;
    int err = 0;
    while (done < bytes.size() && err == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            err = errno;
        else if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    // mkstemp makes the file for its owner alone; the data files are as any new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    if (err == 0 && ::fchmod(fd, 0666 & ~mask) != 0)
        err = errno;
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && err == 0)
        err = errno;
    if (err != 0) {
        ::unlink(temp.c_str());
        throw EWriteError("cannot write", temp, err);
    }
    return temp;
}

int Rename(const std::string &from, const std::string &to) noexcept
{
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void Remove(const std::string &path) noexcept { ::unlink(path.c_str()); }

std::string ErrorMessage(int err) { return std::strerror(err); }

std::filesystem::path PathOf(const std::string &path) { return path; }

std::string StringOf(const std::filesystem::path &path) { return path.string(); }

std::string NativeName(const std::string &dataName)
{
    std::string name = dataName;
    std::replace(name.begin(), name.end(), '\\', Separator);
    return name;
}

bool IsAbsolute(const std::string &path) { return !path.empty() && path.front() == '/'; }

int FolderAccess(const std::string &path) { return ::access(path.c_str(), X_OK) == 0 ? 0 : errno; }

} // namespace outfitter::fsys
