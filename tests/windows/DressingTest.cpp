// Dressing the hero by mouse: thumbnails put on or show information, slot images take off or
// show information, the race and sex lists swap the doll and take off what the new sex may
// not wear. Every click is a real one, and the two dialogs are answered as a player would.

#include "picture/JpegWriter.h"
#include "support/GuiFixture.h"
#include "support/OutfitFixture.h"
#include "support/ShapePicture.h"
#include "windows/Application.h"
#include "windows/Image.h"
#include "windows/InfoUnit.h"
#include "windows/MainUnit.h"
#include "windows/PageControl.h"
#include "windows/RingUnit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace outfitter::test {
namespace {

// Catalogue indexes in load order.
enum : int { Helm, ManHelm, Ring, WomanRing, ManSword, WomanAmulet, Boots, Slotless };

std::vector<TCategory> DressCatalogue()
{
    TArtifact helm = MakeArtifact(Cp1251("Шлем"), 2, "Images\\helm.jpg");
    helm.Bonus[0] = 2;
    helm.Cost[0] = 100;
    helm.Level = 3;
    helm.Durability = 40;
    TArtifact manHelm = MakeArtifact(Cp1251("Боевой шлем"), 2, "Images\\manhelm.jpg");
    manHelm.Bonus[1] = 1;
    manHelm.Cost[0] = 10;
    manHelm.Other = "MONLY";
    // Its own slot code is the lower ring's: the ring choice alone decides.
    TArtifact ring = MakeArtifact(Cp1251("Кольцо"), 1, "Images\\ring.jpg");
    ring.Bonus[2] = 3;
    ring.Cost[0] = 50;
    TArtifact womanRing = MakeArtifact(Cp1251("Женское кольцо"), 0, "Images\\wring.jpg");
    womanRing.Bonus[3] = 1;
    womanRing.Cost[0] = 20;
    womanRing.Other = "FONLY";
    TArtifact sword = MakeArtifact(Cp1251("Меч"), 6, "Images\\sword.jpg");
    sword.Bonus[0] = 5;
    sword.Cost[0] = 200;
    sword.Other = "MONLY";
    TArtifact amulet = MakeArtifact(Cp1251("Амулет"), 3, "Images\\amulet.jpg");
    amulet.Cost[1] = 4;
    amulet.Repair = 3;
    amulet.Level = 7;
    amulet.Bonus[4] = -2;
    amulet.Bonus[5] = 3;
    amulet.Description = Cp1251("Первая строка\r\nВторая строка");
    amulet.Other = "FONLY";
    TArtifact boots = MakeArtifact(Cp1251("Сапоги"), 8, "Images\\boots.jpg");
    boots.Bonus[6] = 1;
    boots.Cost[0] = 30;
    TArtifact slotless = MakeArtifact(Cp1251("Призрак"), 9, "Images\\ghost.jpg");
    slotless.Bonus[0] = 7;
    slotless.Cost[0] = 1;
    return {
        {Cp1251("Шлемы"), "helm.dat", {{helm, manHelm}}},
        {Cp1251("Кольца"), "ring.dat", {{ring, womanRing}}},
        {Cp1251("Разное"), "misc.dat", {{sword, amulet, boots, slotless}}},
    };
}

// A square of one colour inside a frame of another, as an artifact's thumbnail is drawn:
// the frame, the colour of the lower-left pixel, is what a slot leaves out over the doll.
std::string FramedJpeg(int side, int frame, QColor outside, QColor inside)
{
    TRgbImage image;
    image.Width = side;
    image.Height = side;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const bool in = x >= frame && y >= frame && x < side - frame && y < side - frame;
            const QColor colour = in ? inside : outside;
            image.Pixels.push_back(static_cast<unsigned char>(colour.red()));
            image.Pixels.push_back(static_cast<unsigned char>(colour.green()));
            image.Pixels.push_back(static_cast<unsigned char>(colour.blue()));
        }
    return EncodeJpeg(image);
}

void WriteDressData(const TTempFolder &folder)
{
    WriteSampleData(folder, {DressCatalogue(), {}});
    // Over the plain pictures just written.
    folder.Write("Images\\helm.jpgs", FramedJpeg(50, 10, Qt::white, Qt::red));
    // As ordinary data has it: quality 75, halved chroma.
    folder.Write("Images\\boots.jpgs", EncodeJpeg(ShapeOnKey({255, 255, 255}), 75));
}

