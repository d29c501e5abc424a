// Dressing the hero without the mouse: Tab reaches the page shown and then the doll, the
// arrow keys move on a page by the thumbnails' places and on the doll by the slots' places,
// Enter and Space are a left click, the Menu key and Shift+F10 a right click, Delete takes a
// slot's artifact off, Ctrl+PageUp and Ctrl+PageDown change the page. The focus cell has a
// frame and its hint shows beside it after the mouse's rest.

#include "search/Preview.h"
#include "support/GuiFixture.h"
#include "support/OutfitFixture.h"
#include "windows/BestUnit.h"
#include "windows/CompareUnit.h"
#include "windows/Image.h"
#include "windows/InfoUnit.h"
#include "windows/MainUnit.h"
#include "windows/PageControl.h"
#include "windows/RingUnit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolTip>

namespace outfitter::test {
namespace {

// Catalogue indexes in load order.
enum : int { Helm, Ring, Amulet, Boots, Cloak };

std::vector<TCategory> KeyCatalogue()
{
    TArtifact helm = MakeArtifact(Cp1251("Шлем"), 2, "Images\\helm.jpg");
    helm.Bonus[0] = 2;
    helm.Cost[0] = 100;
    helm.Durability = 40;
    TArtifact ring = MakeArtifact(Cp1251("Кольцо"), 1, "Images\\ring.jpg");
    ring.Bonus[2] = 3;
    TArtifact amulet = MakeArtifact(Cp1251("Амулет"), 3, "Images\\amulet.jpg");
    amulet.Bonus[3] = 1;
    TArtifact boots = MakeArtifact(Cp1251("Сапоги"), 8, "Images\\boots.jpg");
    boots.Bonus[6] = 4;
    TArtifact cloak = MakeArtifact(Cp1251("Плащ"), 4, "Images\\cloak.jpg");
    cloak.Bonus[1] = 5;
    return {
        {Cp1251("Шлемы"), "helm.dat", {{helm}}},
        {Cp1251("Кольца"), "ring.dat", {{ring}}},
        // An empty row between: Down from the first row lands on the third.
        {Cp1251("Разное"), "misc.dat", {{amulet, boots}, {}, {cloak}}},
    };
}

bool WaitActive(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 5000);
}

// As the window manager hands the activation back to the owner of a closed dialog; the window
// gives the keyboard back to the control that had it.
bool BackTo(QWidget *window)
{
    QApplication::setActiveWindow(window);
    return WaitActive(window);
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

QString Plain(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Hints and names by tag, no pictures.
class TNamedCells : public IThumbnailSource {
public:
    QString HintOf(int tag) const override { return QStringLiteral("Вещь %1\r\nПрочность: %1").arg(tag); }
    QString NameOf(int tag) const override { return QStringLiteral("Вещь %1").arg(tag); }
    QImage PictureOf(int, int) const override { return {}; }
};

// A page of 300 x 200 pixels: row 1 three cells, row 2 none, row 3 one in the second column,
// row 4 two cells, and a cell beyond the page's right edge. Tags are the cell numbers.
struct TKeyGrid {
    TNamedCells Source;
    TThumbnailGrid Grid{Source};

    TKeyGrid()
    {
        const auto place = [](int row, int column) { return QPoint(8 + 58 * (column - 1), 8 + 58 * (row - 1)); };
        const QPoint places[] = {place(1, 1), place(1, 2), place(1, 3), place(3, 2),
                                 place(4, 1), place(4, 2), place(1, 9)};
        for (int i = 0; i < 7; ++i)
            Grid.Add(i, places[i], false);
        Grid.resize(300, 300);
        Grid.setAutoFillBackground(true); // as the page's face is
    }
};

class KeyboardTest : public TGuiTest {
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> Open()
    {
        WriteSampleData(Folder(), {KeyCatalogue(), {}});
        return ShowMainForm();
    }

private slots:
    void dressesAWholeHeroWithoutTheMouse();
    void arrowKeysMoveByThePlacesOnThePage_data();
    void arrowKeysMoveByThePlacesOnThePage();
    void arrowKeysMoveByThePlacesOnTheDoll_data();
    void arrowKeysMoveByThePlacesOnTheDoll();
    void focusCellHasAFrameAndItsHintBesideIt();
    void tabReachesThePageShownAndThenTheDoll();
    void enterPressesTheButtonWithTheKeyboard();
    void enterPressesTheDialogButtonWithTheKeyboard_data();
    void enterPressesTheDialogButtonWithTheKeyboard();
};

void KeyboardTest::dressesAWholeHeroWithoutTheMouse()
{
    auto form = Open();
    auto *pages = Find<TPageControl>(*form, "pctlGearlist");
    Find<QPlainTextEdit>(*form, "mmOther")->setFocus();

    // Tab: the helmets' page; Enter puts the helm on.
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pages->Page(0));
    Press(Qt::Key_Return);
    QCOMPARE(form->Worn()[2], Helm);
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("2"));

    // Ctrl+PageDown: the rings' page, the keyboard with it; Space asks the ring question, whose
    // focused button (the upper ring) Enter presses.
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(pages->ActivePageIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), pages->Page(1));
    bool asked = false;
    Watch().ExpectDialog([&asked](QDialog *dialog) {
        asked = qobject_cast<TRingForm *>(dialog) != nullptr;
        if (WaitActive(dialog))
            Press(Qt::Key_Return);
    });
    Press(Qt::Key_Space);
    QVERIFY(asked);
    QCOMPARE(form->Worn()[0], Ring);
    QVERIFY(BackTo(form.get()));

