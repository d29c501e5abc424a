/*
 * Shares a batch of picture checks between the calling thread and one long-lived worker. Settle
 * opens a round under the lock, both threads draw indices from an atomic counter, and the round
 * closes once the worker is out; only then are the errors read and the queue emptied. Add takes no
 * lock, so it must not overlap Settle.
 */
#include "picture/PictureChecks.h"

#include "picture/JpegLoader.h"

namespace outfitter {

TPictureChecks::TPictureChecks() : FWorker([this] { Work(); }) {}

TPictureChecks::~TPictureChecks()
{
    {
        const std::lock_guard<std::mutex> hold(FLock);
        FStop = true;
    }
    FWake.notify_all();
    FWorker.join();
}

void TPictureChecks::Add(std::string name, int minSide) { FChecks.push_back({std::move(name), minSide, nullptr}); }

void TPictureChecks::RunChecks()
{
    // fetch_add hands out each index once: with 3 checks and both threads drawing, 0 to 2 are run,
    // and 3 and 4 end the two loops.
    for (std::size_t at = FNext.fetch_add(1); at < FChecks.size(); at = FNext.fetch_add(1)) {
        TCheck &check = FChecks[at];
        try {
            CheckJpegFile(check.Name, {}, check.MinSide);
        } catch (...) {
            check.Error = std::current_exception();
        }
    }
}

// The worker joins a round only while it is open: one it wakes too late for is over, and
// the checks it named may be gone.
void TPictureChecks::Work()
{
    // The last round joined; without it the worker, done early, would keep rejoining a round that
    // is still open.
    unsigned served = 0;
    std::unique_lock<std::mutex> lock(FLock);
    for (;;) {
        FWake.wait(lock, [&] { return FStop || (FOpen && FRound != served); });
        if (FStop)
            return;
        served = FRound;
        FWorkerIn = true;
        lock.unlock();
        RunChecks();
        lock.lock();
        FWorkerIn = false;
        FLeft.notify_all();
    }
}

int TPictureChecks::Settle(std::exception_ptr &error)
{
    error = nullptr;
    if (FChecks.empty())
        return -1;
    FNext = 0;
    {
        const std::lock_guard<std::mutex> hold(FLock);
        ++FRound;
        FOpen = true;
    }
    FWake.notify_one();
    RunChecks();
    {
        std::unique_lock<std::mutex> lock(FLock);
        FOpen = false;
        FLeft.wait(lock, [this] { return !FWorkerIn; });
    }
    int failed = -1;
    for (std::size_t i = 0; i < FChecks.size() && failed < 0; ++i)
        if (FChecks[i].Error) {
            failed = static_cast<int>(i);
            error = FChecks[i].Error;
        }
    FChecks.clear();
    return failed;
}

} // namespace outfitter