void ClickSlot(TMainForm &form, int slot, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(form.SlotImage(slot), button);
}

// Steps through the list with the arrow keys, as a user picks an entry.
void Pick(TMainForm &form, const char *list, int entry)
{
    auto *box = Find<QComboBox>(form, list);
    box->setFocus();
    while (box->currentIndex() < entry)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > entry)
        QTest::keyClick(box, Qt::Key_Up);
}

// Changes the attack base text without running its handler: the attack total then tells
// whether anything recalculated since.
void SetAttackQuietly(TMainForm &form, const QString &text)
{
    const QSignalBlocker blocker(form.BaseEdit(0));
    form.BaseEdit(0)->setText(text);
}

QStringList ReadOuts(TMainForm &form)
{
    QStringList texts;
    for (std::size_t i = 0; i < StatCount; ++i)
        texts << form.TotalEdit(i)->text();
    for (std::size_t k = 0; k < ResourceCount; ++k)
        texts << form.ResourceLabel(k)->text();
    texts << Find<QLineEdit>(form, "edLevel")->text() << Find<QLabel>(form, "lbRepair")->text()
          << Find<QLabel>(form, "lbOneCombat")->text() << Find<QLabel>(form, "lbAllGold")->text()
          << Find<QPlainTextEdit>(form, "mmOther")->toPlainText();
    return texts;
}

bool ShowsEmptySlotPicture(const TImage *slot)
{
    return slot->HasPicture() && slot->Picture().size() == QSize(10, 10) && qGray(slot->Picture().pixel(5, 5)) > 240;
}

bool NoDialogLeft(TMainForm &form) { return form.findChildren<QDialog *>().isEmpty(); }

// Until the dialog holds the keyboard. A dialog counts as active for the window system as
// soon as its owner is, which is too early for a key.
bool WaitActive(QDialog *dialog)
{
    return QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 5000);
}

enum class TRingAnswer { Upper, Lower, CloseRequest };

struct TDialogSeen {
    QWidget *Owner = nullptr;
    bool Ended = false;
};

// Answers the ring choice with a click on a button, or a close request from the window system.
std::function<void(QDialog *)> AnswerRing(TRingAnswer answer, TDialogSeen *seen = nullptr)
{
    return [answer, seen](QDialog *dialog) {
        if (seen)
            seen->Owner = qobject_cast<TRingForm *>(dialog) ? dialog->parentWidget() : nullptr;
        if (!WaitActive(dialog))
            return;
        switch (answer) {
        case TRingAnswer::Upper:
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, QPoint(72, 12));
            break;
        case TRingAnswer::Lower:
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, QPoint(72, 36));
            break;
        case TRingAnswer::CloseRequest:
            dialog->windowHandle()->close();
            break;
        }
        if (seen)
            seen->Ended = !dialog->isVisible();
    };
}

struct TInfoSeen : TDialogSeen {
    QString Name, Gold, Wood, Repair, OneCombat, Durability, Level, Description, Other;
    QStringList Bonuses;
};

// Reads what the information dialog shows, then closes it with Enter.
std::function<void(QDialog *)> AnswerInfo(TInfoSeen &seen)
{
    return [&seen](QDialog *dialog) {
        auto *info = qobject_cast<TInfoForm *>(dialog);
        if (!info)
            return;
        seen.Owner = dialog->parentWidget();
        seen.Name = Find<QLabel>(*info, "lbName")->text();
        seen.Gold = info->ResourceLabel(0)->text();
        seen.Wood = info->ResourceLabel(1)->text();
        seen.Repair = Find<QLabel>(*info, "lbRepair")->text();
        seen.OneCombat = Find<QLabel>(*info, "lbOneCombat")->text();
        seen.Durability = Find<QLineEdit>(*info, "edDurability")->text();
        seen.Level = Find<QLineEdit>(*info, "edLevel")->text();
        seen.Description = Find<QPlainTextEdit>(*info, "mmDescr")->toPlainText();
        seen.Other = Find<QLineEdit>(*info, "edOther")->text();
        for (std::size_t j = 0; j < StatCount; ++j)
            seen.Bonuses << info->BonusEdit(j)->text();
        if (!WaitActive(dialog))
            return;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        seen.Ended = !dialog->isVisible();
    };
}