    // The third page: End is the cloak, Up the amulet, Right the boots; Enter wears each.
    Press(Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), pages->Page(2));
    Press(Qt::Key_End);
    Press(Qt::Key_Return);
    Press(Qt::Key_Up);
    Press(Qt::Key_Return);
    Press(Qt::Key_Right);
    Press(Qt::Key_Return);
    QCOMPARE(form->Worn(), (TWorn{Ring, -1, Helm, Amulet, Cloak, -1, -1, -1, Boots}));
    for (const auto &[stat, total] : {std::pair{1, "5"}, {2, "3"}, {3, "1"}, {6, "4"}})
        QCOMPARE(form->TotalEdit(stat)->text(), QLatin1String(total));

    // The Menu key: the boots' information, closed with Enter.
    QString seen;
    Watch().ExpectDialog([&seen](QDialog *dialog) {
        seen = Find<QLabel>(*dialog, "lbName")->text();
        if (WaitActive(dialog))
            Press(Qt::Key_Return);
    });
    Press(Qt::Key_Menu);
    QCOMPARE(seen, QStringLiteral("Сапоги"));
    QVERIFY(BackTo(form.get()));

    // Ctrl+PageUp back round; Tab on to the doll, on the upper ring.
    Press(Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(pages->ActivePageIndex(), 1);
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->SlotImage(0));
    // Right to the head: Shift+F10 is the helm's information, Delete takes it off.
    Press(Qt::Key_Right);
    QCOMPARE(QApplication::focusWidget(), form->SlotImage(2));
    Watch().ExpectDialog([&seen](QDialog *dialog) {
        seen = Find<QLabel>(*dialog, "lbName")->text();
        if (WaitActive(dialog))
            Press(Qt::Key_Return);
    });
    Press(Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(seen, QStringLiteral("Шлем"));
    QVERIFY(BackTo(form.get()));
    Press(Qt::Key_Delete);
    QCOMPARE(form->Worn()[2], -1);
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("0"));
    // Enter on the upper ring takes it off too, and Tab leaves the doll as one stop.
    Press(Qt::Key_Left);
    Press(Qt::Key_Return);
    QCOMPARE(form->Worn()[0], -1);
    QCOMPARE(form->TotalEdit(2)->text(), QStringLiteral("0"));
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cbxRace"));
    // Shift+Tab comes back to the slot the doll was left on.
    Press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form->SlotImage(0));
}

void KeyboardTest::arrowKeysMoveByThePlacesOnThePage_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("right along the row") << 0 << int(Qt::Key_Right) << 1;
    QTest::newRow("right stops at the row's visible end") << 2 << int(Qt::Key_Right) << 2;
    QTest::newRow("left stops at the row's start") << 0 << int(Qt::Key_Left) << 0;
    QTest::newRow("down over the empty row, same column") << 1 << int(Qt::Key_Down) << 3;
    QTest::newRow("down to the nearest column of the next row") << 2 << int(Qt::Key_Down) << 3;
    QTest::newRow("down again") << 3 << int(Qt::Key_Down) << 5;
    QTest::newRow("down stops at the last row") << 4 << int(Qt::Key_Down) << 4;
    QTest::newRow("up over the empty row") << 3 << int(Qt::Key_Up) << 1;
    QTest::newRow("up stops at the first row") << 1 << int(Qt::Key_Up) << 1;
    QTest::newRow("home: the first cell") << 5 << int(Qt::Key_Home) << 0;
    QTest::newRow("end: the last cell on the page") << 0 << int(Qt::Key_End) << 5;
}

