// The drawings of the fourteen row icons (24 units) and of the winged helmet (48 units).
#include "artwork/Icons.h"
#include "artwork/Primitives.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace outfitter::artwork::icons {
namespace {

// Builds the sword upright about the origin, tip at y = -10.5, then turns it round the box's
// centre. The save and restore pair keeps the move and turn from adding up when Attack draws a
// second sword.
void Sword(QPainter &p, double angle)
{
    p.save();
    p.translate(12, 12);
    p.rotate(angle);
    p.setPen(Line(Outline, 0.7));
    // The gradient runs across the blade in the sword's own coordinates, so the shading turns with
    // it.
    p.setBrush(Metal({-1.2, 0}, {1.2, 0}, QColor(245, 248, 252), QColor(120, 130, 145)));
    Polygon(p, {{-1.3, 4}, {-1.3, -7.5}, {0, -10.5}, {1.3, -7.5}, {1.3, 4}});
    p.setBrush(QColor(214, 170, 40));
    p.drawRoundedRect(QRectF(-4.2, 4, 8.4, 1.8), 0.8, 0.8);
    p.setBrush(QColor(110, 60, 30));
    p.drawRect(QRectF(-0.8, 5.8, 1.6, 3.6));
    p.setBrush(QColor(214, 170, 40));
    p.drawEllipse(QPointF(0, 10.2), 1.2, 1.2);
    p.restore();
}

void Attack(QPainter &p)
{
    // Positive angles turn clockwise, so this tip points to the upper left, near (4.6, 4.6), and
    // the second sword crosses over it.
    Sword(p, -45);
    Sword(p, 45);
}

void Defence(QPainter &p)
{
    QPainterPath shield;
    shield.moveTo(4, 3);
    shield.lineTo(20, 3);
    shield.cubicTo(20, 13, 17, 18, 12, 21.5);
    shield.cubicTo(7, 18, 4, 13, 4, 3);
    p.setPen(Line(Outline, 0.9));
    p.setBrush(Metal({4, 3}, {20, 21}, QColor(235, 238, 242), QColor(110, 118, 130)));
    p.drawPath(shield);
    // The same shape drawn about two units further in, so the metal underneath stays visible as a
    // rim.
    QPainterPath field;
    field.moveTo(6, 5);
    field.lineTo(18, 5);
    field.cubicTo(18, 12.5, 15.8, 16.6, 12, 19.2);
    field.cubicTo(8.2, 16.6, 6, 12.5, 6, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 70, 160));
    p.drawPath(field);
    p.setBrush(QColor(230, 190, 60));
    p.drawRect(QRectF(11, 5, 2, 14));
    p.drawRect(QRectF(6.3, 9, 11.4, 2));
}

