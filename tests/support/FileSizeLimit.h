#pragma once
// A disk that fills up, for one scope: every write that would take a file of this process (and
// of the programs it starts) past the limit fails, as on a full disk, with EFBIG instead of
// ENOSPC. Needs no privileges, unlike mounting a small file system.

#include <sys/resource.h>

#include <csignal>
#include <cstdint>

namespace outfitter::test {

class TFileSizeLimit {
public:
    explicit TFileSizeLimit(std::uint64_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &FOld);
        // Over the limit the kernel sends SIGXFSZ, which ends the process unless it is ignored;
        // ignored, the write fails with EFBIG. An ignored signal stays ignored across exec.
        FOldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = FOld;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~TFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &FOld);
        std::signal(SIGXFSZ, FOldHandler);
    }
    TFileSizeLimit(const TFileSizeLimit &) = delete;
    TFileSizeLimit &operator=(const TFileSizeLimit &) = delete;

private:
    rlimit FOld{};
    void (*FOldHandler)(int) = nullptr;
};

} // namespace outfitter::test
