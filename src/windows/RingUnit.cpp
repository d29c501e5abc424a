#include "windows/RingUnit.h"

#include "ui_RingUnit.h"
#include "windows/FormLook.h"

#include <QKeyEvent>
#include <QPushButton>

namespace outfitter {

TRingForm::TRingForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      FUi(std::make_unique<Ui::TRingForm>())
{
    FUi->setupUi(this);
    setFont(PixelFont(FormFontPixels));
    setFixedSize(145, 49);
    CentreWhenShown(this, owner);
    connect(FUi->btOK, &QPushButton::clicked, this, [this] { done(UpperRing); });
    connect(FUi->btCancel, &QPushButton::clicked, this, [this] { done(LowerRing); });
    FUi->btOK->setFocus();
}

TRingForm::~TRingForm() = default;

int TRingForm::exec()
{
    // The modal loop may end without either button: the dialog hidden or deleted, or the
    // application quitting. Every such end chooses the lower ring. Touches no member, since
    // the dialog may be gone by now.
    return QDialog::exec() == UpperRing ? UpperRing : LowerRing;
}

void TRingForm::showEvent(QShowEvent *event)
{
    ShowEmptyCaption(this);
    QDialog::showEvent(event);
}

// A close request from the window system arrives here through closeEvent.
void TRingForm::reject() { done(LowerRing); }

void TRingForm::keyPressEvent(QKeyEvent *event)
{
    // There is no cancel button, so Escape ends nothing.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    // Neither button is the default one; Enter chooses the button that has the focus, as
    // Space does.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && plain) {
        if (auto *button = qobject_cast<QPushButton *>(focusWidget())) {
            button->click();
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

} // namespace outfitter