void Power(QPainter &p)
{
    // The glow reaches zero alpha at radius 7, the radius of the ellipse it fills, so no edge
    // shows.
    QRadialGradient glow(QPointF(16, 7), 7);
    glow.setColorAt(0, QColor(255, 250, 200, 230));
    glow.setColorAt(1, QColor(255, 250, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(16, 7), 7, 7);
    p.save();
    // Puts the origin at the star's centre so that the staff turns about it. The far end, 18 units
    // down, lands near (4.4, 20.8) at the lower left.
    p.translate(16, 7);
    p.rotate(40);
    p.setPen(Line(Outline, 0.6));
    p.setBrush(Metal({-1, 0}, {1, 0}, QColor(170, 110, 200), QColor(70, 30, 90)));
    p.drawRoundedRect(QRectF(-1.1, 2, 2.2, 16), 0.8, 0.8);
    p.setBrush(QColor(220, 180, 60));
    p.drawRect(QRectF(-1.4, 12.5, 2.8, 1.3));
    p.restore();
    p.setPen(Line(QColor(150, 110, 0), 0.5));
    p.setBrush(QColor(255, 220, 40));
    // Drawn after the restore, so the star stands upright, and after the staff, so it hides the
    // staff's upper end.
    Star(p, {16, 7}, 4.8, 2, 5);
}

void Knowledge(QPainter &p)
{
    p.setPen(Line(Outline, 0.8));
    p.setBrush(QColor(250, 246, 232));
    // Painted from back to front: the pages, then the strip along the top and left, then the front
    // cover. The cover leaves the pages visible mainly along the right edge.
    Polygon(p, {{5, 6.5}, {18.5, 4}, {19.5, 17.5}, {6, 20}});
    p.setBrush(Metal({4, 6}, {18, 20}, QColor(200, 50, 45), QColor(110, 20, 20)));
    Polygon(p, {{4, 7}, {17.5, 4.5}, {17.5, 6}, {5.5, 8.4}, {6, 20}, {4.5, 20.5}});
    Polygon(p, {{3, 8}, {16.5, 5.5}, {17.5, 18.5}, {4, 21}});
    p.setPen(Line(QColor(230, 190, 70), 0.7));
    p.drawLine(QPointF(6, 11), QPointF(15, 9.3));
    p.drawLine(QPointF(6.3, 13), QPointF(15.2, 11.3));
    p.setBrush(QColor(230, 190, 70));
    p.setPen(Qt::NoPen);
    Star(p, {10.8, 16}, 2, 0.9, 4);
}

void Luck(QPainter &p)
{
    const QColor bands[] = {QColor(220, 40, 40), QColor(240, 140, 30), QColor(245, 220, 40),
                            QColor(60, 170, 60), QColor(50, 110, 220), QColor(120, 60, 180)};
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 6; ++i) {
        // Radii fall from 10 to 3.25 in steps of 1.35. The pen is 1.45 wide, so neighbouring bands
        // overlap by 0.1 and no ground shows between them.
        const double r = 10 - 1.35 * i;
        p.setPen(QPen(bands[i], 1.45, Qt::SolidLine, Qt::FlatCap));
        // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so
        // this is the upper half circle about (12, 17). The flat caps end each band on that level.
        p.drawArc(QRectF(12 - r, 17 - r, 2 * r, 2 * r), 0, 180 * 16);
    }
    p.setPen(Line(QColor(150, 150, 160), 0.5));
    p.setBrush(QColor(250, 250, 252));
    // The clouds come last to cover the feet of the outer bands.
    for (const QPointF c : {QPointF(3.8, 17.8), QPointF(20.2, 17.8)}) {
        p.drawEllipse(c, 3, 2.2);
        p.drawEllipse(c + QPointF(1.8, 1), 2.3, 1.6);
    }
}

// Draws four feathers growing from root. A side of 1 points them right and -1 mirrors them to the
// left, so both wings share one set of coordinates; span and height are in the caller's units.
void Wing(QPainter &p, double side, QPointF root, double span, double height)
{
    p.save();
    p.translate(root);
    p.scale(side, 1);
    p.setPen(Line(QColor(85, 85, 100), 0.6));
    p.setBrush(QColor(252, 252, 255));
    // Goes from the lowest, shortest feather to the highest, longest one, so each overlaps the one
    // below. With span 8.5 and height 10, f = 3 gives y = 3.4 and length 4.42, and f = 0 gives y =
    // -5 and length 8.5.
    for (int f = 3; f >= 0; --f) {
        const double y = -height * 0.5 + f * height * 0.28;
        const double len = span * (1 - f * 0.16);
        QPainterPath feather;
        // At the root a feather is 0.42 of the height tall while the feathers are 0.28 apart,
        // which leaves no gaps between them.
        feather.moveTo(0, y - height * 0.2);
        feather.cubicTo(len * 0.5, y - height * 0.55, len * 0.9, y - height * 0.35, len, y - height * 0.15);
        feather.cubicTo(len * 0.75, y + height * 0.12, len * 0.4, y + height * 0.18, 0, y + height * 0.22);
        feather.closeSubpath();
        p.drawPath(feather);
    }
    p.restore();
}

