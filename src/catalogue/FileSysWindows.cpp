#include "catalogue/FileLayer.h"
#include "catalogue/FileSys.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cwctype>
#include <vector>

// Path strings are UTF-8 here and every call takes UTF-16, so that a folder named in any
// language opens, whatever the system's ANSI code page. Error numbers are the system's own,
// as the run-time of the original program reported them.
namespace outfitter::fsys {
namespace {

std::wstring Wide(const std::string &text, UINT codePage = CP_UTF8)
{
    if (text.empty())
        return {};
    const int n = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
    return wide;
}

std::string Utf8(const std::wstring &wide)
{
    if (wide.empty())
        return {};
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), n, nullptr, nullptr);
    return text;
}

[[noreturn]] void ThrowSystemError(DWORD err)
{
    const int code = static_cast<int>(err);
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
        throw EInOutError(code, "File not found");
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_DIRECTORY:
        throw EInOutError(code, "Invalid filename");
    case ERROR_TOO_MANY_OPEN_FILES:
        throw EInOutError(code, "Too many open files");
    case ERROR_ACCESS_DENIED:
        throw EInOutError(code, "File access denied");
    default:
        throw EInOutError(code, "I/O error " + std::to_string(code));
    }
}

HANDLE AsHandle(Handle h) { return reinterpret_cast<HANDLE>(h); }

} // namespace

Handle OpenRead(const std::string &path, std::int64_t &size)
{
    if (path.empty())
        ThrowSystemError(ERROR_FILE_NOT_FOUND);
    // Others may read the file meanwhile, and may replace it the way every write here does
    // (a rename over it); nobody may write into it while it is read.
    const HANDLE h = ::CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        ThrowSystemError(::GetLastError()); // a folder is refused here, as access denied
    // Only a file on a disk has the size that the end tests by byte position need; a pipe or a
    // device would read as an endless file.
    LARGE_INTEGER bytes{};
    DWORD err = 0;
    if (::GetFileType(h) != FILE_TYPE_DISK)
        err = ERROR_BAD_FILE_TYPE;
    else if (!::GetFileSizeEx(h, &bytes))
        err = ::GetLastError();
    if (err != 0) {
        ::CloseHandle(h);
        ThrowSystemError(err);
    }
    size = bytes.QuadPart;
    return reinterpret_cast<Handle>(h);
}

std::size_t Read(Handle h, char *buffer, std::size_t n)
{
    DWORD got = 0;
    const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
    if (!::ReadFile(AsHandle(h), buffer, ask, &got, nullptr))
        ThrowSystemError(::GetLastError());
    return got;
}

void Close(Handle h) noexcept { ::CloseHandle(AsHandle(h)); }

int CreateTemporary(const std::string &path, std::string &temp, Handle &h) noexcept
{
    // CREATE_NEW never takes an existing name; the next suffix is tried. Nobody else may open the
    // file while it is half written. Its security is the folder's, inherited as by any new file.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        const unsigned long stamp = ::GetCurrentProcessId() * 7919UL + ::GetTickCount() + counter++ * 104729UL;
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".%06lx~", stamp & 0xFFFFFFUL);
        temp = path + suffix;
        const HANDLE file =
            ::CreateFileW(Wide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            h = reinterpret_cast<Handle>(file);
            return 0;
        }
        const DWORD err = ::GetLastError();
        if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS)
            return static_cast<int>(err);
    }
    return ERROR_FILE_EXISTS;
}

int WriteAll(Handle h, const char *bytes, std::size_t n) noexcept
{
    std::size_t done = 0;
    while (done < n) {
        DWORD wrote = 0;
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
        if (!::WriteFile(AsHandle(h), bytes + done, ask, &wrote, nullptr))
            return static_cast<int>(::GetLastError());
        done += wrote;
    }
    return 0;
}

