/*
 * Checks a small modal dialog with two buttons: how it opens over its owner, and that exec()
 * returns 1 or 2 for the endings tried. A test first hands a callback to Watch() and then calls
 * exec(), which blocks; the callback inspects the open dialog and ends it, and the result is
 * compared afterwards. The tests share one owner window, shown once before them. Their order
 * matters, because the last one stops the application's event loops.
 */
#include "support/GuiFixture.h"
#include "windows/RingUnit.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace outfitter;
using namespace outfitter::test;

namespace {

enum class TAnswer {
    ClickUpper,
    ClickLower,
    EnterAtOnce,
    SpaceAtOnce,
    TabThenEnter,
    EscapeThenUpper,
    CloseRequest,
    Close,
    Hide
};

QPushButton *Button(QWidget *dialog, const char *name) { return dialog->findChild<QPushButton *>(QLatin1String(name)); }

// The widget that really holds the keyboard focus, once the dialog's window is active.
QWidget *Focused(QWidget *dialog)
{
    // Asked before the window is active, focusWidget() could give null or a widget of another
    // window. A wait that times out gives null too, which both callers turn into a failure.
    if (!QTest::qWaitForWindowActive(dialog))
        return nullptr;
    return QApplication::focusWidget();
}

} // namespace

// addColumn and QFETCH carry the enum as a Qt metatype; the macro has to stand at global scope, so
// it comes after the unnamed namespace closes.
Q_DECLARE_METATYPE(TAnswer)

class RingFormTest : public TGuiTest {
    Q_OBJECT

private:
    QWidget FOwner;

private slots:
    void initTestCase()
    {
        FOwner.setGeometry(100, 100, 500, 400);
        FOwner.show();
    }

    void opensCentredWithFocusOnUpperAndNoDefault()
    {
        TRingForm form(&FOwner);
        Watch().ExpectDialog([this](QWidget *dialog) {
            QPushButton *upper = Button(dialog, "btOK");
            QPushButton *lower = Button(dialog, "btCancel");
            QCOMPARE(Focused(dialog), upper);
            QVERIFY(!upper->isDefault() && !lower->isDefault());
            QCOMPARE(dialog->size(), QSize(145, 49));
            QVERIFY(dialog->windowTitle().isEmpty());
            QVERIFY(!(dialog->windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
            const QPoint offset = dialog->geometry().center() - FOwner.geometry().center();
            // manhattanLength() adds both axes, so the allowance of 2 covers one pixel of rounding
            // in each.
            QVERIFY2(offset.manhattanLength() <= 2, "not centred on the owner");
            upper->click();
        });
        QCOMPARE(form.exec(), TRingForm::UpperRing);
    }

    void everyEndGivesUpperOrLower_data()
    {
        QTest::addColumn<TAnswer>("answer");
        QTest::addColumn<int>("result");
        QTest::newRow("click upper") << TAnswer::ClickUpper << 1;
        QTest::newRow("click lower") << TAnswer::ClickLower << 2;
        QTest::newRow("Enter on the focused upper") << TAnswer::EnterAtOnce << 1;
        QTest::newRow("Space on the focused upper") << TAnswer::SpaceAtOnce << 1;
        QTest::newRow("Tab to lower, Enter") << TAnswer::TabThenEnter << 2;
        QTest::newRow("Escape ends nothing") << TAnswer::EscapeThenUpper << 1;
        QTest::newRow("close request from the window system") << TAnswer::CloseRequest << 2;
        QTest::newRow("close()") << TAnswer::Close << 2;
        QTest::newRow("loop ended without a button") << TAnswer::Hide << 2;
    }

    void everyEndGivesUpperOrLower()
    {
        QFETCH(TAnswer, answer);
        QFETCH(int, result);
        TRingForm form(&FOwner);
        Watch().ExpectDialog([answer](QWidget *dialog) {
            QWidget *focused = Focused(dialog);
            QVERIFY(focused);
            switch (answer) {
            // Through the window, so that the click lands on whichever button is there.
            case TAnswer::ClickUpper:
                // The dialog is 145 x 49, so x = 72 is its middle column and y = 12 lies inside
                // the upper half; y = 24 below is the middle row.
                QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, QPoint(72, 12));
                break;
            case TAnswer::ClickLower:
                // The row where the two buttons overlap belongs to the lower one, drawn on top.
                QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, QPoint(72, 24));
                break;
            case TAnswer::EnterAtOnce:
                QTest::keyClick(focused, Qt::Key_Return);
                break;
            case TAnswer::SpaceAtOnce:
                QTest::keyClick(focused, Qt::Key_Space);
                break;
            case TAnswer::TabThenEnter:
                QTest::keyClick(focused, Qt::Key_Tab);
                QCOMPARE(QApplication::focusWidget(), Button(dialog, "btCancel"));
                // Tab moved the focus while focused still points to the upper button, so the
                // widget is asked for anew.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
                break;
            case TAnswer::EscapeThenUpper:
                // QDialog by itself rejects on Escape. Ending with the upper button gives 1, which
                // tells this row apart from the endings without a button, which give 2.
                QTest::keyClick(focused, Qt::Key_Escape);
                QVERIFY(dialog->isVisible());
                Button(dialog, "btOK")->click();
                break;
            case TAnswer::CloseRequest:
                dialog->windowHandle()->close();
                break;
            case TAnswer::Close:
                dialog->close();
                break;
            case TAnswer::Hide:
                // Hiding ends QDialog's loop without done(), so no button has set a result; the
                // row still expects 2.
                dialog->hide();
                break;
            }
        });
        QCOMPARE(form.exec(), result);
    }

    // Runs last in its class: exit() leaves every later event loop refusing to start until the
    // application's own loop has run once, so the test runs it once before it ends, and the
    // classes that follow in the same program start clean.
    void applicationExitGivesLower()
    {
        TRingForm form(&FOwner);
        Watch().ExpectDialog([](QWidget *) { QCoreApplication::exit(0); });
        // Kept until the loop below has run: a failing QCOMPARE returns at once and would skip it.
        const int result = form.exec();
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        QCoreApplication::exec();
        QCOMPARE(result, TRingForm::LowerRing);
    }
};

const TRegisterTest<RingFormTest> RegisterRingFormTest("RingFormTest");

#include "RingFormTest.moc"
