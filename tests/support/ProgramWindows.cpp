#include "catalogue/FileSys.h"
#include "support/CliRunner.h"

#include <windows.h>

#include <stdexcept>

namespace outfitter::test {
namespace {

// One argument as the C run-time of the child splits its command line again: quoted, with the
// backslashes before a quote doubled.
std::wstring Quoted(const std::wstring &arg)
{
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

HANDLE Inherited(const std::wstring &path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

} // namespace

int RunProgram(const std::vector<std::string> &argv, const std::string &workingFolder, const std::string &outPath,
               const std::string &errPath)
{
    std::wstring commandLine;
    for (const std::string &arg : argv)
        commandLine += (commandLine.empty() ? L"" : L" ") + Quoted(fsys::PathOf(arg).wstring());
    const HANDLE out = Inherited(fsys::PathOf(outPath).wstring(), GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = Inherited(fsys::PathOf(errPath).wstring(), GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE in = Inherited(L"NUL", GENERIC_READ, OPEN_EXISTING);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const std::wstring folder = fsys::PathOf(workingFolder).wstring();
    // Wine, busy with tests in parallel, now and then fails a start that the next try makes;
    // a start that fails has run nothing, so trying again changes nothing else.
    const std::wstring program = fsys::PathOf(argv.at(0)).wstring();
    BOOL started = FALSE;
    DWORD error = 0;
    for (int attempt = 0; attempt < 5 && !started; ++attempt) {
        if (attempt > 0)
            ::Sleep(200 * attempt);
        started = ::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                                   nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &process);
        error = started ? 0 : ::GetLastError();
    }
    for (HANDLE h : {out, err, in})
        ::CloseHandle(h);
    if (!started)
        throw std::runtime_error("cannot start " + argv.at(0) + ": " + fsys::ErrorMessage(static_cast<int>(error)));
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    ::GetExitCodeProcess(process.hProcess, &status);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

} // namespace outfitter::test