int SetMode(Handle h, unsigned mode) noexcept
{
    // 0 in the attributes field leaves them as they are: nothing to carry over.
    if (mode == 0)
        return 0;
    FILE_BASIC_INFO info{};
    info.FileAttributes = mode;
    return ::SetFileInformationByHandle(AsHandle(h), FileBasicInfo, &info, sizeof info)
               ? 0
               : static_cast<int>(::GetLastError());
}

int Sync(Handle h) noexcept { return ::FlushFileBuffers(AsHandle(h)) ? 0 : static_cast<int>(::GetLastError()); }

int CloseWritten(Handle h) noexcept { return ::CloseHandle(AsHandle(h)) ? 0 : static_cast<int>(::GetLastError()); }

int Rename(const std::string &from, const std::string &to) noexcept
{
    // Write-through: the call returns once the new name is on the disk. A target that another
    // program holds open without letting it be replaced, or one marked read-only, is refused
    // (access denied, a sharing violation), as Windows refuses every program that.
    if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return static_cast<int>(::GetLastError());
}

int SyncFolder(const std::string &) noexcept
{
    // Nothing to do here. Windows has no call that flushes one folder's entries (FlushFileBuffers
    // takes a folder only with administrator rights, and then flushes the whole volume); the
    // rename above is written through, and NTFS logs its metadata in order, so the folders made
    // before it are on the disk once it is.
    return 0;
}

namespace {

// A symbolic link's reparse data (REPARSE_DATA_BUFFER of the driver kit, which user programs do
// not get): the names are in PathBuffer, at byte offsets.
struct TSymlinkData {
    DWORD ReparseTag;
    WORD ReparseDataLength;
    WORD Reserved;
    WORD SubstituteNameOffset;
    WORD SubstituteNameLength;
    WORD PrintNameOffset;
    WORD PrintNameLength;
    ULONG Flags; // 1: relative to the link's folder
    WCHAR PathBuffer[1];
};

// Where the symbolic link at path points, or 0 and an empty target when path is no symbolic
// link (a junction or another kind of reparse point is a place of its own, not a link to a file).
DWORD ReadLink(const std::wstring &path, std::wstring &target)
{
    target.clear();
    const HANDLE h =
        ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return ::GetLastError();
    std::vector<char> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD got = 0;
    const BOOL ok = ::DeviceIoControl(h, FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                                      static_cast<DWORD>(buffer.size()), &got, nullptr);
    const DWORD err = ok ? 0 : ::GetLastError();
    ::CloseHandle(h);
    if (err != 0)
        return err == ERROR_NOT_A_REPARSE_POINT ? 0 : err;
    const auto *data = reinterpret_cast<const TSymlinkData *>(buffer.data());
    if (got < offsetof(TSymlinkData, PathBuffer) || data->ReparseTag != IO_REPARSE_TAG_SYMLINK)
        return 0;
    const auto name = [&](WORD offset, WORD length) {
        const std::size_t start = offsetof(TSymlinkData, PathBuffer) + offset;
        if (start + length > got)
            return std::wstring();
        return std::wstring(reinterpret_cast<const wchar_t *>(buffer.data() + start), length / sizeof(wchar_t));
    };
    target = name(data->PrintNameOffset, data->PrintNameLength);
    if (target.empty()) { // the NT form, "\??\C:\folder\file"
        target = name(data->SubstituteNameOffset, data->SubstituteNameLength);
        if (target.rfind(L"\\??\\", 0) == 0)
            target.erase(0, 4);
    }
    if (target.empty())
        return ERROR_INVALID_REPARSE_DATA;
    if (data->Flags & 1) {
        const auto slash = path.find_last_of(L"\\/");
        if (slash != std::wstring::npos)
            target = path.substr(0, slash + 1) + target;
    }
    return 0;
}

} // namespace

