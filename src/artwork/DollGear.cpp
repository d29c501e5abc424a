// What the dolls hold in their hands, and the knight's helm.
#include "artwork/DollParts.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace outfitter::artwork::doll {

// --- in the right hand (the left cell) ------------------------------------------------------

void Sword(QPainter &p)
{
    p.setPen(Line(Outline, 1));
    // Both gradient points have the same y, so the shading runs across the blade and is even along
    // its length. Staff and the shafts of Axe and Trident do the same.
    p.setBrush(Metal({24, 0}, {31, 0}, QColor(250, 252, 255), QColor(120, 130, 145)));
    // The blade's foot at y 130 goes under the guard, which is painted next from 129 to 134. The
    // grip then starts where the guard ends, and the pommel covers the grip's lower end.
    Polygon(p, {{25, 130}, {25, 62}, {28, 54}, {31, 62}, {31, 130}});
    p.setBrush(Gold);
    p.drawRoundedRect(QRectF(17, 129, 22, 5), 2, 2);
    p.setBrush(QColor(90, 50, 25));
    p.drawRect(QRectF(25.5, 134, 5, 12));
    p.setBrush(Gold);
    p.drawEllipse(QPointF(28, 148), 3.2, 3.2);
}

// Draws the bare shaft only, from y 44 to 192, centred on x 28. The caller adds the head
// afterwards at x 28, with SkullTop or Crystal, so that it hides the shaft's top.
void Staff(QPainter &p, const QColor &wood)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(Metal({25, 0}, {31, 0}, wood.lighter(130), wood.darker(140)));
    p.drawRoundedRect(QRectF(25.5, 44, 5, 148), 2, 2);
}

// Everything is placed relative to `at`, the middle of the cranium, and painted from back to
// front: cranium, jaw, sockets, the lights in them, teeth. The jaw spans 3 to 9.5 units below
// `at`, so the teeth, from 6.5 to 9, stay inside it.
void SkullTop(QPainter &p, QPointF at)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(QColor(236, 230, 212));
    p.drawEllipse(at, 8, 7.5);
    p.drawRoundedRect(QRectF(at.x() - 5, at.y() + 3, 10, 6.5), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 25, 20));
    p.drawEllipse(at + QPointF(-3, 0.5), 2.2, 2.5);
    p.drawEllipse(at + QPointF(3, 0.5), 2.2, 2.5);
    p.setBrush(QColor(120, 255, 140));
    p.drawEllipse(at + QPointF(-3, 0.8), 0.9, 0.9);
    p.drawEllipse(at + QPointF(3, 0.8), 0.9, 0.9);
    p.setPen(Line(QColor(30, 25, 20), 0.8));
    for (const double x : {-2.5, 0.0, 2.5})
        p.drawLine(at + QPointF(x, 6.5), at + QPointF(x, 9));
}

void Crystal(QPainter &p, QPointF at, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    // The colour is rebuilt only to give it an alpha of 120, leaving the caller's own alpha
    // unused. The glow's radius and the ellipse's are the same 14 and should change together.
    p.setBrush(Glow(at, 14, QColor(colour.red(), colour.green(), colour.blue(), 120)));
    p.drawEllipse(at, 14, 14);
    p.setPen(Line(colour.darker(250), 1));
    p.setBrush(Metal(at + QPointF(-5, -8), at + QPointF(5, 8), colour.lighter(150), colour.darker(130)));
    // The stone reaches from 9 units above `at` to 8 below. Placed at (28, 40) it ends at y 48, so
    // it overlaps the top of a staff, which starts at 44.
    Polygon(p, {at + QPointF(0, -9), at + QPointF(5.5, -1), at + QPointF(0, 8), at + QPointF(-5.5, -1)});
    p.setPen(Line(QColor(255, 255, 255, 170), 0.8));
    p.drawLine(at + QPointF(-2, -3), at + QPointF(0, -7));
}

