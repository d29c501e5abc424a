// The main window on real data files: start-up, the catalogue pages, failures while loading,
// the read-outs, the slots, the help button and the keyboard.

#include "support/GuiFixture.h"
#include "windows/Application.h"
#include "windows/Artwork.h"
#include "windows/Image.h"
#include "windows/InfoUnit.h"
#include "windows/MainUnit.h"
#include "windows/PageControl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QUrl>

#include <jerror.h>
#include <jpeglib.h>

#include <cstdio>
#include <memory>

namespace outfitter::test {
namespace {

// A page of any other kind ends the whole run through qFatal, so callers use the result without a
// null check.
TThumbnailGrid *Grid(TPageControl *pages, int page)
{
    auto *grid = qobject_cast<TThumbnailGrid *>(pages->Page(page));
    if (!grid)
        qFatal("page %d holds no thumbnails", page);
    return grid;
}

// A thumbnail's picture looks like the sample's: the colour TinyJpeg paints by default.
bool ShowsSamplePicture(const QImage &page, const TThumbnail &thumbnail)
{
    // The thumbnail's geometry is in the page's own coordinates, so the picture passed in must be
    // a grab of that page and not of the window. JPEG is lossy, hence a tolerance instead of
    // equality: a red of 211 still counts as 200, 212 does not. For a cell at 8,8 of 50 x 50 the
    // pixel read is 32,32.
    const QColor c = page.pixelColor(thumbnail.Geometry().center());
    return std::abs(c.red() - 200) < 12 && std::abs(c.green() - 60) < 12 && std::abs(c.blue() - 40) < 12;
}

// The first header byte of the JPEG's scan, where its header ends.
std::size_t ScanStart(const std::string &jpeg) { return jpeg.find("\xFF\xDA"); }

// One list comparison then checks the number of pages, their order and their texts together.
QStringList Captions(TPageControl *pages)
{
    QStringList captions;
    for (int i = 0; i < pages->PageCount(); ++i)
        captions << pages->PageCaption(i);
    return captions;
}

// A QCOMPARE inside a helper returns from the helper only; this ends the test as well.
#define STOP_ON_FAILURE(call)                                                                                          \
    do {                                                                                                               \
        call;                                                                                                          \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

// Every read-out at the text it has before any recalculation.
void VerifyInitialReadOuts(TMainForm &form)
{
    // These are the texts a load that failed must leave behind. The level starts at 1 and not at
    // 0, unlike the other numbers.
    QCOMPARE(Find<QLineEdit>(form, "edLevel")->text(), QStringLiteral("1"));
    for (std::size_t i = 0; i < StatCount; ++i)
        QCOMPARE(form.TotalEdit(i)->text(), QStringLiteral("0"));
    for (std::size_t k = 0; k < ResourceCount; ++k)
        QCOMPARE(form.ResourceLabel(k)->text(), QStringLiteral("0"));
    for (const char *name : {"lbRepair", "lbOneCombat", "lbAllGold"})
        QCOMPARE(Find<QLabel>(form, name)->text(), QStringLiteral("0"));
    // The memo tells whether the sets had their effect: after a complete load of the sample data
    // it holds the always-on bonus, here it must be empty.
    QCOMPARE(Find<QPlainTextEdit>(form, "mmOther")->toPlainText(), QString());
}

// Holds after a complete load and after a failed one alike, since nothing here comes from the data
// files. Call it through STOP_ON_FAILURE, or a mismatch ends this helper and the test goes on.
void VerifyInitialOutfit(TMainForm &form)
{
    QCOMPARE(Find<QComboBox>(form, "cbxRace")->currentText(), QStringLiteral("Рыцарь"));
    QCOMPARE(Find<QComboBox>(form, "cbxSex")->currentText(), QStringLiteral("Мужчина"));
    QCOMPARE(int(form.Race()), 0);
    QCOMPARE(int(form.Sex()), 0);
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        QCOMPARE(form.Worn()[slot], -1);
        QVERIFY(!form.SlotImage(slot)->HasPicture());
    }
    // The doll's picture is there even when the folder holds no data, so its size can be checked
    // after a failed load too.
    QCOMPARE(Find<TImage>(form, "imgHero")->Picture().size(), QSize(170, 200));
}

// The form loads its data while it is constructed. A test therefore first writes or damages the
// files in Folder(), then announces a box with Watch().ExpectBox() if the load is to fail, and
// creates the form last. Many checks run on a form that was never shown; those that need painting,
// focus or real key presses show it and wait for it first.
class MainWindowTest : public TGuiTest {
    Q_OBJECT

private slots:
    void startsUpOnCompleteData();
    void missingIndexShowsOneBoxAndOpensEmpty();
    void missingSetsKeepsTheCatalogue();
    // Qt Test pairs a slot ending in _data with the slot of the same name without it, and runs
    // that one once for every row the table has.
    void brokenThumbnailEndsLoadingAndKeepsWhatCame_data();
    void brokenThumbnailEndsLoadingAndKeepsWhatCame();
    void thumbnailBrokenPastItsHeaderIsNoFailure();
    void pageOpenedLaterShowsItsPictures();
    void everyBaseEditRecalculatesOnEachKeystroke();
    void onlyTheUsersChoiceOfRaceOrSexIsHandled();
    void slotsShowWhatTheyHoldAndKeepTheIndexWhenThePictureFails();
    void helpOpensReadmeFromTheWorkingFolder_data();
    void helpOpensReadmeFromTheWorkingFolder();
    void tabKeyFollowsTheFocusOrder();
    void noCaptionIsClipped();
    void readOnlyFieldsOfBothWindowsShareOneGrey();
    void listEntriesAreThirteenPixelsHigh();
    void builtInPicturesAreTheCommittedOnesAtOnePixelToThePoint();
};

void MainWindowTest::startsUpOnCompleteData()
{
    WriteSampleData(Folder(), SampleData());
    TMainForm form;
    // Construction loads everything but leaves showing the window to the caller.
    QVERIFY(!form.isVisible());
    QVERIFY(Watch().Boxes().empty());

    QCOMPARE(form.windowTitle(), QStringLiteral("Экипировщик v1.2 от Tarvik_ZS (25 мая 2008)"));
    QCOMPARE(form.size(), QSize(769, 553));
    // Equal minimum and maximum sizes are what fixes the window's size; the flags below only
    // settle its frame and buttons.
    QCOMPARE(form.minimumSize(), form.maximumSize());
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // Windows draws a sizing frame without it (and Wine's window manager then offers maximise).
    QVERIFY(form.windowFlags().testFlag(Qt::MSWindowsFixedSizeDialogHint));
    QVERIFY(!form.windowIcon().isNull());
    STOP_ON_FAILURE(VerifyInitialOutfit(form));

    auto *pages = Find<TPageControl>(form, "pctlGearlist");
    // The number in brackets is the count of artifacts on the page. A category without artifacts
    // still gets its page, with a zero.
    QCOMPARE(Captions(pages),
             QStringList({QStringLiteral("Шлемы (3)"), QStringLiteral("Кольца (3)"), QStringLiteral("Пусто (0)")}));
    QCOMPARE(pages->ActivePageIndex(), 0);
    QCOMPARE(Find<QLabel>(form, "lbAllArts")->text(), QStringLiteral("6"));

    struct TExpected {
        int Page, Tag;
        QRect Place;
    };
    // Cells stand 58 pixels apart from a margin of 8, so the second column is at 8 + 58 = 66 and
    // the third row at 8 + 2 * 58 = 124. The third helm is there because the sample's second row
    // is empty and still takes its place. Tags run on from page to page: the helms have 0 to 2,
    // the rings 3 to 5.
    const TExpected expected[] = {
        {0, 0, {8, 8, 50, 50}}, {0, 1, {66, 8, 50, 50}}, {0, 2, {8, 124, 50, 50}},
        {1, 3, {8, 8, 50, 50}}, {1, 4, {66, 8, 50, 50}}, {1, 5, {124, 8, 50, 50}},
    };
    QCOMPARE(Thumbnails(pages, 0).size() + Thumbnails(pages, 1).size(), 6);
    QVERIFY(Thumbnails(pages, 2).isEmpty());
    for (const TExpected &e : expected) {
        const QList<TThumbnail> thumbnails = Thumbnails(pages, e.Page);
        // Looked up by tag, so the test does not depend on the order in which the page lists its
        // thumbnails.
        const auto it =
            std::find_if(thumbnails.begin(), thumbnails.end(), [&](const TThumbnail &t) { return t.Tag() == e.Tag; });
        // Must precede the checks below, which dereference the iterator.
        QVERIFY(it != thumbnails.end());
        QCOMPARE(it->Geometry(), e.Place);
        // True although the window was never shown and nothing is decoded yet: a thumbnail counts
        // as having a picture once its header has been accepted.
        QVERIFY(it->HasPicture());
    }
    const auto first = Thumbnails(pages, 0);
    // An unknown tag gives an empty text, which then fails the comparison instead of crashing.
    const auto hint = [&](int tag) {
        for (const TThumbnail &t : first)
            if (t.Tag() == tag)
                return t.Hint();
        return QString();
    };
    // Bonuses are written with their sign and those of zero are left out, while the durability
    // line stays even at 0, as the next hint shows.
    QCOMPARE(hint(0), QStringLiteral("Шлем\r\nАтака: +2\r\nУдача: -1\r\nПрочность: 40"));
    QCOMPARE(hint(1), QStringLiteral("Колпак\r\nПрочность: 0"));

    // One recalculation ran after the sets were read: the always-on bonus is in the memo.
    QCOMPARE(Find<QPlainTextEdit>(form, "mmOther")->toPlainText(), AlwaysBonusText());
    // The recalculation changes no number while nothing is worn: the always-on bonus is text in
    // the memo and adds to no total.
    QCOMPARE(Find<QLineEdit>(form, "edLevel")->text(), QStringLiteral("1"));
    for (std::size_t i = 0; i < StatCount; ++i)
        QCOMPARE(form.TotalEdit(i)->text(), QStringLiteral("0"));
    for (std::size_t k = 0; k < ResourceCount; ++k)
        QCOMPARE(form.ResourceLabel(k)->text(), QStringLiteral("0"));
}

void MainWindowTest::missingIndexShowsOneBoxAndOpensEmpty()
{
    // A Sets.dat cut short: had it been read, a second box would have come.
    Folder().Write("Sets.dat", std::string(100, '\0'));
    // Has to come before the form is created, as the box opens inside its constructor.
    Watch().ExpectBox();
    TMainForm form;

    QCOMPARE(Watch().Boxes().size(), std::size_t(1));
    const TBoxSeen &box = Watch().Boxes()[0];
    // The box has a caption of its own, which differs from the title of the main window.
    QCOMPARE(box.Caption, QStringLiteral("Экипировщик 1.1"));
    QCOMPARE(box.Text, QStringLiteral("File not found."));
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.ButtonCount, 1);
    // The box appears while the main window is still hidden, so it must not depend on that window
    // being on the screen.
    QVERIFY(!box.MainFormVisible);

