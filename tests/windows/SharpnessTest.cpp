// The window on a screen of two pixels to the point (run with QT_SCALE_FACTOR=2): the
// program's own pictures drawn afresh with full detail, data pictures decoded with the pixels
// their files have and scaled smoothly, a worn picture keyed without a light fringe, and a
// thumbnail that is only ever the thumbnail.

#include "artwork/Icons.h"
#include "picture/JpegWriter.h"
#include "support/GuiFixture.h"
#include "support/ShapePicture.h"
#include "windows/Artwork.h"
#include "windows/Image.h"
#include "windows/InfoUnit.h"
#include "windows/MainUnit.h"
#include "windows/PageControl.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <cmath>

namespace outfitter::test {
namespace {

constexpr qreal Ratio = 2;

// The sharp steps along every few rows of a picture at twice the pixels of another, told
// apart by where they fall: inside a pair of pixels that stands for one pixel of the other
// (2k, 2k + 1), or between two such pairs. A stretched picture has none inside when stretched
// plainly, and only blurred, weak ones when stretched smoothly; a picture drawn with all its
// pixels has its edges wherever they lie.
struct TSteps {
    int Inside = 0;
    int Between = 0;
    int All() const { return Inside + Between; }
};

TSteps Steps(const QImage &picture, int rowStep)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    TSteps steps;
    for (int y = 0; y < rgb.height(); y += rowStep)
        for (int x = 1; x < rgb.width(); ++x) {
            const QRgb a = rgb.pixel(x - 1, y), b = rgb.pixel(x, y);
            const int step =
                std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
            if (step > 48)
                ++(x % 2 ? steps.Inside : steps.Between);
        }
    return steps;
}

QString Describe(const TSteps &s) { return QStringLiteral("%1 inside, %2 between").arg(s.Inside).arg(s.Between); }

// A thumbnail of 100 x 100 pixels in black and white stripes two pixels wide: decoded at 50
// pixels it is an even grey, at 100 the stripes show.
std::string StripedJpeg()
{
    TRgbImage image;
    image.Width = image.Height = 100;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            for (int c = 0; c < 3; ++c)
                image.Pixels.push_back(x / 2 % 2 ? 255 : 0);
    return EncodeJpeg(image, 95, true);
}

class SharpnessTest : public TGuiTest {
    Q_OBJECT

private:
    std::unique_ptr<TMainForm> Open()
    {
        // One artifact: striped 100-pixel thumbnail, a green full picture, and a boots picture
        // as ordinary data draws one, on a white key.
        TArtifact striped = MakeArtifact(Cp1251("Полосатый"), 2, "Images\\striped.jpg");
        TArtifact boots = MakeArtifact(Cp1251("Сапоги"), 8, "Images\\boots.jpg");
        WriteSampleData(Folder(), {{{Cp1251("Вещи"), "things.dat", {{striped, boots}}}}, {}});
        Folder().Write("Images\\striped.jpgs", StripedJpeg());
        Folder().Write("Images\\striped.jpg", TinyJpeg(200, 200, 20, 200, 20));
        Folder().Write("Images\\boots.jpgs", EncodeJpeg(ShapeOnKey({255, 255, 255}), 75));
        return ShowMainForm(TShow::Exposed);
    }

private slots:
    void initTestCase();
    void dollHasTheDetailOfTheScreen();
    void iconsAreDrawnForTheScreen();
    void thumbnailsUseThePixelsTheirFilesHave();
    void wornPictureHasNoFringeAtTwiceTheSize();
};

void SharpnessTest::initTestCase() { QVERIFY2(qApp->devicePixelRatio() == Ratio, "run with QT_SCALE_FACTOR=2"); }

void SharpnessTest::dollHasTheDetailOfTheScreen()
{
    Watch().ExpectBox(); // no data: the built-in doll is all there is
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage shown = Find<TImage>(form, "imgHero")->grab().toImage();
    QCOMPARE(shown.size(), QSize(340, 400));
    // Every fourth row of the picture as committed, and the same rows at twice the pixels.
    const QImage one = BuiltInDoll();
    const TSteps atOne = Steps(one, 4);
    const TSteps atTwo = Steps(shown, 8);
    const TSteps plain = Steps(one.scaled(340, 400), 8);
    const TSteps smooth = Steps(one.scaled(340, 400, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 8);
    const QString figures = QStringLiteral("shown: %1; at one: %2 (stretched: %3; smoothly: %4)")
                                .arg(Describe(atTwo), Describe(atOne), Describe(plain), Describe(smooth));
    // Edges inside the pixel pairs as often as between them, nearly, and none of them lost.
    QVERIFY2(atTwo.Inside * 2 >= atTwo.Between && atTwo.All() * 10 >= atOne.All() * 9, qPrintable(figures));
    // What the measure would have found in a stretched doll.
    QVERIFY2(plain.Inside * 2 < plain.Between && smooth.All() * 10 < atOne.All() * 9, qPrintable(figures));
}

void SharpnessTest::iconsAreDrawnForTheScreen()
{
    Watch().ExpectBox();
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // The attack icon of the stat rows is the drawing at twice the pixels, not the 24-pixel one.
    const QImage attack = Find<TImage>(form, "Image4")->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(attack.size(), QSize(48, 48));
    QVERIFY(attack == artwork::RowIcon(0, Ratio).convertToFormat(QImage::Format_RGB32));
    // The information dialog's labels carry them at the screen's ratio too.
    TInfoForm info(&form);
    const QPixmap gold = Find<QLabel>(info, "Image1")->pixmap();
    QCOMPARE(gold.devicePixelRatio(), Ratio);
    QCOMPARE(gold.size(), QSize(48, 48));
    // The window icon at 16 points is 32 pixels, drawn.
    const QPixmap icon = WindowIcon().pixmap(QSize(16, 16), Ratio);
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.devicePixelRatio(), Ratio);
}

void SharpnessTest::thumbnailsUseThePixelsTheirFilesHave()
{
    auto form = Open();
    const TThumbnail thumbnail = Thumbnail(*form, 0);
    // The grid is the page the thumbnail lies on; grabbing it only paints it.
    const QImage cell = const_cast<TThumbnailGrid *>(thumbnail.Grid())->grab(thumbnail.Geometry()).toImage();
    QCOMPARE(cell.size(), QSize(100, 100));
    // The stripes of the 100-pixel file, not its 50-pixel grey, and never the green full picture.
    int strong = 0;
    for (int x = 1; x < 100; ++x)
        strong += std::abs(qGray(cell.pixel(x, 50)) - qGray(cell.pixel(x - 1, 50))) > 128;
    QVERIFY2(strong >= 40, qPrintable(QStringLiteral("%1 stripe edges").arg(strong)));
    QVERIFY(qGreen(cell.pixel(50, 50)) <= qRed(cell.pixel(50, 50)) + 30);
}

void SharpnessTest::wornPictureHasNoFringeAtTwiceTheSize()
{
    auto form = Open();
    const QRect feet = form->SlotImage(8)->geometry();
    const QImage before = form->grab(feet).toImage();
    ClickThumbnail(*form, 1);
    const QImage after = form->grab(feet).toImage();
    QCOMPARE(after.size(), QSize(100, 100));
    int covered = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const QColor was = before.pixelColor(x, y), is = after.pixelColor(x, y);
            const int change = std::max(
                {std::abs(is.red() - was.red()), std::abs(is.green() - was.green()), std::abs(is.blue() - was.blue())});
            const QString at = QStringLiteral("%1,%2: %3 over %4").arg(x).arg(y).arg(is.name(), was.name());
            // Measured in the picture's own pixels: the doll shows as it was from two of them
            // off the shape, nearly so next to it; the smooth edge is as wide as at one.
            const double outside = OutsideShape(x / 2, y / 2);
            if (outside >= 2)
                QVERIFY2(change == 0, qPrintable(at));
            else if (outside >= 0.75)
                QVERIFY2(change <= 64, qPrintable(at));
            else if (outside <= -1.5 && change > 0)
                ++covered;
        }
    QVERIFY(covered > 4 * 500);
}

TRegisterTest<SharpnessTest> registered("SharpnessTest");

} // namespace
} // namespace outfitter::test

#include "SharpnessTest.moc"