class DressingTest : public TGuiTest {
    Q_OBJECT

private:
    // The main window on the dressing catalogue, shown.
    std::unique_ptr<TMainForm> Open()
    {
        WriteDressData(Folder());
        return ShowMainForm(TShow::Exposed);
    }

private slots:
    void refusesForbiddenArtifactsForEveryButton_data();
    void refusesForbiddenArtifactsForEveryButton();
    void leftClickWearsAndReplacesWithoutAsking();
    void clickingPicturesLeavesTheFocusInTheEdit();
    void wornJpegLeavesNoSpeckAroundItsShape();
    void ringChoiceNamesTheSlot_data();
    void ringChoiceNamesTheSlot();
    void sameRingInBothSlotsCountsTwice();
    void middleButtonAndSlotlessArtifactOnlyRecalculate();
    void slotImageTakesOffOrShowsInformation();
    void informationShowsTheArtifact_data();
    void informationShowsTheArtifact();
    void brokenFullPictureShowsTheErrorInstead_data();
    void brokenFullPictureShowsTheErrorInstead();
    void sexChangeTakesOffWhatTheNewSexMayNotWear();
    void brokenEmptySlotPictureStopsTheTakeOffsInSlotOrder();
    void raceChangeSwapsOnlyTheDoll();
    void missingDollKeepsTheOldDollAndTakesNothingOff();
};

void DressingTest::refusesForbiddenArtifactsForEveryButton_data()
{
    QTest::addColumn<int>("sex");
    QTest::addColumn<int>("index");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QString>("message");
    const QString forWomen = QStringLiteral("Этот артефакт - только для женщин!");
    const QString forMen = QStringLiteral("Этот артефакт - только для мужчин!");
    const std::pair<const char *, Qt::MouseButton> buttons[] = {
        {"left", Qt::LeftButton}, {"right", Qt::RightButton}, {"middle", Qt::MiddleButton}};
    for (const auto &[name, button] : buttons) {
        // A ring, so that a left click would otherwise ask for the ring slot.
        QTest::addRow("man, FONLY ring, %s", name) << 0 << int(WomanRing) << button << forWomen;
        QTest::addRow("woman, MONLY helm, %s", name) << 1 << int(ManHelm) << button << forMen;
    }
}

void DressingTest::refusesForbiddenArtifactsForEveryButton()
{
    QFETCH(int, sex);
    QFETCH(int, index);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QString, message);
    auto form = Open();
    Pick(*form, "cbxSex", sex);
    SetAttackQuietly(*form, QStringLiteral("5"));

    Watch().ExpectBox();
    ClickThumbnail(*form, index, button);

    QCOMPARE(Watch().Boxes().size(), std::size_t(1));
    const TBoxSeen &box = Watch().Boxes()[0];
    QCOMPARE(box.Caption, QStringLiteral("Экипировщик 1.1"));
    QCOMPARE(box.Text, message);
    QCOMPARE(box.Icon, QMessageBox::NoIcon);
    QCOMPARE(box.ButtonCount, 1);
    // No dialog opened (the watchdog would have seen it), nothing is worn, nothing recalculated.
    QCOMPARE(form->Worn(), Worn({}));
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("0"));
}

void DressingTest::leftClickWearsAndReplacesWithoutAsking()
{
    auto form = Open();
    TImage *head = form->SlotImage(2);
    const QPoint corner = head->geometry().topLeft() + QPoint(1, 48);
    const QPoint centre = head->geometry().center();
    const QColor dollAtCorner = form->grab().toImage().pixelColor(corner);

    ClickThumbnail(*form, Helm);
    QCOMPARE(form->Worn(), Worn({{2, Helm}}));
    QCOMPARE(head->Hint(), Thumbnail(*form, Helm).Hint());
    QCOMPARE(head->Picture().size(), QSize(50, 50));
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("2"));
    QCOMPARE(Find<QLineEdit>(*form, "edLevel")->text(), QStringLiteral("3"));
    QCOMPARE(form->ResourceLabel(0)->text(), QStringLiteral("100"));
    // Drawn over the doll: the thumbnail's frame lets the doll show, its inside covers it.
    const QImage shown = form->grab().toImage();
    QCOMPARE(shown.pixelColor(corner), dollAtCorner);
    const QColor inside = shown.pixelColor(centre);
    QVERIFY2(inside.red() > 200 && inside.green() < 60 && inside.blue() < 60, qPrintable(inside.name()));

    ClickThumbnail(*form, ManHelm); // the same slot: replaced, nothing asks
    QCOMPARE(form->Worn(), Worn({{2, ManHelm}}));
    QCOMPARE(head->Hint(), Thumbnail(*form, ManHelm).Hint());
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("0"));
    QCOMPARE(form->TotalEdit(1)->text(), QStringLiteral("1"));
    QCOMPARE(form->ResourceLabel(0)->text(), QStringLiteral("10"));
    QCOMPARE(Find<QLineEdit>(*form, "edLevel")->text(), QStringLiteral("1"));
}

