// outfitter-demoart SOURCE.json OUTDIR: draws the pictures of the demo data set. For each
// artifact of the JSON a 200 x 200 full picture and its 50 x 50 thumbnail (shape by slot,
// colour by set), the fourteen 170 x 200 dolls and the empty-slot picture, all written as
// JPEG through libjpeg. Needs no display: it draws on the offscreen platform.

#include "Cp1251.h"
#include "DataUnit.h"
#include "FileLayer.h"
#include "JpegImage.h"
#include "OutfitRules.h"

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace {

using namespace outfitter;

// Paints a complete set of pictures from a JSON list and writes them as JPEG files below one
// folder. The list is read and checked in full before the first file is written, and its checked
// slot and set numbers are then used directly as indexes for shape and colour. One set of shape
// painters works in a box of 100 units and is scaled for both the thumbnail and the full picture.
// The dolls and the empty slot depend on no input and are drawn after the artifacts. Errors travel
// as exceptions up to main, which prints them and picks the exit code.
constexpr int FullSide = 200;
constexpr int ThumbSide = 50;
constexpr int DollWidth = 170;
constexpr int DollHeight = 200;

// One colour per set number, far enough apart to tell the sets apart on a catalogue page.
const QColor SetColours[SetNumberCount] = {
    QColor(0x9a, 0xa3, 0xad), // ordinary: steel
    QColor(0x4f, 0x8a, 0x3c), QColor(0x2f, 0x7f, 0x7a), QColor(0xc9, 0xa2, 0x27), QColor(0x6a, 0x62, 0x8a),
    QColor(0x9b, 0x5a, 0x2e), QColor(0xa8, 0xb5, 0x9a), QColor(0x4a, 0x6d, 0x9a), QColor(0x7f, 0xbf, 0x3f),
    QColor(0x3a, 0x24, 0x50), QColor(0xc0, 0x39, 0x2b), QColor(0x3e, 0x5f, 0xd1), QColor(0xe0, 0x4a, 0x5f),
};

// Being marked noreturn, it lets callers go on without a return after a failed check. main catches
// the exception and ends with code 1.
[[noreturn]] void Fail(const QString &message) { throw std::runtime_error(message.toStdString()); }

// t is the share of b: 0 gives a and 1 gives b. For the steel colour mixed with white at 0.78, red
// goes from 154 to about 154 * 0.22 + 255 * 0.78 = 233.
QColor Mix(const QColor &a, const QColor &b, double t)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - t) + b.redF() * t),
                            static_cast<float>(a.greenF() * (1 - t) + b.greenF() * t),
                            static_cast<float>(a.blueF() * (1 - t) + b.blueF() * t));
}

// A stable accent colour per artifact name, so pieces of one slot and set still differ.
QColor Accent(const QString &name)
{
    // The explicit seed keeps Qt's per-process hash seed out, so repeated runs colour a name
    // alike. A hash of 1000 gives hue 1000 % 360 = 280 and saturation 150 + 1000 / 360 % 80 = 152;
    // saturation stays within 150..229 and the brightness is fixed.
    const uint hash = qHash(name, 7u);
    return QColor::fromHsv(static_cast<int>(hash % 360), 150 + static_cast<int>(hash / 360 % 80), 230);
}

void WriteJpeg(const QImage &picture, const std::string &outDir, const std::string &name)
{
    // At full quality the flat backgrounds stay flat after decoding: the window draws slot
    // pictures transparently in their lower-left colour, and each pixel that the JPEG noise
    // moves off that colour would show over the doll.
    const std::string bytes = EncodeQImage(picture, 100, true);
    const std::filesystem::path path = ResolveDataPath(outDir, name);
    // A picture name may contain folders, which have to exist before the stream can create the
    // file.
    std::filesystem::create_directories(path.parent_path());
    // An existing file is replaced, so when two artifacts share a picture name, the one later in
    // the JSON remains.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A stream that could not be opened stays in its failed state through write, so this test
    // covers opening as well as writing.
    if (!out)
        Fail(QStringLiteral("cannot write %1").arg(QFile::decodeName(path.string().c_str())));
}

