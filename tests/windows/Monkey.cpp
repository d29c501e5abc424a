/*
 * Drives the main form with random clicks, keys and typed text drawn from a seed, and deals with
 * the windows that open in response. Step picks one weighted action, which sends its input through
 * QtTest. An event filter on the whole application notices windows being shown and queues Answer
 * for them, so a modal dialog opened in the middle of an action is answered from that dialog's own
 * event loop. Answer acts on a window with a rising attempt number until it is gone or a limit is
 * reached. Problems are collected in FFailures while the run goes on.
 */
#include "windows/Monkey.h"

#include "support/GuiFixture.h"
#include "windows/BestUnit.h"
#include "windows/CompareUnit.h"
#include "windows/FindBar.h"
#include "windows/HelpUnit.h"
#include "windows/Image.h"
#include "windows/InfoUnit.h"
#include "windows/MainUnit.h"
#include "windows/OwnedUnit.h"
#include "windows/PageControl.h"
#include "windows/RingUnit.h"
#include "windows/UpgradesUnit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

namespace outfitter::test {
namespace {

// Keys a player presses on a page and on the doll, the two clicks' stand-ins among them.
constexpr Qt::Key NavigationKeys[] = {Qt::Key_Left, Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down, Qt::Key_Home,
                                      Qt::Key_End,  Qt::Key_Return, Qt::Key_Space,  Qt::Key_Menu, Qt::Key_Delete,
                                      Qt::Key_Tab,  Qt::Key_Escape, Qt::Key_PageUp, Qt::Key_F10};

// The focus widget is the application's, so it may sit in a window other than the form; with no
// focus anywhere the key goes to the form itself. Callers ask anew before each key, because the
// one before may have moved the focus.
QWidget *Focused(TMainForm &form) { return QApplication::focusWidget() ? QApplication::focusWidget() : &form; }

void Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

// As keyClicks types, but any character: QtTest's own knows the keys of ASCII alone.
void Type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Below 128 Latin-1 and Unicode agree, so toLatin1 loses nothing. For the rest Key_A only
        // fills the key code: a line edit inserts the text the event carries.
        if (c.unicode() < 128)
            QTest::keyClick(widget, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_A, QString(c), Qt::NoModifier);
    }
}

} // namespace

// Needs a live QApplication, since the filter goes on qApp. FForm is used by the actions and the
// filter alike, so the form has to outlive the monkey.
TMonkey::TMonkey(TMainForm &form, std::uint64_t seed, QStringList openable, QStringList savable)
    : FForm(form), FRandom(seed), FOpenable(std::move(openable)), FSavable(std::move(savable))
{
    qApp->installEventFilter(this);
}

// Taken off here, while the members still exist: QObject's own destructor would let go of the
// filter only after they are gone.
TMonkey::~TMonkey() { qApp->removeEventFilter(this); }

// Prefixes the entry with the current step number, so several entries of one step share it. The
// text is filled in last, so a percent sign in it is not taken for a place marker. Past 30 entries
// the oldest is dropped.
void TMonkey::Note(const QString &what)
{
    FRecent.push_back(QStringLiteral("%1: %2").arg(FSteps).arg(what));
    if (FRecent.size() > 30)
        FRecent.pop_front();
}

QString TMonkey::Recent() const
{
    QStringList lines(FRecent.begin(), FRecent.end());
    return lines.join(QLatin1Char('\n'));
}

// Gives pairs such as "QMenu 12, QMessageBox 3", by class name. Repeated attempts at one showing
// of a window are not in these numbers, as Answer counts a kind only at attempt 0.
QString TMonkey::AnswerCounts() const
{
    QStringList counts;
    for (const auto &[kind, count] : FAnswered)
        counts << QStringLiteral("%1 %2").arg(kind).arg(count);
    return counts.join(QStringLiteral(", "));
}

