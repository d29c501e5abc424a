/*
 * Runs a search on a std::thread and brings its answer back to the thread the worker lives in.
 * Start and StartLevels wrap their search and their signal in closures for Launch, which retires
 * the previous search, starts the new one and queues the delivery. FCancel is the member both
 * threads touch; FSearch and FBusy are read and written on the worker's own thread alone, so they
 * need no lock.
 */
#include "windows/BestWorker.h"

#include <exception>
#include <new>
#include <utility>

namespace outfitter {

TBestWorker::TBestWorker(QObject *parent) : QObject(parent) {}

// Joined before QObject's destructor runs, which then drops an answer posted and not yet
// delivered: nothing reaches a worker that is gone.
TBestWorker::~TBestWorker()
{
    Stop();
    Join();
}

void TBestWorker::Join()
{
    if (FThread.joinable())
        FThread.join();
}

void TBestWorker::Stop()
{
    // The flag ends the search, but its answer may already be queued, so the number moves on too:
    // an answer numbered 5 then finds FSearch at 6 and is dropped.
    FCancel = true;
    ++FSearch;
    FBusy = false;
}

template <class TAnswer>
void TBestWorker::Launch(TBestQuery query, std::function<TAnswer(const TBestQuery &)> search,
                         std::function<void(const TAnswer &, const QString &)> deliver)
{
    Stop();
    // Joined before the flag is cleared, or the old search would see its cancel withdrawn and run
    // on. Assigning to a std::thread that is still joinable would also end the program.
    Join();
    FCancel = false;
    FBusy = true;
    const unsigned number = ++FSearch;
    query.Cancel = &FCancel;
    FThread =
        std::thread([this, number, query = std::move(query), search = std::move(search), deliver = std::move(deliver)] {
            TAnswer answer{};
            QString failure;
            // Nothing may leave a thread: an exception there would end the program.
            try {
                answer = search(query);
            } catch (const std::bad_alloc &) {
                failure = QStringLiteral("Не хватило памяти. Сузьте поиск: уровень, золото, «Только найденные».");
            } catch (const std::exception &e) {
                failure = QString::fromLocal8Bit(e.what());
            }
            QMetaObject::invokeMethod(
                this,
                [this, number, answer = std::move(answer), failure, deliver] {
                    if (number != FSearch || !FBusy)
                        return;
                    FBusy = false;
                    deliver(answer, failure);
                },
                Qt::QueuedConnection);
        });
}

void TBestWorker::Start(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, TBestQuery query)
{
    // Both lists are captured by reference and read on the search's thread, so they must not
    // change until it is joined.
    Launch<TBestOutfits>(
        std::move(query), [&items, &sets](const TBestQuery &q) { return FindBestOutfits(items, sets, q); },
        [this](const TBestOutfits &answer, const QString &failure) { emit Finished(answer, failure); });
}

void TBestWorker::StartLevels(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, TBestQuery query,
                              std::int32_t from, std::int32_t to)
{
    Launch<std::vector<TLevelRow>>(
        std::move(query),
        [&items, &sets, from, to](const TBestQuery &q) { return FindBestByLevel(items, sets, q, from, to); },
        [this](const std::vector<TLevelRow> &rows, const QString &failure) { emit LevelsFinished(rows, failure); });
}

} // namespace outfitter
