#pragma once
// The dialogs the main window opens for one use (the ring choice, the information, the best
// outfit) live no longer than the call that opens them.

#include <QPointer>

class QWidget;

namespace outfitter {

// A dialog created with the main window as owner for one use and released when the scope
// ends, an error included. Should anything release it while its modal loop runs, the
// pointer learns of it and the dialog is not released twice.
template <class TDialog> class TOneUse {
public:
    explicit TOneUse(QWidget *owner) : FDialog(new TDialog(owner)) {}
    ~TOneUse() { delete FDialog.data(); }
    TOneUse(const TOneUse &) = delete;
    TOneUse &operator=(const TOneUse &) = delete;
    TDialog *operator->() const { return FDialog.data(); }

private:
    QPointer<TDialog> FDialog;
};

} // namespace outfitter
