// The "Комплект" menu: one test per command, each driven by its shortcut as a player would
// press it, plus the menu itself on the button and on the doll.

#include "formats/OutfitCode.h"
#include "formats/OutfitFile.h"
#include "outfit/OutfitSummary.h"
#include "support/GuiFixture.h"
#include "support/Unprivileged.h"
#include "windows/Application.h"
#include "windows/BestUnit.h"
#include "windows/CompareUnit.h"
#include "windows/FindBar.h"
#include "windows/Image.h"
#include "windows/MainUnit.h"
#include "windows/PageControl.h"
#include "windows/RingUnit.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTimer>

#include <filesystem>
#include <memory>

namespace outfitter::test {
namespace {

// Catalogue indexes in load order.
enum : int { Helm, Diadem, LuckRing, PowerRing, Boots };

// Writes five artifacts on three pages, in the order the enum above counts them: helm 0, diadem 1,
// luck ring 2, power ring 3, boots 4. A piece added anywhere but at the end shifts the indexes
// after it, and with them what the tests click and expect.
void WriteOutfitData(const TTempFolder &folder)
{
    // The helm and the boots are the two pieces of set 4, so wearing one earns nothing and wearing
    // both earns the pair's bonus. Bonus[0] is the attack the tests read in TotalEdit(0), and the
    // cost of 100 is the whole of the gold total they expect.
    TArtifact helm = MakeArtifact(Cp1251("Шлем"), 2, "Images\\helm.jpg");
    helm.Bonus[0] = 2;
    helm.Cost[0] = 100;
    helm.Other = Cp1251("Сопротивление 5%");
    helm.SetIndex = 4;
    TArtifact diadem = MakeArtifact(Cp1251("Диадема"), 2, "Images\\diadem.jpg");
    diadem.Bonus[3] = 2;
    // Makes the diadem a woman's only. The tests of opening a file, of changing the sex and of the
    // best outfit all rest on a man being refused it.
    diadem.Other = "FONLY";
    // The rings differ in their own slot number, 0 and 1, yet either may go to either ring slot:
    // the ring question decides when one is clicked, and the best outfit wears this one twice.
    TArtifact luck = MakeArtifact(Cp1251("Кольцо удачи"), 0, "Images\\luck.jpg");
    luck.Bonus[4] = 2;
    luck.Level = 5;
    TArtifact power = MakeArtifact(Cp1251("Кольцо силы"), 1, "Images\\power.jpg");
    power.Bonus[0] = 1;
    TArtifact boots = MakeArtifact(Cp1251("Сапоги"), 8, "Images\\boots.jpg");
    // Bonus[6] is the initiative that the search "инициатива>=1" looks for; no other piece has it,
    // so that search finds the boots alone.
    boots.Bonus[6] = 1;
    boots.Other = Cp1251("Бег +1");
    boots.SetIndex = 4;
    const std::vector<TCategory> categories = {
        {Cp1251("Шлемы"), "helm.dat", {{helm, diadem}}},
        {Cp1251("Кольца"), "ring.dat", {{luck, power}}},
        {Cp1251("Обувь"), "boots.dat", {{boots}}},
    };
    // Each set is its number, the pieces it needs and its text. Set 1 needs none, so its line
    // stands in the memo even for a bare hero. Set 4 needs two: the helm and the boots turn an
    // attack of 2 into 5 and a luck of 0 into -1.
    WriteSampleData(folder, {categories, {{1, 0, Cp1251("Бонус всегда")}, {4, 2, Cp1251("Пара: Атака +3, Удача -1")}}});
}

// A shortcut, pressed while the main window is the active one (a closed dialog may have left
// no window active, and a window shortcut then goes nowhere).
void Press(TMainForm &form, QKeyCombination key)
{
    QApplication::setActiveWindow(&form);
    // A QVERIFY here would leave only this helper, and the test would go on with a key that
    // reached nobody; qFatal ends the run at the cause.
    if (!QTest::qWaitForWindowActive(&form))
        qFatal("the main window is not active");
    // The key goes to whatever has the focus, as a real one would, so a focused edit can take
    // Ctrl+Z or Ctrl+V for itself. A test that means the outfit must first move the focus off the
    // edits. With no focus at all the form gets the key.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(target, key.key(), key.keyboardModifiers());
}

// Types text key by key, Cyrillic included (QTest::keyClicks knows Latin-1 only).
void Type(QWidget *widget, const QString &text)
{
    // The key code stays unknown and the letter travels in the event's text, which is what a line
    // edit inserts. The text goes one QChar at a time, which is enough for Cyrillic.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Everything the outfit shows: lists, doll, edits, slots with picture and hint, read-outs, memo.
QStringList Screen(TMainForm &form)
{
    // Tests take this list before and after an action and compare the two whole, so equal lists
    // mean the outfit looks the same. The open page, the focus, and the repair and combat
    // read-outs are not in it; a test that cares about those must check them itself.
    QStringList s;
    s << Find<QComboBox>(form, "cbxRace")->currentText() << Find<QComboBox>(form, "cbxSex")->currentText();
    // Only the size of the doll goes in, not its pixels, so two dolls of one size read alike here.
    const QImage doll = Find<TImage>(form, "imgHero")->Picture();
    s << QStringLiteral("doll %1x%2").arg(doll.width()).arg(doll.height());
    for (std::size_t i = 0; i < StatCount; ++i)
        s << form.BaseEdit(i)->text() << form.TotalEdit(i)->text();
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        const TImage *image = form.SlotImage(slot);
        // The hint is put in last, so a percent sign followed by a digit inside it cannot be taken
        // for the place of a later argument.
        s << QStringLiteral("slot %1: %2 %3x%4 %5")
                 .arg(slot)
                 .arg(form.Worn()[slot])
                 .arg(image->Picture().width())
                 .arg(image->Picture().height())
                 .arg(image->Hint());
    }
    for (std::size_t k = 0; k < ResourceCount; ++k)
        s << form.ResourceLabel(k)->text();
    s << Find<QLineEdit>(form, "edLevel")->text() << Find<QLabel>(form, "lbAllGold")->text()
      << Find<QPlainTextEdit>(form, "mmOther")->toPlainText();
    return s;
}

// Gives a handler for Watch().ExpectDialog that closes the ring question with the given code,
// TRingForm::UpperRing or LowerRing, without pressing its buttons. The code is captured by value
// because the handler runs after this function has returned.
std::function<void(QDialog *)> AnswerRing(int result)
{
    return [result](QDialog *dialog) { dialog->done(result); };
}

// Each test opens a main window of its own over the same small catalogue and acts through clicks
// and keys. A dialog or box is announced to Watch() before the action that brings it up, so that
// its answer is ready when it appears; the test then checks that nothing announced is still waited
// for.
class OutfitCommandsTest : public TGuiTest {
    Q_OBJECT

private:
    // The data is written before the window is shown, so that the window's catalogue holds it. The
    // caller owns the form, which goes when the test function ends, on a failed check too.
    std::unique_ptr<TMainForm> Open()
    {
        WriteOutfitData(Folder());
        return ShowMainForm();
    }

private slots:
    void menuOpensOnTheButtonAndOnTheDollWithEveryShortcutShown();
    void saveWritesTheOutfitFile();
    void saveOverAWriteProtectedFileKeepsItAndSaysWhyInRussian();
    void qtsOwnDialogsSpeakRussian();
    void openDressesTheHeroAndListsWhatItLeftOutInOneBox();
    // Qt Test pairs this with the test of the same name without "_data" and runs that test once
    // for each row, so the two names must change together.
    void openingABrokenFileChangesNothing_data();
    void openingABrokenFileChangesNothing();
    void aLongBaseTextReadsAsTheCliReadsIt();
    void copyAsTextPutsTheSummaryOnTheClipboard();
    void undoAndRedoRestoreEveryKindOfStepExactly();
    void baseEditKeepsItsOwnUndoWhileFocused();
    void takeAllOffIsOneUndoStep();
    void findDimsCountsAndStepsThroughMatches();
    void bestOutfitDressesTheHeroAsOneUndoStep();
    void everyActionRecalculatesOnce();
    void aCopiedCodePastedAfterTakingAllOffGivesTheSameOutfit();
    void pastingWhatIsNoOutfitChangesNothing_data();
    void pastingWhatIsNoOutfitChangesNothing();
    void compareFourOutfitsAndPutTheThirdOn();
};

// Compares the entries as one list, so their order counts as well as their words and keys. The
// last two have no shortcut, which leaves their tab with nothing after it.
void OutfitCommandsTest::menuOpensOnTheButtonAndOnTheDollWithEveryShortcutShown()
{
    auto form = Open();
    QMenu *menu = form->OutfitMenu();
    QStringList entries;
    // The portable form spells a shortcut the same on every system, where the native one may be
    // written with other key names or symbols.
    for (QAction *action : menu->actions())
        if (!action->isSeparator())
            entries << action->text() + QLatin1Char('\t') + action->shortcut().toString(QKeySequence::PortableText);
    QCOMPARE(entries, QStringList({"Сохранить комплект…\tCtrl+S", "Открыть комплект…\tCtrl+O",
                                   "Копировать как текст\tCtrl+Shift+C", "Копировать код комплекта\tCtrl+Shift+K",
                                   "Вставить комплект\tCtrl+V", "Отменить\tCtrl+Z", "Вернуть\tCtrl+Y",
                                   "Снять всё\tCtrl+Del", "Найти\tCtrl+F", "Подобрать комплект…\tCtrl+B",
                                   "Что купить…\tCtrl+U", "Сравнить с комплектом…\tCtrl+Shift+O",
                                   "Сравнивать с надетым\tCtrl+D", "Отметить надетое как моё\t", "Мои артефакты…\t"}));

    bool shownByButton = false;
    // Queued before the click, because the check must run while the menu is up: nothing between
    // the click and QVERIFY turns the event loop, so only the loop of the open menu can set the
    // flag. Closing the menu there ends that loop and lets the click return.
    QTimer::singleShot(0, menu, [menu, &shownByButton] {
        shownByButton = QApplication::activePopupWidget() == menu;
        menu->close();
    });
    QTest::mouseClick(Find<QPushButton>(*form, "btOutfit"), Qt::LeftButton);
    QVERIFY(shownByButton);

    // Between the slots of the doll's left and middle columns.
    QTest::mouseClick(Find<TImage>(*form, "imgHero"), Qt::RightButton, {}, QPoint(55, 70));
    // Here the menu does not hold the click up, so the test waits for it to appear and closes it
    // itself. Left open, it would spoil the check that the slot's right click opens no menu.
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    // A right click on a slot still shows information only (nothing worn: nothing at all).
    QTest::mouseClick(form->SlotImage(2), Qt::RightButton);
    QVERIFY(!menu->isVisible());
}

void OutfitCommandsTest::saveWritesTheOutfitFile()
{
    auto form = Open();
    ClickThumbnail(*form, Helm);
    Watch().ExpectDialog(AnswerRing(TRingForm::LowerRing));
    ClickThumbnail(*form, PowerRing);
    form->BaseEdit(1)->setFocus();
    // The edit already holds "0"; without the selection the keys would be added to it instead of
    // replacing it.
    form->BaseEdit(1)->selectAll();
    QTest::keyClicks(form->BaseEdit(1), QStringLiteral("$1F"));

    // The name is given without an extension, so that the save has to add ".outfit" by itself.
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("герой"));
    Watch().ExpectDialog(ChooseFile(path));
    Press(*form, Qt::CTRL | Qt::Key_S);
    QTRY_COMPARE(Watch().DialogsStillExpected(), 0);