    // Loading stopped before the first category, so there is not even an empty page.
    QCOMPARE(Find<TPageControl>(form, "pctlGearlist")->PageCount(), 0);
    QCOMPARE(Find<QLabel>(form, "lbAllArts")->text(), QStringLiteral("0"));
    QCOMPARE(form.ItemCount(), 0);
    QCOMPARE(form.SetCount(), 0);
    STOP_ON_FAILURE(VerifyInitialOutfit(form));
    STOP_ON_FAILURE(VerifyInitialReadOuts(form));

    // The window then works on the empty outfit; only the empty-slot picture is missing.
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A left click on a slot puts the empty-slot picture there, and in this folder that file does
    // not exist. One box is expected for the left click and none for the right click after it.
    Watch().ExpectBox();
    QTest::mouseClick(form.SlotImage(2), Qt::LeftButton);
    // The box from start-up is still first in the list, so the new one is taken from the end.
    QCOMPARE(Watch().Boxes().back().Text, QStringLiteral("Cannot open file Images\\NArt.jpg."));
    QTest::mouseClick(form.SlotImage(2), Qt::RightButton);
    QCOMPARE(form.Worn()[2], -1);
    QCOMPARE(form.TotalEdit(0)->text(), QStringLiteral("0"));
}

void MainWindowTest::missingSetsKeepsTheCatalogue()
{
    TSampleData data = SampleData();
    WriteSampleData(Folder(), data);
    // The sample is written whole and then loses this one file, so the catalogue before it loads
    // without error.
    QVERIFY(QFile::remove(QStringLiteral("Sets.dat")));
    Watch().ExpectBox();
    TMainForm form;

    QCOMPARE(Watch().Boxes().size(), std::size_t(1));
    QCOMPARE(Watch().Boxes()[0].Text, QStringLiteral("File not found."));
    auto *pages = Find<TPageControl>(form, "pctlGearlist");
    QCOMPARE(pages->PageCount(), 3);
    QCOMPARE(pages->PageCaption(1), QStringLiteral("Кольца (3)"));
    // The count of all artifacts is shown once the catalogue is complete, before the sets are
    // read. After a broken thumbnail it stays at 0 instead.
    QCOMPARE(Find<QLabel>(form, "lbAllArts")->text(), QStringLiteral("6"));
    QCOMPARE(form.ItemCount(), 6);
    STOP_ON_FAILURE(VerifyInitialOutfit(form));
    // The failure skips the recalculation that ends a good start, so the read-outs keep the texts
    // of the layout.
    STOP_ON_FAILURE(VerifyInitialReadOuts(form));
}

void MainWindowTest::brokenThumbnailEndsLoadingAndKeepsWhatCame_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("thumbnail"); // empty: no file at all
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("brokenTag");
    QTest::addColumn<QString>("brokenHint");
    QTest::addColumn<bool>("cutAfter"); // the category file also ends inside a later record
    const QString helm2 = QStringLiteral("Images/helm2.jpgs");
    // No number in brackets: the count joins the caption only when the page is finished, so a bare
    // name marks the page on which loading stopped.
    const QStringList helmsCut = {QStringLiteral("Шлемы")};
    const QString capHint = QStringLiteral("Колпак\r\nПрочность: 0");
    const std::string good = TinyJpeg();
    // The broken tag is 1 because the file belongs to the second helm.
    QTest::newRow("missing file") << helm2 << QByteArray() << QStringLiteral("Cannot open file Images\\helm2.jpgs.")
                                  << helmsCut << 1 << capHint << false;
    // Records are read on while headers are checked; the thumbnail still stops the load first.
    QTest::newRow("missing, its category file cut short after it")
        << helm2 << QByteArray() << QStringLiteral("Cannot open file Images\\helm2.jpgs.") << helmsCut << 1 << capHint
        << true;
    // The expected number comes from libjpeg's own header, so the table needs no change if the
    // library numbers its errors differently.
    QTest::newRow("not a JPEG") << helm2 << QByteArray("plain text, not a picture")
                                << QStringLiteral("JPEG error #%1.").arg(JERR_NO_SOI) << helmsCut << 1 << capHint
                                << false;
    // Everything before the scan marker is kept. The picture's size can be read from that, but the
    // file ends where the scan should start.
    QTest::newRow("header without its scan")
        << helm2 << QByteArray::fromStdString(good.substr(0, ScanStart(good)))
        << QStringLiteral("JPEG error #%1.").arg(JERR_SOF_NO_SOS) << helmsCut << 1 << capHint << false;
    // The first page is complete, though nothing of it was decoded when loading stopped.
    QTest::newRow("missing on a later page")
        << QStringLiteral("Images/ring2.jpgs") << QByteArray() << QStringLiteral("Cannot open file Images\\ring2.jpgs.")
        << QStringList({QStringLiteral("Шлемы (3)"), QStringLiteral("Кольца")}) << 4
        << QStringLiteral("Кольцо 2\r\nПрочность: 0") << false;
}

