// What a click would change, on the hints of the thumbnails and the slots; the sources on the
// totals' tooltips; and the comparison with an outfit file.

#include "formats/OutfitFile.h"
#include "search/ClickHint.h"
#include "support/GuiFixture.h"
#include "text/Cp1251.h"
#include "windows/CompareUnit.h"
#include "windows/FindBar.h"
#include "windows/HintHtml.h"
#include "windows/Image.h"
#include "windows/MainUnit.h"
#include "windows/RingUnit.h"
#include "windows/ThumbnailGrid.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <memory>

namespace outfitter::test {
namespace {

// Catalogue indexes in load order.
enum : int { Helm, Cap, Diadem, LuckRing, PowerRing, HunterBoots, HunterCloak };

void WritePreviewData(const TTempFolder &folder)
{
    TArtifact helm = MakeArtifact(Cp1251("Шлем"), 2, "Images\\helm.jpg");
    helm.Bonus[0] = 2;
    helm.Cost[0] = 100;
    helm.Level = 3;
    TArtifact cap = MakeArtifact(Cp1251("Шапка"), 2, "Images\\cap.jpg");
    cap.Bonus[1] = 1;
    cap.Cost[0] = 40;
    TArtifact diadem = MakeArtifact(Cp1251("Диадема"), 2, "Images\\diadem.jpg");
    diadem.Other = "FONLY";
    TArtifact luck = MakeArtifact(Cp1251("Кольцо удачи"), 1, "Images\\luck.jpg");
    luck.Bonus[4] = 2;
    TArtifact power = MakeArtifact(Cp1251("Кольцо силы"), 0, "Images\\power.jpg");
    power.Bonus[0] = 1;
    power.Cost[0] = 300;
    TArtifact boots = MakeArtifact(Cp1251("Сапоги охотника"), 8, "Images\\boots.jpg");
    boots.SetIndex = 1;
    TArtifact cloak = MakeArtifact(Cp1251("Плащ охотника"), 4, "Images\\cloak.jpg");
    cloak.SetIndex = 1;
    cloak.Cost[0] = 10;
    const std::vector<TCategory> categories = {
        {Cp1251("Шлемы"), "helm.dat", {{helm, cap, diadem}}},
        {Cp1251("Кольца"), "ring.dat", {{luck, power}}},
        {Cp1251("Охота"), "hunt.dat", {{boots, cloak}}},
    };
    WriteSampleData(folder, {categories, {{1, 2, Cp1251("Охотник: Атака +1")}}});
}

// What the tooltip shows, as text.
QString Shown(const QString &toolTip)
{
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

// Rests the mouse on a point of the widget and gives back the tooltip that appears, or an
// empty text when none does.
QString Hover(QWidget *widget, QPoint at)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("(the last tooltip never went)");
    QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QCoreApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString HoverThumbnail(TMainForm &form, int index)
{
    const TThumbnail thumbnail = Thumbnail(form, index);
    return Hover(const_cast<TThumbnailGrid *>(thumbnail.Grid()), thumbnail.Geometry().center());
}

QString HoverSlot(TMainForm &form, int slot) { return Hover(form.SlotImage(slot), QPoint(25, 25)); }

void Press(TMainForm &form, QKeyCombination key)
{
    QApplication::setActiveWindow(&form);
    if (!QTest::qWaitForWindowActive(&form))
        qFatal("the main window is not active");
    QTest::keyClick(&form, key.key(), key.keyboardModifiers());
}

QAction *MenuAction(TMainForm &form, const QString &text)
{
    for (QAction *action : form.OutfitMenu()->actions())
        if (action->text() == text)
            return action;
    qFatal("no menu entry %s", qPrintable(text));
}

class PreviewHintTest : public TGuiTest {
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> Open()
    {
        WritePreviewData(Folder());
        return ShowMainForm();
    }

private slots:
    void hintsShowWhatAClickWouldChange();
    void aRingsHintGivesBothAnswersOfTheRingQuestion();
    void aRingsLongAnswersBreakNarrowWithEveryFigure();
    void aShownHintFollowsTheKeyboardAndUndoAtOnce();
    void ctrlDRestoresTheSpecifiedHintExactly();
    void totalsTooltipsNameTheirSources();
    void compareDialogShowsBothOutfitsAndPutsTheFileOnAsOneUndoStep();
    void aBeatenThumbnailIsMarkedAndItsHintNamesTheBetterOne();
};

void PreviewHintTest::hintsShowWhatAClickWouldChange()
{
    auto form = Open();
    ClickThumbnail(*form, Cap);

    // A helmet in place of the cap: more attack, less defence, a higher level, more gold.
    const QString helm = HoverThumbnail(*form, Helm);
    QCOMPARE(Shown(helm), QStringLiteral("Шлем\nАтака: +2\nПрочность: 0\n\nЕсли надеть:\nСнимется: Шапка\n"
                                         "Атака: +2\nЗащита: -1\nНужен уровень: +2\nВсего в золоте: +60"));
    QVERIFY(helm.contains(QStringLiteral("<span style='color:%1'>Атака: +2</span>").arg(HelpsColour.name())));
    QVERIFY(helm.contains(QStringLiteral("<span style='color:%1'>Защита: -1</span>").arg(HurtsColour.name())));
    QVERIFY(helm.contains(QStringLiteral("<span style='color:%1'>Всего в золоте: +60</span>").arg(HurtsColour.name())));
    QVERIFY(helm.contains(QStringLiteral("<br>Снимется: Шапка<br>")));

    QCOMPARE(Shown(HoverThumbnail(*form, Cap)), QStringLiteral("Шапка\nЗащита: +1\nПрочность: 0\n\nНадето"));
    QCOMPARE(Shown(HoverThumbnail(*form, Diadem)),
             QStringLiteral("Диадема\nПрочность: 0\n\nЭтот артефакт - только для женщин!"));
    QCOMPARE(Shown(HoverThumbnail(*form, LuckRing)),
             QStringLiteral("Кольцо удачи\nУдача: +2\nПрочность: 0\n\nЕсли надеть:\nУдача: +2"));

    // The second hunter piece earns the set's bonus; taking it off again loses it.
    ClickThumbnail(*form, HunterBoots);
    const QString cloak = HoverThumbnail(*form, HunterCloak);
    QCOMPARE(Shown(cloak), QStringLiteral("Плащ охотника\nПрочность: 0\n\nЕсли надеть:\nАтака: +1\n"
                                          "Всего в золоте: +10\n+ Охотник: Атака +1"));
    QVERIFY(
        cloak.contains(QStringLiteral("<span style='color:%1'>+ Охотник: Атака +1</span>").arg(HelpsColour.name())));
    ClickThumbnail(*form, HunterCloak);
    QVERIFY(Shown(HoverSlot(*form, 4)).endsWith(QStringLiteral("\n− Охотник: Атака +1")));

    // A slot's hint says what taking it off would change; an empty slot has none.
    QCOMPARE(Shown(HoverSlot(*form, 2)), QStringLiteral("Шапка\nЗащита: +1\nПрочность: 0\n\nЕсли снять:\n"
                                                        "Защита: -1\nВсего в золоте: -40"));
    QCOMPARE(HoverSlot(*form, 5), QString());
    // Nothing changed by looking.
    QCOMPARE(form->Worn(), (TWorn{-1, -1, Cap, -1, HunterCloak, -1, -1, -1, HunterBoots}));
}

// The ring question decides the slot, and closing it answers too: the hint promises neither
// slot, it gives both answers, one line each (both ring slots empty: one answer).
void PreviewHintTest::aRingsHintGivesBothAnswersOfTheRingQuestion()
{
    auto form = Open();
    Watch().ExpectDialog([](QDialog *dialog) { dialog->done(TRingForm::LowerRing); });
    ClickThumbnail(*form, LuckRing);
    QCOMPARE(form->Worn()[1], LuckRing);
    const QString power = HoverThumbnail(*form, PowerRing);
    QCOMPARE(Shown(power), QStringLiteral("Кольцо силы\nАтака: +1\nПрочность: 0\n\n"
                                          "Если в верхнее: Атака: +1, Всего в золоте: +300\n"
                                          "Если в нижнее: снимется Кольцо удачи; Атака: +1, Удача: -2, Всего в "
                                          "золоте: +300"));
    QVERIFY(!power.contains(QStringLiteral("Если надеть")));
    // Each figure of an answer in its own colour, as on a line of its own.
    QVERIFY(power.contains(QStringLiteral("<span style='color:%1'>Удача: -2</span>").arg(HurtsColour.name())));
    QCOMPARE(power.count(QStringLiteral("<span style='color:%1'>Атака: +1</span>").arg(HelpsColour.name())), 2);
    QCOMPARE(Shown(HoverThumbnail(*form, LuckRing)),
             QStringLiteral("Кольцо удачи\nУдача: +2\nПрочность: 0\n\nЕсли в верхнее: Удача: +2\n"
                            "Если в нижнее: надето"));
}

// Two answers that change every figure would each run some 900 pixels wide: they break after a
// comma instead, so that no line of the hint is wider than 500 pixels, and every figure stays.
void PreviewHintTest::aRingsLongAnswersBreakNarrowWithEveryFigure()
{
    TArtifact copper = MakeArtifact(Cp1251("Медное колечко"), 0, "Images\\copper.jpg");
    copper.Bonus[4] = 1;
    copper.Cost[0] = 120;
    copper.Durability = 20;
    TArtifact pebble = MakeArtifact(Cp1251("Кольцо с речным камушком"), 0, "Images\\pebble.jpg");
    for (std::size_t i = 0; i < StatCount; ++i)
        pebble.Bonus[i] = 1;
    pebble.Level = 5;
    pebble.Cost[0] = 360;
    pebble.Durability = 25;
    WriteSampleData(Folder(), {{{Cp1251("Кольца"), "ring.dat", {{copper, pebble}}}}, {}});
    auto form = ShowMainForm();
    Watch().ExpectDialog([](QDialog *dialog) { dialog->done(TRingForm::LowerRing); });
    ClickThumbnail(*form, 0);
    const QString hint = HoverThumbnail(*form, 1);

    QWidget *tip = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->inherits("QTipLabel") && top->isVisible())
            tip = top;
    QVERIFY(tip);
    QVERIFY2(tip->width() <= 500 + 2 * 8, qPrintable(QStringLiteral("%1 px wide").arg(tip->width())));
    // The lines as the CLI gives them, each whole on one line.
    QStringList whole;
    for (const TPreviewLine &line :
         ClickHintLines({form->Items(), form->Sets(), form->Worn(), SexMan, TBaseTexts{}}, 1))
        whole << QString::fromStdString(line.Text);
    QCOMPARE(whole.size(), 2);
    QVERIFY2(whole[1].startsWith(QStringLiteral("Если в нижнее: снимется Медное колечко; Атака: +1")) &&
                 whole[1].endsWith(QStringLiteral("Стоимость 1-го боя: +3")),
             qPrintable(whole[1]));
    const QString shown = Shown(hint);
    QVERIFY2(shown.count(QStringLiteral("\n    ")) >= 2, qPrintable(shown));
    QCOMPARE(shown.section(QStringLiteral("\n\n"), 1).replace(QStringLiteral("\n    "), QStringLiteral(" ")),
             whole.join(QLatin1Char('\n')));
}

// The hint up on screen says what is true after every change of the outfit, whatever made it:
// Enter on a page, Delete on a slot, Ctrl+Z; not only after the next rest of the mouse.
void PreviewHintTest::aShownHintFollowsTheKeyboardAndUndoAtOnce()
{
    auto form = Open();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    auto *grid = const_cast<TThumbnailGrid *>(Thumbnail(*form, Helm).Grid());
    grid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(grid, Qt::Key_Home);
    QTRY_VERIFY_WITH_TIMEOUT(QToolTip::isVisible(), 5000);
    const QString before = Shown(QToolTip::text());
    QVERIFY2(before.startsWith(QStringLiteral("Шлем\n")) && before.contains(QStringLiteral("Если надеть:")),
             qPrintable(before));

    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(form->Worn()[2], Helm);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(Shown(QToolTip::text()), QStringLiteral("Шлем\nАтака: +2\nПрочность: 0\n\nНадето"));

    Press(*form, Qt::CTRL | Qt::Key_Z);
    QCOMPARE(form->Worn()[2], -1);
    QVERIFY(QToolTip::isVisible());
    QCOMPARE(Shown(QToolTip::text()), before);

    // A slot's hint, taken off by Delete: nothing is left to take off, so no hint stays.
    QTest::keyClick(grid, Qt::Key_Return);
    form->SlotImage(2)->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY_WITH_TIMEOUT(Shown(QToolTip::text()).contains(QStringLiteral("Если снять:")), 5000);
    QTest::keyClick(form->SlotImage(2), Qt::Key_Delete);
    QCOMPARE(form->Worn()[2], -1);
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 1000);
}

void PreviewHintTest::ctrlDRestoresTheSpecifiedHintExactly()
{
    auto form = Open();
    ClickThumbnail(*form, Cap);
    QAction *compare = MenuAction(*form, QStringLiteral("Сравнивать с надетым"));
    QVERIFY(compare->isCheckable());
    QVERIFY(compare->isChecked());
    QVERIFY(form->CompareWorn());

    Press(*form, Qt::CTRL | Qt::Key_D);
    QVERIFY(!compare->isChecked());
    QVERIFY(!form->CompareWorn());
    for (int index : {Helm, Cap, Diadem, LuckRing}) {
        const QString hint = FromCp1251(ThumbnailHint(form->Items()[static_cast<std::size_t>(index)]));
        const QString tip = HoverThumbnail(*form, index);
        QCOMPARE(tip, ToolTipHtml(hint));
        QCOMPARE(Shown(tip), WithLfLineEnds(hint));
    }
    const QString slotTip = HoverSlot(*form, 2);
    QCOMPARE(slotTip, form->SlotImage(2)->toolTip());
    QCOMPARE(slotTip, ToolTipHtml(form->SlotImage(2)->Hint()));
    QCOMPARE(form->SlotImage(2)->Hint(), FromCp1251(ThumbnailHint(form->Items()[Cap])));

    Press(*form, Qt::CTRL | Qt::Key_D);
    QVERIFY(compare->isChecked());
    QVERIFY(Shown(HoverThumbnail(*form, Helm)).contains(QStringLiteral("\n\nЕсли надеть:\n")));
    QVERIFY(Shown(HoverSlot(*form, 2)).contains(QStringLiteral("\n\nЕсли снять:\n")));
}

void PreviewHintTest::totalsTooltipsNameTheirSources()
{
    auto form = Open();
    form->BaseEdit(0)->setText(QStringLiteral("5"));
    ClickThumbnail(*form, Helm);
    ClickThumbnail(*form, HunterBoots);
    ClickThumbnail(*form, HunterCloak);
    auto *level = Find<QLineEdit>(*form, "edLevel");
    auto *gold = Find<QLabel>(*form, "lbAllGold");
    const auto hover = [](QWidget *readOut) { return Shown(Hover(readOut, readOut->rect().center())); };
    QCOMPARE(hover(form->TotalEdit(0)),
             QStringLiteral("База: 5\nШлем: +2\n«Охотник: Атака +1»: +1\nС бонусами комплектов: 8"));
    QCOMPARE(hover(form->TotalEdit(1)), QStringLiteral("База: 0\nС бонусами комплектов: 0"));
    QCOMPARE(hover(level), QStringLiteral("Уровень 3 требует:\nШлем"));
    QCOMPARE(hover(gold), QStringLiteral("Шлем: 100\nПлащ охотника: 10\nСапоги охотника: 0\nВсего в золоте: 110"));
    // Built when asked for, so they follow every change; other controls keep their own tooltips.
    QTest::mouseClick(form->SlotImage(2), Qt::LeftButton);
    QCOMPARE(hover(level), QStringLiteral("Уровень 1: надетое не требует большего"));
    form->BaseEdit(0)->setText(QStringLiteral("$10"));
    QCOMPARE(Shown(form->SourcesToolTip(form->TotalEdit(0))),
             QStringLiteral("База: 16\n«Охотник: Атака +1»: +1\nС бонусами комплектов: 17"));
    QCOMPARE(form->SourcesToolTip(form->BaseEdit(0)), QString());
}

void PreviewHintTest::compareDialogShowsBothOutfitsAndPutsTheFileOnAsOneUndoStep()
{
    auto form = Open();
    ClickThumbnail(*form, Cap);
    // The file's outfit: the helmet, the ring and both hunter pieces, with a base attack of 1.
    TOutfitState other;
    other.Worn = {LuckRing, -1, Helm, -1, HunterCloak, -1, -1, -1, HunterBoots};
    other.Base = {"1", "0", "0", "0", "0", "0", "0"};
    Folder().Write("hero.outfit", WriteOutfitFile(other, form->Items(), form->PageMap()));
    const TOutfitState before = form->OutfitState();

    QStringList figures, slotRows, sets;
    Watch().ExpectDialog(ChooseFile(QDir::current().absoluteFilePath(QStringLiteral("hero.outfit"))));
    Watch().ExpectDialog([&](QDialog *dialog) {
        auto *compare = qobject_cast<TCompareForm *>(dialog);
        if (!compare) {
            dialog->reject();
            return;
        }
        const QTableWidget *table = compare->Table();
        const auto row = [table](int r) {
            QStringList cells;
            for (int c = 0; c < table->columnCount(); ++c)
                cells << (table->item(r, c) ? table->item(r, c)->text() : QString());
            return cells.join(QLatin1Char('|'));
        };
        for (int r = 0; r < compare->SlotsRow(); ++r)
            figures << row(r);
        for (std::size_t slot = 0; slot < SlotCount; ++slot)
            slotRows << row(compare->SlotsRow() + 1 + slot);
        for (int r = compare->SetsRow() + 1; r < table->rowCount(); ++r)
            sets << row(r);
        figures << table->horizontalHeaderItem(1)->text() + QLatin1Char('|') + table->horizontalHeaderItem(2)->text();
        QVERIFY(!compare->WearButton(2)->isVisible());
        QTest::mouseClick(compare->WearButton(1), Qt::LeftButton);
    });
    Press(*form, Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    QCOMPARE(Watch().DialogsStillExpected(), 0);

    // Only what differs, the better value starred; equal repair and cost per combat have no row.
    for (const char *line : {"Атака|0|★ 4", "Защита|★ 1|0", "Удача|0|★ 2", "Нужен уровень|★ 1|3", "Золото|★ 40|110",
                             "Всего в золоте|★ 40|110", "Надето|hero.outfit"})
        QVERIFY2(figures.contains(QString::fromUtf8(line)),
                 qPrintable(line + QStringLiteral("\n") + figures.join('\n')));
    QVERIFY(!figures.join('\n').contains(QStringLiteral("Починка")));
    QCOMPARE(slotRows, QStringList({"Кольцо (верхнее)|—|Кольцо удачи", "Кольцо (нижнее)|—|—", "Голова|Шапка|Шлем",
                                    "Шея|—|—", "Спина|—|Плащ охотника", "Тело|—|—", "Правая рука|—|—", "Левая рука|—|—",
                                    "Ноги|—|Сапоги охотника"}));
    QCOMPARE(sets, QStringList({"|нет|Охотник: Атака +1"}));

    // "Надеть" put the file's outfit on, base texts and all, as one undo step.
    QCOMPARE(form->OutfitState().Worn, other.Worn);
    QCOMPARE(form->BaseEdit(0)->text(), QStringLiteral("1"));
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("3"));
    Press(*form, Qt::CTRL | Qt::Key_Z);
    QVERIFY(form->OutfitState() == before);
}

} // namespace

