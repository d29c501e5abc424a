// What a screen reader finds, read through Qt's accessibility interfaces in the process: every
// edit, list and button named, a page a list of its thumbnails, a slot a button named by what
// it holds, the focus cell's state as the keyboard moves. The focus events themselves go out
// only to a reader that is there: atspi-test.py follows them over the AT-SPI bus.

#include "support/GuiFixture.h"
#include "windows/BestUnit.h"
#include "windows/HelpUnit.h"
#include "windows/Image.h"
#include "windows/InfoUnit.h"
#include "windows/MainUnit.h"
#include "windows/PageControl.h"
#include "windows/RingUnit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace outfitter::test {
namespace {

QString Name(QObject *object) { return QAccessible::queryAccessibleInterface(object)->text(QAccessible::Name); }

// Every control a user types into, picks from or presses that has no name for a reader.
QStringList Unnamed(QWidget *form)
{
    QStringList unnamed;
    for (QWidget *w : form->findChildren<QWidget *>()) {
        const bool named = qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) ||
                           qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w) ||
                           qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractItemView *>(w);
        // A spin box's own edit and an edit's clear button are parts of their control.
        if (named && !qobject_cast<QAbstractSpinBox *>(w->parentWidget()) && !w->inherits("QLineEditIconButton") &&
            Name(w).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 %2").arg(QLatin1String(w->metaObject()->className()), w->objectName());
    }
    return unnamed;
}

class AccessibilityTest : public TGuiTest {
    Q_OBJECT

private slots:
    void everyEditListAndButtonHasAName();
    void statTotalsAreNamedByTheirStat();
    void aPageIsAListOfItsThumbnails();
    void keysMoveTheFocusState();
    void slotsAreButtonsNamedByWhatTheyHold();
};

void AccessibilityTest::everyEditListAndButtonHasAName()
{
    WriteSampleData(Folder(), SampleData());
    TMainForm form;
    QVERIFY2(Unnamed(&form).isEmpty(), qPrintable(Unnamed(&form).join(QStringLiteral(", "))));
    TInfoForm info(&form);
    info.ShowArtifact(form.Items().front());
    QVERIFY2(Unnamed(&info).isEmpty(), qPrintable(Unnamed(&info).join(QStringLiteral(", "))));
    TRingForm ring(&form);
    QVERIFY2(Unnamed(&ring).isEmpty(), qPrintable(Unnamed(&ring).join(QStringLiteral(", "))));
    TBestForm best(&form);
    best.Prepare(form.Items(), form.Sets(), form.Worn(), form.Sex(), 1);
    best.OfferFound({0});
    QVERIFY2(Unnamed(&best).isEmpty(), qPrintable(Unnamed(&best).join(QStringLiteral(", "))));
    THelpForm help(&form);
    QVERIFY2(Unnamed(&help).isEmpty(), qPrintable(Unnamed(&help).join(QStringLiteral(", "))));
}

void AccessibilityTest::statTotalsAreNamedByTheirStat()
{
    Watch().ExpectBox(); // no data
    TMainForm form;
    const char *stats[] = {"Атака", "Защита", "Сила магии", "Знания", "Удача", "Мораль", "Инициатива"};
    for (std::size_t i = 0; i < StatCount; ++i) {
        QCOMPARE(Name(form.BaseEdit(i)), QString::fromUtf8(stats[i]));
        QCOMPARE(Name(form.TotalEdit(i)), QString::fromUtf8(stats[i]) + QStringLiteral(", всего"));
    }
}

void AccessibilityTest::aPageIsAListOfItsThumbnails()
{
    WriteSampleData(Folder(), SampleData());
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *pages = Find<TPageControl>(form, "pctlGearlist");
    auto *grid = qobject_cast<TThumbnailGrid *>(pages->Page(0));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), pages->PageCaption(0));
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Шлемы (3)"));
    QCOMPARE(list->childCount(), 3);
    const QStringList names = {QStringLiteral("Шлем"), QStringLiteral("Колпак"), QStringLiteral("Венец")};
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *item = list->child(i);
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), names[i]);
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), i);
        const QRect place = grid->Geometry(i);
        QCOMPARE(item->rect(), QRect(grid->mapToGlobal(place.topLeft()), place.size()));
        QCOMPARE(list->childAt(item->rect().center().x(), item->rect().center().y()), item);
    }
    QCOMPARE(list->child(0)->text(QAccessible::Description),
             QStringLiteral("Шлем\nАтака: +2\nУдача: -1\nПрочность: 40"));
    // A page not shown is the reader's too, its items not on screen.
    QAccessibleInterface *rings = QAccessible::queryAccessibleInterface(pages->Page(1));
    QCOMPARE(rings->text(QAccessible::Name), QStringLiteral("Кольца (3)"));
    QVERIFY(rings->child(0)->state().invisible);
    QVERIFY(!list->child(0)->state().invisible);
}

void AccessibilityTest::keysMoveTheFocusState()
{
    WriteSampleData(Folder(), SampleData());
    TMainForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto *grid = qobject_cast<TThumbnailGrid *>(Find<TPageControl>(form, "pctlGearlist")->Page(0));
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(grid);
    QVERIFY(!list->child(0)->state().focused);
    QVERIFY(list->child(0)->state().selected);
    grid->setFocus(Qt::TabFocusReason);
    QVERIFY(list->child(0)->state().focused);
    QTest::keyClick(grid, Qt::Key_Down);
    QVERIFY(!list->child(0)->state().focused);
    QVERIFY(list->child(2)->state().focused);
    QCOMPARE(list->focusChild(), list->child(2));
    // The reader's focus action moves the focus cell too.
    list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(grid->FocusCell(), 1);
}

void AccessibilityTest::slotsAreButtonsNamedByWhatTheyHold()
{
    WriteSampleData(Folder(), SampleData());
    TMainForm form;
    form.show();
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QAccessibleInterface *head = QAccessible::queryAccessibleInterface(form.SlotImage(2));
    QCOMPARE(head->role(), QAccessible::Button);
    QCOMPARE(head->text(QAccessible::Name), QStringLiteral("Шлем: пусто"));
    QCOMPARE(Name(form.SlotImage(0)), QStringLiteral("Верхнее кольцо: пусто"));
    QCOMPARE(QAccessible::queryAccessibleInterface(Find<TImage>(form, "Image4"))->role(), QAccessible::Graphic);

    // The reader's press is a left click on the thumbnail, once the event loop runs.
    auto *grid = qobject_cast<TThumbnailGrid *>(Find<TPageControl>(form, "pctlGearlist")->Page(0));
    QAccessibleInterface *helm = QAccessible::queryAccessibleInterface(grid)->child(0);
    helm->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(form.Worn()[2], 0);
    QCOMPARE(head->text(QAccessible::Name), QStringLiteral("Шлем: Шлем"));
    QCOMPARE(head->text(QAccessible::Description), QStringLiteral("Шлем\nАтака: +2\nУдача: -1\nПрочность: 40"));
    // Undone, the slot is named empty again; its press takes off.
    QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(head->text(QAccessible::Name), QStringLiteral("Шлем: пусто"));
    QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(head->text(QAccessible::Name), QStringLiteral("Шлем: Шлем"));
    head->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(form.Worn()[2], -1);
    QCOMPARE(head->text(QAccessible::Name), QStringLiteral("Шлем: пусто"));
}

TRegisterTest<AccessibilityTest> registered("AccessibilityTest");

} // namespace
} // namespace outfitter::test

#include "AccessibilityTest.moc"