void Bow(QPainter &p, const QColor &wood)
{
    QPainterPath bow;
    bow.moveTo(34, 62);
    // The control points at x 12 pull the curve only to x 17.5, near y 128, because a cubic does
    // not touch its controls. The string joins the same two ends, and the grip below, from x 14 to
    // 21, is centred on that 17.5.
    bow.cubicTo(12, 86, 12, 170, 34, 192);
    OutlinedStroke(p, bow, 3.4, wood);
    p.setPen(Line(QColor(235, 230, 210), 0.8));
    p.drawLine(QPointF(34, 62), QPointF(34, 192));
    p.setPen(Line(Outline, 1));
    p.setBrush(QColor(120, 160, 70));
    p.drawRoundedRect(QRectF(14, 124, 7, 14), 2, 2);
}

void Axe(QPainter &p)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(Metal({25, 0}, {31, 0}, QColor(160, 110, 60), QColor(80, 50, 25)));
    // The haft goes first because both blades lie over it: their inner edges at x 27 and 30 fall
    // within its width of 25.5 to 30.5.
    p.drawRoundedRect(QRectF(25.5, 56, 5, 120), 2, 2);
    p.setBrush(Metal({6, 60}, {30, 96}, QColor(240, 242, 246), QColor(110, 118, 130)));
    QPainterPath blade;
    blade.moveTo(27, 66);
    blade.cubicTo(18, 64, 8, 58, 4, 54);
    blade.cubicTo(0, 70, 0, 86, 4, 100);
    blade.cubicTo(8, 94, 18, 90, 27, 88);
    blade.closeSubpath();
    p.drawPath(blade);
    // Starting from an empty path matters: added to the old one, the second blade would bring the
    // first along and paint it again.
    blade = QPainterPath();
    blade.moveTo(30, 68);
    blade.cubicTo(36, 68, 40, 64, 42, 62);
    blade.cubicTo(44, 72, 44, 80, 42, 90);
    blade.cubicTo(40, 88, 36, 86, 30, 86);
    blade.closeSubpath();
    p.drawPath(blade);
    p.setBrush(QColor(90, 60, 35));
    for (const double y : {120.0, 128.0})
        p.drawRect(QRectF(24.5, y, 7, 4));
}

void Trident(QPainter &p, const QColor &metal)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(Metal({25, 0}, {31, 0}, QColor(90, 70, 70), QColor(30, 20, 20)));
    // The shaft begins at y 70 and the fork's base sags to 74, so the fork, painted later, hides
    // the join.
    p.drawRoundedRect(QRectF(26, 70, 4, 124), 2, 2);
    p.setBrush(Metal({14, 50}, {42, 80}, metal.lighter(140), metal.darker(150)));
    QPainterPath fork;
    // One outline runs up and down the three prongs from left to right and returns along the
    // curved base. It is symmetric about x 28, so a point moved on one side needs its partner
    // moved too: 14 pairs with 42, 20 with 36, 25 with 31.
    fork.moveTo(14, 56);
    fork.lineTo(17, 48);
    fork.lineTo(20, 56);
    fork.lineTo(20, 66);
    fork.lineTo(25, 66);
    fork.lineTo(25, 50);
    fork.lineTo(28, 40);
    fork.lineTo(31, 50);
    fork.lineTo(31, 66);
    fork.lineTo(36, 66);
    fork.lineTo(36, 56);
    fork.lineTo(39, 48);
    fork.lineTo(42, 56);
    fork.lineTo(42, 70);
    fork.quadTo(28, 78, 14, 70);
    fork.closeSubpath();
    p.drawPath(fork);
}

void Scimitar(QPainter &p, const QColor &hilt)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(Metal({16, 60}, {36, 130}, QColor(230, 232, 240), QColor(90, 96, 112)));
    QPainterPath blade;
    blade.moveTo(25, 130);
    // Both edges meet in the tip at (22, 58) and end at the guard, 6 units apart. Guard, grip and
    // pommel sit at the same heights as the Sword's, so one hand position serves both weapons.
    blade.cubicTo(22, 104, 16, 82, 22, 58);
    blade.cubicTo(30, 80, 34, 104, 31, 130);
    blade.closeSubpath();
    p.drawPath(blade);
    p.setBrush(hilt);
    p.drawRoundedRect(QRectF(18, 129, 20, 5), 2, 2);
    p.setBrush(QColor(40, 30, 45));
    p.drawRect(QRectF(25.5, 134, 5, 12));
    p.setBrush(hilt);
    p.drawEllipse(QPointF(28, 148), 3, 3);
}

