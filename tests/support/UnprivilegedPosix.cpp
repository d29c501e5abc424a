/*
 * Lets tests started as root meet file permissions as an ordinary user does, for good or for an
 * object's lifetime.
 */
#include "support/Unprivileged.h"

#include <grp.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace outfitter::test {

bool DropRoot()
{
    if (::geteuid() != 0)
        return true;
    constexpr uid_t Nobody = 65534;
    // The user goes last: without root the groups could no longer be changed.
    return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
}

void WriteProtect(const std::filesystem::path &file)
{
    std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
}

TActAsUser::TActAsUser()
{
    if (::geteuid() != 0)
        return;
    constexpr uid_t Nobody = 65534;
    // Set before the calls, so a half-made switch is undone too.
    FChanged = true;
    FOk = ::setegid(Nobody) == 0 && ::seteuid(Nobody) == 0;
}

TActAsUser::~TActAsUser()
{
    // Root comes back first, as restoring the group needs it.
    if (FChanged && (::seteuid(0) != 0 || ::setegid(0) != 0))
        std::abort(); // the rest of the tests would run as another user
}

int OpenFileCount()
{
    // Includes the descriptor the iterator itself holds, so compare counts rather than read one
    // alone.
    int count = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

} // namespace outfitter::test
