#include "cli/CliConsole.h"

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>

namespace outfitter::cli {
namespace {

UINT ConsoleCodePage = 0; // the console's own, given back at exit

} // namespace

void UseUtf8Output()
{
    // The console's code page is an OEM one (866 on a Russian system) and belongs to the
    // console, not to this process: set to UTF-8 as `chcp 65001` would, and given back at exit
    // so that the shell the CLI ran in is left as it was.
    ConsoleCodePage = ::GetConsoleOutputCP();
    if (ConsoleCodePage != 0 && ConsoleCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { ::SetConsoleOutputCP(ConsoleCodePage); });
    // Binary streams: JSON and reports come out byte for byte as on Linux, LF without CR.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

} // namespace outfitter::cli