// ---------------------------------------------------------------- artifacts

// Every shape is drawn in a 100 x 100 box and kept off the lower-left corner, so that the
// thumbnail's lower-left pixel stays the flat background colour: the main window draws a slot
// picture transparently in that colour, and the doll shows around the artifact.
void DrawRing(QPainter &p, const QColor &body, const QColor &accent)
{
    // Pen widths are in box units and scale with the shape: 2.5 becomes 1.25 pixels on the
    // thumbnail and 5 on the full picture.
    p.setPen(QPen(body.darker(170), 2.5));
    p.setBrush(body);
    // Two ellipses in one path leave a hole, because a painter path fills by the odd-even rule
    // unless told otherwise. Drawn separately, the inner one would be a filled disc.
    QPainterPath band;
    band.addEllipse(QPointF(50, 56), 26, 24);
    band.addEllipse(QPointF(50, 56), 16, 14);
    p.drawPath(band);
    p.setBrush(accent);
    QPolygonF gem{{50, 18}, {62, 30}, {50, 42}, {38, 30}};
    p.drawPolygon(gem);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(46, 27), 3, 3);
}

void DrawHelm(QPainter &p, const QColor &body, const QColor &accent)
{
    p.setPen(QPen(body.darker(170), 2.5));
    p.setBrush(body);
    QPainterPath dome;
    dome.moveTo(22, 66);
    // The control points at y 20 are not reached: the middle of the curve lies at (66 + 3 * 20 + 3
    // * 20 + 66) / 8 = 31.5, which is why the ornament centred at y 30 sits on the crest.
    dome.cubicTo(20, 20, 80, 20, 78, 66);
    dome.lineTo(22, 66);
    p.drawPath(dome);
    p.setBrush(body.darker(130));
    // Drawn after the dome so that the band covers its straight lower edge at y 66.
    p.drawRect(QRectF(18, 62, 64, 9));
    p.drawRect(QRectF(46, 60, 8, 20));
    p.setBrush(accent);
    p.drawEllipse(QPointF(50, 30), 6, 6);
}

void DrawAmulet(QPainter &p, const QColor &body, const QColor &accent)
{
    p.setPen(QPen(body.darker(170), 1.5));
    p.setBrush(body.lighter(120));
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        const double x = 24 + 52 * t;
        // A parabola makes the chain hang: i = 0 and i = 10 give y 18 at both ends, and i = 5
        // gives y 52 in the middle, just above the pendant's tip at 54.
        const double y = 18 + 34 * (1 - (2 * t - 1) * (2 * t - 1));
        p.drawEllipse(QPointF(x, y), 3.5, 3.5);
    }
    p.setPen(QPen(body.darker(170), 2.5));
    p.setBrush(body);
    QPolygonF pendant{{50, 54}, {64, 68}, {50, 86}, {36, 68}};
    p.drawPolygon(pendant);
    p.setBrush(accent);
    p.drawEllipse(QPointF(50, 69), 6, 6);
}

void DrawCloak(QPainter &p, const QColor &body, const QColor &accent)
{
    p.setPen(QPen(body.darker(170), 2.5));
    p.setBrush(body);
    QPainterPath cloak;
    cloak.moveTo(38, 18);
    cloak.lineTo(62, 18);
    cloak.cubicTo(72, 40, 80, 60, 82, 84);
    cloak.quadTo(50, 76, 18, 84);
    cloak.cubicTo(20, 60, 28, 40, 38, 18);
    p.drawPath(cloak);
    p.setPen(QPen(body.darker(140), 2));
    p.drawLine(QPointF(44, 30), QPointF(38, 78));
    p.drawLine(QPointF(56, 30), QPointF(62, 78));
    p.setPen(QPen(body.darker(170), 2));
    // The clasp comes last so that it lies over the collar edge at y 18.
    p.setBrush(accent);
    p.drawEllipse(QPointF(50, 20), 6, 6);
}