int FinalTarget(const std::string &path, std::string &target) noexcept
{
    target = path;
    std::wstring at = Wide(path);
    for (int hop = 0; hop < 40; ++hop) {
        const DWORD attributes = ::GetFileAttributesW(at.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            const DWORD err = ::GetLastError();
            return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ? 0 : static_cast<int>(err);
        }
        if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
            return 0;
        std::wstring next;
        if (const DWORD err = ReadLink(at, next); err != 0)
            return static_cast<int>(err);
        if (next.empty())
            return 0;
        at = next;
        target = Utf8(at);
    }
    return ERROR_CANT_RESOLVE_FILENAME;
}

// What FileWriter takes for "no such file" is ENOENT, the same number as this one.
static_assert(ENOENT == ERROR_FILE_NOT_FOUND);

int ExistingMode(const std::string &path, unsigned &mode) noexcept
{
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD err = ::GetLastError();
        return err == ERROR_PATH_NOT_FOUND ? ERROR_FILE_NOT_FOUND : static_cast<int>(err);
    }
    // A read-only file is not replaced: refused here, before anything is written, since Windows
    // refuses the rename over it but Wine does not.
    if (attributes & FILE_ATTRIBUTE_READONLY)
        return ERROR_ACCESS_DENIED;
    // What a replacement keeps.
    mode = attributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    return 0;
}

void Remove(const std::string &path) noexcept { ::DeleteFileW(Wide(path).c_str()); }

std::string ErrorMessage(int err)
{
    wchar_t *text = nullptr;
    const DWORD n =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                         nullptr, static_cast<DWORD>(err), 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    std::wstring message = n > 0 ? std::wstring(text, n) : L"error " + std::to_wstring(err);
    ::LocalFree(text);
    while (!message.empty() && (std::iswspace(message.back()) || message.back() == L'.'))
        message.pop_back();
    return Utf8(message);
}

TSystemCause CauseOf(int err)
{
    switch (static_cast<DWORD>(err)) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return TSystemCause::NoSpace;
    case ERROR_ACCESS_DENIED:
        return TSystemCause::NoPermission;
    case ERROR_WRITE_PROTECT:
        return TSystemCause::ReadOnly;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return TSystemCause::NotFound;
    case ERROR_FILE_TOO_LARGE:
        return TSystemCause::TooLarge;
    // A folder is refused as access denied here (see RefusedAsNoFile): no number of its own.
    default:
        return TSystemCause::Other;
    }
}

bool RefusedAsNoFile(const std::string &path, int err)
{
    if (err == ERROR_BAD_FILE_TYPE)
        return true;
    const DWORD attributes = ::GetFileAttributesW(Wide(path).c_str());
    return err == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

std::filesystem::path PathOf(const std::string &path) { return Wide(path); }

std::string StringOf(const std::filesystem::path &path) { return Utf8(path.wstring()); }

// The data's names are Windows-1251 text; the backslash is the separator already, and a slash,
// which the calls take as one too, becomes one, so that a path has one spelling.
std::string NativeName(const std::string &dataName)
{
    std::string name = Utf8(Wide(dataName, 1251));
    std::replace(name.begin(), name.end(), '/', Separator);
    return name;
}

std::string DataName(const std::string &path)
{
    const std::wstring wide = Wide(path);
    std::string name;
    if (!wide.empty()) {
        const int n =
            ::WideCharToMultiByte(1251, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
        name.resize(static_cast<std::size_t>(n));
        ::WideCharToMultiByte(1251, 0, wide.data(), static_cast<int>(wide.size()), name.data(), n, nullptr, nullptr);
    }
    std::replace(name.begin(), name.end(), '/', '\\');
    return name;
}

bool IsAbsolute(const std::string &path)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    return (!path.empty() && (path.front() == '\\' || path.front() == '/')) ||
           (path.size() >= 2 && letter(path[0]) && path[1] == ':');
}

int FolderAccess(const std::string &path)
{
    // Listing the folder is what the right to open its files through it comes down to here.
    WIN32_FIND_DATAW found;
    const HANDLE h = ::FindFirstFileW((Wide(path) + L"\\*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE)
        return static_cast<int>(::GetLastError());
    ::FindClose(h);
    return 0;
}

} // namespace outfitter::fsys