// The cap with one more defence and the same price beats the plain cap; the helmet beats nothing.
// The marks go with the comparison with the worn outfit: Ctrl+D off shows the original page.
void PreviewHintTest::aBeatenThumbnailIsMarkedAndItsHintNamesTheBetterOne()
{
    TArtifact helm = MakeArtifact(Cp1251("Шлем"), 2, "Images\\helm.jpg");
    helm.Bonus[0] = 2;
    TArtifact cap = MakeArtifact(Cp1251("Шапка"), 2, "Images\\cap.jpg");
    cap.Bonus[1] = 1;
    TArtifact better = cap;
    better.Name = Cp1251("Шапка получше");
    better.Bonus[1] = 2;
    WriteSampleData(Folder(), {{{Cp1251("Шлемы"), "helm.dat", {{helm, cap, better}}}}, {}});
    auto form = ShowMainForm();
    QCOMPARE(form->BeatenMarks(), (std::vector<std::int32_t>{-1, 2, -1}));

    QCOMPARE(Shown(HoverThumbnail(*form, 1)), QStringLiteral("Шапка\nЗащита: +1\nПрочность: 0\nЕсть лучше: Шапка "
                                                             "получше\n\nЕсли надеть:\nЗащита: +1"));
    QVERIFY(!Shown(HoverThumbnail(*form, 0)).contains(QStringLiteral("Есть лучше")));

    // The arrow's stem, in the cell's top-right corner, on the beaten cap alone.
    const auto corner = [&](int index) {
        const TThumbnail thumbnail = Thumbnail(*form, index);
        const QImage image = const_cast<TThumbnailGrid *>(thumbnail.Grid())->grab().toImage();
        return image.pixelColor(thumbnail.Geometry().topRight() + QPoint(-6, 7));
    };
    const QColor mark = corner(1);
    QVERIFY2(mark.red() > 230 && mark.green() > 190 && mark.blue() < 100, qPrintable(mark.name()));
    QVERIFY(corner(0) != mark && corner(2) != mark);
    // A screen reader hears the arrow with the name.
    const auto spoken = [&](int index) {
        const TThumbnail thumbnail = Thumbnail(*form, index);
        return thumbnail.Grid()->Name(thumbnail.Cell());
    };
    QCOMPARE(spoken(1), QStringLiteral("Шапка, есть лучше"));
    QCOMPARE(spoken(2), QStringLiteral("Шапка получше"));

    // With the comparison off, the page and the hint are the original's: no arrow, no line.
    Press(*form, Qt::CTRL | Qt::Key_D);
    QCOMPARE(Shown(HoverThumbnail(*form, 1)), QStringLiteral("Шапка\nЗащита: +1\nПрочность: 0"));
    QCOMPARE(corner(1), corner(2));
    QCOMPARE(spoken(1), QStringLiteral("Шапка"));
    Press(*form, Qt::CTRL | Qt::Key_D);
    QCOMPARE(corner(1), mark);

    form->FindBar()->Open();
    form->FindBar()->QueryEdit()->setText(QStringLiteral("хуже"));
    QCOMPARE(form->FindBar()->Found().Matches, (std::vector<std::int32_t>{1}));
}

const TRegisterTest<PreviewHintTest> RegisterPreviewHintTest("PreviewHintTest");

} // namespace outfitter::test

#include "PreviewHintTest.moc"