void DrawArmour(QPainter &p, const QColor &body, const QColor &accent)
{
    p.setPen(QPen(body.darker(170), 2.5));
    p.setBrush(body);
    QPainterPath torso;
    torso.moveTo(30, 20);
    torso.lineTo(42, 20);
    torso.quadTo(50, 30, 58, 20);
    torso.lineTo(70, 20);
    torso.lineTo(82, 36);
    torso.lineTo(72, 44);
    torso.lineTo(68, 82);
    torso.lineTo(32, 82);
    torso.lineTo(28, 44);
    torso.lineTo(18, 36);
    torso.closeSubpath();
    p.drawPath(torso);
    // The trim is made of lines, so the accent goes into the pen here and not into the brush. The
    // upright starts at y 30, below the neckline, whose lowest point is y 25.
    p.setPen(QPen(accent, 3));
    p.drawLine(QPointF(50, 30), QPointF(50, 80));
    p.drawLine(QPointF(34, 62), QPointF(66, 62));
}

void DrawWeapon(QPainter &p, const QColor &body, const QColor &accent)
{
    p.save();
    // The sword is described upright around the origin and then turned clockwise. Its tip at (0,
    // -46) lands near (84, 17) and the pommel centre at (0, 39) near (24, 78), so the lower-left
    // corner stays free.
    p.translate(52, 50);
    p.rotate(45);
    p.setPen(QPen(QColor(60, 60, 70), 2));
    p.setBrush(QColor(0xdd, 0xe2, 0xea));
    QPolygonF blade{{-5, -40}, {0, -46}, {5, -40}, {5, 12}, {-5, 12}};
    p.drawPolygon(blade);
    p.setBrush(body);
    p.drawRect(QRectF(-16, 12, 32, 7));
    p.drawRect(QRectF(-4, 19, 8, 16));
    p.setBrush(accent);
    p.drawEllipse(QPointF(0, 39), 5.5, 5.5);
    p.restore();
}

void DrawShield(QPainter &p, const QColor &body, const QColor &accent)
{
    p.setPen(QPen(body.darker(170), 2.5));
    p.setBrush(body);
    QPainterPath shield;
    shield.moveTo(24, 18);
    shield.lineTo(76, 18);
    shield.cubicTo(78, 52, 66, 74, 50, 86);
    shield.cubicTo(34, 74, 22, 52, 24, 18);
    p.drawPath(shield);
    // Without a pen the two bars of the cross merge into one figure; an outline would show where
    // they overlap.
    p.setPen(Qt::NoPen);
    p.setBrush(accent);
    p.drawRect(QRectF(45, 20, 10, 56));
    p.drawRect(QRectF(27, 38, 46, 10));
}

void DrawBoots(QPainter &p, const QColor &body, const QColor &accent)
{
    p.setPen(QPen(body.darker(170), 2.5));
    p.setBrush(body);
    QPainterPath boot;
    boot.moveTo(40, 16);
    boot.lineTo(62, 16);
    boot.lineTo(62, 60);
    boot.quadTo(82, 62, 84, 76);
    boot.lineTo(84, 82);
    boot.lineTo(38, 82);
    boot.closeSubpath();
    p.drawPath(boot);
    p.setBrush(accent);
    // The cuff is 26 units wide against a shaft of 22, so it sticks out by 2 on each side.
    p.drawRect(QRectF(38, 16, 26, 8));
    p.setPen(QPen(body.darker(150), 2));
    p.drawLine(QPointF(38, 74), QPointF(84, 74));
}

// Slots 0 and 1 share the ring, and the default stands for slot 8, since ReadArtifacts lets
// nothing outside 0..8 through. The painters leave their pen and brush behind, so a caller that
// goes on drawing must save and restore the painter, as FullPicture does.
void DrawShape(QPainter &p, int slot, const QColor &body, const QColor &accent)
{
    switch (slot) {
    case 0:
    case 1:
        DrawRing(p, body, accent);
        break;
    case 2:
        DrawHelm(p, body, accent);
        break;
    case 3:
        DrawAmulet(p, body, accent);
        break;
    case 4:
        DrawCloak(p, body, accent);
        break;
    case 5:
        DrawArmour(p, body, accent);
        break;
    case 6:
        DrawWeapon(p, body, accent);
        break;
    case 7:
        DrawShield(p, body, accent);
        break;
    default:
        DrawBoots(p, body, accent);
        break;
    }
}