void Morale(QPainter &p)
{
    // The wings go first so that the medal, spanning x from 7.4 to 16.6, covers their roots at 9
    // and 15.
    Wing(p, -1, {9, 12}, 8.5, 10);
    Wing(p, 1, {15, 12}, 8.5, 10);
    p.setPen(Line(Outline, 0.7));
    p.setBrush(Metal({8, 7}, {16, 18}, QColor(250, 220, 90), QColor(170, 120, 20)));
    p.drawEllipse(QPointF(12, 12.5), 4.6, 5.2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    Star(p, {12, 12.7}, 2.8, 1.2, 5);
}

void Initiative(QPainter &p)
{
    p.setPen(Line(Outline, 0.7));
    p.setBrush(QColor(235, 240, 250, 200));
    QPainterPath glass;
    glass.moveTo(7, 4.5);
    glass.lineTo(17, 4.5);
    // Both sides curve in to a waist two units wide at y = 12, between x = 11 and 13.
    glass.cubicTo(17, 9, 13, 10.5, 13, 12);
    glass.cubicTo(13, 13.5, 17, 15, 17, 19.5);
    glass.lineTo(7, 19.5);
    glass.cubicTo(7, 15, 11, 13.5, 11, 12);
    glass.cubicTo(11, 10.5, 7, 9, 7, 4.5);
    p.drawPath(glass);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(225, 180, 80));
    Polygon(p, {{8.6, 7}, {15.4, 7}, {12, 11.3}});
    Polygon(p, {{12, 15.5}, {16.2, 19.3}, {7.8, 19.3}});
    // A thin stream through the waist joins the upper sand to the heap below.
    p.drawRect(QRectF(11.7, 11, 0.6, 5));
    p.setPen(Line(Outline, 0.6));
    p.setBrush(Metal({5, 2}, {19, 4}, QColor(190, 120, 60), QColor(100, 55, 20)));
    // The caps are painted last to cover the glass's top and bottom edges at 4.5 and 19.5.
    p.drawRoundedRect(QRectF(5, 2.5, 14, 2.2), 0.8, 0.8);
    p.drawRoundedRect(QRectF(5, 19.3, 14, 2.2), 0.8, 0.8);
}

// x and y are the top left of the bar's bounding box, 4.5 units high. The highlight is w - 4 wide,
// so w must be more than 4. The gradient is tied to x and y, which shades every bar alike.
void Bar(QPainter &p, double x, double y, double w)
{
    p.setPen(Line(QColor(120, 80, 0), 0.6));
    p.setBrush(Metal({x, y}, {x + w, y + 4}, QColor(255, 236, 130), QColor(200, 140, 10)));
    Polygon(p, {{x, y + 4.5}, {x + 1.6, y}, {x + w - 1.6, y}, {x + w, y + 4.5}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 250, 210, 180));
    p.drawRect(QRectF(x + 2, y + 0.7, w - 4, 0.9));
}

void Gold(QPainter &p)
{
    Bar(p, 2.5, 15, 9.5);
    Bar(p, 12, 15, 9.5);
    // Centred at 11.95, over the seam at x = 12 where the two lower bars meet. Rows are 4.7 apart
    // for bars 4.5 high.
    Bar(p, 7.2, 10.3, 9.5);
    Bar(p, 4.8, 5.6, 9.5);
}

void Wood(QPainter &p)
{
    const QPointF ends[] = {{7, 16.5}, {16.5, 16.5}, {11.8, 9.5}};
    for (const QPointF &c : ends) {
        p.setPen(Line(QColor(70, 40, 15), 0.7));
        p.setBrush(QColor(130, 80, 40));
        // The body's right edge is the centre line of the end ellipse, and both are 4.2 high
        // either side of c. For c = (7, 16.5) the body runs from 2.8 to 8.8 and the end face from
        // 6.2 to 11.4.
        p.drawRect(QRectF(c.x() - 4.2, c.y() - 4.2, 6, 8.4));
        p.setBrush(QColor(222, 184, 120));
        p.drawEllipse(c + QPointF(1.8, 0), 2.6, 4.2);
        p.setBrush(Qt::NoBrush);
        p.setPen(Line(QColor(160, 110, 60), 0.4));
        p.drawEllipse(c + QPointF(1.8, 0), 1.4, 2.4);
    }
}