    QFile file(path + QStringLiteral(".outfit")); // the default extension was added
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // This comparison uses the program's own writer, so it would miss a mistake in the format. The
    // two checks below pin the words themselves: the base text "$1F" stays as typed and does not
    // become a number, and the power ring, index 3, lies in slot 1, the lower ring.
    QCOMPARE(bytes.toStdString(), WriteOutfitFile(form->OutfitState(), form->Items(), form->PageMap()));
    QVERIFY(bytes.contains("\"base\": [\"0\", \"$1F\", \"0\""));
    QVERIFY(bytes.contains("{\"slot\": 1, \"index\": 3, \"name\": \"Кольцо силы\", \"page\": \"Кольца\"}"));
    // Written under a temporary name and renamed: nothing else is left in the folder.
    QCOMPARE(QDir::current().entryList({QStringLiteral("*outfit*")}, QDir::Files),
             QStringList({QStringLiteral("герой.outfit")}));
}

// As a user (root may write any file): the file the user protected is refused with the system's
// reason, its common cause in Russian, and stays as it was.
void OutfitCommandsTest::saveOverAWriteProtectedFileKeepsItAndSaysWhyInRussian()
{
    auto form = Open();
    ClickThumbnail(*form, Helm);
    Folder().Write("герой.outfit", "the saved outfit");
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("герой.outfit"));
    // As UTF-8 on every system: Windows reads a narrow path in its own code page.
    const QByteArray utf8 = path.toUtf8();
    // Only the file is protected. The folder is then opened to everyone, so that a refusal comes
    // from the file and not from the folder around it.
    WriteProtect(std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t *>(utf8.constData()), static_cast<std::size_t>(utf8.size()))));
    std::filesystem::permissions(Folder().Path(), std::filesystem::perms::all);
    // A user from the moment the file is chosen: the save is the user's.
    std::unique_ptr<TActAsUser> user;
    Watch().ExpectDialog([&user, path](QDialog *dialog) {
        user = std::make_unique<TActAsUser>();
        // "Replace it?" is the file dialog's own question, answered yes here.
        if (auto *files = qobject_cast<QFileDialog *>(dialog))
            files->setOption(QFileDialog::DontConfirmOverwrite);
        ChooseFile(path)(dialog);
    });
    // StillExpected() counts the file dialog and this box together, so the wait below ends only
    // when both have come and been answered.
    Watch().ExpectBox();
    Press(*form, Qt::CTRL | Qt::Key_S);
    QTRY_COMPARE(Watch().StillExpected(), 0);
    QVERIFY(user && user->Ok());
    // The other user lasts from the file dialog through the save and the error box, which is why
    // the pointer lives outside the handler. It is ended before the checks read the folder.
    user.reset();
    QCOMPARE(Watch().Boxes().size(), std::size_t{1});