void MainWindowTest::brokenThumbnailEndsLoadingAndKeepsWhatCame()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, thumbnail);
    QFETCH(QString, message);
    QFETCH(QStringList, captions);
    QFETCH(int, brokenTag);
    QFETCH(QString, brokenHint);
    QFETCH(bool, cutAfter);
    WriteSampleData(Folder(), SampleData());
    // Removed for every row. For a missing file that is all; the other rows write their damaged
    // contents back below.
    QVERIFY(QFile::remove(file));
    // Three bytes off the end leave the last record incomplete. That would be an error of its own,
    // but the expected message is still the one about the thumbnail.
    if (cutAfter)
        QVERIFY(QFile::resize(QStringLiteral("helm.dat"), QFileInfo(QStringLiteral("helm.dat")).size() - 3));
    if (!thumbnail.isEmpty())
        Folder().Write(file.toStdString(), thumbnail.toStdString());
    // One box for the whole load, even in the row where two files are damaged.
    Watch().ExpectBox();
    TMainForm form;

    QCOMPARE(Watch().Boxes().size(), std::size_t(1));
    QCOMPARE(Watch().Boxes()[0].Text, message);
    auto *pages = Find<TPageControl>(form, "pctlGearlist");
    QCOMPARE(Captions(pages), captions);
    // Pages are added as they are loaded, so the last one is where loading stopped and those
    // before it are complete.
    const int last = pages->PageCount() - 1;
    for (int page = 0; page < last; ++page)
        for (const TThumbnail &t : Thumbnails(pages, page))
            QVERIFY(t.HasPicture());
    // The broken one came second on its page: the first before it has its picture.
    const QList<TThumbnail> thumbnails = Thumbnails(pages, last);
    // The good thumbnail and the broken one. Whatever follows on that page is not added.
    QCOMPARE(thumbnails.size(), 2);
    QVERIFY(thumbnails[0].HasPicture());
    const TThumbnail &broken = thumbnails[1];
    QCOMPARE(broken.Tag(), brokenTag);
    QCOMPARE(broken.Geometry(), QRect(66, 8, 50, 50));
    // Place, tag and hint are set before the picture is checked, so the broken cell still has all
    // three.
    QCOMPARE(broken.Hint(), brokenHint);
    QVERIFY(!broken.HasPicture());
    QCOMPARE(Find<QLabel>(form, "lbAllArts")->text(), QStringLiteral("0"));
    // The items read so far include the broken one: tag 1 leaves two items, tag 4 leaves five
    // (three helms and two rings). The label above stays at 0, as it is filled only after the
    // whole catalogue.
    QCOMPARE(form.ItemCount(), brokenTag + 1);
    QCOMPARE(form.SetCount(), 0);
    STOP_ON_FAILURE(VerifyInitialReadOuts(form));

    // Shown, the window paints what was loaded and nothing more is said.
    pages->SetActivePageIndex(last);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The page itself is grabbed, which puts the picture in the same coordinates as the
    // thumbnails' geometry.
    const QImage shown = Grid(pages, last)->grab().toImage();
    QVERIFY(ShowsSamplePicture(shown, thumbnails[0]));
    QVERIFY(!ShowsSamplePicture(shown, broken));
}