QString TMonkey::RandomText()
{
    // Digits and signs as typed, hexadecimal as the base texts read it, letters, a character
    // Windows-1251 has and one it lacks, and now and then a long run.
    static const QStringList pieces = {
        QStringLiteral("0"), QStringLiteral("7"),   QStringLiteral("42"),          QStringLiteral("-"),
        QStringLiteral("+"), QStringLiteral("$"),   QStringLiteral("$1F"),         QStringLiteral(" "),
        QStringLiteral("x"), QStringLiteral("дх"),  QStringLiteral("€"),           QStringLiteral("漢"),
        QStringLiteral("9"), QStringLiteral("0x1"), QStringLiteral("99999999999"), QStringLiteral("-2147483648")};
    QString text;
    // Normally one to four pieces; the long run takes 40, and since a piece may hold several
    // characters the text can be longer still.
    const int count = Chance(5) ? 40 : 1 + Pick(4);
    for (int i = 0; i < count; ++i)
        text += pieces[Pick(static_cast<int>(pieces.size()))];
    return text;
}

void TMonkey::Step()
{
    struct TAction {
        int Weight;
        void (TMonkey::*Run)();
    };
    // Only the proportions matter, as the total is summed below: the weights here add up to 99, so
    // Command gets 22 draws in 99. An entry can be added or reweighted without touching anything
    // else.
    static constexpr TAction actions[] = {
        {20, &TMonkey::ClickThumbnail}, {5, &TMonkey::ClickTab}, {14, &TMonkey::PageKeys},
        {8, &TMonkey::ClickSlot},       {8, &TMonkey::DollKeys}, {5, &TMonkey::PickRaceOrSex},
        {10, &TMonkey::TypeBase},       {22, &TMonkey::Command}, {3, &TMonkey::MenuByButton},
        {3, &TMonkey::TabKeys},         {1, &TMonkey::Help},
    };
    int total = 0;
    for (const TAction &a : actions)
        total += a.Weight;
    int at = Pick(total);
    // Counted before the action runs, so that everything it notes, and the answers given during
    // it, carry this step's number.
    ++FSteps;
    // A window of the program's own help from the step before goes again.
    for (QWidget *top : QApplication::topLevelWidgets())
        if (qobject_cast<THelpForm *>(top) && top->isVisible())
            top->close();
    // Walks the weights, taking each off the draw until it fits. A draw of 30 loses 20 for
    // ClickThumbnail and 5 for ClickTab, and the 5 left is below 14, so PageKeys runs. The draw is
    // below the total, so some entry is reached.
    for (const TAction &a : actions) {
        if (at < a.Weight) {
            (this->*a.Run)();
            break;
        }
        at -= a.Weight;
    }
    // Lets the queued answers run for windows that did not block inside the action, such as a menu
    // that was merely popped up.
    QCoreApplication::processEvents();
}

void TMonkey::ClickThumbnail()
{
    auto *pages = Find<TPageControl>(FForm, "pctlGearlist");
    // The cast gives null when the active page is not a thumbnail grid. Then, or when the grid is
    // empty and there is no cell to draw, the step is spent on changing the tab.
    auto *grid = qobject_cast<TThumbnailGrid *>(pages->Page(pages->ActivePageIndex()));
    if (!grid || grid->Count() == 0)
        return ClickTab();
    const int cell = Pick(grid->Count());
    const int roll = Pick(10);
    // Rolls 0 to 6 are the left button, 7 and 8 the right, 9 the middle one.
    const Qt::MouseButton button = roll < 7 ? Qt::LeftButton : roll < 9 ? Qt::RightButton : Qt::MiddleButton;
    Note(QStringLiteral("click %1 on thumbnail %2").arg(int(button)).arg(grid->Tag(cell)));
    QTest::mouseClick(grid, button, {}, grid->Geometry(cell).center());
}

void TMonkey::ClickTab()
{
    auto *pages = Find<TPageControl>(FForm, "pctlGearlist");
    // Drawn from all pages, so the tab clicked may be the one already active.
    const int page = Pick(pages->PageCount());
    Note(QStringLiteral("tab %1").arg(page));
    QTest::mouseClick(pages->TabButton(page), Qt::LeftButton);
}