// --- in the left hand (the right cell) ------------------------------------------------------

void HeaterShield(QPainter &p)
{
    p.setPen(Line(Outline, 1.3));
    p.setBrush(Metal({112, 118}, {152, 186}, PlateLight, PlateDark));
    QPainterPath shield;
    shield.moveTo(112, 120);
    shield.lineTo(152, 120);
    shield.cubicTo(152, 152, 144, 170, 132, 186);
    shield.cubicTo(120, 170, 112, 152, 112, 120);
    p.drawPath(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 70, 160));
    QPainterPath field;
    // The field repeats the shield's shape 4 units inside its top and sides and 6 above its point.
    // What stays uncovered is the metal rim.
    field.moveTo(116, 124);
    field.lineTo(148, 124);
    field.cubicTo(148, 150, 141, 166, 132, 180);
    field.cubicTo(123, 166, 116, 150, 116, 124);
    p.drawPath(field);
    p.setBrush(QColor(230, 190, 60));
    // The upright is centred on x 132, the shield's axis, and stops at y 176, short of the field's
    // point at 180. The crossbar is about as wide as the field is at that height.
    p.drawRect(QRectF(129.5, 124, 5, 52));
    p.drawRect(QRectF(117, 138, 30, 5));
}

void RoundShield(QPainter &p, const QColor &wood, const QColor &rim, const QColor &boss)
{
    const QPointF c(134, 152);
    p.setPen(Line(Outline, 1.3));
    // The rim is a full disc of radius 26. The wooden disc of 22.5 painted over it leaves a ring
    // 3.5 units wide.
    p.setBrush(rim);
    p.drawEllipse(c, 26, 26);
    p.setBrush(Metal(c + QPointF(-20, -20), c + QPointF(20, 20), wood.lighter(120), wood.darker(135)));
    p.drawEllipse(c, 22.5, 22.5);
    p.setPen(Line(wood.darker(170), 0.9));
    for (const double dx : {-12.0, -4.0, 4.0, 12.0}) {
        // Half the chord of the wooden disc at distance dx from its centre: for dx 12 it is the
        // root of 506.25 - 144, about 19, and for dx 4 about 22.1. Each seam stops one unit short
        // of the disc's edge. Keep dx within 22.5, or the root is taken of a negative number.
        const double h = std::sqrt(22.5 * 22.5 - dx * dx);
        p.drawLine(c + QPointF(dx, -h + 1), c + QPointF(dx, h - 1));
    }
    p.setPen(Line(Outline, 1));
    p.setBrush(Metal(c + QPointF(-6, -6), c + QPointF(6, 6), boss.lighter(140), boss.darker(140)));
    p.drawEllipse(c, 7, 7);
}

void Book(QPainter &p, const QColor &cover)
{
    p.setPen(Line(Outline, 1.2));
    p.setBrush(QColor(245, 238, 215));
    // The pages have the cover's shape, moved 3 units right and 2 up. The cover painted next
    // leaves a strip of them showing at the top and right.
    Polygon(p, {{115, 132}, {150, 128}, {152, 176}, {117, 180}});
    p.setBrush(Metal({112, 130}, {150, 182}, cover.lighter(130), cover.darker(150)));
    Polygon(p, {{112, 134}, {147, 130}, {149, 178}, {114, 182}});
    p.setPen(Line(Gold, 1.2));
    // Without this the frame would be filled with the brush left over from the cover.
    p.setBrush(Qt::NoBrush);
    Polygon(p, {{117, 139}, {142, 136}, {144, 173}, {119, 176}});
    p.setPen(Line(Gold.darker(130), 0.8));
    p.setBrush(Gold);
    Star(p, {131, 156}, 7, 3, 5);
}

