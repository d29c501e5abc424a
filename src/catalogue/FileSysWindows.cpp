#include "catalogue/FileLayer.h"
#include "catalogue/FileSys.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cwctype>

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

std::string WriteTemporary(const std::string &path, const std::string &bytes)
{
    // A name nobody else uses: CREATE_NEW fails on an existing one, and the next number is tried.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD err = 0;
    for (int attempt = 0; attempt < 100 && h == INVALID_HANDLE_VALUE; ++attempt) {
        temp = path + '.' + std::to_string(::GetCurrentProcessId()) + '-' + std::to_string(counter++);
        h = ::CreateFileW(Wide(temp).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        err = h == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
        if (err != 0 && err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS)
            break;
    }
    if (h == INVALID_HANDLE_VALUE)
        throw EWriteError("cannot create a temporary file beside", path, static_cast<int>(err));
    std::size_t done = 0;
    while (done < bytes.size() && err == 0) {
        DWORD wrote = 0;
        const DWORD ask = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        if (!::WriteFile(h, bytes.data() + done, ask, &wrote, nullptr))
            err = ::GetLastError();
        done += wrote;
    }
    if (err == 0 && !::FlushFileBuffers(h))
        err = ::GetLastError();
    if (!::CloseHandle(h) && err == 0)
        err = ::GetLastError();
    if (err != 0) {
        ::DeleteFileW(Wide(temp).c_str());
        throw EWriteError("cannot write", temp, static_cast<int>(err));
    }
    return temp;
}

int Rename(const std::string &from, const std::string &to) noexcept
{
    // Write-through: the call returns once the new name is on the disk, as a folder's fsync
    // makes sure of on POSIX.
    if (::MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return static_cast<int>(::GetLastError());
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