// What is wrong past a picture's header only shows when the picture is painted, and is no
// failure: a cut-off scan is drawn as far as it goes, a file gone since start-up not at all.
void MainWindowTest::thumbnailBrokenPastItsHeaderIsNoFailure()
{
    WriteSampleData(Folder(), SampleData());
    // The colour is the one ShowsSamplePicture looks for, so the intact and the damaged pictures
    // can be compared with the same helper.
    const std::string whole = TinyJpeg(48, 48, 200, 60, 40);
    // Keeps the header and 40 bytes counted from the scan marker: enough to pass the check at
    // start-up, too little for the whole picture.
    Folder().Write("Images\\helm2.jpgs", whole.substr(0, ScanStart(whole) + 40));
    TMainForm form;
    QVERIFY(Watch().Boxes().empty());
    QCOMPARE(Find<QLabel>(form, "lbAllArts")->text(), QStringLiteral("6"));
    auto *pages = Find<TPageControl>(form, "pctlGearlist");
    // The check at start-up goes no further than the header, so the cut file is accepted.
    QVERIFY(Thumbnails(pages, 0)[1].HasPicture());

    // Must happen between creating the form and showing it: the header has been read by then, the
    // pixels have not.
    QVERIFY(QFile::remove(QStringLiteral("Images/helm3.jpgs")));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The grab paints the page and so decodes what is still undecoded. The boxes are checked after
    // it to see that decoding reported nothing.
    const QImage shown = Grid(pages, 0)->grab().toImage();
    QVERIFY(Watch().Boxes().empty());
    const QList<TThumbnail> helms = Thumbnails(pages, 0);
    QVERIFY(ShowsSamplePicture(shown, helms[0]));
    const QRect cut = helms[1].Geometry();
    // Compared near the top left corner, which a JPEG scan reaches first. The centre may lie in
    // the part that was cut off, so ShowsSamplePicture would not do here.
    QCOMPARE(shown.pixelColor(cut.topLeft() + QPoint(2, 2)),
             shown.pixelColor(helms[0].Geometry().topLeft() + QPoint(2, 2)));
    QVERIFY(!ShowsSamplePicture(shown, helms[2]));
}