void TMonkey::PageKeys()
{
    auto *pages = Find<TPageControl>(FForm, "pctlGearlist");
    QWidget *page = pages->Page(pages->ActivePageIndex());
    // Focus is set once, before the loop: a Tab among the keys may carry it off the page, and the
    // later keys then follow it.
    page->setFocus(Qt::TabFocusReason);
    for (int n = 1 + Pick(4); n > 0; --n) {
        const Qt::Key key = NavigationKeys[Pick(std::size(NavigationKeys))];
        // Shift+F10 is the keyboard's way to a context menu. PageUp goes with Ctrl, and the
        // modifier is settled from the key as drawn, so the PageDown that may replace it on the
        // next line keeps Ctrl too.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_F10      ? Qt::ShiftModifier
                                                : key == Qt::Key_PageUp ? Qt::ControlModifier
                                                                        : Qt::NoModifier;
        const Qt::Key pressed = key == Qt::Key_PageUp && Chance(50) ? Qt::Key_PageDown : key;
        Note(QStringLiteral("key %1 (%2) on the page").arg(int(pressed), 0, 16).arg(int(modifiers), 0, 16));
        QTest::keyClick(Focused(FForm), pressed, modifiers);
    }
}

void TMonkey::ClickSlot()
{
    const int slot = Pick(SlotCount);
    const int roll = Pick(10);
    // Rolls 0 to 5 are left, 6 to 8 right, 9 middle: the right button comes up more often here
    // than on a thumbnail. Without a position, mouseClick hits the centre of the widget.
    const Qt::MouseButton button = roll < 6 ? Qt::LeftButton : roll < 9 ? Qt::RightButton : Qt::MiddleButton;
    Note(QStringLiteral("click %1 on slot %2").arg(int(button)).arg(slot));
    QTest::mouseClick(FForm.SlotImage(slot), button);
    if (Chance(10)) {
        // Between the slots the doll itself: its right button opens the menu.
        Note(QStringLiteral("right click on the doll"));
        QTest::mouseClick(Find<TImage>(FForm, "imgHero"), Qt::RightButton, {}, QPoint(55, 62));
    }
}

void TMonkey::DollKeys()
{
    FForm.SlotImage(Pick(SlotCount))->setFocus(Qt::TabFocusReason);
    for (int n = 1 + Pick(4); n > 0; --n) {
        const Qt::Key key = NavigationKeys[Pick(std::size(NavigationKeys))];
        // Unlike PageKeys, PageUp goes without Ctrl here and is not swapped for PageDown.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_F10 ? Qt::ShiftModifier : Qt::NoModifier;
        Note(QStringLiteral("key %1 on the doll").arg(int(key), 0, 16));
        QTest::keyClick(Focused(FForm), key, modifiers);
    }
}

void TMonkey::PickRaceOrSex()
{
    auto *list = Find<QComboBox>(FForm, Chance(50) ? "cbxRace" : "cbxSex");
    list->setFocus(Qt::TabFocusReason);
    const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
    const Qt::Key key = keys[Pick(4)];
    Note(QStringLiteral("key %1 on %2").arg(int(key), 0, 16).arg(list->objectName()));
    QTest::keyClick(list, key);
}

void TMonkey::TypeBase()
{
    QLineEdit *edit = FForm.BaseEdit(Pick(StatCount));
    edit->setFocus(Qt::TabFocusReason);
    // Draws 3 and 4 both land in the default, so typing comes up twice as often as each of the
    // other edits.
    switch (Pick(5)) {
    case 0:
        Note(QStringLiteral("backspace in %1").arg(edit->objectName()));
        QTest::keyClick(edit, Qt::Key_Backspace);
        break;
    case 1:
        Note(QStringLiteral("select all and delete in %1").arg(edit->objectName()));
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        // Relies on the Ctrl+A just before it: without a selection Delete would take at most one
        // character.
        QTest::keyClick(edit, Qt::Key_Delete);
        break;
    case 2:
        Note(QStringLiteral("the edit's own undo in %1").arg(edit->objectName()));
        QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
        break;
    default: {
        const QString text = RandomText();
        Note(QStringLiteral("type \"%1\" in %2").arg(text, edit->objectName()));
        Type(edit, text);
        break;
    }
    }
}

