// outfitter-demoart SOURCE.json OUTDIR: draws the pictures of the demo data set. For each
// artifact of the JSON a 200 x 200 full picture and its 50 x 50 thumbnail (shape by slot,
// colour by set), the fourteen 170 x 200 dolls (the knight man is the program's built-in doll)
// and the empty-slot picture, all written as JPEG through libjpeg. Needs no display: it draws
// on the offscreen platform.

#include "artwork/Doll.h"
#include "artwork/Primitives.h"
#include "catalogue/DataUnit.h"
#include "catalogue/FileLayer.h"
#include "demoart/DemoShapes.h"
#include "formats/ExportJson.h"
#include "formats/FileWriter.h"
#include "outfit/OutfitRules.h"
#include "picture/JpegImage.h"
#include "text/Cp1251.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace {

using namespace outfitter;

constexpr int FullSide = 200;
constexpr int ThumbSide = 50;

// One colour per set number, far enough apart to tell the sets apart on a catalogue page.
const QColor SetColours[SetNumberCount] = {
    QColor(0x9a, 0xa3, 0xad), // ordinary: steel
    QColor(0x4f, 0x8a, 0x3c), QColor(0x2f, 0x7f, 0x7a), QColor(0xc9, 0xa2, 0x27), QColor(0x6a, 0x62, 0x8a),
    QColor(0x9b, 0x5a, 0x2e), QColor(0xa8, 0xb5, 0x9a), QColor(0x4a, 0x6d, 0x9a), QColor(0x7f, 0xbf, 0x3f),
    QColor(0x3a, 0x24, 0x50), QColor(0xc0, 0x39, 0x2b), QColor(0x3e, 0x5f, 0xd1), QColor(0xe0, 0x4a, 0x5f),
};

[[noreturn]] void Fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

QColor Mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - t) + b.redF() * t),
                            static_cast<float>(a.greenF() * (1 - t) + b.greenF() * t),
                            static_cast<float>(a.blueF() * (1 - t) + b.blueF() * t));
}

// A stable accent colour per artifact name, so pieces of one slot and set still differ.
// A colour of the name's own, the same on every run (qHash is seeded afresh in each process,
// which drew the demo pictures anew at every build).
QColor Accent(const QString &name)
{
    std::uint32_t hash = 2166136261u; // FNV-1a over the UTF-16 code units
    for (const QChar c : name) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return QColor::fromHsv(static_cast<int>(hash % 360), 150 + static_cast<int>(hash / 360 % 80), 230);
}

void WriteFile(const std::string &bytes, const std::string &outDir, const std::string &name)
{
    // By the one safe rule, with the folders it needs.
    try {
        WriteFilesWhole({{ResolveDataPath(outDir, name), bytes}});
    } catch (const EWriteError &e) {
        Fail(QString::fromLocal8Bit(e.what()));
    }
}

// Thumbnails and the empty-slot picture at quality 75 with halved chroma, as ordinary data
// is saved: the window's colour key copes with that noise.
constexpr int ThumbQuality = 75;
constexpr int FullQuality = 90;

void WriteJpeg(const QImage &picture, int quality, const std::string &outDir, const std::string &name)
{
    WriteFile(EncodeQImage(picture, quality), outDir, name);
}

// ---------------------------------------------------------------- artifacts

struct TArtSpec {
    QString Name;
    int Slot = 0;
    int Set = 0;
    int Level = 0;
    std::string Image; // Windows-1251, as the data names it
};

QImage Thumbnail(const TArtSpec &a)
{
    const QColor body = SetColours[a.Set];
    QImage image(ThumbSide, ThumbSide, QImage::Format_RGB32);
    image.fill(Mix(body, Qt::white, 0.78));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ThumbSide / 100.0, ThumbSide / 100.0);
    demoart::DrawShape(p, a.Slot, body, Accent(a.Name));
    return image;
}

