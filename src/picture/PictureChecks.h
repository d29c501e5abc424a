#pragma once
// Opens picture files and reads their JPEG headers two at a time: start-up queues the
// thumbnails of a page as it reads them, then settles the page, the waiting thread and a
// worker sharing the checks. Checks are numbered in the order they were added, so the
// caller learns which was the first to fail and can stop exactly where checking each in
// turn would have stopped. Standard C++ only; the worker lives as long as the object.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace outfitter {

class TPictureChecks {
public:
    TPictureChecks();
    ~TPictureChecks();
    TPictureChecks(const TPictureChecks &) = delete;
    TPictureChecks &operator=(const TPictureChecks &) = delete;

    // Queues a check of the picture named as the data names it (CheckJpegFile's rules).
    void Add(std::string name, int minSide);
    // Runs the queued checks, then forgets them. Returns the number of the first that
    // failed, or -1, and its error in error.
    int Settle(std::exception_ptr &error);

private:
    struct TCheck {
        std::string Name;
        int MinSide = 0;
        std::exception_ptr Error;
    };

    void Work();
    // Takes checks until none is left; each is taken by one thread only.
    void RunChecks();

    std::vector<TCheck> FChecks; // grows and shrinks only while no round is open
    std::atomic<std::size_t> FNext{0};
    std::mutex FLock;
    std::condition_variable FWake;
    std::condition_variable FLeft;
    unsigned FRound = 0;    // the number of the round now or last open
    bool FOpen = false;     // the worker may join round FRound
    bool FWorkerIn = false; // the worker is taking checks
    bool FStop = false;
    std::thread FWorker;
};

} // namespace outfitter