void KeyboardTest::arrowKeysMoveByThePlacesOnThePage()
{
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    TKeyGrid page;
    page.Grid.show();
    QApplication::setActiveWindow(&page.Grid);
    QVERIFY(QTest::qWaitForWindowActive(&page.Grid));
    page.Grid.setFocus();
    QVERIFY(!page.Grid.Reachable(6));
    page.Grid.SetFocusCell(from);
    QTest::keyClick(&page.Grid, Qt::Key(key));
    QCOMPARE(page.Grid.FocusCell(), to);
}

void KeyboardTest::arrowKeysMoveByThePlacesOnTheDoll_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("slot");
    QTest::newRow("round the edge") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down} << 7;
    QTest::newRow("through the middle") << QList<int>{Qt::Key_Down, Qt::Key_Right, Qt::Key_Down} << 8;
    QTest::newRow("back up the left") << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1;
    QTest::newRow("the edge stops it") << QList<int>{Qt::Key_Up, Qt::Key_Left} << 0;
    QTest::newRow("right, then back") << QList<int>{Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left} << 5;
}

void KeyboardTest::arrowKeysMoveByThePlacesOnTheDoll()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, slot);
    auto form = Open();
    form->SlotImage(0)->setFocus(Qt::TabFocusReason);
    for (const int key : keys)
        Press(Qt::Key(key));
    QCOMPARE(QApplication::focusWidget(), form->SlotImage(slot));
}

void KeyboardTest::focusCellHasAFrameAndItsHintBesideIt()
{
    TKeyGrid page;
    page.Grid.show();
    QApplication::setActiveWindow(&page.Grid);
    QVERIFY(QTest::qWaitForWindowActive(&page.Grid));
    const QColor ink = page.Grid.palette().color(QPalette::WindowText);
    // A pixel of the gap left of a cell, where its frame runs, as the screen shows it: a grab
    // would paint the whole page afresh.
    const auto framed = [&page, &ink](int cell) {
        QTest::qWait(50);
        const QImage shown = page.Grid.screen()->grabWindow(page.Grid.winId()).toImage();
        const QRect place = page.Grid.Geometry(cell);
        return shown.pixelColor(place.left() - 2, place.center().y()) == ink;
    };
    page.Grid.clearFocus();
    QVERIFY(!framed(0));
    page.Grid.setFocus(Qt::TabFocusReason);
    QVERIFY(framed(0));
    QTest::keyClick(&page.Grid, Qt::Key_Right);
    QVERIFY(!framed(0));
    QVERIFY(framed(1));

    // No hint at once; after the rest, the focus cell's beside it.
    QVERIFY(!QToolTip::isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    QCOMPARE(Plain(QToolTip::text()), QStringLiteral("Вещь 1\nПрочность: 1"));
    QWidget *tip = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            tip = top;
    QVERIFY(tip);
    const QRect cell = page.Grid.Geometry(1);
    const QRect onScreen(page.Grid.mapToGlobal(cell.topLeft()), cell.size());
    QVERIFY2(tip->geometry().left() > onScreen.right() && tip->geometry().left() < onScreen.right() + 16 &&
                 std::abs(tip->geometry().top() - onScreen.top()) <= 8,
             qPrintable(QStringLiteral("tip at %1,%2, cell at %3,%4")
                            .arg(tip->x())
                            .arg(tip->y())
                            .arg(onScreen.x())
                            .arg(onScreen.y())));
    // A key hides it; the next cell's hint comes after the rest again.
    QTest::keyClick(&page.Grid, Qt::Key_Right);
    QVERIFY(framed(2));
    QVERIFY(!QToolTip::isVisible() || Plain(QToolTip::text()).startsWith(QStringLiteral("Вещь 2")));
    QTRY_COMPARE_WITH_TIMEOUT(Plain(QToolTip::text()), QStringLiteral("Вещь 2\nПрочность: 2"), 5000);
    QToolTip::hideText();
}

void KeyboardTest::tabReachesThePageShownAndThenTheDoll()
{
    auto form = Open();
    auto *pages = Find<TPageControl>(*form, "pctlGearlist");
    pages->SetActivePageIndex(2);
    // Shift+Tab from the first control goes back through the doll to the page shown.
    Find<QWidget>(*form, "cbxRace")->setFocus();
    Press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form->SlotImage(0));
    Press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), pages->Page(2));
    // With the find bar open, its edit comes before them.
    Press(Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("edFind"));
    Press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), pages->Page(2));
}

