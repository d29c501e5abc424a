/*
 * Works through JPEG checks held in one vector that keeps its entries until the batch is settled:
 * FNext is the next check to take, FDone counts the finished ones. Workers and the thread in
 * Settle both take checks through RunNext, and FLock guards all of this state but is released
 * while a picture is read. Settle empties the vector and both counters, so numbering starts again
 * at 0.
 */
#include "PictureChecks.h"

#include "JpegLoader.h"

#include <algorithm>

namespace outfitter {

TPictureChecks::TPictureChecks(int workers)
{
    for (int i = 0; i < std::max(1, workers); ++i)
        FWorkers.emplace_back([this] { Work(); });
}

TPictureChecks::~TPictureChecks()
{
    {
        const std::lock_guard<std::mutex> hold(FLock);
        // Set under the lock, or a worker between testing FStop and falling asleep would miss the
        // wake-up. Checks not yet taken stay unrun.
        FStop = true;
    }
    FQueued.notify_all();
    for (std::thread &worker : FWorkers)
        worker.join();
}

void TPictureChecks::Add(std::string name, int minSide)
{
    bool wake = false;
    {
        const std::lock_guard<std::mutex> hold(FLock);
        FChecks.push_back({std::move(name), minSide, nullptr});
        // With no idle worker no signal is needed: a busy one calls RunNext again before it waits.
        wake = FIdle > 0;
    }
    if (wake)
        FQueued.notify_one();
}

bool TPictureChecks::RunNext(std::unique_lock<std::mutex> &lock)
{
    if (FNext >= FChecks.size())
        return false;
    const std::size_t at = FNext++;
    // The vector may grow meanwhile: copy what the check needs and store the outcome by number.
    const std::string name = FChecks[at].Name;
    const int minSide = FChecks[at].MinSide;
    lock.unlock();
    std::exception_ptr error;
    try {
        CheckJpegFile(name, {}, minSide);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    FChecks[at].Error = error;
    if (++FDone == FChecks.size())
        FAllDone.notify_all();
    return true;
}

void TPictureChecks::Work()
{
    std::unique_lock<std::mutex> lock(FLock);
    while (!FStop) {
        if (RunNext(lock))
            continue;
        ++FIdle;
        FQueued.wait(lock, [this] { return FStop || FNext < FChecks.size(); });
        --FIdle;
    }
}

int TPictureChecks::Settle(std::exception_ptr &error)
{
    std::unique_lock<std::mutex> lock(FLock);
    while (RunNext(lock)) {
    }
    FAllDone.wait(lock, [this] { return FDone == FChecks.size(); });
    int failed = -1;
    error = nullptr;
    for (std::size_t i = 0; i < FChecks.size(); ++i)
        if (FChecks[i].Error) {
            failed = static_cast<int>(i);
            error = FChecks[i].Error;
            break;
        }
    FChecks.clear();
    FNext = 0;
    FDone = 0;
    return failed;
}

} // namespace outfitter