// Pictures are decoded when their page is first painted; until then a page's thumbnails are
// complete all the same, and a click on one works whether its picture was decoded or not.
void MainWindowTest::pageOpenedLaterShowsItsPictures()
{
    WriteSampleData(Folder(), SampleData());
    TMainForm form;
    auto *pages = Find<TPageControl>(form, "pctlGearlist");
    TThumbnailGrid *helms = Grid(pages, 0);
    TThumbnailGrid *rings = Grid(pages, 1);
    // Decoded takes the place on the page, not the tag: the rings below are asked for 0 to 2
    // although their tags are 3 to 5.
    QVERIFY(!helms->Decoded(0));
    // The window is not shown yet, so this click meets a thumbnail whose picture has not been
    // decoded.
    ClickThumbnail(helms->Thumbnail(0));
    QCOMPARE(form.Worn()[2], 0);
    QCOMPARE(form.SlotImage(2)->Hint(), QStringLiteral("Шлем\r\nАтака: +2\r\nУдача: -1\r\nПрочность: 40"));

    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Painting comes with the event loop, some time after the window is exposed, hence the
    // repeated check.
    QTRY_VERIFY(helms->Decoded(0));
    // Shows that opening the window decoded the visible page alone. Nothing may grab the rings'
    // page before this line, as a grab would decode it.
    QVERIFY(!rings->Decoded(0));
    QTest::mouseClick(pages->TabButton(1), Qt::LeftButton);
    QCOMPARE(pages->ActivePageIndex(), 1);
    QTRY_VERIFY(rings->Decoded(0) && rings->Decoded(1) && rings->Decoded(2));
    // Taken after the wait above, so that the decoding seen there came from opening the page and
    // not from this grab.
    const QImage shown = rings->grab().toImage();
    for (const TThumbnail &t : Thumbnails(pages, 1))
        QVERIFY(ShowsSamplePicture(shown, t));
}

void MainWindowTest::everyBaseEditRecalculatesOnEachKeystroke()
{
    WriteSampleData(Folder(), SampleData());
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // In the order of the stat indexes, which the two comparisons with BaseEdit and TotalEdit
    // below confirm.
    const char *names[] = {"edAttack", "edDefence", "edPower", "edKnowledge", "edLuck", "edMorale", "edIni"};
    for (std::size_t i = 0; i < StatCount; ++i) {
        auto *base = Find<QLineEdit>(form, names[i]);
        // The edit with the total has the name of its base edit with an underscore added.
        auto *total = Find<QLineEdit>(form, (std::string(names[i]) + "_").c_str());
        QCOMPARE(form.BaseEdit(i), base);
        QCOMPARE(form.TotalEdit(i), total);
        // The first key typed then replaces the old text instead of joining it.
        base->selectAll();
        QTest::keyClick(base, Qt::Key_Minus);
        QCOMPARE(total->text(), QStringLiteral("0")); // a lone sign is no number
        QTest::keyClick(base, Qt::Key_1);
        QCOMPARE(total->text(), QStringLiteral("-1"));
        // Adds the stat's index as one more digit: for stat 3 the text grows from -1 to -13, which
        // is -10 - 3. This works while the index has a single digit.
        QTest::keyClicks(base, QString::number(i));
        QCOMPARE(total->text(), QString::number(-10 - static_cast<int>(i)));
    }
    // Typing base values must neither remove the always-on text nor write it a second time.
    QCOMPARE(Find<QPlainTextEdit>(form, "mmOther")->toPlainText(), AlwaysBonusText());
}