void DressingTest::clickingPicturesLeavesTheFocusInTheEdit()
{
    auto form = Open();
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    QLineEdit *attack = form->BaseEdit(0);
    attack->setFocus();
    attack->selectAll();
    const auto clickAt = [&form](const QWidget *target, QPoint at, Qt::MouseButton button) {
        QTest::mouseClick(form->windowHandle(), button, {}, target->mapTo(form.get(), at));
    };
    const auto click = [&](const QWidget *target, Qt::MouseButton button) {
        clickAt(target, target->rect().center(), button);
    };
    const auto clickThumbnail = [&](const TThumbnail &thumbnail, Qt::MouseButton button) {
        clickAt(thumbnail.Grid(), thumbnail.Geometry().center(), button);
    };
    // The player types, puts on a helm, types on, looks at a ring's information, types on.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1"));
    clickThumbnail(Thumbnail(*form, Helm), Qt::LeftButton);
    QCOMPARE(form->Worn(), Worn({{2, Helm}}));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2"));
    TInfoSeen seen;
    Watch().ExpectDialog(AnswerInfo(seen));
    clickThumbnail(Thumbnail(*form, Ring), Qt::RightButton);
    QVERIFY(seen.Ended);
    // As the window manager hands the activation back to the owner of a closed dialog.
    QApplication::setActiveWindow(form.get());
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Taking the helm off again and a click on the page between the thumbnails keep it there too.
    click(form->SlotImage(2), Qt::LeftButton);
    click(Thumbnail(*form, Helm).Grid(), Qt::LeftButton);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
    QCOMPARE(QApplication::focusWidget(), attack);
    QCOMPARE(attack->text(), QStringLiteral("123"));
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("123"));

    // A tab takes the focus, as a tab control does.
    auto *pages = Find<TPageControl>(*form, "pctlGearlist");
    click(pages->TabButton(1), Qt::LeftButton);
    QCOMPARE(pages->ActivePageIndex(), 1);
    QCOMPARE(QApplication::focusWidget(), pages);
}

void DressingTest::wornJpegLeavesNoSpeckAroundItsShape()
{
    auto form = Open();
    const QRect feet = form->SlotImage(8)->geometry();
    const QImage before = form->grab(feet).toImage();
    ClickThumbnail(*form, Boots);
    const QImage after = form->grab(feet).toImage();
    int covered = 0;
    for (int y = 0; y < ShapeSide; ++y)
        for (int x = 0; x < ShapeSide; ++x) {
            const QColor was = before.pixelColor(x, y), is = after.pixelColor(x, y);
            const int change = std::max(
                {std::abs(is.red() - was.red()), std::abs(is.green() - was.green()), std::abs(is.blue() - was.blue())});
            const QString at = QStringLiteral("%1,%2: %3 over %4").arg(x).arg(y).arg(is.name(), was.name());
            // Off the shape the doll shows: as it was from two pixels off, nearly so next to it.
            if (OutsideShape(x, y) >= 2)
                QVERIFY2(change == 0, qPrintable(at));
            else if (OutsideShape(x, y) >= 0.75)
                QVERIFY2(change <= 64, qPrintable(at));
            else if (OutsideShape(x, y) <= -1.5 && change > 0)
                ++covered;
        }
    QVERIFY(covered > 500);
}

void DressingTest::ringChoiceNamesTheSlot_data()
{
    QTest::addColumn<int>("answer"); // a TRingAnswer
    QTest::addColumn<int>("slot");
    QTest::newRow("upper ring") << int(TRingAnswer::Upper) << 0;
    QTest::newRow("lower ring") << int(TRingAnswer::Lower) << 1;
    QTest::newRow("close request") << int(TRingAnswer::CloseRequest) << 1;
}