// Slot and Set are used as indexes without another check, so a spec built elsewhere must keep to
// the ranges that ReadArtifacts enforces.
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
    // One flat colour is needed here, not a gradient as in the full picture, because the window
    // takes its transparent colour from the corner pixel.
    image.fill(Mix(body, Qt::white, 0.78));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(ThumbSide / 100.0, ThumbSide / 100.0);
    DrawShape(p, a.Slot, body, Accent(a.Name));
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
    // The pen is 4 wide and centred on the rectangle, so an inset of 2 makes the frame fill pixels
    // 0 to 4 without being cut off.
    p.drawRect(QRectF(2, 2, FullSide - 4, FullSide - 4));

    p.save();
    // The doubled scale must end before the stars and the set badge, whose positions are in real
    // pixels.
    p.scale(FullSide / 100.0, FullSide / 100.0);
    DrawShape(p, a.Slot, body, Accent(a.Name));
    p.restore();

    // Level at a glance: one star for each four levels, at least one.
    const int stars = std::clamp((a.Level + 3) / 4, 1, 5);
    // The count was rounded up: level 4 gives 7 / 4 = 1 star and level 5 gives 8 / 4 = 2. Level 0
    // is lifted to one star, and from level 17 on it stays at five.
    p.setPen(QPen(QColor(120, 80, 0), 1));
    p.setBrush(QColor(0xff, 0xd2, 0x3f));
    for (int i = 0; i < stars; ++i) {
        // Centres the row whatever the count, 18 pixels apart: three stars stand at x 82, 100 and
        // 118, two at 91 and 109.
        const QPointF c(FullSide / 2.0 + (i - (stars - 1) / 2.0) * 18, FullSide - 16);
        QPolygonF star;
        // Ten corners 36 degrees apart, alternating between radius 7 and 3, make a five-pointed
        // star; starting at -90 degrees points it upwards.
        for (int k = 0; k < 10; ++k) {
            const double r = k % 2 == 0 ? 7 : 3;
            const double angle = -M_PI / 2 + k * M_PI / 5;
            star << c + QPointF(r * std::cos(angle), r * std::sin(angle));
        }
        p.drawPolygon(star);
    }
    // Set 0 holds the ordinary artifacts, which get no badge. The text box matches the circle's
    // bounds, 30 by 30 from (161, 9), so the number sits in its middle.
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

// ---------------------------------------------------------------- dolls

struct TRaceLook {
    // Hair is used for the women's long hair and the elves' fringe; changing it for another race
    // leaves its man as he is.
    QColor Skin;
    QColor Garment;
    QColor Trim;
    QColor Hair;
};

const TRaceLook RaceLooks[RaceCount] = {
    {QColor(0xf0, 0xc8, 0xa0), QColor(0xb8, 0xc0, 0xcc), QColor(0x2c, 0x4f, 0x9e), QColor(0x9a, 0x62, 0x30)}, // knight
    {QColor(0xc8, 0xd0, 0xc0), QColor(0x2b, 0x2b, 0x2b), QColor(0x5f, 0xaa, 0x5f),
     QColor(0x10, 0x10, 0x10)}, // necromancer
    {QColor(0xf0, 0xc8, 0xa0), QColor(0x5b, 0x3a, 0x9a), QColor(0xf2, 0xd0, 0x40), QColor(0xb0, 0x40, 0x20)}, // mage
    {QColor(0xf5, 0xd5, 0xb5), QColor(0x3f, 0x8f, 0x4f), QColor(0x8a, 0x5a, 0x2a), QColor(0xe8, 0xd0, 0x70)}, // elf
    {QColor(0xc8, 0x8a, 0x5a), QColor(0x8a, 0x5a, 0x30), QColor(0xe0, 0xd8, 0xc0),
     QColor(0x8a, 0x2a, 0x10)}, // barbarian
    {QColor(0x7a, 0x6a, 0x9a), QColor(0x1e, 0x1e, 0x2a), QColor(0xa0, 0x50, 0xd0),
     QColor(0xf0, 0xf0, 0xf0)}, // dark elf
    {QColor(0xb8, 0x3a, 0x2a), QColor(0x20, 0x10, 0x10), QColor(0xf0, 0x80, 0x20), QColor(0x18, 0x08, 0x08)}, // demon
};

