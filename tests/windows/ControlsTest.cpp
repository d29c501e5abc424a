// The pieces under the main window: the error box and the application's handler, the picture
// control, the page control and JPEG loading.

#include "catalogue/FileLayer.h"
#include "picture/JpegImage.h"
#include "support/GuiFixture.h"
#include "windows/Application.h"
#include "windows/Image.h"
#include "windows/PageControl.h"
#include "windows/ThumbnailGrid.h"

#include <QAbstractButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <jerror.h>
#include <jpeglib.h>

#include <cstdio>
#include <stdexcept>

namespace outfitter::test {
namespace {

// Throws from inside its own event handling, as a handler of ours would.
class TThrower : public QObject {
public:
    // User + 7 lies in the range Qt leaves to applications, so none of Qt's own events arrives
    // under this type and sets off the throw.
    static QEvent::Type Type() { return static_cast<QEvent::Type>(QEvent::User + 7); }
    int Delivered = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != Type())
            return QObject::event(event);
        // Counted before the throw, so the test can tell an event that arrived and failed from one
        // that never arrived.
        ++Delivered;
        throw EInOutError(2, "File not found");
    }
};

QImage Filled(int w, int h, QColor colour)
{
    // RGB32 has no alpha, so any transparency a test sees comes from the control. A new QImage
    // holds uninitialised pixels until it is filled.
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A green backdrop with one picture control on it, grabbed as shown.
QImage Grab(TImage &image, QWidget &backdrop)
{
    // With the background filled, the backdrop paints its Window colour itself, and every pixel
    // the control leaves alone comes out green in the grab.
    backdrop.setAutoFillBackground(true);
    QPalette palette = backdrop.palette();
    palette.setColor(QPalette::Window, Qt::green);
    backdrop.setPalette(palette);
    backdrop.resize(60, 60);
    // The backdrop becomes the owner and deletes the control with itself, so callers create the
    // control with new and must not delete it.
    image.setParent(&backdrop);
    image.setGeometry(0, 0, 50, 50);
    return backdrop.grab().toImage();
}

// Lays the tooltip out as HTML and returns the text a reader would see. Entities come back as
// characters and line breaks as \n, so tests need not know the markup used.
QString ShownText(const QString &toolTip)
{
    QTextDocument document;
    document.setHtml(toolTip);
    return document.toPlainText();
}

// Hints and 2 x 2 pictures by tag: the lower-left pixel red, the rest in the tag's colour.
// Tag 3's picture is broken past its header. Every decoding is recorded.
class TFakeThumbnails : public IThumbnailSource {
public:
    // The hue grows by 40 for each tag: 100 for tag 0, 180 for tag 2, 340 for tag 6. The trip
    // through rgb() matters because QColor equality also compares the colour model, and
    // pixelColor() returns RGB.
    static QColor Colour(int tag) { return QColor(QColor::fromHsv(100 + 40 * tag, 255, 200).rgb()); }
    // Mutable because PictureOf is const. Repeats are kept, so a second decoding of one tag shows
    // in the list.
    mutable QList<int> Decoded;

    // The angle brackets are there on purpose: if the hint were taken for markup, <0> would vanish
    // from the shown text.
    QString HintOf(int tag) const override { return QStringLiteral("Вещь <%1>\r\nПрочность: 0").arg(tag); }
    QString NameOf(int tag) const override { return QStringLiteral("Вещь <%1>").arg(tag); }
    QImage PictureOf(int tag, int) const override
    {
        // Recorded before the throw, so the failed attempt on tag 3 counts as a decoding too.
        Decoded << tag;
        if (tag == 3)
            throw EPictureError("JPEG error #1");
        QImage picture = Filled(2, 2, Colour(tag));
        picture.setPixelColor(0, 1, Qt::red);
        return picture;
    }
};

// Qt Test runs each private slot as a test, and pairs a test with its rows by the _data suffix.
// Rename both together, or the test loses its rows.
class ControlsTest : public TGuiTest {
    Q_OBJECT

private slots:
    void errorBoxShowsTheMessageWithTheFullStopRule_data();
    void errorBoxShowsTheMessageWithTheFullStopRule();
    void errorLeavingAHandlerIsShownAndTheProgramGoesOn();
    void pictureDrawsStretchedOrNotAndTransparently();
    void pictureReportsReleasesOfButtonsPressedOverIt();
    void pictureHintShowsItsLinesAsWritten();
    void pageControlWrapsItsTabsAndSwitchesPages();
    void pageControlHighlightsTheTabUnderTheMouse();
    void thumbnailGridDecodesWhatItPaints();
    void thumbnailGridReportsTheThumbnailUnderTheMouse();
    void jpegLoaderReadsGoodFilesAndReportsBadOnes_data();
    void jpegLoaderReadsGoodFilesAndReportsBadOnes();
};

// The full-stop rule itself, digits, brackets and a stop already there, is tabled in
// tests/text/ErrorBoxTest.cpp; these rows follow a message through the window route: with
// and without the stop, the decoding, the plain-text box, caption and icon.
void ControlsTest::errorBoxShowsTheMessageWithTheFullStopRule_data()
{
    QTest::addColumn<QByteArray>("message"); // as the core throws it: Windows-1251 or ASCII
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a full stop") << QByteArray("File not found") << QStringLiteral("File not found.");
    QTest::newRow("bang gets none") << QByteArray("Stop!") << QStringLiteral("Stop!");
    QTest::newRow("empty stays empty") << QByteArray() << QString();
    QTest::newRow("Windows-1251 decoded") << QByteArray(Cp1251("Нет файла").c_str()) << QStringLiteral("Нет файла.");
    QTest::newRow("markup shown as text") << QByteArray("<b>x</b>") << QStringLiteral("<b>x</b>.");
}

void ControlsTest::errorBoxShowsTheMessageWithTheFullStopRule()
{
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    // Boxes are announced before the step that raises them, here and in the tests below.
    Watch().ExpectBox();
    // toStdString copies the bytes unconverted, so the Windows-1251 row reaches ShowErrorBox still
    // encoded, and the decoding is part of what is tested.
    ShowErrorBox(std::runtime_error(message.toStdString()));
    QCOMPARE(Watch().Boxes().size(), std::size_t(1));
    QCOMPARE(Watch().Boxes()[0].Text, shown);
    QCOMPARE(Watch().Boxes()[0].Caption, QStringLiteral("Экипировщик 1.1"));
    QCOMPARE(Watch().Boxes()[0].Icon, QMessageBox::Critical);
    QCOMPARE(Watch().Boxes()[0].ButtonCount, 1);
}

void ControlsTest::errorLeavingAHandlerIsShownAndTheProgramGoesOn()
{
    // Through RunHandler, as every handler of the windows is bound.
    Watch().ExpectBox();
    // Without this flag, a box raised before the handler ran could pass for the handler's own.
    bool ran = false;
    RunHandler([&ran] {
        ran = true;
        throw EInOutError(100, "Read beyond end of file");
    });
    QVERIFY2(ran, "the handler did not run");
    QCOMPARE(Watch().Boxes().size(), std::size_t(1));
    QCOMPARE(Watch().Boxes()[0].Text, QStringLiteral("Read beyond end of file."));

    // Any other event that throws is caught by the application, sent or posted.
    TThrower thrower;
    // One box for the sent event and one for the posted one. Boxes() keeps growing through the
    // test: 1 so far, 3 after these two, so index 2 is the latest.
    Watch().ExpectBox(2);
    QEvent sent(TThrower::Type());
    // The throw leaves event() without a result, and the sender is told false, as for an event
    // nobody handled.
    QCOMPARE(QCoreApplication::sendEvent(&thrower, &sent), false);
    // A posted event must be on the heap because the queue deletes it after delivery, whereas the
    // sent one above stays the caller's and can live on the stack.
    QCoreApplication::postEvent(&thrower, new QEvent(TThrower::Type()));
    // Delivers the queued event at once and for this receiver only, so no event loop has to run.
    QCoreApplication::sendPostedEvents(&thrower);
    QCOMPARE(thrower.Delivered, 2);
    QCOMPARE(Watch().Boxes().size(), std::size_t(3));
    QCOMPARE(Watch().Boxes()[2].Text, QStringLiteral("File not found."));

    // A real click whose handler fails, twice: the control keeps working after the box.
    QWidget window;
    window.resize(60, 60);
    auto *image = new TImage(&window);
    image->setGeometry(0, 0, 50, 50);
    int clicks = 0;
    connect(image, &TImage::MouseUp, &window, [&clicks] {
        // RunHandler stops the exception inside the slot, so it does not unwind through the signal
        // emission and the mouse handling that led here.
        RunHandler([&clicks] {
            ++clicks;
            throw EPictureError("Cannot open file Images\\NArt.jpg");
        });
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Two more boxes on top of the three already seen make five, with the last at index 4.
    Watch().ExpectBox(2);
    QTest::mouseClick(image, Qt::LeftButton);
    QTest::mouseClick(image, Qt::RightButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(Watch().Boxes().size(), std::size_t(5));
    QCOMPARE(Watch().Boxes()[4].Text, QStringLiteral("Cannot open file Images\\NArt.jpg."));
}

void ControlsTest::pictureDrawsStretchedOrNotAndTransparently()
{
    // 2 x 2: red at the lower left (the transparent colour when transparent), blue elsewhere
    // but for one more red pixel at the upper right.
    QImage picture = Filled(2, 2, Qt::blue);
    picture.setPixelColor(0, 1, Qt::red);
    picture.setPixelColor(1, 0, Qt::red);
    // At is a point on the backdrop, which equals a point in the control since that sits at 0,0.
    // Unstretched, the picture covers only pixels 0 and 1 each way, so 30,30 shows the backdrop.
    // Stretched to 50 x 50, each source pixel covers 25 x 25: 5,45 falls in the lower-left one,
    // 45,5 in the upper-right and 45,45 in the lower-right. The upper-right red pixel shows that
    // transparency follows the colour, not the place.
    struct TCase {
        bool Stretch, Transparent;
        QPoint At;
        QColor Expected;
    } cases[] = {
        {false, false, {0, 1}, Qt::red},  {false, false, {1, 1}, Qt::blue},  {false, false, {30, 30}, Qt::green},
        {false, true, {0, 1}, Qt::green}, {false, true, {1, 0}, Qt::green},  {false, true, {1, 1}, Qt::blue},
        {true, false, {5, 45}, Qt::red},  {true, false, {45, 45}, Qt::blue}, {true, true, {5, 45}, Qt::green},
        {true, true, {45, 5}, Qt::green}, {true, true, {45, 45}, Qt::blue},
    };
    for (const TCase &c : cases) {
        // Each case gets a fresh backdrop and control, so no setting carries over; the backdrop
        // deletes the control at the end of the round.
        QWidget backdrop;
        auto *image = new TImage;
        image->SetStretch(c.Stretch);
        image->SetTransparent(c.Transparent);
        image->SetPicture(picture);
        const QColor got = Grab(*image, backdrop).pixelColor(c.At);
        // All cases share this line, so the message has to name the one that failed.
        QVERIFY2(got == c.Expected, qPrintable(QStringLiteral("stretch %1 transparent %2 at %3,%4: %5")
                                                   .arg(c.Stretch)
                                                   .arg(c.Transparent)
                                                   .arg(c.At.x())
                                                   .arg(c.At.y())
                                                   .arg(got.name())));
    }
    // A control that was given no picture must paint nothing, leaving the backdrop visible at its
    // centre.
    QWidget backdrop;
    auto *empty = new TImage;
    QCOMPARE(Grab(*empty, backdrop).pixelColor(25, 25), QColor(Qt::green));
}

void ControlsTest::pictureReportsReleasesOfButtonsPressedOverIt()
{
    QWidget window;
    window.resize(120, 60);
    auto *image = new TImage(&window);
    image->setGeometry(0, 0, 50, 50);
    auto *other = new TImage(&window);
    other->setGeometry(60, 0, 50, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy released(image, &TImage::MouseUp);

    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(image, button);
    QCOMPARE(released.size(), 3);
    QCOMPARE(released[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
    QCOMPARE(released[1][0].value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(released[2][0].value<Qt::MouseButton>(), Qt::MiddleButton);

    // Pressed elsewhere and released here: not ours.
    QTest::mousePress(other, Qt::LeftButton);
    // The first release follows a press on the other control, the second follows no press at all.
    // The count staying at 3 shows that neither is reported.
    QTest::mouseRelease(image, Qt::LeftButton);
    QTest::mouseRelease(image, Qt::LeftButton);
    QCOMPARE(released.size(), 3);
}

void ControlsTest::pictureHintShowsItsLinesAsWritten()
{
    TImage image;
    QCOMPARE(image.toolTip(), QString());
    image.SetHint(QStringLiteral("Меч <b>&amp;\r\nАтака: +2\r\nПрочность: 0"));
    QCOMPARE(image.Hint(), QStringLiteral("Меч <b>&amp;\r\nАтака: +2\r\nПрочность: 0"));
    // Hint() gives back the text unchanged, while the tooltip must protect it: read as markup, <b>
    // would disappear and &amp; would shrink to a bare ampersand.
    QCOMPARE(ShownText(image.toolTip()), QStringLiteral("Меч <b>&amp;\nАтака: +2\nПрочность: 0"));
    image.SetHint(QString());
    QCOMPARE(image.toolTip(), QString());
}

void ControlsTest::pageControlWrapsItsTabsAndSwitchesPages()
{
    TPageControl pages;
    pages.resize(300, 200);
    QCOMPARE(pages.PageCount(), 0);
    for (int i = 0; i < 12; ++i)
        pages.AddPage(QStringLiteral("Категория %1 (10)").arg(i));
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    QCOMPARE(pages.ActivePageIndex(), 0);
    // A precondition for the checks below: with a single row, they would say nothing about
    // wrapping.
    QVERIFY(pages.TabRowCount() > 1);

    // Every tab whole and inside the control, none over another, the pages below them all.
    QRegion covered;
    int lowest = 0;
    for (int i = 0; i < pages.PageCount(); ++i) {
        const QRect tab = pages.TabButton(i)->geometry();
        QVERIFY(pages.TabButton(i)->isVisible());
        QVERIFY(pages.rect().contains(tab));
        QVERIFY(tab.width() >= pages.TabButton(i)->fontMetrics().horizontalAdvance(pages.PageCaption(i)));
        // Each tab is held against the union of all earlier ones, which covers every pair in one
        // pass.
        QVERIFY(!covered.intersects(tab));
        covered += tab;
        // QRect::bottom() is the last row inside the tab: a tab at y 0 and 20 high gives 19, and a
        // page starting at 20 passes the strict comparison below.
        lowest = std::max(lowest, tab.bottom());
    }
    QVERIFY(pages.Page(0)->mapTo(&pages, QPoint(0, 0)).y() > lowest);

    QTest::mouseClick(pages.TabButton(7), Qt::LeftButton);
    QCOMPARE(pages.ActivePageIndex(), 7);
    QVERIFY(pages.Page(7)->isVisible());
    QVERIFY(!pages.Page(0)->isVisible());

    pages.SetPageCaption(3, QStringLiteral("Новое"));
    QCOMPARE(pages.PageCaption(3), QStringLiteral("Новое"));
    QCOMPARE(pages.TabButton(3)->text(), QStringLiteral("Новое"));
}

void ControlsTest::pageControlHighlightsTheTabUnderTheMouse()
{
    TPageControl pages;
    pages.resize(400, 100);
    pages.AddPage(QStringLiteral("Один"));
    // Two tabs with the same caption, neither of them active, so the mouse is the only thing that
    // can make them look different.
    pages.AddPage(QStringLiteral("Два"));
    pages.AddPage(QStringLiteral("Два"));
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    // Tabs 1 and 2 look alike until the mouse rests on tab 1.
    QCOMPARE(pages.TabButton(1)->grab().toImage(), pages.TabButton(2)->grab().toImage());
    QTest::mouseMove(pages.TabButton(1));
    // The control may learn of the mouse only once events are processed, so this retries instead
    // of checking once.
    QTRY_VERIFY(pages.TabButton(1)->underMouse());
    QVERIFY(pages.TabButton(1)->grab().toImage() != pages.TabButton(2)->grab().toImage());
}

void ControlsTest::thumbnailGridDecodesWhatItPaints()
{
    TFakeThumbnails source;
    TThumbnailGrid grid(source);
    // The height of 70 decides what is visible: a thumbnail at y 66 shows pixel rows 66 to 69, one
    // at y 124 shows none.
    grid.resize(240, 70);
    grid.Add(0, {8, 8}, true);
    grid.Add(1, {66, 8}, true);
    grid.Add(2, {66, 8}, true); // over tag 1
    grid.Add(3, {124, 8}, true);
    grid.Add(4, {182, 8}, false);
    grid.Add(5, {8, 66}, true);  // only its top row shows
    grid.Add(6, {8, 124}, true); // beyond the edge
    // Adding thumbnails must decode nothing; the work waits for painting.
    QVERIFY(source.Decoded.isEmpty());

    const QImage shown = grid.grab().toImage();
    // Sorted because the order of painting is not being tested. Tag 1 is expected although tag 2
    // hides it, and tag 3 although it fails; 4 has no picture and 6 is out of sight.
    std::sort(source.Decoded.begin(), source.Decoded.end());
    QCOMPARE(source.Decoded, QList<int>({0, 1, 2, 3, 5}));
    // Stretched over the cell: the lower-left quarter red, the rest the picture's colour.
    QCOMPARE(shown.pixelColor(8 + 5, 8 + 45), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(8 + 45, 8 + 5), TFakeThumbnails::Colour(0));
    // Tags 1 and 2 share a place, and the one added later is painted on top.
    QCOMPARE(shown.pixelColor(66 + 45, 8 + 5), TFakeThumbnails::Colour(2));
    // A point outside all thumbnails supplies the background colour, so the test does not depend
    // on the style in use.
    const QColor empty = shown.pixelColor(4, 4);
    QCOMPARE(shown.pixelColor(124 + 25, 8 + 25), empty); // broken past its header: nothing
    QCOMPARE(shown.pixelColor(182 + 25, 8 + 25), empty); // no picture at all
    // A failed decoding also withdraws tag 3's claim to a picture, although it was added with one.
    QVERIFY(!grid.Decoded(3) && !grid.HasPicture(3) && !grid.HasPicture(4));

    // Painted again, nothing is decoded twice.
    source.Decoded.clear();
    // This covers the broken picture too: tag 3 is not tried again on each repaint.
    grid.grab();
    QVERIFY(source.Decoded.isEmpty());
}

void ControlsTest::thumbnailGridReportsTheThumbnailUnderTheMouse()
{
    TFakeThumbnails source;
    TThumbnailGrid grid(source);
    grid.resize(200, 70);
    grid.Add(0, {8, 8}, true);
    grid.Add(1, {66, 8}, false);
    grid.Add(2, {66, 8}, true); // over tag 1
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    using TReleases = QList<std::pair<int, Qt::MouseButton>>;
    TReleases released;
    QString hint;
    // The hint is taken from the sender inside the handler, so after several clicks it is the last
    // sender's.
    connect(&grid, &TThumbnailGrid::MouseUp, &grid, [&](const TThumbnail &sender, Qt::MouseButton button) {
        released << std::make_pair(sender.Tag(), button);
        hint = sender.Hint();
    });

    // The point 90,30 lies over both tag 1 and tag 2; the one added later must receive the click.
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mouseClick(&grid, button, {}, QPoint(90, 30));
    QCOMPARE(released, TReleases({{2, Qt::LeftButton}, {2, Qt::RightButton}, {2, Qt::MiddleButton}}));
    QCOMPARE(hint, QStringLiteral("Вещь <2>\r\nПрочность: 0"));

    // The thumbnail pressed keeps the mouse; a press between thumbnails reports nothing.
    released.clear();
    QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(90, 30));
    // x 62 falls in the gap before the thumbnails at 66. Of the two releases that follow, neither
    // may be credited to tag 0, whose press has already been used up.
    QTest::mousePress(&grid, Qt::LeftButton, {}, QPoint(62, 30));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(90, 30));
    QTest::mouseRelease(&grid, Qt::LeftButton, {}, QPoint(90, 30));
    QCOMPARE(released, TReleases({{0, Qt::LeftButton}}));

    // The tooltip shows the hint of the thumbnail under the mouse, as written; none between.
    QHelpEvent over(QEvent::ToolTip, QPoint(20, 20), grid.mapToGlobal(QPoint(20, 20)));
    QCoreApplication::sendEvent(&grid, &over);
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(ShownText(QToolTip::text()), QStringLiteral("Вещь <0>\nПрочность: 0"));
    QHelpEvent between(QEvent::ToolTip, QPoint(62, 20), grid.mapToGlobal(QPoint(62, 20)));
    QCoreApplication::sendEvent(&grid, &between);
    // Qt hides a tooltip after a short delay, so this has to wait as well.
    QTRY_VERIFY(!QToolTip::isVisible());
}

void ControlsTest::jpegLoaderReadsGoodFilesAndReportsBadOnes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("minSide");
    QTest::addColumn<QSize>("size"); // of the result, or empty when an error is expected
    QTest::addColumn<QString>("error");
    const std::string good = TinyJpeg(40, 24, 20, 40, 220);
    const std::string big = TinyJpeg(400, 440);
    QTest::newRow("good") << QByteArray::fromStdString(good) << 0 << QSize(40, 24) << QString();
    // An eighth of 400 x 440 is 50 x 55, whose shorter side just meets the minimum of 50. A
    // minimum of 0, as in the other rows, asks for the full size.
    QTest::newRow("large, scaled for a thumbnail")
        << QByteArray::fromStdString(big) << 50 << QSize(50, 55) << QString();
    QTest::newRow("large, not scaled") << QByteArray::fromStdString(big) << 0 << QSize(400, 440) << QString();
    // A cut-off scan is only a warning: the picture comes, its missing part filled in.
    QTest::newRow("truncated") << QByteArray::fromStdString(big.substr(0, big.size() / 2)) << 0 << QSize(400, 440)
                               << QString();
    QTest::newRow("empty") << QByteArray() << 0 << QSize() << QStringLiteral("JPEG error #%1").arg(JERR_INPUT_EMPTY);
    QTest::newRow("not a JPEG") << QByteArray("GIF89a and so on") << 0 << QSize()
                                << QStringLiteral("JPEG error #%1").arg(JERR_NO_SOI);
    // Only the start of the message is given, without a number; the test compares beginnings, so
    // any libjpeg error code passes.
    QTest::newRow("header only") << QByteArray::fromStdString(good.substr(0, 20)) << 0 << QSize()
                                 << QStringLiteral("JPEG error #");
}

void ControlsTest::jpegLoaderReadsGoodFilesAndReportsBadOnes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, minSide);
    QFETCH(QSize, size);
    QFETCH(QString, error);
    Folder().Write("Images\\picture.jpg", bytes.toStdString());
    // Both outcomes check the error column: a picture is right only when no error was expected,
    // and an exception only when one was. An exception of another type is not caught here and
    // fails the test.
    try {
        const QImage image = LoadJpegImage("Images\\picture.jpg", minSide);
        QVERIFY2(error.isEmpty(), "no error came");
        QCOMPARE(image.size(), size);
        if (QTest::currentDataTag() == QByteArray("good")) {
            // The centre of the 40 x 24 picture. JPEG is lossy, so each channel may be off by up
            // to 7 from the 20, 40, 220 it was made with.
            const QColor pixel = image.pixelColor(20, 12);
            QVERIFY(std::abs(pixel.red() - 20) < 8 && std::abs(pixel.green() - 40) < 8 &&
                    std::abs(pixel.blue() - 220) < 8);
        }
    } catch (const EPictureError &e) {
        QVERIFY2(!error.isEmpty(), e.what());
        QVERIFY2(QString::fromLatin1(e.what()).startsWith(error), e.what());
    }
}

} // namespace

// Constructing this object at program start registers the test. Being const gives it internal
// linkage, so it cannot clash with other sources although it stands outside the unnamed namespace.
const TRegisterTest<ControlsTest> RegisterControlsTest("ControlsTest");

} // namespace outfitter::test

#include "ControlsTest.moc"
