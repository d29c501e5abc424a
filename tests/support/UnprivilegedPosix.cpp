#include "support/Unprivileged.h"

#include <grp.h>
#include <unistd.h>

#include <filesystem>

namespace outfitter::test {

bool DropRoot()
{
    if (::geteuid() != 0)
        return true;
    constexpr uid_t Nobody = 65534;
    return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
}

int OpenFileCount()
{
    int count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace outfitter::test