// The values must follow the order of RaceLooks, as one number selects both the colours and the
// branches in Doll. The same number also goes to DollPicture for the file name.
enum ERace { Knight, Necromancer, Mage, Elf, Barbarian, DarkElf, Demon };

// Sets the brush but no pen, so it relies on the caller's outline pen. Doll calls it before
// drawing the head, whose outline then runs over the seam.
void DrawEars(QPainter &p, const TRaceLook &look)
{
    p.setBrush(look.Skin);
    p.drawPolygon(QPolygonF{{71, 30}, {58, 18}, {72, 38}});
    p.drawPolygon(QPolygonF{{99, 30}, {112, 18}, {98, 38}});
}

// The right horn mirrors the left about x 85, the middle of the doll: 74 pairs with 96 and 58 with
// 112. A change to one side needs its mirror on the other. The outline is the caller's pen here
// too.
void DrawHorns(QPainter &p, const QColor &colour)
{
    p.setBrush(colour);
    QPainterPath left;
    left.moveTo(74, 18);
    left.quadTo(60, 14, 58, 0);
    left.quadTo(68, 10, 79, 14);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(96, 18);
    right.quadTo(110, 14, 112, 0);
    right.quadTo(102, 10, 91, 14);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
}

// The hero stands so that each slot cell of the window lies over the part it dresses: the
// head under the head cell, the torso under the body cell, the feet under the shoes cell
// and the hands in the two lower corners.
QImage Doll(int race, bool woman)
{
    // Later strokes cover earlier ones, so the order of the blocks below is the layering from back
    // to front: background, tail, long hair, arms, legs, torso, head, headgear.
    const TRaceLook &look = RaceLooks[race];
    QImage image(DollWidth, DollHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, DollHeight);
    sky.setColorAt(0, woman ? QColor(0x6a, 0x4a, 0x6e) : QColor(0x44, 0x56, 0x74));
    sky.setColorAt(1, woman ? QColor(0x2a, 0x1c, 0x30) : QColor(0x1a, 0x22, 0x30));
    p.fillRect(image.rect(), sky);

    // Faint outlines of the nine slot cells.
    p.setPen(QPen(QColor(255, 255, 255, 45), 1));
    p.setBrush(QColor(255, 255, 255, 14));
    // The cells start at x 1.5, 61.5 and 121.5 and at y 1.5, 76.5 and 151.5. The body is placed by
    // them: x 85 is the middle of the centre column.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRoundedRect(QRectF(column * 60 + 1.5, row * 75 + 1.5, 47, 47), 5, 5);

    // The shared pen for body parts. Blocks that need another pen put this one back when they are
    // done, because the parts after them count on it.
    const QPen outline(QColor(0, 0, 0, 160), 1.5);
    p.setPen(outline);

    if (race == Demon) { // the tail, behind everything
        p.setPen(QPen(look.Skin.darker(120), 5, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath tail;
        tail.moveTo(98, 120);
        tail.cubicTo(130, 130, 120, 150, 150, 140);
        p.drawPath(tail);
        p.setPen(outline);
        p.setBrush(look.Skin.darker(120));
        p.drawPolygon(QPolygonF{{148, 134}, {158, 139}, {149, 146}});
    }

    // Long hair falls behind the shoulders.
    if (woman) {
        // Drawn before the arms, torso and head so that they hide its inner part.
        p.setBrush(look.Hair);
        QPainterPath hair;
        hair.moveTo(68, 26);
        hair.cubicTo(62, 50, 62, 70, 66, 82);
        hair.lineTo(104, 82);
        hair.cubicTo(108, 70, 108, 50, 102, 26);
        hair.closeSubpath();
        p.drawPath(hair);
    }

    // Arms reach down to the two hand cells.
    const double shoulder = woman ? 10 : 0;
    // The side is -1 or 1, which mirrors the arm about x 85. The hands end at x 25 and 145, in the
    // middle of the outer columns, and the narrower shoulders of the woman move only the upper
    // ends, from 58 and 112 to 68 and 102.
    for (const int side : {-1, 1}) {
        const QPointF from(85 + side * (27 - shoulder), 68);
        const QPointF to(85 + side * 60, 172);
        const bool bareArms = race == Barbarian;
        p.setPen(QPen(bareArms ? look.Skin : look.Garment, 13, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(from, to);
        p.setPen(outline);
        p.setBrush(look.Skin);
        p.drawEllipse(to, 7, 7);
    }

    // Legs, or a long skirt.
    p.setPen(outline);
    if (woman) {
        p.setBrush(look.Garment.darker(115));
        QPainterPath skirt;
        // The waist starts at y 112 although the torso reaches down to 122; the torso is painted
        // later and hides the overlap.
        skirt.moveTo(72, 112);
        skirt.lineTo(98, 112);
        skirt.lineTo(114, 184);
        skirt.quadTo(85, 190, 56, 184);
        skirt.closeSubpath();
        p.drawPath(skirt);
        p.setBrush(look.Trim);
        p.drawRect(QRectF(60, 176, 50, 5));
    } else {
        p.setBrush(look.Garment.darker(125));
        p.drawRect(QRectF(69, 118, 13, 70));
        p.drawRect(QRectF(88, 118, 13, 70));
    }
    p.setBrush(QColor(0x3a, 0x2a, 0x1e));
    // The shoes come after the legs or skirt, so they lie on top of the hem in both figures.
    p.drawEllipse(QRectF(64, 184, 20, 10));
    p.drawEllipse(QRectF(86, 184, 20, 10));

    // Torso.
    p.setBrush(race == Barbarian ? look.Skin : look.Garment);
    QPainterPath torso;
    // The shoulder value narrows the top fully and the waist by half: the man runs from 58..112 to
    // 68..102, the woman from 68..102 to 73..97.
    torso.moveTo(58 + shoulder, 62);
    torso.lineTo(112 - shoulder, 62);
    torso.lineTo(102 - shoulder / 2, 122);
    torso.lineTo(68 + shoulder / 2, 122);
    torso.closeSubpath();
    p.drawPath(torso);
    switch (race) {
    case Knight: // tabard
        p.setBrush(look.Trim);
        p.drawRect(QRectF(77, 64, 16, 58));
        p.setPen(QPen(QColor(0xf2, 0xd0, 0x40), 2));
        p.drawLine(QPointF(85, 74), QPointF(85, 96));
        p.drawLine(QPointF(79, 82), QPointF(91, 82));
        p.setPen(outline);
        break;
    case Necromancer: // bone emblem
        p.setBrush(QColor(0xe8, 0xe4, 0xd8));
        p.drawEllipse(QPointF(85, 86), 7, 7);
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(82, 85), 1.8, 1.8);
        p.drawEllipse(QPointF(88, 85), 1.8, 1.8);
        break;
    case Mage: // stars on the robe
        p.setBrush(look.Trim);
        for (const QPointF c : {QPointF(76, 78), QPointF(94, 92), QPointF(80, 108)})
            p.drawEllipse(c, 2.5, 2.5);
        break;
    case Barbarian: // fur vest
        p.setBrush(look.Garment);
        // Both panels move inwards with the shoulders, 62..74 and 96..108 for the man, 72..84 and
        // 86..98 for the woman, so a strip of bare skin stays between them.
        p.drawRect(QRectF(62 + shoulder, 62, 12, 58));
        p.drawRect(QRectF(96 - shoulder, 62, 12, 58));
        break;
    default: // a belt with a buckle
        p.setBrush(look.Trim);
        // Reached by both elves and the demon. The belt shrinks with the waist, from 70..100 for
        // the man to 75..95 for the woman.
        p.drawRect(QRectF(70 + shoulder / 2, 108, 30 - shoulder, 6));
        break;
    }

    // Neck and head.
    p.setBrush(look.Skin);
    // The neck begins at y 46, inside the head's ellipse, which ends at 49; the head is drawn over
    // it and closes the join.
    p.drawRect(QRectF(80, 46, 10, 16));
    if (race == Elf || race == DarkElf)
        DrawEars(p, look);
    p.drawEllipse(QPointF(85, 32), 14, 17);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(80, 31), 1.8, 1.8);
    p.drawEllipse(QPointF(90, 31), 1.8, 1.8);
    p.setPen(QPen(QColor(0, 0, 0, 140), 1.2));
    p.drawLine(QPointF(81, 41), QPointF(89, 41));
    // The mouth used a thinner pen, and the headgear below expects the outline again.
    p.setPen(outline);

    // Headgear and hair on top.
    switch (race) {
    // The braces give the path a scope of its own: C++ does not allow a later case label to jump
    // over its initialisation into the same scope.
    case Knight: {
        p.setBrush(look.Garment);
        QPainterPath helm;
        helm.moveTo(70, 26);
        helm.cubicTo(70, 6, 100, 6, 100, 26);
        helm.closeSubpath();
        p.drawPath(helm);
        p.setBrush(QColor(0xc0, 0x30, 0x30));
        p.drawEllipse(QRectF(82, 0, 8, 12));
        break;
    }
    case Necromancer: {
        p.setBrush(look.Garment);
        QPainterPath hood;
        hood.moveTo(66, 48);
        hood.cubicTo(62, 6, 108, 6, 104, 48);
        hood.lineTo(98, 48);
        // The inner curve runs back at a smaller arc, which leaves the face open between the
        // hood's two edges.
        hood.cubicTo(100, 20, 70, 20, 72, 48);
        hood.closeSubpath();
        p.drawPath(hood);
        break;
    }
    case Mage:
        p.setBrush(look.Garment);
        p.drawPolygon(QPolygonF{{66, 22}, {104, 22}, {88, 0}});
        p.setBrush(look.Trim);
        p.drawRect(QRectF(68, 19, 34, 4));
        if (!woman) { // a white beard
            p.setBrush(QColor(0xf0, 0xf0, 0xf0));
            p.drawPolygon(QPolygonF{{74, 38}, {96, 38}, {85, 60}});
        }
        break;
    case Barbarian:
        p.setBrush(QColor(0x90, 0x90, 0x98));
        {
            QPainterPath helm;
            helm.moveTo(70, 24);
            helm.cubicTo(70, 8, 100, 8, 100, 24);
            helm.closeSubpath();
            p.drawPath(helm);
        }
        // After the helmet, so that the horns lie over its rim.
        DrawHorns(p, QColor(0xf0, 0xea, 0xd8));
        break;
    case Demon:
        DrawHorns(p, QColor(0x30, 0x20, 0x20));
        break;
    // The demon has a case of its own here, unlike in the torso switch, so the default is left
    // with the two elves. A new race would get their fringe.
    default: // the elves: hair over the brow
        p.setBrush(look.Hair);
        {
            QPainterPath fringe;
            fringe.moveTo(71, 30);
            fringe.cubicTo(70, 10, 100, 10, 99, 30);
            fringe.quadTo(85, 20, 71, 30);
            p.drawPath(fringe);
        }
        break;
    }
    return image;
}

// The empty-slot picture: a black field, the colour that the main window makes transparent
// (its lower-left pixel), with a thin grey frame and cross kept clear of the corner. Black and
// grey carry no colour, and JPEG noise below black is cut off, so nearly every pixel off the
// frame decodes to exact black and the doll shows through.
QImage EmptySlot()
{
    QImage image(ThumbSide, ThumbSide, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setPen(QPen(QColor(0xd0, 0xd0, 0xd0), 2));
    p.setBrush(Qt::NoBrush);
    // The frame reaches from about 7 to 41 in both directions, which leaves the lower-left pixel
    // at (0, 49) well inside the black margin. Antialiasing stays off, so the straight lines have
    // hard edges.
    p.drawRect(QRect(8, 8, 32, 32));
    p.drawLine(QPoint(24, 16), QPoint(24, 32));
    p.drawLine(QPoint(16, 24), QPoint(32, 24));
    return image;
}

// ---------------------------------------------------------------- source

std::vector<TArtSpec> ReadArtifacts(const QString &sourceName)
{
    QFile source(sourceName);
    if (!source.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read %1: %2").arg(sourceName, source.errorString()));
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(source.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        Fail(QStringLiteral("%1: %2").arg(sourceName, error.errorString()));
    std::vector<TArtSpec> out;
    // A missing or mistyped key yields an empty array, not an error. Such a file gives no
    // artifacts, and main then still writes the dolls and the empty slot.
    const QJsonArray categories = doc.object().value(QStringLiteral("categories")).toArray();
    for (const QJsonValue category : categories)
        for (const QJsonValue row : category.toObject().value(QStringLiteral("rows")).toArray())
            for (const QJsonValue record : row.toArray()) {
                const QJsonObject o = record.toObject();
                TArtSpec a;
                a.Name = o.value(QStringLiteral("name")).toString();
                // The fallback of -1 turns a missing or non-integer slot or set into a value the
                // check below refuses. A missing level becomes 0 and is accepted.
                a.Slot = o.value(QStringLiteral("slot")).toInt(-1);
                a.Set = o.value(QStringLiteral("set")).toInt(-1);
                a.Level = o.value(QStringLiteral("level")).toInt();
                const QString image = o.value(QStringLiteral("image")).toString();
                bool ok = false;
                a.Image = ToCp1251(image, &ok);
                // This check guards the later array lookups by Set and the default branch of
                // DrawShape. The picture name must also have converted to Windows-1251, as ok
                // reports, and must not be empty.
                if (a.Slot < 0 || a.Slot >= SlotCount || a.Set < 0 || a.Set >= SetNumberCount || !ok || a.Image.empty())
                    Fail(QStringLiteral("%1: artifact \"%2\": needs a slot 0..8, a set 0..12 and a picture name")
                             .arg(sourceName, a.Name));
                // The pictures go only into the output folder.
                const std::filesystem::path native = ResolveDataPath({}, a.Image);
                // The name is tested as a path, in the form the same resolver gives WriteJpeg.
                // Elements are compared whole, so a name like a..b.jpg passes while x/../y.jpg
                // stops the run.
                if (native.is_absolute() || std::find(native.begin(), native.end(), "..") != native.end())
                    Fail(QStringLiteral("%1: artifact \"%2\": the picture name %3 leaves the output folder")
                             .arg(sourceName, a.Name, image));
                out.push_back(std::move(a));
            }
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    // The platform plugin is chosen when the application object is created, so this must come
    // first. A platform already set by the user is kept.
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
        // ReadArtifacts runs once, before the first pass, so a bad record anywhere in the JSON
        // ends the run with no picture written.
        for (const TArtSpec &a : ReadArtifacts(args[1])) {
            WriteJpeg(FullPicture(a), outDir, a.Image);
            TArtifact named;
            // Only the picture path is filled in, as the record serves just to derive the
            // thumbnail's name from it.
            named.ImagePath = a.Image;
            WriteJpeg(Thumbnail(a), outDir, ThumbnailPath(named));
        }
        // Runs through each race with both sexes; race must stay below the length of RaceLooks,
        // which Doll reads without a check.
        for (int race = 0; race < RaceCount; ++race)
            for (const std::uint8_t sex : {SexMan, SexWoman})
                WriteJpeg(Doll(race, sex == SexWoman), outDir, DollPicture(race, sex));
        WriteJpeg(EmptySlot(), outDir, EmptySlotPicture);
    } catch (const std::exception &e) {
        // Pictures written before the failure stay on disk. Code 1 means a failed run, while 2 is
        // kept for a wrong number of arguments.
        std::fprintf(stderr, "outfitter-demoart: %s\n", e.what());
        return 1;
    }
    return 0;
}
