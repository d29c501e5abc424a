#pragma once
// Opens picture files and reads their JPEG headers on worker threads, so that start-up
// checks a page's thumbnails while the catalogue reads on. Checks are numbered in the order
// they were added; whoever added them asks, at a point of its choosing, for the first one
// that failed, and can thus stop exactly where checking each in turn would have stopped.
// Standard C++ only; the threads live as long as the object.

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
    // At least one worker; the thread that waits works too.
    explicit TPictureChecks(int workers = 1);
    ~TPictureChecks();
    TPictureChecks(const TPictureChecks &) = delete;
    TPictureChecks &operator=(const TPictureChecks &) = delete;

    // Queues a check of the picture named as the data names it (CheckJpegFile's rules).
    void Add(std::string name, int minSide);
    // Runs the queued checks to the end, this thread helping, then forgets them all. Returns
    // the number of the first that failed, or -1, and its error in error.
    int Settle(std::exception_ptr &error);

private:
    struct TCheck {
        std::string Name;
        int MinSide = 0;
        std::exception_ptr Error;
    };

    void Work();
    // Runs the next queued check with the lock given up meanwhile; false when none is left.
    bool RunNext(std::unique_lock<std::mutex> &lock);

    std::mutex FLock;
    std::condition_variable FQueued;
    std::condition_variable FAllDone;
    std::vector<TCheck> FChecks;
    std::size_t FNext = 0; // the first check nobody has taken yet
    std::size_t FDone = 0;
    int FIdle = 0; // workers waiting for a check
    bool FStop = false;
    std::vector<std::thread> FWorkers;
};

} // namespace outfitter