#ifdef _WIN32
    // The system's own words follow the bracket and depend on the system, so on Windows the
    // comparison stops there; startsWith lets the rest of the box's text be anything.
    const QString reason = QStringLiteral("нет прав доступа (");
#else
    const QString reason = QStringLiteral("нет прав доступа (Permission denied)");
#endif
    QVERIFY2(Watch().Boxes()[0].Text.startsWith(QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, reason)),
             qPrintable(Watch().Boxes()[0].Text));
    // The old content must be whole, and the listing below must show no second file: a refused
    // save leaves no temporary one behind.
    QCOMPARE(Folder().Read("герой.outfit"), std::string("the saved outfit"));
    QCOMPARE(QDir::current().entryList({QStringLiteral("*outfit*")}, QDir::Files),
             QStringList({QStringLiteral("герой.outfit")}));
}

// Qt's translation is loaded: its file dialogs and standard buttons speak Russian, as the rest.
void OutfitCommandsTest::qtsOwnDialogsSpeakRussian()
{
    const QRegularExpression latin(QStringLiteral("[A-Za-z]"));
    QFileDialog files(nullptr, QStringLiteral("Сохранить комплект"));
    // A native dialog has no Qt widgets, so the labels and buttons looked up below would not be
    // found in it.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.setAcceptMode(QFileDialog::AcceptSave);
    files.show();
    QStringList texts;
    for (const char *name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        texts << Find<QLabel>(files, name)->text();
    for (const QAbstractButton *button : files.findChild<QDialogButtonBox *>()->buttons())
        texts << button->text();
    QMessageBox question(QMessageBox::Question, ApplicationTitle, QStringLiteral("?"),
                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    for (const QAbstractButton *button : question.buttons())
        texts << button->text();
    // The type column's word for a folder (Debian's file for Qt 6.4 holds it where Qt 5 asked).
    texts << QFileIconProvider().type(QFileInfo(QDir::currentPath()));
    // Three labels, the two buttons of a save dialog, the message box's four and the folder's type
    // make ten. The count keeps the loop below from passing because some buttons were never
    // gathered.
    QCOMPARE(texts.size(), 10);
    // "OK" stays "OK" in Russian, as it does on every Russian desktop.
    for (const QString &text : texts)
        QVERIFY2(!text.isEmpty() && (text == QStringLiteral("OK") || !text.contains(latin)),
                 qPrintable(texts.join(QLatin1Char('|'))));
}

void OutfitCommandsTest::openDressesTheHeroAndListsWhatItLeftOutInOneBox()
{
    auto form = Open();
    ClickThumbnail(*form, Boots); // taken off by the opened outfit, which has no boots
    const QStringList before = Screen(*form);

    // The three artifacts meet three fates: the luck ring is put on, the power ring becomes
    // unknown through the change of name below, and the diadem is refused for the man's sex. The
    // base texts include an empty one and a letter, which must come back as they are.
    TOutfitState wanted;
    wanted.Race = 3;
    wanted.Sex = SexMan;
    wanted.Base = {"1", "2", "", "x", "0", "0", "-3"};
    wanted.Worn[0] = LuckRing;
    wanted.Worn[2] = Diadem; // women only: refused for a man
    wanted.Worn[1] = PowerRing;
    std::string text = WriteOutfitFile(wanted, form->Items(), form->PageMap());
    // Only the name changes, and the entry keeps index 3, which is still the power ring's. The box
    // then reports the new name as not in the catalogue, so an index alone does not get a piece
    // put on. The find must succeed, or replace throws.
    text.replace(text.find("Кольцо силы"), std::string("Кольцо силы").size(), "Кольцо ветра");
    Folder().Write("friend.outfit", text);

    Watch().ExpectDialog(ChooseFile(QDir::current().absoluteFilePath(QStringLiteral("friend.outfit"))));
    Watch().ExpectBox();
    Press(*form, Qt::CTRL | Qt::Key_O);
    QTRY_COMPARE(Watch().StillExpected(), 0);

    QCOMPARE(Watch().Boxes().size(), std::size_t{1});
    QCOMPARE(Watch().Boxes()[0].Text, QStringLiteral("Комплект открыт, но надето не всё.\n\n"
                                                     "Нет в каталоге:\n    Кольцо ветра\n\n"
                                                     "Не подходит по полу:\n    Диадема\n"));
    // The pieces left out leave their slots empty; the race, the sex, the base texts and the luck
    // ring are taken as the file has them.
    TOutfitState expected = wanted;
    expected.Worn[1] = -1;
    expected.Worn[2] = -1;
    QVERIFY(form->OutfitState() == expected);
    QCOMPARE(Find<QComboBox>(*form, "cbxRace")->currentText(), QStringLiteral("Эльф"));
    QCOMPARE(Find<TImage>(*form, "imgHero")->Picture().size(), DollSize(3, 0));
    // The luck ring is all that is worn: its luck of 2 on a base of "0" gives 2, and the level 5
    // read below is its own.
    QCOMPARE(form->TotalEdit(4)->text(), QStringLiteral("2"));
    QCOMPARE(form->BaseEdit(3)->text(), QStringLiteral("x"));
    QCOMPARE(Find<QLineEdit>(*form, "edLevel")->text(), QStringLiteral("5"));

    // The whole opening is one step.
    Press(*form, Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Screen(*form), before);
}

// Each row is a file's bytes and the whole text of the one box they must bring. The column names
// and types must match the QFETCH lines of the test.
void OutfitCommandsTest::openingABrokenFileChangesNothing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    QTest::newRow("broken") << QByteArray("{\"outfitter\": \"outfit\", \"version\": 1, \"race\": 9")
                            << QStringLiteral("Файл «x.outfit» повреждён: прочитать комплект из него нельзя. "
                                              "Надетое не изменилось.");
    // Sound JSON, but without the "outfitter" mark, so the message speaks of a foreign file and
    // not of a damaged one.
    QTest::newRow("foreign") << QByteArray("{\"items_total\": 0}")
                             << QStringLiteral("Файл «x.outfit» — не файл комплекта. Надетое не изменилось.");
    QTest::newRow("newer") << QByteArray("{\"outfitter\": \"outfit\", \"version\": 2}")
                           << QStringLiteral("Файл «x.outfit» записан более новой версией программы (версия "
                                             "файла 2, эта программа читает версию 1). Надетое не изменилось.");
    // The same version written as a fraction: it must be read as the number 2 and shown as "2",
    // not fall among the damaged files.
    QTest::newRow("newer, written 2.0") << QByteArray("{\"outfitter\": \"outfit\", \"version\": 2.0}")
                                        << QStringLiteral("Файл «x.outfit» записан более новой версией программы "
                                                          "(версия файла 2, эта программа читает версию 1). Надетое "
                                                          "не изменилось.");
    // Up to the NUL byte this is a complete outfit. The length 137 is given because QByteArray
    // would otherwise stop at the NUL and lose the rubbish, leaving a good file. It counts every
    // byte, the NUL included, so it must change with the text.
    QTest::newRow("rubbish after the value, behind a NUL byte")
        << QByteArray("{\"outfitter\": \"outfit\", \"version\": 1, \"race\": 0, \"sex\": 0, \"base\": [\"0\", \"0\", "
                      "\"0\", \"0\", \"0\", \"0\", \"0\"], \"worn\": []}\n\0THIS IS NOT JSON {{{",
                      137)
        << QStringLiteral("Файл «x.outfit» повреждён: прочитать комплект из него нельзя. Надетое не изменилось.");
    // One byte over the limit of 1048576. The blanks are no JSON either, so the message shows that
    // the size is judged before the content is.
    QTest::newRow("over 1 MiB") << QByteArray(1048577, ' ')
                                << QStringLiteral("Файл «x.outfit» слишком велик для файла комплекта: 1048577 байт, а "
                                                  "файл комплекта бывает не больше 1048576 байт (1 МиБ). Надетое не "
                                                  "изменилось.");
}

void OutfitCommandsTest::openingABrokenFileChangesNothing()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    auto form = Open();
    ClickThumbnail(*form, Helm);
    const QStringList before = Screen(*form);
    Folder().Write("x.outfit", bytes.toStdString());
    Watch().ExpectDialog(ChooseFile(QDir::current().absoluteFilePath(QStringLiteral("x.outfit"))));
    Watch().ExpectBox();
    Press(*form, Qt::CTRL | Qt::Key_O);
    QTRY_COMPARE(Watch().StillExpected(), 0);
    QCOMPARE(Watch().Boxes().size(), std::size_t{1});
    QCOMPARE(Watch().Boxes()[0].Text, message);
    QCOMPARE(Screen(*form), before);
    // No step either: undo takes off the helmet.
    Press(*form, Qt::CTRL | Qt::Key_Z);
    QCOMPARE(form->Worn()[2], -1);
}

