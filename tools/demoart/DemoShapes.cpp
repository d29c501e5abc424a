/*
 * Paints one equipment symbol per slot number, on a 100 x 100 unit square that the caller scales
 * to its picture: by 0.5 for a 50-pixel thumbnail, by 2 for a 200-pixel one. DrawShape picks the
 * routine by slot, and the routine layers its parts back to front, so the order of the draw calls
 * decides what covers what. The routines set their own pen and brush first, and except for the
 * weapon they leave them changed, so a caller that draws on afterwards must set its own or wrap
 * the call in save and restore.
 */
#include "demoart/DemoShapes.h"

#include "artwork/Primitives.h"

#include <QPainterPath>
#include <QPolygonF>

namespace outfitter::demoart {
namespace {

using artwork::Metal;

void DrawRing(QPainter &p, const QColor &body, const QColor &accent)
{
    p.setPen(QPen(body.darker(170), 2.5));
    p.setBrush(body);
    p.drawEllipse(QPointF(50, 56), 26, 24);
    // The inside of the band fills the hole: a hole of key colour, enclosed by the ring,
    // would stay opaque over the doll.
    p.setBrush(Metal({34, 42}, {66, 70}, body.darker(190), body.darker(130)));
    // Same centre with both radii 10 less, which leaves a band 10 units thick.
    p.drawEllipse(QPointF(50, 56), 16, 14);
    p.setBrush(accent);
    // The lower tip, at y 42, just meets the top of the inner ellipse (56 - 14), so the gem sits
    // across the band.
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
    // The control points at y 20 only pull the curve: its top is at (66 + 3 * 20 + 3 * 20 + 66) /
    // 8 = 31.5, so the jewel at y 30 straddles the crown.
    dome.cubicTo(20, 20, 80, 20, 78, 66);
    dome.lineTo(22, 66);
    p.drawPath(dome);
    p.setBrush(body.darker(130));
    p.drawRect(QRectF(18, 62, 64, 9));
    p.drawRect(QRectF(46, 60, 8, 20));
    p.setBrush(accent);
    p.drawEllipse(QPointF(50, 30), 6, 6);
}

void DrawAmulet(QPainter &p, const QColor &body, const QColor &accent)
{
    p.setPen(QPen(body.darker(170), 2));
    p.setBrush(body);
    for (int i = 0; i <= 10; ++i) {
        const double t = i / 10.0;
        const double x = 24 + 52 * t;
        // A parabola hangs the chain: t = 0 and 1 give y 18 at the ends, t = 0.5 gives 52. The
        // pendant, drawn later, overlaps the lowest bead.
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
    // The hem bows upwards, to y 80 in the middle.
    cloak.quadTo(50, 76, 18, 84);
    cloak.cubicTo(20, 60, 28, 40, 38, 18);
    p.drawPath(cloak);
    p.setPen(QPen(body.darker(140), 2));
    p.drawLine(QPointF(44, 30), QPointF(38, 78));
    p.drawLine(QPointF(56, 30), QPointF(62, 78));
    p.setPen(QPen(body.darker(170), 2));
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
    // The neckline dips to y 25, so the accent seam that starts at y 30 stays on the armour.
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
    // Lines take their colour from the pen alone, so the accent goes there and not into the brush.
    p.setPen(QPen(accent, 3));
    p.drawLine(QPointF(50, 30), QPointF(50, 80));
    p.drawLine(QPointF(34, 62), QPointF(66, 62));
}

void DrawWeapon(QPainter &p, const QColor &body, const QColor &accent)
{
    p.save();
    // The sword is laid out upright around the origin, then turned 45 degrees clockwise, which
    // brings the tip from (0, -46) to about (84.5, 17.5). Translating first matters: after the
    // rotation the offset itself would be turned. The restore at the end gives the caller back its
    // coordinates.
    p.translate(52, 50);
    p.rotate(45);
    // Steel a good deal darker than the pale key, with a light ridge inside the outline.
    p.setPen(QPen(QColor(50, 50, 60), 2.5));
    p.setBrush(Metal({-5, 0}, {5, 0}, QColor(200, 208, 220), QColor(120, 128, 142)));
    QPolygonF blade{{-5, -40}, {0, -46}, {5, -40}, {5, 12}, {-5, 12}};
    p.drawPolygon(blade);
    p.setPen(QPen(QColor(235, 240, 248), 1.2));
    p.drawLine(QPointF(0, -40), QPointF(0, 8));
    p.setPen(QPen(QColor(50, 50, 60), 2));
    // The blade keeps its steel whatever the set; only guard and grip show the body colour.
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
    // Without an outline the two bars merge into one cross where they overlap.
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
    // Two units wider than the shaft on either side at the top, so it reads as a turned cuff.
    p.drawRect(QRectF(38, 16, 26, 8));
    p.setPen(QPen(body.darker(150), 2));
    p.drawLine(QPointF(38, 74), QPointF(84, 74));
}

} // namespace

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
    // Any value outside 0 to 7 ends here, negative ones included, so an unknown slot draws boots
    // and raises no error.
    default:
        DrawBoots(p, body, accent);
        break;
    }
}

} // namespace outfitter::demoart
