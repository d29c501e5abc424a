// Writes a small data set into a folder, for looking at the window by eye until the demo
// data set exists: outfitter-sample-data DIR, then run outfitter with DIR as working folder.

#include "picture/JpegImage.h"
#include "support/FixtureWriter.h"

#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <filesystem>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// Lengths are fractions of side, so calls with 200 and 50 give the same drawing: a box of 120 or
// 30 pixels and a pen of 8 or 2. The remainder of shape by 3 picks ellipse, rounded box or
// triangle.
std::string Picture(int side, const QColor &colour, int shape)
{
    QImage image(side, side, QImage::Format_RGB888);
    image.fill(QColor(20, 20, 28));
    {
        // The inner block destroys the painter, and so finishes the drawing, before the image is
        // encoded.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(colour);
        p.setPen(QPen(colour.lighter(160), side / 25.0));
        const QRectF box(side * 0.2, side * 0.2, side * 0.6, side * 0.6);
        if (shape % 3 == 0)
            p.drawEllipse(box);
        else if (shape % 3 == 1)
            p.drawRoundedRect(box, side * 0.1, side * 0.1);
        else
            p.drawPolygon(
                QPolygonF({box.topLeft() + QPointF(box.width() / 2, 0), box.bottomRight(), box.bottomLeft()}));
    }
    return EncodeQImage(image);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before QGuiApplication is constructed; a platform already chosen by the caller
    // is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: outfitter-sample-data DIR\n");
        return 2;
    }
    const char *captions[] = {"Шлемы", "Амулеты", "Плащи",  "Доспехи", "Оружие", "Щиты",
                              "Обувь", "Кольца",  "Наборы", "Свитки",  "Разное", "Подарки"};
    TTempFolder folder;
    std::vector<TCategory> categories;
    // Counts through all categories without restarting, so the picture names stay unique, while
    // the captions number from 1 again in each row.
    int n = 0;
    for (int c = 0; c < 12; ++c) {
        TCategory category{Cp1251(captions[c]), "cat" + std::to_string(c) + ".dat", {}};
        for (int r = 0; r < 2 + c % 3; ++r) {
            std::vector<TArtifact> row;
            for (int k = 0; k < 4 + (c + r) % 6; ++k, ++n) {
                TArtifact a = MakeArtifact(Cp1251(captions[c]) + " " + std::to_string(k + 1), c % 9,
                                           "Images\\art" + std::to_string(n) + ".jpg");
                // The remainders keep the values varied but in range: n = 10 gives Bonus[3] = 3,
                // durability 30, level 11, cost 200 and SetIndex 10.
                a.Bonus[static_cast<std::size_t>(n % 7)] = 1 + n % 4;
                a.Durability = 20 + n % 50;
                a.Level = 1 + n % 12;
                a.Cost[0] = 100 * (1 + n % 9);
                a.Repair = 10 + n % 7;
                a.SetIndex = static_cast<std::uint8_t>(n % 13);
                // 37 and 360 have no common factor, so a hue repeats only after 360 artifacts; n =
                // 10 gives 370 % 360 = 10.
                const QColor colour = QColor::fromHsv((n * 37) % 360, 170, 230);
                folder.Write(a.ImagePath, Picture(200, colour, n));
                folder.Write(ThumbnailPath(a), Picture(50, colour, n));
                row.push_back(a);
            }
            category.Rows.push_back(row);
        }
        categories.push_back(category);
    }
    WriteCatalogue(folder, categories);
    WriteSets(folder, {{5, 0, Cp1251("Пример бонуса комплекта: всегда действует")}});
    folder.Write("Images\\NArt.jpg", Picture(50, QColor(90, 90, 90), 1));
    std::error_code ec;
    // Files of the same name are replaced and others in the target stay. With ec given, a file
    // system error is reported there instead of thrown, and what was copied before it remains.
    std::filesystem::copy(folder.Path(), argv[1],
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                          ec);
    if (ec) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    return 0;
}