void TMonkey::Command()
{
    struct TKeys {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Weight;
    };
    // Weighted as in Step, with a total of 30. A draw of 12 loses 8 for undo and 3 for Ctrl+Y, and
    // the 1 left is below 2, so Ctrl+Shift+Z is pressed.
    static constexpr TKeys commands[] = {
        {Qt::Key_Z, Qt::ControlModifier, 8},                     // undo
        {Qt::Key_Y, Qt::ControlModifier, 3},                     // redo
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, 2}, // redo
        {Qt::Key_Delete, Qt::ControlModifier, 2},                // take all off
        {Qt::Key_F, Qt::ControlModifier, 3},                     // find
        {Qt::Key_B, Qt::ControlModifier, 2},                     // best outfit
        {Qt::Key_O, Qt::ControlModifier, 2},                     // open
        {Qt::Key_S, Qt::ControlModifier, 2},                     // save
        {Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier, 1}, // copy as text
        {Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, 2}, // compare with a file
        {Qt::Key_D, Qt::ControlModifier, 1},                     // compare with the worn outfit
        {Qt::Key_F3, Qt::NoModifier, 1},                         // next match
        {Qt::Key_Escape, Qt::NoModifier, 1},                     // closes the find bar
    };
    int total = 0;
    for (const TKeys &c : commands)
        total += c.Weight;
    int at = Pick(total);
    for (const TKeys &c : commands) {
        if (at < c.Weight) {
            Note(QStringLiteral("command key %1 (%2)").arg(int(c.Key), 0, 16).arg(int(c.Modifiers), 0, 16));
            QTest::keyClick(Focused(FForm), c.Key, c.Modifiers);
            // Ctrl+F goes to whatever has the focus and need not open the bar; without this check
            // the query would be typed into some other widget.
            if (c.Key == Qt::Key_F && FForm.FindBar()->IsOpen()) {
                // Queries with one condition, with two and with plain text, one that is only
                // comparison signs, and the empty one, for which Type sends nothing and the
                // closing key alone follows.
                static const QStringList queries = {QStringLiteral("кольцо"),
                                                    QStringLiteral("удача>=1"),
                                                    QStringLiteral("ур<=3 атака>0"),
                                                    QStringLiteral("цена<500"),
                                                    QStringLiteral("комплект=1"),
                                                    QStringLiteral(">=<"),
                                                    QString()};
                const QString query = queries[Pick(static_cast<int>(queries.size()))];
                Note(QStringLiteral("find \"%1\"").arg(query));
                Type(Focused(FForm), query);
                const Qt::Key then[] = {Qt::Key_Return, Qt::Key_F3, Qt::Key_Escape};
                // The focus is asked for again, as typing the query may have moved it.
                QTest::keyClick(Focused(FForm), then[Pick(3)], Chance(30) ? Qt::ShiftModifier : Qt::NoModifier);
            }
            return;
        }
        at -= c.Weight;
    }
}

void TMonkey::MenuByButton()
{
    Note(QStringLiteral("the Комплект button"));
    // The click only opens the menu; the entry is chosen by Answer once the filter has seen the
    // menu shown.
    Click(Find<QPushButton>(FForm, "btOutfit"));
}