// 32,766 blanks, 5, x: the edit holds up to the 5, as the CLI and the file cut it, so every
// one of them reads 5.
void OutfitCommandsTest::aLongBaseTextReadsAsTheCliReadsIt()
{
    auto form = Open();
    TOutfitState state;
    // That is 32768 characters, and the edit keeps 32767: 32766 blanks and the 5. The x is the one
    // cut off, and with it gone the text reads as a plain 5.
    state.Base = {std::string(32766, ' ') + "5x", "0", "0", "0", "0", "0", "0"};
    Folder().Write("long.outfit", WriteOutfitFile(state, form->Items(), form->PageMap()));
    Watch().ExpectDialog(ChooseFile(QDir::current().absoluteFilePath(QStringLiteral("long.outfit"))));
    Press(*form, Qt::CTRL | Qt::Key_O);
    QTRY_COMPARE(Watch().StillExpected(), 0);
    QCOMPARE(form->BaseEdit(0)->text().size(), 32767);
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("5"));
    // Reads the window's own state through the core's function, so that the text kept for the
    // outfit and the total on the screen agree on 5.
    QCOMPARE(ReadBaseStat(BaseTexts(form->OutfitState().Base)[0]), 5);
}

void OutfitCommandsTest::copyAsTextPutsTheSummaryOnTheClipboard()
{
    auto form = Open();
    ClickThumbnail(*form, Helm);
    ClickThumbnail(*form, Boots);
    // Emptied first, so that a copy which did nothing cannot pass on text left from before.
    QGuiApplication::clipboard()->clear();
    Press(*form, Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    const QString text = QGuiApplication::clipboard()->text();
    // The summary, then the code, so that a post can be opened again.
    const std::string code = *OutfitCodeOf(form->OutfitState(), form->Items(), form->PageMap());
    QCOMPARE(text, QString::fromStdString(OutfitSummary(form->OutfitState(), form->Items(), form->Sets()) +
                                          "Код комплекта: " + code + "\n"));
    // The comparison above builds its text with the program's own functions; these parts fix the
    // words and numbers. The helm gives attack 2, and the pair's +3 makes it 5 with set bonuses.
    // The same pair takes luck from 0 to -1. The 100 in gold is the helm's cost, the boots having
    // none.
    for (const char *part :
         {"Герой: Рыцарь, Мужчина", "  Голова: Шлем", "  Ноги: Сапоги", "  Атака: 0 -> 2 (с бонусами комплектов: 5)\n",
          "  Защита: 0 -> 0\n", "  Удача: 0 -> 0 (с бонусами комплектов: -1)\n", "  Всего в золоте: 100",
          "Сопротивление 5%\n---------------------------------\nБег +1"})
        QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    // The total edits show what they always showed; the total with set bonuses ends the tooltip.
    const auto lastTipLine = [&form](int stat) {
        QTextDocument tip;
        tip.setHtml(form->SourcesToolTip(form->TotalEdit(stat)));
        return tip.toPlainText().split(QLatin1Char('\n')).last();
    };
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("2"));
    QCOMPARE(lastTipLine(0), QStringLiteral("С бонусами комплектов: 5"));
    QCOMPARE(lastTipLine(4), QStringLiteral("С бонусами комплектов: -1"));
    QCOMPARE(lastTipLine(1), QStringLiteral("С бонусами комплектов: 0"));
    Press(*form, Qt::CTRL | Qt::Key_Z); // the boots come off: one piece of set 4 earns nothing
    QCOMPARE(form->Worn()[8], -1);
    QCOMPARE(lastTipLine(0), QStringLiteral("С бонусами комплектов: 2"));
}