void MainWindowTest::onlyTheUsersChoiceOfRaceOrSexIsHandled()
{
    WriteSampleData(Folder(), SampleData());
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto *race = Find<QComboBox>(form, "cbxRace");
    auto *sex = Find<QComboBox>(form, "cbxSex");
    QCOMPARE(race->count(), 7);
    QCOMPARE(race->itemText(5), QStringLiteral("Темный эльф"));
    QCOMPARE(sex->itemText(1), QStringLiteral("Женщина"));

    // A change made by the program moves the list but is not taken over: the form still has race
    // 0.
    race->setCurrentIndex(3);
    QCOMPARE(int(form.Race()), 0);
    race->setFocus();
    QTest::keyClick(race, Qt::Key_Down); // the user's choice: 3 -> 4
    // The result 4 shows that the form takes the index the list now has; counting on from its own
    // stored 0 would give 1.
    QCOMPARE(int(form.Race()), 4);
    sex->setFocus();
    QTest::keyClick(sex, Qt::Key_Down);
    QCOMPARE(int(form.Sex()), 1);
    // Taking over the sex must leave the race as it was.
    QCOMPARE(int(form.Race()), 4);
}

void MainWindowTest::slotsShowWhatTheyHoldAndKeepTheIndexWhenThePictureFails()
{
    WriteSampleData(Folder(), SampleData());
    TMainForm form;
    // The slot images stand in a 3 x 3 grid over the doll, each tagged with its slot code.
    const QPoint places[SlotCount] = {{272, 8},  {272, 83},  {332, 8},   {392, 8},  {392, 83},
                                      {332, 83}, {272, 158}, {392, 158}, {332, 158}};
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        QCOMPARE(form.SlotImage(slot)->Tag(), slot);
        QCOMPARE(form.SlotImage(slot)->geometry(), QRect(places[slot], QSize(50, 50)));
        QVERIFY(form.SlotImage(slot)->Transparent());
    }
    // Slot codes run from 0 to 8, and any code past them has to give null.
    QVERIFY(!form.SlotImage(9));

    TImage *head = form.SlotImage(2);
    form.PutInSlot(2, 0, QStringLiteral("Шлем"));
    QCOMPARE(form.Worn()[2], 0);
    QVERIFY(head->HasPicture());
    QCOMPARE(head->Hint(), QStringLiteral("Шлем"));
    // Putting the helm on recalculates at once: its attack bonus of 2 goes to the total, the level
    // rises from 1 to 3 and its 100 gold to the cost.
    QCOMPARE(form.TotalEdit(0)->text(), QStringLiteral("2"));
    QCOMPARE(Find<QLineEdit>(form, "edLevel")->text(), QStringLiteral("3"));
    QCOMPARE(Find<QLabel>(form, "lbGold")->text(), QStringLiteral("100"));

    form.ClearSlot(2);
    QCOMPARE(form.Worn()[2], -1);
    // An emptied slot loses its hint but not its picture: it gets the one for an empty slot,
    // unlike a slot never touched, which has none.
    QCOMPARE(head->Hint(), QString());
    QVERIFY(qGray(head->Picture().pixel(5, 5)) > 240); // the white empty-slot picture
    QCOMPARE(form.TotalEdit(0)->text(), QStringLiteral("0"));

    // The thumbnail is gone: the index is stored, the picture, the hint and the totals stay.
    QVERIFY(QFile::remove(QStringLiteral("Images/ring1.jpgs")));
    Watch().ExpectBox();
    // The failing call is run through RunHandler, and its error arrives as the box checked on the
    // next line.
    RunHandler([&] { form.PutInSlot(0, 3, QStringLiteral("Кольцо 1")); });
    QCOMPARE(Watch().Boxes().at(0).Text, QStringLiteral("Cannot open file Images\\ring1.jpgs."));
    QCOMPARE(form.Worn()[0], 3);
    // This slot was never filled before, so keeping the old picture and hint means having neither.
    QVERIFY(!form.SlotImage(0)->HasPicture());
    QCOMPARE(form.SlotImage(0)->Hint(), QString());
}

// Stands in for the desktop's file handler. QDesktopServices calls Open by its name through the
// meta-object, so the class needs Q_OBJECT and the method Q_INVOKABLE.
class TUrlRecorder : public QObject {
    Q_OBJECT

public:
    QList<QUrl> Urls;
    Q_INVOKABLE void Open(const QUrl &url) { Urls << url; }
};

void MainWindowTest::helpOpensReadmeFromTheWorkingFolder_data()
{
    QTest::addColumn<bool>("present");
    QTest::newRow("Readme.txt present") << true;
    QTest::newRow("Readme.txt missing") << false;
}