void KeyboardTest::enterPressesTheButtonWithTheKeyboard()
{
    auto form = Open();
    Folder().Write("Readme.txt", "help");
    int helpOpened = 0;
    form->HelpOpener = [&helpOpened](const QString &) { return ++helpOpened, true; };
    Find<QWidget>(*form, "btHelp")->setFocus();
    Press(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(helpOpened, 0);
    Press(Qt::Key_Return);
    QCOMPARE(helpOpened, 1);
    QMenu *menu = form->OutfitMenu();
    bool menuShown = false;
    QTimer::singleShot(0, menu, [menu, &menuShown] {
        menuShown = QApplication::activePopupWidget() == menu;
        menu->close();
    });
    Find<QWidget>(*form, "btOutfit")->setFocus();
    Press(Qt::Key_Enter, Qt::KeypadModifier);
    QVERIFY(menuShown);
    QCOMPARE(helpOpened, 1);
}

void KeyboardTest::enterPressesTheDialogButtonWithTheKeyboard_data()
{
    QTest::addColumn<bool>("best");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    // -1: the dialog stays open.
    QTest::newRow("best: Отмена") << true << "btCancel" << int(QDialog::Rejected);
    QTest::newRow("best: Подобрать searches again") << true << "btOK" << -1;
    QTest::newRow("best: Надеть") << true << "btWear" << int(QDialog::Accepted);
    QTest::newRow("best: к уровню надетого") << true << "btLevelWorn" << -1;
    QTest::newRow("compare: Надеть") << false << "btWear1" << int(QDialog::Accepted);
    QTest::newRow("compare: Закрыть") << false << "btClose" << int(QDialog::Rejected);
}

// Enter on a button that has the keyboard presses that button, not the dialog's default one:
// Tab to "Отмена" and Enter never puts an outfit on.
void KeyboardTest::enterPressesTheDialogButtonWithTheKeyboard()
{
    QFETCH(bool, best);
    QFETCH(QString, button);
    QFETCH(int, result);
    std::vector<TArtifact> items;
    for (const TCategory &category : KeyCatalogue())
        for (const auto &row : category.Rows)
            items.insert(items.end(), row.begin(), row.end());
    const std::vector<TSetBonus> sets;
    std::unique_ptr<QDialog> dialog;
    if (best) {
        auto form = std::make_unique<TBestForm>(nullptr);
        form->Prepare(items, sets, EmptyWorn(), SexMan, 1);
        dialog = std::move(form);
    } else {
        static const TPageMap pages;
        auto form = std::make_unique<TCompareForm>(nullptr);
        form->Prepare(items, sets, pages);
        form->AddOutfit(QStringLiteral("Надето"), TOutfitState());
        TOutfitState helm;
        helm.Worn = Worn({{2, Helm}});
        form->AddOutfit(QStringLiteral("герой.outfit"), helm);
        dialog = std::move(form);
    }
    bool stayed = false;
    Watch().ExpectDialog([&](QDialog *shown) {
        QApplication::setActiveWindow(shown);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        const auto *best = qobject_cast<TBestForm *>(shown);
        if (best) {
            QTest::keyClick(Find<QPushButton>(*shown, "btOK"), Qt::Key_Space);
            QVERIFY(QTest::qWaitFor([best] { return !best->Searching(); }, 60000));
            QVERIFY(!best->Outfits().empty());
        }
        auto *target = Find<QPushButton>(*shown, qPrintable(button));
        for (int tabs = 0; tabs < 40 && QApplication::focusWidget() != target; ++tabs)
            Press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        Press(Qt::Key_Return);
        if (best)
            QVERIFY(QTest::qWaitFor([best] { return !best->Searching(); }, 60000));
        stayed = shown->isVisible();
        if (stayed)
            shown->done(-1);
    });
    const int code = dialog->exec();
    QCOMPARE(Watch().DialogsStillExpected(), 0);
    QCOMPARE(stayed, result == -1);
    if (!stayed)
        QCOMPARE(code, result);
    if (best && code == QDialog::Accepted)
        QCOMPARE(static_cast<TBestForm *>(dialog.get())->Result(),
                 static_cast<TBestForm *>(dialog.get())->Outfits()[0].Worn);
}

TRegisterTest<KeyboardTest> registered("KeyboardTest");

} // namespace
} // namespace outfitter::test

#include "KeyboardTest.moc"
