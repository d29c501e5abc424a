/*
 * Makes the data that the benches measure on: drawn thumbnails, numbered artifacts and the
 * catalogue files that hold them. Everything follows from a running number and no random source is
 * used, so the same arguments describe the same artifacts. WriteDataSet joins the parts: it
 * generates each artifact, stores a picture for it from those of DrawThumbnails, and then writes
 * the categories, their index and the set records.
 */
#include "bench/BenchData.h"

#include "catalogue/CatalogueWriter.h"
#include "picture/JpegImage.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <fstream>

namespace outfitter::bench {
namespace fs = std::filesystem;
namespace {

// Makes missing folders first and replaces a file that exists. The stream is a temporary, so the
// file is closed when the statement ends.
void WriteFile(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// WriteDataSet picks pictures by n % PictureKinds, so the list it is given needs at least this
// many. Artifacts 0 and 64 share one.
constexpr int PictureKinds = 64;

// A thumbnail as an artist would draw one: a shaded ground and a lit ring, shield, blade or
// helmet in a colour of its own, so that the JPEG holds edges and gradients, not noise.
std::string DrawThumbnail(int kind, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    // The shapes are laid out on a 50 by 50 grid. At side 100, s is 2 and the shield's corner (10,
    // 8) lands at (20, 16).
    const double s = side / 50.0;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // 47 and 360 have no common factor, so each of the 64 kinds gets a hue of its own: kind 8
    // gives 376 % 360 = 16.
    const QColor ground = QColor::fromHsv((kind * 47) % 360, 60, 70);
    QRadialGradient back(QPointF(side * 0.4, side * 0.35), side * 0.8);
    back.setColorAt(0, ground.lighter(170));
    back.setColorAt(1, ground.darker(160));
    p.fillRect(image.rect(), back);
    const QColor metal = QColor::fromHsv((kind * 83 + 20) % 360, 90 + kind % 5 * 30, 210);
    QLinearGradient lit(0, 0, side, side);
    lit.setColorAt(0, metal.lighter(150));
    lit.setColorAt(0.5, metal);
    lit.setColorAt(1, metal.darker(200));
    p.setPen(QPen(metal.darker(300), 1.5 * s));
    p.setBrush(lit);
    QPainterPath shape;
    switch (kind % 4) {
    case 0: // ring with a stone
        shape.addEllipse(QPointF(25 * s, 28 * s), 15 * s, 15 * s);
        // A path fills odd-even by default, so the inner circle becomes the hole of the ring.
        shape.addEllipse(QPointF(25 * s, 28 * s), 10 * s, 10 * s);
        p.drawPath(shape);
        p.setBrush(QColor::fromHsv((kind * 131) % 360, 200, 230));
        p.drawEllipse(QPointF(25 * s, 12 * s), 6 * s, 5 * s);
        break;
    case 1: // shield
        shape.moveTo(10 * s, 8 * s);
        shape.lineTo(40 * s, 8 * s);
        shape.cubicTo(40 * s, 30 * s, 35 * s, 38 * s, 25 * s, 45 * s);
        shape.cubicTo(15 * s, 38 * s, 10 * s, 30 * s, 10 * s, 8 * s);
        p.drawPath(shape);
        p.drawLine(QPointF(25 * s, 10 * s), QPointF(25 * s, 42 * s));
        break;
    case 2: // blade
        // From here the coordinates are measured from the middle of the picture, along the tilted
        // blade.
        p.translate(25 * s, 25 * s);
        p.rotate(45);
        p.drawRect(QRectF(-3 * s, -22 * s, 6 * s, 32 * s));
        p.setBrush(metal.darker(170));
        p.drawRect(QRectF(-10 * s, 9 * s, 20 * s, 4 * s));
        p.drawRect(QRectF(-2 * s, 13 * s, 4 * s, 9 * s));
        break;
    default: // helmet
        shape.moveTo(8 * s, 38 * s);
        shape.cubicTo(8 * s, 5 * s, 42 * s, 5 * s, 42 * s, 38 * s);
        shape.closeSubpath();
        p.drawPath(shape);
        p.setBrush(ground.darker(250));
        p.drawRect(QRectF(16 * s, 24 * s, 18 * s, 4 * s));
        break;
    }
    // Painting has to end before the image is encoded.
    p.end();
    return EncodeQImage(image, 85 + kind % 16);
}

} // namespace

std::vector<std::string> DrawThumbnails(int side)
{
    std::vector<std::string> pictures;
    for (int kind = 0; kind < PictureKinds; ++kind)
        pictures.push_back(DrawThumbnail(kind, side));
    return pictures;
}

// 100 artifacts give 1 category, 1,000 give 8, and from 10,000 on it stays at 80.
int Categories(int artifacts) { return std::clamp(artifacts / 125, 1, 80); }

// Deals the items out in order, the first categories taking one more each when they don't divide
// evenly: 10 items in 4 categories make 3, 3, 2 and 2. categories must be at least 1, as it is the
// divisor.
void WriteCatalogue(const fs::path &dir, const std::vector<TArtifact> &items, int categories)
{
    std::vector<TIndexEntry> index;
    const std::size_t per = items.size() / static_cast<std::size_t>(categories);
    const std::size_t more = items.size() % static_cast<std::size_t>(categories);
    std::size_t n = 0;
    for (int c = 0; c < categories; ++c) {
        const std::size_t count = per + (static_cast<std::size_t>(c) < more ? 1 : 0);
        // Rows of 12, rounded up: 25 items make three rows, the last with one item.
        std::vector<std::vector<TArtifact>> rows((count + 11) / 12);
        for (std::size_t i = 0; i < count; ++i, ++n)
            rows[i / 12].push_back(items[n]);
        WriteFile(dir / ("Data/c" + std::to_string(c) + ".dat"), EncodeCategory(rows));
        // The index entry names the file just written, but with a backslash. Change both paths
        // together.
        index.push_back({"Category " + std::to_string(c), "Data\\c" + std::to_string(c) + ".dat"});
    }
    WriteFile(dir / "Gearlist.dat", EncodeIndex(index));
}

// n should be 0 or more, as a negative one would leave negative remainders. Number 7 costs 107, 1,
// 0, 1, has level 8 and a fifth bonus of -1, which odd numbers get so that penalties occur too.
TArtifact GeneratedArtifact(int n)
{
    TArtifact a;
    a.Name = "Artifact " + std::to_string(n);
    a.Slot = static_cast<std::uint8_t>(n % SlotCount);
    a.Cost = {100 + n % 900, n % 3, 0, n % 2, 0, 0, 0};
    a.Repair = 10 + n % 50;
    a.Level = 1 + n % 20;
    a.Durability = 10 + n % 60;
    a.Bonus = {n % 3, n % 2, 0, 0, -(n % 2), 0, 1};
    a.SetIndex = static_cast<std::uint8_t>(n % SetNumberCount);
    return a;
}

TDataSet WriteDataSet(const fs::path &dir, int artifacts, int categories, const std::vector<std::string> &pictures)
{
    TDataSet set{dir, {}};
    std::vector<TArtifact> items;
    for (int n = 0; n < artifacts; ++n) {
        TArtifact a = GeneratedArtifact(n);
        a.Description = "A generated artifact for measuring.";
        a.ImagePath = "Images\\a" + std::to_string(n) + ".jpg";
        WriteFile(dir / ("Images/a" + std::to_string(n) + ".jpgs"),
                  pictures[static_cast<std::size_t>(n % PictureKinds)]);
        // Needs the artifact whole, so it comes before the move below.
        set.Thumbnails.push_back(ThumbnailPath(a));
        items.push_back(std::move(a));
    }
    WriteCatalogue(dir, items, categories);
    std::vector<TSetBonus> sets;
    // Sets are numbered from 1 here, each with records for 2, 5 and 8 pieces, although
    // GeneratedArtifact also gives out index 0.
    for (std::size_t s = 1; s < SetNumberCount; ++s)
        for (int count = 2; count <= 9; count += 3)
            sets.push_back({static_cast<std::uint8_t>(s), count, "Bonus of set " + std::to_string(s)});
    WriteFile(dir / "Sets.dat", EncodeSets(sets));
    return set;
}

} // namespace outfitter::bench