void MainWindowTest::helpOpensReadmeFromTheWorkingFolder()
{
    QFETCH(bool, present);
    WriteSampleData(Folder(), SampleData());
    if (present)
        Folder().Write("Readme.txt", "help");
    TUrlRecorder recorder;
    // From here on file addresses go to the recorder, so the test starts no program on the
    // desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::mouseClick(Find<QPushButton>(form, "btHelp"), Qt::LeftButton);
    // The handler is global to the application. It is taken away before the checks, because a
    // failed check returns from the test at once.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    // The address must be absolute and lie in the current folder. Without the file the click opens
    // nothing, and no box is expected either.
    if (present)
        QCOMPARE(recorder.Urls, QList<QUrl>({QUrl::fromLocalFile(QDir::current().absoluteFilePath("Readme.txt"))}));
    else
        QVERIFY(recorder.Urls.isEmpty());
}

void MainWindowTest::tabKeyFollowsTheFocusOrder()
{
    WriteSampleData(Folder(), SampleData());
    TMainForm form;
    form.show();
    // Without an active window QApplication::focusWidget() is null, and the loop below sends its
    // keys to that widget.
    QApplication::setActiveWindow(&form);
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // A whole round, starting and ending on cbxRace: 24 names, so 23 presses of Tab. The page
    // control is a stop of its own before the page it shows. The doll is one stop: imgRing1 stands
    // for all nine slots.
    const QStringList expected = {"cbxRace",  "cbxSex",       "edAttack",    "edAttack_",    "edDefence", "edDefence_",
                                  "edPower",  "edPower_",     "edKnowledge", "edKnowledge_", "edLuck",    "edLuck_",
                                  "edMorale", "edMorale_",    "edIni",       "edIni_",       "edLevel",   "btHelp",
                                  "btOutfit", "pctlGearlist", "mmOther",     "TabSheet1",    "imgRing1",  "cbxRace"};
    Find<QComboBox>(form, "cbxRace")->setFocus();
    QStringList seen = {QApplication::focusWidget()->objectName()};
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(seen, expected);
}