void Ore(QPainter &p)
{
    p.setPen(Line(QColor(45, 45, 50), 0.7));
    p.setBrush(Metal({4, 8}, {20, 21}, QColor(165, 160, 155), QColor(80, 78, 75)));
    Polygon(p, {{3, 20}, {4.5, 13}, {9, 9}, {14, 10}, {17.5, 7.5}, {21, 12}, {21, 20}});
    p.setBrush(Metal({7, 4}, {15, 12}, QColor(185, 180, 172), QColor(95, 90, 85)));
    // The upper lump is painted over the lower heap, and the specks follow so that neither hides
    // them.
    Polygon(p, {{7, 12}, {8.5, 6}, {12.5, 4}, {16, 7}, {15, 12}});
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(190, 110, 60));
    for (const QPointF c : {QPointF(9, 16), QPointF(15.5, 14.5), QPointF(12, 8), QPointF(18, 18)})
        p.drawEllipse(c, 1.1, 0.8);
}

void Mercury(QPainter &p)
{
    p.setPen(Line(Outline, 0.7));
    p.setBrush(QColor(220, 235, 245, 220));
    QPainterPath flask;
    flask.moveTo(10, 3.5);
    flask.lineTo(14, 3.5);
    flask.lineTo(14, 9);
    flask.cubicTo(19, 10.5, 20, 14, 20, 15.5);
    flask.cubicTo(20, 19.5, 16.5, 21.5, 12, 21.5);
    flask.cubicTo(7.5, 21.5, 4, 19.5, 4, 15.5);
    flask.cubicTo(4, 14, 5, 10.5, 10, 9);
    // Closing the path draws the left side of the neck, from (10, 9) back up to (10, 3.5).
    flask.closeSubpath();
    p.drawPath(flask);
    p.setPen(Qt::NoPen);
    p.setBrush(Metal({5, 13}, {19, 21}, QColor(245, 245, 250), QColor(110, 115, 130)));
    // Angles are sixteenths of a degree and a negative span runs clockwise: from 10 degrees below
    // the right end to 10 below the left. The chord between them is the liquid's flat surface, at
    // about y = 16.3.
    p.drawChord(QRectF(4.6, 9.5, 14.8, 11.6), -10 * 16, -160 * 16);
    p.setPen(Line(Outline, 0.6));
    p.setBrush(QColor(150, 95, 45));
    p.drawRect(QRectF(9.4, 2, 5.2, 2.4));
}

void Sulphur(QPainter &p)
{
    p.setPen(Line(QColor(140, 110, 0), 0.7));
    p.setBrush(Metal({6, 6}, {18, 20}, QColor(255, 245, 110), QColor(210, 170, 10)));
    QPainterPath heap;
    heap.moveTo(2.5, 20);
    heap.cubicTo(5, 12, 8, 6.5, 12, 6.5);
    heap.cubicTo(16, 6.5, 19, 12, 21.5, 20);
    // Closing the path gives the heap its flat base at y = 20.
    heap.closeSubpath();
    p.drawPath(heap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 200, 200));
    for (const QPointF c : {QPointF(10, 11), QPointF(13.5, 14), QPointF(8, 16.5), QPointF(16, 17.5)})
        p.drawEllipse(c, 0.9, 0.7);
}

