#pragma once
// What every dialog test runs in: its own temporary working folder, and a watchdog that
// ends a modal dialog the test failed to answer, so that the fault fails the test instead of
// hanging it.

#include "TempFolder.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace outfitter::test {

class TModalWatchdog {
public:
    TModalWatchdog()
    {
        FTimer.setSingleShot(true);
        FTimer.setInterval(10000);
        QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this] {
            if (QWidget *dialog = QApplication::activeModalWidget()) {
                FFired = true;
                dialog->hide();
            }
        });
        FTimer.start();
    }

    bool Fired() const { return FFired; }

private:
    QTimer FTimer;
    bool FFired = false;
};

struct TDialogFixture {
    TTempFolder Folder;
    TWorkingFolder Working{Folder.Path()};
    TModalWatchdog Watchdog;
};

// Runs answer on the modal dialog once its modal loop is running.
inline void WhenModal(std::function<void(QWidget *)> answer)
{
    QTimer::singleShot(0, qApp, [answer] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            answer(dialog);
    });
}

} // namespace outfitter::test