void MainWindowTest::noCaptionIsClipped()
{
#ifdef Q_OS_WIN
    // The offscreen platform there measures with FreeType's full hinting, 14 px a line of the
    // 11 px font where the layout counts 13, so a two-line caption measures 28 px in a 26 px
    // label; what the Windows platform draws is looked at on screenshots instead.
    QSKIP("the offscreen platform's FreeType line height on Windows is not the layout's");
#endif
    Watch().ExpectBox(); // no data: the captions are those of the layout
    TMainForm form;
    for (QLabel *label : form.findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        const QFontMetrics metrics(label->font());
        // The bounds are far larger than needed in the free direction, so the result is the space
        // the text wants and not what it was given: a wrapped label is held to its width and may
        // grow down to 1000, an unwrapped one may grow both ways.
        const QRect needed =
            label->wordWrap() ? metrics.boundingRect(QRect(0, 0, label->width(), 1000), Qt::TextWordWrap, label->text())
                              : metrics.boundingRect(QRect(0, 0, 1000, 1000), 0, label->text());
        QVERIFY2(needed.width() <= label->width() && needed.height() <= label->height(),
                 qPrintable(QStringLiteral("%1 needs %2 x %3, has %4 x %5")
                                .arg(label->objectName())
                                .arg(needed.width())
                                .arg(needed.height())
                                .arg(label->width())
                                .arg(label->height())));
        // Nor may another control lie over the text.
        const QRect text = QStyle::alignedRect(Qt::LeftToRight, label->alignment(), needed.size(), label->geometry());
        // The rectangle tested is that of the text as aligned in the label, so another control may
        // overlap the label's blank part.
        for (QWidget *other : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            QVERIFY2(other == label || !other->geometry().intersects(text),
                     qPrintable(label->objectName() + QStringLiteral(" lies under ") + other->objectName()));
    }
    auto *help = Find<QPushButton>(form, "btHelp");
    // Asks for 12 pixels of the button's width beyond the caption.
    QVERIFY(help->fontMetrics().horizontalAdvance(help->text()) + 12 <= help->width());
    // The outfit button keeps to the free strip below the combat cost: it covers no other
    // control, and its caption and drop-down arrow fit.
    auto *outfit = Find<QPushButton>(form, "btOutfit");
    QVERIFY(QRect(8, 196, 163, 26).contains(outfit->geometry()));
    // isHidden() is true for controls hidden on purpose. isVisible() would not do: it is false for
    // every control here, since the window itself is not shown.
    for (QWidget *other : form.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        QVERIFY2(other == outfit || other->isHidden() || !other->geometry().intersects(outfit->geometry()),
                 qPrintable(QStringLiteral("btOutfit lies over ") + other->objectName()));
    QStyleOptionButton option;
    option.initFrom(outfit);
    // initFrom() copies the widget's general state but not that the button opens a menu, so this
    // is added by hand before the style is asked for the arrow's width.
    option.features |= QStyleOptionButton::HasMenu;
    const int arrow = outfit->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, outfit);
    QVERIFY(outfit->fontMetrics().horizontalAdvance(outfit->text()) + arrow + 12 <= outfit->width());
    QVERIFY(outfit->fontMetrics().height() + 6 <= outfit->height());
    for (QComboBox *list : form.findChildren<QComboBox *>()) {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = false;
        // The style gives the part of the list left for text beside its drop-down arrow. Every
        // entry has to fit in it, not just the one chosen now.
        const QRect field =
            list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        for (int i = 0; i < list->count(); ++i)
            QVERIFY2(list->fontMetrics().horizontalAdvance(list->itemText(i)) <= field.width(),
                     qPrintable(
                         QStringLiteral("%1: %2 in %3").arg(list->objectName(), list->itemText(i)).arg(field.width())));
    }
}

// The colour shown inside an edit, beside its text, in a picture of its window.
QColor FieldColour(const QImage &shown, QLineEdit *edit)
{
    // Five pixels in from the right edge at half height, which a short text at the left does not
    // reach. The point is mapped to the window because the picture is a grab of the whole window.
    return shown.pixelColor(edit->mapTo(edit->window(), QPoint(edit->width() - 5, edit->height() / 2)));
}

void MainWindowTest::readOnlyFieldsOfBothWindowsShareOneGrey()
{
    Watch().ExpectBox(); // no data: the window as laid out
    TMainForm form;
    TInfoForm info(&form);
    const QColor grey(200, 200, 200);
    // grab() paints a window that is not on the screen too, so neither of the two has to be shown.
    const QImage main = form.grab().toImage();
    const QImage dialog = info.grab().toImage();
    QList<QLineEdit *> readOnly = {Find<QLineEdit>(form, "edLevel")};
    for (std::size_t i = 0; i < StatCount; ++i) {
        readOnly << form.TotalEdit(i);
        // The base edits are for typing and stay white, which also proves that the grey was not
        // given to every edit of the window.
        QCOMPARE(FieldColour(main, form.BaseEdit(i)), QColor(Qt::white));
    }
    for (QLineEdit *edit : readOnly)
        QCOMPARE(FieldColour(main, edit), grey);
    // The list is filled anew with the information window's edits, which must be looked up in that
    // window's picture.
    readOnly = {Find<QLineEdit>(info, "edDurability"), Find<QLineEdit>(info, "edLevel")};
    for (std::size_t i = 0; i < StatCount; ++i)
        readOnly << info.BonusEdit(i);
    for (QLineEdit *edit : readOnly)
        QVERIFY2(FieldColour(dialog, edit) == grey, qPrintable(edit->objectName()));
    // The other properties stay in the window colour, as the description does.
    QCOMPARE(FieldColour(dialog, Find<QLineEdit>(info, "edOther")), QColor(Qt::white));
}

void MainWindowTest::listEntriesAreThirteenPixelsHigh()
{
    Watch().ExpectBox();
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    for (const char *name : {"cbxRace", "cbxSex"}) {
        auto *list = Find<QComboBox>(form, name);
        list->showPopup();
        QAbstractItemView *view = list->view();
        // The rows get their final places when the popup is laid out for the screen, so they are
        // measured after it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        for (int row = 0; row < list->count(); ++row)
            QCOMPARE(view->visualRect(list->model()->index(row, 0)).height(), 13);
        // Closed before the next list opens, as an open popup would take its input.
        list->hidePopup();
    }
}

// Drawn afresh only where a screen has more pixels: at one pixel to the point the window shows
// the pictures committed under src/windows/art, pixel for pixel.
void MainWindowTest::builtInPicturesAreTheCommittedOnesAtOnePixelToThePoint()
{
    Watch().ExpectBox();
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // A precondition for the rest: with more pixels to the point the pictures are drawn afresh and
    // would not match the files.
    QCOMPARE(form.devicePixelRatioF(), 1.0);
    // A grab and a loaded file may store their pixels in different formats, and images of
    // different formats can compare as unequal, so both are brought to one format first.
    const auto same = [](const QImage &a, const QImage &b) {
        return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
    };
    QVERIFY(same(Find<TImage>(form, "imgHero")->grab().toImage(), BuiltInDoll()));
    QVERIFY(same(Find<TImage>(form, "Image4")->grab().toImage(), QImage(QStringLiteral(":/icons/attack.png"))));
    QVERIFY(same(Find<TImage>(form, "Image17")->grab().toImage(), QImage(QStringLiteral(":/icons/gold.png"))));
    TInfoForm info(&form);
    // This one is a label, so the picture is taken from it directly and needs no grab.
    QVERIFY(same(Find<QLabel>(info, "Image7")->pixmap().toImage(), QImage(QStringLiteral(":/icons/gem.png"))));
    // The icon is asked for at 16 pixels and must answer with the picture drawn for that size, not
    // with a larger one scaled down.
    QVERIFY(same(WindowIcon().pixmap(16).toImage(), QImage(QStringLiteral(":/icons/helmet-16.png"))));
}

} // namespace

// Nothing else refers to this object; constructing it at program start is its whole purpose. Being
// const, it stays local to this source file although it stands outside the unnamed namespace.
const TRegisterTest<MainWindowTest> RegisterMainWindowTest("MainWindowTest");

} // namespace outfitter::test

#include "MainWindowTest.moc"