void Crystal(QPainter &p)
{
    p.setPen(Line(QColor(90, 0, 10), 0.6));
    p.setBrush(QColor(200, 25, 40));
    // The whole outline is filled first and the facets are laid over it. The bright top facet
    // crosses the centre line, so it must follow the lighter left half.
    Polygon(p, {{12, 2}, {17, 7}, {17, 17}, {12, 22}, {7, 17}, {7, 7}});
    p.setBrush(QColor(240, 80, 90));
    Polygon(p, {{12, 2}, {12, 22}, {7, 17}, {7, 7}});
    p.setBrush(QColor(255, 170, 175));
    Polygon(p, {{12, 2}, {14.5, 7}, {12, 11}, {9.5, 7}});
    p.setBrush(QColor(150, 10, 25));
    Polygon(p, {{12, 22}, {14.5, 17}, {17, 17}});
}

// Every corner is a multiple of r from c: r to each side, 0.8 r up and r down. With c = (12, 8.5)
// and r = 5.2 the stone spans x from 6.8 to 17.2 and y from 4.34 to 13.7.
void Cut(QPainter &p, QPointF c, double r, const QColor &colour)
{
    p.setPen(Line(colour.darker(220), 0.5));
    p.setBrush(colour);
    Polygon(p, {{c.x() - r, c.y() - r * 0.3},
                {c.x() - r * 0.5, c.y() - r * 0.8},
                {c.x() + r * 0.5, c.y() - r * 0.8},
                {c.x() + r, c.y() - r * 0.3},
                {c.x(), c.y() + r}});
    p.setBrush(colour.lighter(150));
    Polygon(p, {{c.x() - r * 0.5, c.y() - r * 0.8},
                {c.x() + r * 0.5, c.y() - r * 0.8},
                {c.x() + r * 0.2, c.y() - r * 0.3},
                {c.x() - r * 0.2, c.y() - r * 0.3}});
}

void Gem(QPainter &p)
{
    Cut(p, {7.5, 15.5}, 4.6, QColor(40, 170, 70));
    Cut(p, {16.5, 15.5}, 4.6, QColor(130, 60, 200));
    // Drawn last because it overlaps the lower stones: its point reaches 13.7 and their tops start
    // at 11.82.
    Cut(p, {12, 8.5}, 5.2, QColor(40, 110, 230));
}

} // namespace

// The order must match RowIconNames. A missing entry would still compile and leave a null pointer,
// which Render would then call.
const std::array<TDrawing, RowIconCount> Rows = {Attack, Defence, Power, Knowledge, Luck,    Morale,  Initiative,
                                                 Gold,   Wood,    Ore,   Mercury,   Sulphur, Crystal, Gem};

// --- the helmet, 48 units ----------------------------------------------------------------------

void Helmet(QPainter &p)
{
    // The wings precede the dome, which spans x from 11 to 37 and so covers their roots at 14 and
    // 34. With a span of 13 the tips reach 1 and 47.
    Wing(p, -1, {14, 22}, 13, 17);
    Wing(p, 1, {34, 22}, 13, 17);
    p.setPen(Line(Outline, 1.4));
    p.setBrush(Metal({12, 8}, {36, 40}, QColor(245, 247, 250), QColor(95, 105, 120)));
    QPainterPath dome;
    dome.moveTo(11, 38);
    dome.lineTo(11, 24);
    dome.cubicTo(11, 13, 17, 7, 24, 7);
    dome.cubicTo(31, 7, 37, 13, 37, 24);
    dome.lineTo(37, 38);
    dome.cubicTo(33, 41, 28, 42, 24, 42);
    dome.cubicTo(20, 42, 15, 41, 11, 38);
    p.drawPath(dome);
    p.setBrush(QColor(25, 25, 35));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(14, 24, 8.5, 3.6), 1.5, 1.5);
    p.drawRoundedRect(QRectF(25.5, 24, 8.5, 3.6), 1.5, 1.5);
    p.setPen(Line(Outline, 1.1));
    p.setBrush(QColor(215, 175, 60));
    // The nose bar exactly fills the gap between the eye slots, from 22.5 to 25.5, and the brow
    // band ends above them at 22.5.
    p.drawRect(QRectF(22.5, 14, 3, 24));
    p.drawRoundedRect(QRectF(11, 19.5, 26, 3), 1.2, 1.2);
}

} // namespace outfitter::artwork::icons