void OutfitCommandsTest::undoAndRedoRestoreEveryKindOfStepExactly()
{
    auto form = Open();
    // screens[0] is the start and screens[k] is what step k left, so undo must walk this list
    // backwards and redo forwards, each time matching everything shown.
    QList<QStringList> screens = {Screen(*form)};
    const auto step = [&](const std::function<void()> &action) {
        action();
        screens << Screen(*form);
    };
    const auto pick = [&](const char *list, Qt::Key key) {
        auto *box = Find<QComboBox>(*form, list);
        box->setFocus();
        QTest::keyClick(box, key);
    };
    step([&] { ClickThumbnail(*form, Helm); }); // put on
    step([&] {                                  // a ring, by the ring question
        Watch().ExpectDialog(AnswerRing(TRingForm::UpperRing));
        ClickThumbnail(*form, LuckRing);
    });
    step([&] { QTest::mouseClick(form->SlotImage(2), Qt::LeftButton); }); // take off
    step([&] { // typing, which becomes a step once the edit has lost the focus
        form->BaseEdit(0)->setFocus();
        form->BaseEdit(0)->selectAll();
        QTest::keyClicks(form->BaseEdit(0), QStringLiteral("7"));
    });
    // pick() moves the focus to the list before it presses the key, and that closes the typing
    // above as a step of its own, ahead of the race change.
    step([&] { pick("cbxRace", Qt::Key_Down); }); // a new doll
    step([&] { pick("cbxSex", Qt::Key_Down); });
    // Possible only now that the hero is a woman. The next step makes him a man again, and the
    // diadem must come off within that same step, or the undo count below no longer fits.
    step([&] { ClickThumbnail(*form, Diadem); });
    step([&] { pick("cbxSex", Qt::Key_Up); }); // a sex change with what it takes off
    QCOMPARE(form->Worn()[2], -1);
    // The luck ring is still on at this point, so there is something to take off and the command
    // makes a step.
    step([&] { Press(*form, Qt::CTRL | Qt::Key_Delete); }); // take all off

    // With the focus in a base edit Ctrl+Z would go to the edit's own undo, so it is put on a list
    // first.
    Find<QComboBox>(*form, "cbxRace")->setFocus();
    // Nine steps left ten screens and the last is already shown, so the walk starts at index 8 and
    // takes nine undos to reach 0.
    for (qsizetype k = screens.size() - 2; k >= 0; --k) {
        Press(*form, Qt::CTRL | Qt::Key_Z);
        QCOMPARE(Screen(*form), screens[k]);
    }
    Press(*form, Qt::CTRL | Qt::Key_Z); // nothing more to undo
    QCOMPARE(Screen(*form), screens[0]);
    for (qsizetype k = 1; k < screens.size(); ++k) {
        // Redo has two shortcuts, and the steps alternate between them: odd ones by Ctrl+Y, even
        // ones by Ctrl+Shift+Z.
        Press(*form, k % 2 ? QKeyCombination(Qt::CTRL | Qt::Key_Y) : QKeyCombination(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QCOMPARE(Screen(*form), screens[k]);
    }
}

void OutfitCommandsTest::baseEditKeepsItsOwnUndoWhileFocused()
{
    auto form = Open();
    ClickThumbnail(*form, Helm);
    QLineEdit *attack = form->BaseEdit(0);
    attack->setFocus();
    // Puts the caret at the end with nothing selected, so the 5 follows the "0". The text "05"
    // reads as 5, and the helm's 2 makes the 7 expected below.
    attack->end(false);
    QTest::keyClicks(attack, QStringLiteral("5"));
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("7"));
    Press(*form, Qt::CTRL | Qt::Key_Z); // the edit's own undo
    QCOMPARE(attack->text(), QStringLiteral("0"));
    QCOMPARE(form->Worn()[2], int(Helm));
    // The edit's undo has put "0" back, so leaving it adds no step of typing, and the next Ctrl+Z
    // reaches the helm.
    Find<QComboBox>(*form, "cbxRace")->setFocus();
    Press(*form, Qt::CTRL | Qt::Key_Z); // the outfit's: the helmet comes off
    QCOMPARE(form->Worn()[2], -1);
}

void OutfitCommandsTest::takeAllOffIsOneUndoStep()
{
    auto form = Open();
    ClickThumbnail(*form, Helm);
    ClickThumbnail(*form, Boots);
    Watch().ExpectDialog(AnswerRing(TRingForm::LowerRing));
    ClickThumbnail(*form, PowerRing);
    const QStringList dressed = Screen(*form);
    Press(*form, Qt::CTRL | Qt::Key_Delete);
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        QCOMPARE(form->Worn()[slot], -1);
    QCOMPARE(form->TotalEdit(0)->text(), QStringLiteral("0"));
    // The set that needs no pieces keeps its line on a bare hero, while the pair's line and the
    // artifacts' own texts are gone.
    QCOMPARE(Find<QPlainTextEdit>(*form, "mmOther")->toPlainText(), QStringLiteral("Бонус всегда"));
    Press(*form, Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Screen(*form), dressed);
}

void OutfitCommandsTest::findDimsCountsAndStepsThroughMatches()
{
    auto form = Open();
    auto *pages = Find<TPageControl>(*form, "pctlGearlist");
    // The focus, the page and the window size are noted before the search opens, because closing
    // it must give all three back.
    QWidget *focusBefore = form->BaseEdit(2);
    focusBefore->setFocus();
    const QSize size = form->size();

    Press(*form, Qt::CTRL | Qt::Key_F);
    TFindBar *bar = form->FindBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(QApplication::focusWidget(), bar->QueryEdit());
    // The bar lies over the pages instead of taking room of its own, which is why the window's
    // size can stay the same.
    QVERIFY(pages->geometry().contains(bar->geometry()));
    // Typed in capitals while the names are written "Кольцо", so a match shows that case is
    // ignored.
    Type(bar->QueryEdit(), QStringLiteral("КОЛЬЦО"));
    QCOMPARE(form->FindBar()->Found().Matches, (std::vector<std::int32_t>{LuckRing, PowerRing}));
    QCOMPARE(Find<QLabel>(*bar, "lbFindCount")->text(), QStringLiteral("Найдено: 2, вкладок: 1"));
    // A marked tab is one without a match: the helmets and the boots are marked, and the page with
    // the two rings is not.
    QVERIFY(pages->TabMarked(0) && !pages->TabMarked(1) && pages->TabMarked(2));
    const auto shade = [&](int page) { return pages->Page(page)->findChild<QWidget *>(QStringLiteral("FindShade")); };
    QVERIFY(shade(0) && shade(0)->isVisible());

    // The first step goes to the first match, index 2, and turns to its page. F3 then goes on in
    // index order and wraps after the last, and Shift+F3 wraps the other way, from the first match
    // to the last.
    QTest::keyClick(bar->QueryEdit(), Qt::Key_Return);
    QCOMPARE(form->FindBar()->Marked(), int(LuckRing));
    QCOMPARE(pages->ActivePageIndex(), 1);
    QCOMPARE(Find<QLabel>(*bar, "lbFindCount")->text(), QStringLiteral("1 из 2, вкладок: 1"));
    Press(*form, Qt::Key_F3);
    QCOMPARE(form->FindBar()->Marked(), int(PowerRing));
    Press(*form, Qt::Key_F3);
    QCOMPARE(form->FindBar()->Marked(), int(LuckRing)); // round again
    Press(*form, Qt::SHIFT | Qt::Key_F3);
    QCOMPARE(form->FindBar()->Marked(), int(PowerRing));

    // A comparison: the boots on the last page.
    bar->QueryEdit()->selectAll();
    Type(bar->QueryEdit(), QStringLiteral("инициатива>=1"));
    QCOMPARE(form->FindBar()->Found().Matches, std::vector<std::int32_t>{Boots});
    QVERIFY(pages->TabMarked(1) && !pages->TabMarked(2));
    Press(*form, Qt::Key_F3);
    QCOMPARE(pages->ActivePageIndex(), 2);

    // Closing must clear the marks, return to page 0, which was open before the search, and give
    // the keyboard back to the edit that had it.
    Press(*form, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    for (int page = 0; page < pages->PageCount(); ++page)
        QVERIFY(!pages->TabMarked(page));
    QCOMPARE(pages->ActivePageIndex(), 0);
    QCOMPARE(QApplication::focusWidget(), focusBefore);
    QCOMPARE(form->size(), size);
    // Closed, Esc and F3 are free again and change nothing.
    Press(*form, Qt::Key_F3);
    QCOMPARE(pages->ActivePageIndex(), 0);
}

void OutfitCommandsTest::bestOutfitDressesTheHeroAsOneUndoStep()
{
    auto form = Open();
    ClickThumbnail(*form, Boots);
    const QStringList before = Screen(*form);
    // All weights 1, no limits, a man: the luck ring in both ring slots (2 + 2) beats the power
    // ring, the helm beats the diadem that only a woman may wear, and the boots stay.
    Watch().ExpectDialog([](QDialog *dialog) {
        auto *best = qobject_cast<TBestForm *>(dialog);
        // Any other dialog is turned away at once, so that it does not stay open and hold up the
        // key press; the checks after the press then fail.
        if (!best) {
            dialog->reject();
            return;
        }
        // The first button starts the search, which runs on by itself, so the handler waits up to
        // a minute for Searching() to fall before it presses the button that puts the result on.
        QTest::mouseClick(best->findChild<QPushButton *>(QStringLiteral("btOK")), Qt::LeftButton);
        QVERIFY(QTest::qWaitFor([best] { return !best->Searching(); }, 60000));
        QTest::mouseClick(best->findChild<QPushButton *>(QStringLiteral("btWear")), Qt::LeftButton);
    });
    Press(*form, Qt::CTRL | Qt::Key_B);
    QCOMPARE(Watch().DialogsStillExpected(), 0);
    const TWorn expected = {LuckRing, LuckRing, Helm, -1, -1, -1, -1, -1, Boots};
    QCOMPARE(form->Worn(), expected);
    // The two luck rings give 2 + 2. The helm and the boots are worn together too, but the pair's
    // luck of -1 is not in this edit, which shows totals without set bonuses.
    QCOMPARE(form->TotalEdit(4)->text(), QStringLiteral("4"));
    QCOMPARE(form->SlotImage(0)->Hint(), form->SlotImage(1)->Hint());
    Press(*form, Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Screen(*form), before);
}

void OutfitCommandsTest::everyActionRecalculatesOnce()
{
    auto form = Open();
    QSignalSpy recalculated(form.get(), &TMainForm::Recalculated);
    // The signals are cleared first, so only those sent during the action itself are counted.
    // Preparations such as moving the focus stay outside the call.
    const auto recalculations = [&](const std::function<void()> &action) {
        recalculated.clear();
        action();
        return recalculated.count();
    };
    QCOMPARE(recalculations([&] { ClickThumbnail(*form, Helm); }), 1);
    QCOMPARE(recalculations([&] {
                 Watch().ExpectDialog(AnswerRing(TRingForm::LowerRing));
                 ClickThumbnail(*form, PowerRing);
             }),
             1);
    // The information changes nothing, so nothing is recalculated.
    QCOMPARE(recalculations([&] {
                 Watch().ExpectDialog([](QDialog *dialog) { dialog->reject(); });
                 ClickThumbnail(*form, Boots, Qt::RightButton);
             }),
             0);
    form->BaseEdit(0)->setFocus();
    QCOMPARE(recalculations([&] { QTest::keyClicks(form->BaseEdit(0), QStringLiteral("1")); }), 1);
    Find<QComboBox>(*form, "cbxRace")->setFocus(); // Ctrl+Z for the outfit, not the edit

    // A file that changes the race, a base text and three slots: still one.
    TOutfitState wanted = form->OutfitState();
    // Compared with what is worn, this file changes the race, one base text and slots 0, 2 and 8;
    // the power ring in slot 1 stays. Applied piece by piece, it would recalculate several times;
    // the count of 1 shows it is applied as a whole.
    wanted.Race = 3;
    wanted.Base[1] = "4";
    wanted.Worn[0] = LuckRing;
    wanted.Worn[2] = -1;
    wanted.Worn[8] = Boots;
    Folder().Write("three.outfit", WriteOutfitFile(wanted, form->Items(), form->PageMap()));
    QCOMPARE(recalculations([&] {
                 Watch().ExpectDialog(ChooseFile(QDir::current().absoluteFilePath(QStringLiteral("three.outfit"))));
                 Press(*form, Qt::CTRL | Qt::Key_O);
             }),
             1);
    QVERIFY(form->OutfitState() == wanted);

    QCOMPARE(recalculations([&] { Press(*form, Qt::CTRL | Qt::Key_Z); }), 1);
    // The undo took back the whole file, so the helm that the file had removed is on again, ready
    // for the next command to take off.
    QCOMPARE(form->Worn()[2], int(Helm));
    QCOMPARE(recalculations([&] { Press(*form, Qt::CTRL | Qt::Key_Delete); }), 1);
    QCOMPARE(form->Worn(), (TWorn{-1, -1, -1, -1, -1, -1, -1, -1, -1}));
}

void OutfitCommandsTest::aCopiedCodePastedAfterTakingAllOffGivesTheSameOutfit()
{
    auto form = Open();
    ClickThumbnail(*form, Helm);
    ClickThumbnail(*form, Boots);
    Watch().ExpectDialog(AnswerRing(TRingForm::LowerRing));
    ClickThumbnail(*form, PowerRing);
    // The text "$A" and not its value must survive the trip through the code, since the screens
    // compared later hold the edit's text.
    form->BaseEdit(4)->setText(QStringLiteral("$A"));
    QTest::keyClick(Find<QComboBox>(*form, "cbxRace"), Qt::Key_Down); // a race of its own, shown
    const QStringList dressed = Screen(*form);

    QGuiApplication::clipboard()->clear();
    // Takes the keyboard away from the lists and edits, so that the shortcuts below act on the
    // outfit.
    form->setFocus();
    Press(*form, Qt::CTRL | Qt::SHIFT | Qt::Key_K);
    const QString code = QGuiApplication::clipboard()->text();
    // The mark with its version leads the code, and there is no blank in it, so it stays one word
    // when it stands inside other text.
    QVERIFY2(code.startsWith(QStringLiteral("OF1.")) && !code.contains(QLatin1Char(' ')), qPrintable(code));

    Press(*form, Qt::CTRL | Qt::Key_Delete);
    // Another text goes in here, so that the paste has to bring "$A" back together with the
    // artifacts.
    form->BaseEdit(4)->setText(QStringLiteral("0"));
    QCOMPARE(form->Worn(), EmptyWorn());
    const QStringList bare = Screen(*form);

    // While an edit has the keyboard, Ctrl+V pastes into the edit and dresses nobody.
    form->BaseEdit(0)->setFocus();
    Press(*form, Qt::CTRL | Qt::Key_V);
    // The code is added after the "0", where setText left the caret. The text is set back below,
    // so that the later comparisons with the bare screen still hold.
    QCOMPARE(form->BaseEdit(0)->text(), QStringLiteral("0") + code);
    form->BaseEdit(0)->setText(QStringLiteral("0"));
    QCOMPARE(form->Worn(), EmptyWorn());

    form->setFocus();
    Press(*form, Qt::CTRL | Qt::Key_V);
    QCOMPARE(Screen(*form), dressed);
    QCOMPARE(Watch().Boxes().size(), std::size_t{0});
    // One step: undo shows the bare hero again.
    Press(*form, Qt::CTRL | Qt::Key_Z);
    QCOMPARE(Screen(*form), bare);

    // The menu's entry does the same, and so does the text "Копировать как текст" leaves.
    Press(*form, Qt::CTRL | Qt::Key_Y);
    QCOMPARE(Screen(*form), dressed);
    // The clipboard now holds the whole summary with the code on its last line, so the paste has
    // to find the code among other text.
    Press(*form, Qt::CTRL | Qt::SHIFT | Qt::Key_C);
    Press(*form, Qt::CTRL | Qt::Key_Delete);
    // Looked up by its words and triggered directly, so this paste depends neither on the shortcut
    // nor on where the focus is.
    QAction *paste = nullptr;
    for (QAction *action : form->OutfitMenu()->actions())
        if (action->text() == QStringLiteral("Вставить комплект"))
            paste = action;
    QVERIFY(paste);
    paste->trigger();
    QTRY_COMPARE(Screen(*form), dressed);
}

void OutfitCommandsTest::pastingWhatIsNoOutfitChangesNothing_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("message");
    QTest::newRow("words") << QStringLiteral("Шлем и сапоги")
                           << QStringLiteral("В буфере обмена нет ни кода комплекта, ни файла комплекта. Надетое не "
                                             "изменилось.");
    // The version is read from the mark in front, so a later code is named as such and not called
    // damaged or foreign.
    QTest::newRow("a later version") << QStringLiteral("OF7.AAAA")
                                     << QStringLiteral("Код записан более новой версией программы (версия кода 7, эта "
                                                       "программа читает версию 1). Надетое не изменилось.");
    // The mark and the version are right but the code ends too early. That has a message of its
    // own, because the player can mend it by copying again.
    QTest::newRow("cut short") << QStringLiteral("OF1.TZO9DoIw")
                               << QStringLiteral("Код обрезан: его конец потерян. Скопируйте код целиком. Надетое не "
                                                 "изменилось.");
    // An outfit file's text may be pasted as well as a code. It has no file name, so the message
    // for a damaged file puts "из буфера обмена" in its place.
    QTest::newRow("a broken outfit file")
        << QStringLiteral("{\"outfitter\": \"outfit\", \"version\": 1, \"race\": 9")
        << QStringLiteral("Файл «из буфера обмена» повреждён: прочитать комплект из него нельзя. Надетое не "
                          "изменилось.");
}

void OutfitCommandsTest::pastingWhatIsNoOutfitChangesNothing()
{
    QFETCH(QString, clipboard);
    QFETCH(QString, message);
    auto form = Open();
    ClickThumbnail(*form, Helm);
    const QStringList before = Screen(*form);
    QGuiApplication::clipboard()->setText(clipboard);
    Watch().ExpectBox();
    // In an edit Ctrl+V would only insert the text, and no box would come.
    form->setFocus();
    Press(*form, Qt::CTRL | Qt::Key_V);
    QTRY_COMPARE(Watch().StillExpected(), 0);
    QCOMPARE(Watch().Boxes()[0].Text, message);
    QCOMPARE(Screen(*form), before);
    Press(*form, Qt::CTRL | Qt::Key_Z); // no step: undo takes off the helmet
    QCOMPARE(form->Worn()[2], -1);
}

void OutfitCommandsTest::compareFourOutfitsAndPutTheThirdOn()
{
    auto form = Open();
    ClickThumbnail(*form, Helm);
    // Makes a code for the given artifacts in which only the attack's base text varies, so the
    // attack row compared below can be worked out by hand.
    const auto codeOf = [&form](const TWorn &worn, const char *base) {
        TOutfitState state;
        state.Worn = worn;
        state.Base = {base, "0", "0", "0", "0", "0", "0"};
        return QString::fromStdString(*OutfitCodeOf(state, form->Items(), form->PageMap()));
    };
    TOutfitState fromFile;
    fromFile.Worn = {LuckRing, -1, -1, -1, -1, -1, -1, -1, Boots};
    Folder().Write("friend.outfit", WriteOutfitFile(fromFile, form->Items(), form->PageMap()));
    const QString third = codeOf({-1, PowerRing, Helm, -1, -1, -1, -1, -1, Boots}, "3");
    const QString fourth = codeOf(EmptyWorn(), "0");

    // Filled inside the dialog's handler and compared after the key press returns, when the dialog
    // has already been closed by its "Надеть" button.
    QStringList headers, attack, slotRows;
    bool fourColumnsOnly = false;
    // The two dialogs are announced in the order they come: the command first asks for a file,
    // then shows the comparison with what is worn as outfit 0 and the file as outfit 1.
    Watch().ExpectDialog(ChooseFile(QDir::current().absoluteFilePath(QStringLiteral("friend.outfit"))));
    Watch().ExpectDialog([&](QDialog *dialog) {
        auto *compare = qobject_cast<TCompareForm *>(dialog);
        QVERIFY(compare);
        for (const QString &code : {third, fourth}) {
            QGuiApplication::clipboard()->setText(code);
            const int count = compare->OutfitCount();
            QTest::mouseClick(Find<QPushButton>(*compare, "btPaste"), Qt::LeftButton);
            // Waits until the pasted outfit has its column before the next turn of the loop
            // replaces the clipboard. The two pastes become outfits 2 and 3.
            QTRY_COMPARE(compare->OutfitCount(), count + 1);
        }
        // With four outfits there is no room for a fifth, so both ways of adding one must be off.
        fourColumnsOnly = !Find<QPushButton>(*compare, "btPaste")->isEnabled() &&
                          !Find<QPushButton>(*compare, "btAddFile")->isEnabled();
        const QTableWidget *table = compare->Table();
        // Column 0 holds the names of the rows, so outfit k stands in column k + 1 and the headers
        // are read from column 1.
        for (int c = 1; c < table->columnCount(); ++c)
            headers << table->horizontalHeaderItem(c)->text();
        for (int c = 0; c < table->columnCount(); ++c)
            attack << table->item(0, c)->text();
        // The slots' rows come after the row SlotsRow() gives, slot 0 first, so + 1 + 2 is slot 2,
        // the head.
        for (int c = 0; c < table->columnCount(); ++c)
            slotRows << table->item(compare->SlotsRow() + 1 + 2, c)->text();
        // Each "Надеть" lies under its own column.
        for (int k = 1; k < 4; ++k) {
            QPushButton *wear = compare->WearButton(k);
            QVERIFY(wear->isVisible());
            const QRect cell = table->visualItemRect(table->item(0, k + 1));
            // The cell's place is known within the table's viewport and the button's within its
            // own parent; both are mapped to the dialog, so their x can be compared.
            const int middle = table->viewport()->mapTo(compare, cell.center()).x();
            const QRect button(wear->mapTo(compare, QPoint(0, 0)), wear->size());
            QVERIFY2(button.left() < middle && middle < button.right(), qPrintable(QString::number(k)));
        }
        // Number 2 counts from what is worn as 0, so this is the third outfit: the first of the
        // two pasted, with the power ring, the helm, the boots and a base of "3".
        QTest::mouseClick(compare->WearButton(2), Qt::LeftButton);
    });
    Press(*form, Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    QCOMPARE(Watch().DialogsStillExpected(), 0);

    QVERIFY(fourColumnsOnly);
    QCOMPARE(headers, QStringList({"Надето", "friend.outfit", "Из буфера 2", "Из буфера 3"}));
    // Attack: the helmet's 2; none; the power ring, the helmet, a base of 3 and the pair's +3; none.
    QCOMPARE(attack, QStringList({"Атака", "2", "0", "★ 9", "0"}));
    QCOMPARE(slotRows, QStringList({"Голова", "Шлем", "—", "Шлем", "—"}));
    // The third column is worn, base texts and all, as one undo step.
    const TWorn expected = {-1, PowerRing, Helm, -1, -1, -1, -1, -1, Boots};
    QCOMPARE(form->Worn(), expected);
    QCOMPARE(form->BaseEdit(0)->text(), QStringLiteral("3"));
    Press(*form, Qt::CTRL | Qt::Key_Z);
    TWorn helm = EmptyWorn();
    helm[2] = Helm;
    QCOMPARE(form->Worn(), helm);
}

} // namespace

// Constructing this object at start-up is what enters the class under its name; nothing here calls
// the tests directly.
const TRegisterTest<OutfitCommandsTest> RegisterOutfitCommandsTest("OutfitCommandsTest");

} // namespace outfitter::test

#include "OutfitCommandsTest.moc"