void DressingTest::ringChoiceNamesTheSlot()
{
    QFETCH(int, answer);
    QFETCH(int, slot);
    auto form = Open();
    TDialogSeen seen;
    Watch().ExpectDialog(AnswerRing(static_cast<TRingAnswer>(answer), &seen));
    ClickThumbnail(*form, Ring);

    QCOMPARE(seen.Owner, form.get());
    QVERIFY(seen.Ended);
    QVERIFY(NoDialogLeft(*form));
    QCOMPARE(form->Worn(), Worn({{slot, Ring}}));
    QCOMPARE(form->SlotImage(slot)->Hint(), Thumbnail(*form, Ring).Hint());
    QVERIFY(!form->SlotImage(1 - slot)->HasPicture());
    QCOMPARE(form->TotalEdit(2)->text(), QStringLiteral("3"));
}

void DressingTest::sameRingInBothSlotsCountsTwice()
{
    auto form = Open();
    Watch().ExpectDialog(AnswerRing(TRingAnswer::Upper));
    ClickThumbnail(*form, Ring);
    // Asked again although the ring is worn and a ring slot is free.
    Watch().ExpectDialog(AnswerRing(TRingAnswer::Lower));
    ClickThumbnail(*form, Ring);

    QCOMPARE(form->Worn(), Worn({{0, Ring}, {1, Ring}}));
    QCOMPARE(form->TotalEdit(2)->text(), QStringLiteral("6"));
    QCOMPARE(form->ResourceLabel(0)->text(), QStringLiteral("100"));
}

void DressingTest::middleButtonAndSlotlessArtifactOnlyRecalculate()
{
    auto form = Open();
    SetAttackQuietly(*form, QStringLiteral("5"));
    ClickThumbnail(*form, Helm, Qt::MiddleButton);
    QCOMPARE(form->Worn(), Worn({}));
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("5"));

    // A slot code above 8 names no slot: the click wears nothing and asks nothing.
    SetAttackQuietly(*form, QStringLiteral("6"));
    ClickThumbnail(*form, Slotless);
    QCOMPARE(form->Worn(), Worn({}));
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("6"));
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        QVERIFY(!form->SlotImage(slot)->HasPicture());

    SetAttackQuietly(*form, QStringLiteral("7"));
    ClickSlot(*form, 4, Qt::MiddleButton);
    QVERIFY(!form->SlotImage(4)->HasPicture());
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("7"));
}

void DressingTest::slotImageTakesOffOrShowsInformation()
{
    auto form = Open();
    const QStringList emptyReadOuts = ReadOuts(*form);
    // A blank slot touched for the first time shows the empty-slot picture, and holds nothing.
    ClickSlot(*form, 5);
    QVERIFY(ShowsEmptySlotPicture(form->SlotImage(5)));
    QCOMPARE(form->SlotImage(5)->Hint(), QString());
    QCOMPARE(form->Worn(), Worn({}));
    QCOMPARE(ReadOuts(*form), emptyReadOuts);

    ClickThumbnail(*form, Helm);
    ClickThumbnail(*form, Boots);
    ClickSlot(*form, 5, Qt::RightButton); // empty: nothing opens
    TInfoSeen seen;
    Watch().ExpectDialog(AnswerInfo(seen));
    ClickSlot(*form, 2, Qt::RightButton);
    QCOMPARE(seen.Name, QStringLiteral("Шлем"));
    QCOMPARE(seen.Owner, form.get());
    QVERIFY(seen.Ended);
    QVERIFY(NoDialogLeft(*form));
    QCOMPARE(form->Worn(), Worn({{2, Helm}, {8, Boots}}));

    ClickSlot(*form, 2);
    QCOMPARE(form->Worn(), Worn({{8, Boots}}));
    QVERIFY(ShowsEmptySlotPicture(form->SlotImage(2)));
    QCOMPARE(form->SlotImage(2)->Hint(), QString());
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("0"));
    QCOMPARE(form->TotalEdit(6)->text(), QStringLiteral("1"));
    QCOMPARE(form->ResourceLabel(0)->text(), QStringLiteral("30"));
}

// The information dialog opens from a thumbnail or from a slot; both routes are tried.
void DressingTest::informationShowsTheArtifact_data()
{
    QTest::addColumn<bool>("fromSlot");
    QTest::newRow("from the thumbnail") << false;
    QTest::newRow("from the slot") << true;
}

