#pragma once
// Runs the best-outfit search (or one per level) on a thread of its own, so that the window keeps painting and
// answering while it works, and hands the answer back on the window's thread through a queued
// call. One search at a time. The catalogue is borrowed: it must outlive the worker, whose
// destructor stops a search under way and waits for its thread (the search stops within a
// tenth of a second of being asked).

#include "search/Optimiser.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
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
    // The same for the best outfit at each level limit from `from` to `to` (FindBestByLevel).
    void StartLevels(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, TBestQuery query,
                     std::int32_t from, std::int32_t to);
    // Asks the running search to stop; its answer never comes. The thread ends on its own
    // within a tenth of a second, and is waited for by the next Start or the destructor.
    void Stop();
    // A search was started and neither answered nor stopped.
    bool Busy() const { return FBusy; }

signals:
    // The search's answer; failure is empty, or says why the search could not finish (memory
    // ran out), and then answer means nothing.
    void Finished(const outfitter::TBestOutfits &answer, const QString &failure);
    void LevelsFinished(const std::vector<outfitter::TLevelRow> &rows, const QString &failure);

private:
    void Join();
    // Runs search on the thread with query.Cancel set to the worker's own, and hands its answer
    // to deliver on the window's thread unless it was stopped meanwhile.
    template <class TAnswer>
    void Launch(TBestQuery query, std::function<TAnswer(const TBestQuery &)> search,
                std::function<void(const TAnswer &, const QString &)> deliver);

    std::thread FThread;
    std::atomic<bool> FCancel{false};
    unsigned FSearch = 0; // the search whose answer is awaited; bumped by Stop
    bool FBusy = false;
};

} // namespace outfitter