QImage FullPicture(const TArtSpec &a)
{
    const QColor body = SetColours[a.Set];
    QImage image(FullSide, FullSide, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(FullSide / 2.0, FullSide / 2.0), FullSide * 0.7);
    glow.setColorAt(0, Mix(body, Qt::white, 0.85));
    glow.setColorAt(1, Mix(body, Qt::black, 0.35));
    p.fillRect(image.rect(), glow);
    p.setPen(QPen(body.darker(160), 4));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(2, 2, FullSide - 4, FullSide - 4));

    p.save();
    p.scale(FullSide / 100.0, FullSide / 100.0);
    demoart::DrawShape(p, a.Slot, body, Accent(a.Name));
    p.restore();

    // Level at a glance: one star for each four levels, at least one.
    const int stars = std::clamp((a.Level + 3) / 4, 1, 5);
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(0xff, 0xd2, 0x3f));
    for (int i = 0; i < stars; ++i)
        artwork::Star(p, QPointF(FullSide / 2.0 + (i - (stars - 1) / 2.0) * 18, FullSide - 16), 7, 3, 5);
    if (a.Set > 0) {
        p.setPen(QPen(Qt::white, 2));
        p.setBrush(body);
        p.drawEllipse(QPointF(FullSide - 24, 24), 15, 15);
        QFont font = p.font();
        font.setPixelSize(15);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRectF(FullSide - 39, 9, 30, 30), Qt::AlignCenter, QString::number(a.Set));
    }
    return image;
}

// ---------------------------------------------------------------- empty slot

// The empty-slot picture: the four corners of a cell, drawn faintly on the key colour (its
// lower-left pixel). The corners stay open, so the key inside the cell joins the background
// and the doll shows through there as well: an enclosed patch of key colour stays opaque.
QImage EmptySlot()
{
    QImage image(ThumbSide, ThumbSide, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(92, 82, 70), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    constexpr double Near = 4, Far = ThumbSide - 4, Arm = 9;
    for (const double x : {Near, Far})
        for (const double y : {Near, Far}) {
            const double dx = x == Near ? Arm : -Arm, dy = y == Near ? Arm : -Arm;
            p.drawPolyline(QPolygonF{{x, y + dy}, {x, y}, {x + dx, y}});
        }
    return image;
}

// ---------------------------------------------------------------- source

// The artifacts of an export JSON, read and checked by the module that build uses.
std::vector<TArtSpec> ReadArtifacts(const QString &sourceName)
{
    QFile source(sourceName);
    if (!source.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1: %2").arg(sourceName, source.errorString()));
    const QByteArray text = source.readAll();
    TDataSetLayout data;
    try {
        data = ReadExportJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    } catch (const EExportJsonError &e) {
        Fail(QStringLiteral("%1: %2").arg(sourceName, QString::fromStdString(e.what())));
    }
    std::vector<TArtSpec> out;
    for (const TCategoryLayout &category : data.Categories)
        for (const auto &row : category.Rows)
            for (const TArtifact &record : row) {
                const TArtSpec a{FromCp1251(record.Name), record.Slot, record.SetIndex, record.Level, record.ImagePath};
                // The pictures go only into the output folder, by the rule build keeps for its files.
                if (const std::string unsafe = UnsafeFileName(a.Image); !unsafe.empty())
                    Fail(QStringLiteral("%1: artifact \"%2\": the picture name %3: %4")
                             .arg(sourceName, a.Name, FromCp1251(a.Image), QString::fromStdString(unsafe)));
                out.push_back(a);
            }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fputs("usage: outfitter-demoart SOURCE.json OUTDIR\n", stderr);
        return 2;
    }
    const std::string outDir = QFile::encodeName(args[2]).toStdString();
    try {
        for (const TArtSpec &a : ReadArtifacts(args[1])) {
            WriteJpeg(FullPicture(a), FullQuality, outDir, a.Image);
            TArtifact named;
            named.ImagePath = a.Image;
            WriteJpeg(Thumbnail(a), ThumbQuality, outDir, ThumbnailPath(named));
        }
        for (int race = 0; race < RaceCount; ++race)
            for (const std::uint8_t sex : {SexMan, SexWoman})
                WriteFile(artwork::EncodeDoll(artwork::DrawDoll(race, sex == SexWoman)), outDir,
                          DollPicture(race, sex));
        WriteJpeg(EmptySlot(), ThumbQuality, outDir, EmptySlotPicture);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "outfitter-demoart: %s\n", e.what());
        return 1;
    }
    return 0;
}
