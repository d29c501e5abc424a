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
    FCancel = true;
    ++FSearch;
    FBusy = false;
}

void TBestWorker::Start(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, TBestQuery query)
{
    Stop();
    Join();
    FCancel = false;
    FBusy = true;
    const unsigned search = ++FSearch;
    query.Cancel = &FCancel;
    FThread = std::thread([this, &items, &sets, search, query = std::move(query)] {
        TBestOutfits answer;
        QString failure;
        // Nothing may leave a thread: an exception there would end the program.
        try {
            answer = FindBestOutfits(items, sets, query);
        } catch (const std::bad_alloc &) {
            failure = QStringLiteral("Не хватило памяти. Сузьте поиск: уровень, золото, «Только найденные».");
        } catch (const std::exception &e) {
            failure = QString::fromLocal8Bit(e.what());
        }
        QMetaObject::invokeMethod(
            this, [this, search, answer = std::move(answer), failure] { Deliver(search, answer, failure); },
            Qt::QueuedConnection);
    });
}

void TBestWorker::Deliver(unsigned search, const TBestOutfits &answer, const QString &failure)
{
    if (search != FSearch || !FBusy)
        return;
    FBusy = false;
    emit Finished(answer, failure);
}

} // namespace outfitter