void DressingTest::informationShowsTheArtifact()
{
    QFETCH(bool, fromSlot);
    auto form = Open();
    Pick(*form, "cbxSex", 1);
    TInfoSeen seen;
    Watch().ExpectDialog(AnswerInfo(seen));
    if (fromSlot) {
        ClickThumbnail(*form, WomanAmulet);
        ClickSlot(*form, 3, Qt::RightButton);
    } else {
        ClickThumbnail(*form, WomanAmulet, Qt::RightButton);
    }

    QCOMPARE(seen.Owner, form.get());
    QVERIFY2(seen.Ended, "Enter did not close the dialog");
    QVERIFY(NoDialogLeft(*form));
    QCOMPARE(seen.Name, QStringLiteral("Амулет"));
    QCOMPARE(seen.Gold, QStringLiteral("8")); // no gold price: the repair cost 3 in gold
    QCOMPARE(seen.Wood, QStringLiteral("4"));
    QCOMPARE(seen.Repair, QStringLiteral("3"));
    QCOMPARE(seen.Durability, QStringLiteral("0"));
    QCOMPARE(seen.OneCombat, QStringLiteral("0"));
    QCOMPARE(seen.Level, QStringLiteral("7"));
    QCOMPARE(seen.Bonuses, QStringList({"0", "0", "0", "0", "-2", "3", "0"}));
    QCOMPARE(seen.Description, QStringLiteral("Первая строка\nВторая строка\n"));
    QCOMPARE(seen.Other, QStringLiteral("FONLY"));
    QCOMPARE(form->Worn(), fromSlot ? Worn({{3, WomanAmulet}}) : Worn({}));
}

void DressingTest::brokenFullPictureShowsTheErrorInstead_data() { informationShowsTheArtifact_data(); }

void DressingTest::brokenFullPictureShowsTheErrorInstead()
{
    QFETCH(bool, fromSlot);
    auto form = Open();
    QVERIFY(QFile::remove(QStringLiteral("Images/helm.jpg")));
    if (fromSlot)
        ClickThumbnail(*form, Helm);
    SetAttackQuietly(*form, QStringLiteral("5"));

    Watch().ExpectBox();
    if (fromSlot)
        ClickSlot(*form, 2, Qt::RightButton);
    else
        ClickThumbnail(*form, Helm, Qt::RightButton);

    QCOMPARE(Watch().Boxes().size(), std::size_t(1));
    QCOMPARE(Watch().Boxes()[0].Text, QStringLiteral("Cannot open file Images\\helm.jpg."));
    QCOMPARE(Watch().Boxes()[0].Icon, QMessageBox::Critical);
    QVERIFY(NoDialogLeft(*form));
    // The handler stopped at the failure: no recalculation followed.
    QCOMPARE(form->TotalEdit(0)->text(), fromSlot ? QStringLiteral("2") : QStringLiteral("0"));
    QCOMPARE(form->Worn(), fromSlot ? Worn({{2, Helm}}) : Worn({}));
}

void DressingTest::sexChangeTakesOffWhatTheNewSexMayNotWear()
{
    auto form = Open();
    Watch().ExpectDialog(AnswerRing(TRingAnswer::Upper));
    ClickThumbnail(*form, Ring);
    ClickThumbnail(*form, ManHelm);
    ClickThumbnail(*form, ManSword);
    ClickThumbnail(*form, Boots);
    const QString ringHint = form->SlotImage(0)->Hint();

    Pick(*form, "cbxSex", 1);
    QCOMPARE(int(form->Sex()), 1);
    QCOMPARE(Find<TImage>(*form, "imgHero")->Picture().size(), DollSize(0, 1));
    QCOMPARE(form->Worn(), Worn({{0, Ring}, {8, Boots}}));
    for (int slot : {2, 6}) {
        QVERIFY(ShowsEmptySlotPicture(form->SlotImage(slot)));
        QCOMPARE(form->SlotImage(slot)->Hint(), QString());
    }
    QCOMPARE(form->SlotImage(0)->Hint(), ringHint);
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("0"));
    QCOMPARE(form->TotalEdit(1)->text(), QStringLiteral("0"));
    QCOMPARE(form->TotalEdit(2)->text(), QStringLiteral("3"));
    QCOMPARE(form->ResourceLabel(0)->text(), QStringLiteral("80"));

    // And back: what only a woman may wear comes off.
    ClickThumbnail(*form, WomanAmulet);
    Watch().ExpectDialog(AnswerRing(TRingAnswer::Lower));
    ClickThumbnail(*form, WomanRing);
    QCOMPARE(form->Worn(), Worn({{0, Ring}, {1, WomanRing}, {3, WomanAmulet}, {8, Boots}}));
    Pick(*form, "cbxSex", 0);
    QCOMPARE(Find<TImage>(*form, "imgHero")->Picture().size(), DollSize(0, 0));
    QCOMPARE(form->Worn(), Worn({{0, Ring}, {8, Boots}}));
    QCOMPARE(form->TotalEdit(3)->text(), QStringLiteral("0"));
    QCOMPARE(form->TotalEdit(4)->text(), QStringLiteral("0"));
}