void TMonkey::TabKeys()
{
    for (int n = 1 + Pick(3); n > 0; --n) {
        const bool back = Chance(40);
        Note(back ? QStringLiteral("shift+tab") : QStringLiteral("tab"));
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, so both the key and the modifier
        // change for the way back.
        QTest::keyClick(Focused(FForm), back ? Qt::Key_Backtab : Qt::Key_Tab,
                        back ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void TMonkey::Help()
{
    Note(QStringLiteral("help"));
    // Answer leaves this window open; the next Step closes it before its own action.
    Click(Find<QPushButton>(FForm, "btHelp"));
}

bool TMonkey::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the events of every object in the application, so isWidgetType has to come
    // before the static_cast.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto *window = static_cast<QWidget *>(watched);
        // Child widgets get Show events too and are not wanted, nor is the main form. Tooltips are
        // windows as well, but nothing has to answer them; their class is private to Qt, hence the
        // test by name.
        if (window->isWindow() && window != &FForm && !window->inherits("QTipLabel")) {
            const QPointer<QWidget> shown(window);
            // Show arrives before the window is fully up, so the answer waits for the event loop.
            // For a modal dialog that is its own loop, which runs while the click that opened it
            // has yet to return. The QPointer turns null if the window is deleted meanwhile, and
            // with this as context the timer dies with the monkey.
            QTimer::singleShot(0, this, [this, shown] { Answer(shown, 0); });
        }
    }
    // The event is only watched, not consumed, so the window shows as usual.
    return QObject::eventFilter(watched, event);
}

// One answer to one window, and the next one queued if it stays up. The attempt number starts at 0
// for each showing; several kinds of window use it to turn from free play to closing. The specific
// QDialog classes must be tested before the plain QDialog near the end, or they would be reported
// as unexpected.
void TMonkey::Answer(QPointer<QWidget> window, int attempt)
{
    if (!window || !window->isVisible())
        return;
    // A window under another modal one waits for that to be answered first.
    QWidget *modal = QApplication::activeModalWidget();
    // Only dialogs wait: a menu is no QDialog and is answered at once. The attempt number is
    // passed on unchanged, so waiting does not use up the tries.
    if (modal && modal != window && qobject_cast<QDialog *>(window)) {
        QTimer::singleShot(1, this, [this, window, attempt] { Answer(window, attempt); });
        return;
    }
    // Counts every answer, repeats included, where FAnswered counts a window once for each
    // showing.
    ++FAnswers;
    const QString kind = QLatin1String(window->metaObject()->className());
    if (attempt == 0)
        ++FAnswered[kind];
    if (auto *box = qobject_cast<QMessageBox *>(window)) {
        // An error box is recorded as a failure but still answered below, so the run carries on.
        if (box->icon() == QMessageBox::Critical)
            FFailures << QStringLiteral("error box: ") + box->text();
        const QList<QAbstractButton *> buttons = box->buttons();
        Note(QStringLiteral("box \"%1\"").arg(box->text().left(60)));
        Click(buttons[Pick(static_cast<int>(buttons.size()))]);
    } else if (auto *files = qobject_cast<QFileDialog *>(window)) {
        // Both lists are members of the same type, so this is a reference to one of them and not a
        // copy. An empty list leads to cancelling below, as there would be nothing to draw from.
        const QStringList &paths = files->acceptMode() == QFileDialog::AcceptSave ? FSavable : FOpenable;
        // A name the dialog does not take (a folder it enters, a file that is not there) and the
        // player gives up: the dialog's own selection goes its own way after that.
        if (attempt > 0 || Chance(15) || paths.isEmpty()) {
            Note(QStringLiteral("file dialog cancelled"));
            files->reject();
        } else {
            const QString path = paths[Pick(static_cast<int>(paths.size()))];
            Note(QStringLiteral("file dialog: %1").arg(path));
            // Typed into the name field, as a player would: the dialog's own selection lags
            // behind a folder it has just entered.
            if (auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                name->setText(path);
            else
                files->selectFile(path);
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own accept still runs, with its checks of the name.
            static_cast<QDialog *>(files)->accept();
        }
    } else if (qobject_cast<TRingForm *>(window)) {
        const int answer = Pick(4);
        Note(QStringLiteral("ring question: %1").arg(answer));
        if (answer == 0)
            Click(Find<QPushButton>(*window, "btOK"));
        else if (answer == 1)
            Click(Find<QPushButton>(*window, "btCancel"));
        else if (answer == 2)
            window->windowHandle()->close();
        else
            QTest::keyClick(window, Qt::Key_Escape); // does nothing: answered again
    } else if (qobject_cast<TInfoForm *>(window)) {
        Note(QStringLiteral("information"));
        if (Chance(20))
            QTest::keyClick(window, Qt::Key_Escape); // does nothing: answered again
        else
            Click(Find<QPushButton>(*window, "btOK"));
    } else if (auto *best = qobject_cast<TBestForm *>(window)) {
        AnswerBest(best, attempt);
    } else if (auto *upgrades = qobject_cast<TUpgradesForm *>(window)) {
        // What to buy next: a weight changed (the list follows), then a row put on, or closed.
        const int answer = attempt >= 5 ? 2 : Pick(4);
        Note(QStringLiteral("what to buy: %1").arg(answer));
        if (answer == 0)
            upgrades->WeightEdit(Pick(static_cast<int>(StatCount)))->setValue(Pick(5) - 1);
        else if (answer == 1)
            Click(Find<QPushButton>(*upgrades, "btWear"));
        else if (answer == 2)
            Click(Find<QPushButton>(*upgrades, "btClose"));
        else
            QTest::keyClick(upgrades, Qt::Key_Escape);
    } else if (qobject_cast<TCompareForm *>(window)) {
        Note(QStringLiteral("comparison"));
        const int answer = Pick(3);
        if (answer == 0)
            Click(Find<QPushButton>(*window, "btWear1"));
        else if (answer == 1)
            Click(Find<QPushButton>(*window, "btClose"));
        else
            QTest::keyClick(window, Qt::Key_Escape);
    } else if (qobject_cast<TOwnedForm *>(window)) {
        // Removing keeps the list open: from the fifth answer on it only closes.
        const int answer = attempt >= 5 ? 2 + Pick(3) : Pick(5);
        Note(QStringLiteral("owned list: %1").arg(answer));
        const char *buttons[] = {"btRemove", "btClear", "btOK", "btCancel"};
        if (answer < 4)
            Click(Find<QPushButton>(*window, buttons[answer]));
        else
            QTest::keyClick(window, Qt::Key_Escape);
    } else if (auto *menu = qobject_cast<QMenu *>(window)) {
        // Otherwise Down is pressed from one time up to the number of actions. Separators count
        // among the actions though Down passes over them, so the number noted is that of key
        // presses and not the entry's position.
        if (Chance(25)) {
            Note(QStringLiteral("menu closed"));
            QTest::keyClick(menu, Qt::Key_Escape);
        } else {
            const int down = 1 + Pick(static_cast<int>(menu->actions().size()));
            Note(QStringLiteral("menu entry %1").arg(down));
            for (int i = 0; i < down; ++i)
                QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
        }
    } else if (qobject_cast<THelpForm *>(window)) {
        return; // closed by the next step
    } else if (auto *dialog = qobject_cast<QDialog *>(window)) {
        // Caught here is any dialog no branch above knows: a new dialog in the program needs a
        // branch of its own, or each showing counts as a failure.
        FFailures << QStringLiteral("a window nobody expected: ") + kind;
        dialog->reject();
    } else {
        // Other windows are counted but left open, and returning skips the retry below.
        return;
    }
    // The answer may have deleted the window, so the pointer is tested again. Still visible can
    // mean a key that did nothing, a refused name or a dialog that stays open by design.
    if (window && window->isVisible()) {
        // Attempts 0 to 8 make nine answers. If the window is still there after the ninth, that is
        // a failure, and it is closed by force so that a modal one does not hold up the run.
        if (attempt < 8) {
            QTimer::singleShot(0, this, [this, window, attempt] { Answer(window, attempt + 1); });
        } else {
            FFailures << QStringLiteral("%1 would not close").arg(kind);
            if (auto *dialog = qobject_cast<QDialog *>(window.data()))
                dialog->reject();
            else
                window->close();
        }
    }
}

// The best outfit: conditions typed at random and a search started; while it runs, waited
// for, stopped by Esc or "Отмена", or the window closed; an outfit of the list put on by the
// button or Enter, or the dialog cancelled. From the fifth answer on it only stops and closes.
void TMonkey::AnswerBest(TBestForm *best, int attempt)
{
    // The dialog has two result lists; the one not hidden is used, and lvLevels is taken when
    // lvResults is not visible.
    auto *results = Find<QTreeWidget>(*best, "lvResults");
    if (!results->isVisible())
        results = Find<QTreeWidget>(*best, "lvLevels");
    if (best->Searching()) {
        // Late attempts end the dialog in two moves: at attempt 5 Esc stops a running search, and
        // at 6, with no search running, both branches that need an attempt below 5 are barred and
        // btCancel is clicked.
        const int answer = attempt >= 5 ? 0 : Pick(4);
        Note(QStringLiteral("best outfit while searching: %1").arg(answer));
        if (answer == 0)
            QTest::keyClick(best, Qt::Key_Escape); // stops the search; the dialog stays
        else if (answer == 1)
            Click(Find<QPushButton>(*best, "btCancel"));
        else if (answer == 2)
            best->windowHandle()->close();
        else if (!QTest::qWaitFor([best] { return !best->Searching(); }, 20000))
            FFailures << QStringLiteral("the best-outfit search never answered");
    } else if (attempt < 5 && results->topLevelItemCount() > 0 && Chance(70)) {
        const int row = Pick(results->topLevelItemCount());
        Note(QStringLiteral("best outfit: row %1").arg(row));
        // Enter below is sent to the list, so it needs both the focus and a current row.
        results->setFocus();
        results->setCurrentItem(results->topLevelItem(row));
        // The worn outfit's row puts nothing on, and Enter then starts a search again.
        if (Chance(50))
            Click(Find<QPushButton>(*best, "btWear"));
        else
            QTest::keyClick(results, Qt::Key_Return);
    } else if (attempt < 5 && Chance(75)) {
        Note(QStringLiteral("best outfit: search"));
        // The third letter tells the fields apart: a draw of 12 types 12 into edLevel but 600 into
        // edGold, and now and then the negative of it. Cleared first and not always refilled, so
        // the empty field is tried as well.
        for (const char *edit : {"edLevel", "edGold"}) {
            auto *e = Find<QLineEdit>(*best, edit);
            e->clear();
            if (Chance(70))
                Type(e, QString::number(Pick(40) * (Chance(90) ? 1 : -1) * (edit[2] == 'G' ? 50 : 1)));
        }
        // Slots without a lock box give null and are passed over.
        for (std::size_t slot = 0; slot < SlotCount; ++slot)
            if (QCheckBox *lock = best->LockBox(slot))
                lock->setChecked(Chance(30));
        // Starts at 1, so number 0 is left out, and sets without a control are skipped. Most stay
        // at the first entry, which keeps the conditions few.
        for (std::size_t set = 1; set < SetNumberCount; ++set)
            if (QComboBox *pieces = best->SetEdit(set))
                pieces->setCurrentIndex(Chance(85) ? 0 : Pick(pieces->count()));
        Find<QCheckBox>(*best, "cbxSets")->setChecked(Chance(80));
        Find<QCheckBox>(*best, "cbxFound")->setChecked(Chance(50));
        // Weights run from -2 to 4, minimums from -1 to 4 and caps from 0 to 7, so negative values
        // and a minimum above its cap can occur. The fields are cleared each time so that limits
        // from an earlier search do not pile up.
        for (std::size_t i = 0; i < StatCount; ++i) {
            best->WeightEdit(i)->setValue(Pick(7) - 2);
            best->MinimumEdit(i)->clear();
            if (Chance(15))
                Type(best->MinimumEdit(i), QString::number(Pick(6) - 1));
            best->CapEdit(i)->clear();
            if (Chance(5))
                Type(best->CapEdit(i), QString::number(Pick(8)));
        }
        // The dialog stays visible while it searches, so the next attempt goes on from the
        // Searching branch or, if the search is already over, from the results.
        Click(Find<QPushButton>(*best, Chance(85) ? "btOK" : "btLevels"));
    } else {
        Note(QStringLiteral("best outfit: cancelled"));
        Click(Find<QPushButton>(*best, "btCancel"));
    }
}

} // namespace outfitter::test