// All distances are multiples of `size` counted from `at`, so the flame grows around that point.
// At 1.1 the tip is 16.5 units above it and the glow's radius is 19.8.
void Flame(QPainter &p, QPointF at, const QColor &colour, double size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Glow(at, 18 * size, QColor(colour.red(), colour.green(), colour.blue(), 150)));
    p.drawEllipse(at, 18 * size, 18 * size);
    p.setPen(Line(colour.darker(200), 0.9));
    p.setBrush(Metal(at + QPointF(0, -14 * size), at + QPointF(0, 8 * size), QColor(255, 250, 210), colour));
    QPainterPath flame;
    // The outline starts and ends at the tip. The control points differ between the right and left
    // sides, which makes the flame lean instead of being a plain drop.
    flame.moveTo(at + QPointF(0, -15 * size));
    flame.cubicTo(at + QPointF(4 * size, -8 * size), at + QPointF(10 * size, -2 * size),
                  at + QPointF(8 * size, 4 * size));
    flame.cubicTo(at + QPointF(6 * size, 10 * size), at + QPointF(-6 * size, 10 * size),
                  at + QPointF(-8 * size, 4 * size));
    flame.cubicTo(at + QPointF(-9 * size, -2 * size), at + QPointF(-4 * size, -6 * size), at + QPointF(0, -15 * size));
    p.drawPath(flame);
}

void Buckler(QPainter &p, const QColor &face, const QColor &emblem, bool leaf)
{
    const QPointF c(134, 150);
    p.setPen(Line(Outline, 1.3));
    p.setBrush(Metal(c + QPointF(-18, -18), c + QPointF(18, 18), face.lighter(135), face.darker(140)));
    p.drawEllipse(c, 19, 19);
    p.setPen(Line(emblem.darker(170), 1));
    p.setBrush(emblem);
    // `leaf` chooses the emblem: a leaf with its vein, or spikes round a gem. Both use the pen and
    // brush set just above.
    if (leaf) {
        QPainterPath l;
        l.moveTo(c + QPointF(0, -13));
        l.cubicTo(c + QPointF(11, -4), c + QPointF(8, 9), c + QPointF(0, 13));
        l.cubicTo(c + QPointF(-8, 9), c + QPointF(-11, -4), c + QPointF(0, -13));
        p.drawPath(l);
        p.drawLine(c + QPointF(0, -9), c + QPointF(0, 12));
    } else {
        for (int i = 0; i < 6; ++i) { // spikes round a gem
            // Each spike is drawn pointing up from the centre and then turned clockwise by i * 60
            // degrees. For i = 2 its tip lands about 14.7 right of the centre and 8.5 below.
            // Without save and restore the turns and shifts would add up.
            p.save();
            p.translate(c);
            p.rotate(i * 60);
            Polygon(p, {{-2.5, -8}, {0, -17}, {2.5, -8}});
            p.restore();
        }
        p.drawEllipse(c, 5, 5);
    }
}

// --- on the head ------------------------------------------------------------------------------

void KnightHelm(QPainter &p)
{
    p.setPen(Line(QColor(100, 10, 10), 1));
    p.setBrush(QColor(190, 30, 30));
    QPainterPath plume;
    // The plume goes before the helm, which covers its lower end at (90, 16).
    plume.moveTo(85, 10);
    plume.cubicTo(92, 0, 106, 2, 112, 12);
    plume.cubicTo(104, 8, 96, 10, 90, 16);
    plume.closeSubpath();
    p.drawPath(plume);
    p.setPen(Line(Outline, 1.3));
    p.setBrush(Metal({68, 10}, {102, 50}, QColor(245, 247, 250), QColor(100, 110, 125)));
    QPainterPath helm;
    helm.moveTo(69, 46);
    helm.lineTo(69, 28);
    helm.cubicTo(69, 16, 76, 10, 85, 10);
    helm.cubicTo(94, 10, 101, 16, 101, 28);
    helm.lineTo(101, 46);
    helm.cubicTo(95, 50, 75, 50, 69, 46);
    p.drawPath(helm);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(25, 25, 35));
    p.drawRoundedRect(QRectF(72, 27, 26, 4), 2, 2);
    p.setPen(Line(Outline, 1));
    p.setBrush(Gold);
    // The bar is centred on x 85 and painted after the slit, so it splits the slit into two eye
    // openings.
    p.drawRect(QRectF(83.5, 16, 3, 28));
}

} // namespace outfitter::artwork::doll
