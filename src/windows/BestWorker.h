#pragma once
// Runs the best-outfit search on a thread of its own, so that the window keeps painting and
// answering while it works, and hands the answer back on the window's thread through a queued
// call. One search at a time. The catalogue is borrowed: it must outlive the worker, whose
// destructor stops a search under way and waits for its thread (the search stops within a
// tenth of a second of being asked).

#include "search/Optimiser.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <thread>
#include <vector>

namespace outfitter {

class TBestWorker : public QObject {
    Q_OBJECT

public:
    explicit TBestWorker(QObject *parent = nullptr);
    ~TBestWorker() override;
    TBestWorker(const TBestWorker &) = delete;
    TBestWorker &operator=(const TBestWorker &) = delete;

    // Starts a search. One still running is stopped and waited for first; its answer never
    // comes. query.Cancel is the worker's own.
    void Start(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, TBestQuery query);
    // Asks the running search to stop; its answer never comes. The thread ends on its own
    // within a tenth of a second, and is waited for by the next Start or the destructor.
    void Stop();
    // A search was started and neither answered nor stopped.
    bool Busy() const { return FBusy; }

signals:
    // The search's answer; failure is empty, or says why the search could not finish (memory
    // ran out), and then answer means nothing.
    void Finished(const outfitter::TBestOutfits &answer, const QString &failure);

private:
    void Join();
    void Deliver(unsigned search, const TBestOutfits &answer, const QString &failure);

    std::thread FThread;
    std::atomic<bool> FCancel{false};
    unsigned FSearch = 0; // the search whose answer is awaited; bumped by Stop
    bool FBusy = false;
};

} // namespace outfitter