void DressingTest::brokenEmptySlotPictureStopsTheTakeOffsInSlotOrder()
{
    auto form = Open();
    ClickThumbnail(*form, ManSword);
    ClickThumbnail(*form, ManHelm);
    const QImage helmThumbnail = form->SlotImage(2)->Picture();
    QVERIFY(QFile::remove(QStringLiteral("Images/NArt.jpg")));

    Watch().ExpectBox();
    Pick(*form, "cbxSex", 1);

    QCOMPARE(Watch().Boxes().size(), std::size_t(1));
    QCOMPARE(Watch().Boxes()[0].Text, QStringLiteral("Cannot open file Images\\NArt.jpg."));
    // Slot 2 came first: its index is gone, its picture stays; slot 6 was not reached.
    QCOMPARE(form->Worn(), Worn({{6, ManSword}}));
    QCOMPARE(form->SlotImage(2)->Picture(), helmThumbnail);
    QCOMPARE(Find<TImage>(*form, "imgHero")->Picture().size(), DollSize(0, 1));
}

void DressingTest::raceChangeSwapsOnlyTheDoll()
{
    auto form = Open();
    ClickThumbnail(*form, ManHelm);
    ClickThumbnail(*form, ManSword);
    const TWorn worn = form->Worn();
    const QStringList readOuts = ReadOuts(*form);
    auto *doll = Find<TImage>(*form, "imgHero");

    Pick(*form, "cbxRace", 3);
    QCOMPARE(int(form->Race()), 3);
    QCOMPARE(int(form->Sex()), 0);
    // Unscaled, at the file's own size, and opaque.
    QCOMPARE(doll->Picture().size(), DollSize(3, 0));
    QVERIFY(!doll->Stretch());
    QVERIFY(!doll->Transparent());
    QCOMPARE(form->Worn(), worn);
    QCOMPARE(ReadOuts(*form), readOuts);
    QCOMPARE(form->SlotImage(2)->Hint(), Thumbnail(*form, ManHelm).Hint());

    Pick(*form, "cbxRace", 6);
    QCOMPARE(doll->Picture().size(), DollSize(6, 0));
    QCOMPARE(form->Worn(), worn);
}

void DressingTest::missingDollKeepsTheOldDollAndTakesNothingOff()
{
    auto form = Open();
    ClickThumbnail(*form, ManHelm);
    auto *doll = Find<TImage>(*form, "imgHero");
    const QImage before = doll->Picture();
    QVERIFY(QFile::remove(QStringLiteral("Images/kukla1w.jpg")));

    Watch().ExpectBox();
    Pick(*form, "cbxSex", 1);
    QCOMPARE(Watch().Boxes().size(), std::size_t(1));
    QCOMPARE(Watch().Boxes()[0].Text, QStringLiteral("Cannot open file Images\\kukla1w.jpg."));
    QCOMPARE(int(form->Sex()), 1);
    QCOMPARE(int(form->Race()), 0);
    QCOMPARE(doll->Picture(), before);
    QCOMPARE(form->Worn(), Worn({{2, ManHelm}}));
    QCOMPARE(form->TotalEdit(1)->text(), QStringLiteral("1"));

    // The next change finds both lists as the user left them.
    Pick(*form, "cbxRace", 1);
    QCOMPARE(doll->Picture().size(), DollSize(1, 1));
    QCOMPARE(form->Worn(), Worn({}));
}

} // namespace

const TRegisterTest<DressingTest> RegisterDressingTest("DressingTest");

} // namespace outfitter::test

#include "DressingTest.moc"
