/*
 * Paints a doll for a race number and sex out of fixed vector shapes and returns it as an image.
 * DrawDoll opens a painter on a new image and hands it to one race function, which calls the
 * shared part functions from back to front: wall, cape or wings, limbs, right-hand item, torso,
 * left-hand item, head. Later shapes hide the ends and seams of earlier ones, so the order of
 * calls is part of the drawing. The painter carries shared state: parts leave their pen and brush
 * set, and some race functions go on drawing with them. Coordinates are absolute, in a 170 by 200
 * area with the body's midline at x = 85.
 */
#include "paint/Painting.h"

#include "picture/JpegImage.h"

#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace outfitter::paint {

// Round joins matter at narrow corners such as blade tips and horns, where Qt's mitred or bevelled
// joins would stick out or look cut off.
QPen Line(const QColor &c, double w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// The points a and b are painter coordinates, not relative to the shape filled, so they must lie
// near that shape; beyond them the end colours simply continue. The middle stop holds the light
// colour at 80% of its brightness (darker(125) divides by 1.25), so the shade falls slowly over
// the first 55% and faster after it.
QLinearGradient Metal(QPointF a, QPointF b, const QColor &light, const QColor &dark)
{
    QLinearGradient g(a, b);
    g.setColorAt(0, light);
    g.setColorAt(0.55, light.darker(125));
    g.setColorAt(1, dark);
    return g;
}

// Uses whatever pen and brush the caller has set. drawPolygon joins the last point to the first,
// so callers need not repeat the starting point.
void Polygon(QPainter &p, std::initializer_list<QPointF> points) { p.drawPolygon(QPolygonF(QList<QPointF>(points))); }

// Walks 2 * points corners at equal angles, taking the outer radius on even steps and the inner
// one on odd steps. With 5 points that is ten corners 36 degrees apart. Subtracting a quarter turn
// puts the first corner straight above the centre, since y grows downwards.
void Star(QPainter &p, QPointF c, double outer, double inner, int points)
{
    QPolygonF star;
    for (int i = 0; i < 2 * points; ++i) {
        const double a = std::numbers::pi * i / points - std::numbers::pi / 2;
        const double r = i % 2 ? inner : outer;
        star << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    p.drawPolygon(star);
}

namespace {

// The doll's skeleton, shared by every race: where shoulders, elbows, hands, hips and feet
// lie, so that each slot cell covers the same part on every doll.
const QPointF RightShoulder(62, 66), RightElbow(46, 102), RightHand(40, 134);
// Right and left are the doll's own, so its right arm has the smaller x. Shoulders lie 23 and
// elbows 39 either side of the midline at 85, but the hands are not mirrored: the right one is 45
// out at y 134, the left one 43 out at y 130.
const QPointF LeftShoulder(108, 66), LeftElbow(124, 102), LeftHand(128, 130);

const QColor Steel(175, 182, 195);
const QColor PlateLight(235, 238, 244), PlateDark(110, 118, 132);
const QColor Gold(215, 175, 60);

// The order gives the numbers that DrawDoll receives as its race, from Knight = 0 to Demon = 6.
// Moving an entry would give callers a different doll for the same number.
enum ERace { Knight, Necromancer, Mage, Elf, Barbarian, DarkElf, Demon };

// A stroke of colour with an outline round it: a bow, a tail.
void OutlinedStroke(QPainter &p, const QPainterPath &path, double width, const QColor &colour)
{
    // Without this the path would be filled with the brush left by the previous part, closing the
    // curve into a solid shape.
    p.setBrush(Qt::NoBrush);
    // The wider dark stroke goes first; the coloured one on top leaves 0.8 of it showing on either
    // side, and round caps carry that rim round the ends as well.
    p.setPen(QPen(Outline, width + 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

// Works like OutlinedStroke, for a straight line. It leaves the coloured, wide pen set, so
// whatever outlines a shape next has to set its own pen first.
void Limb(QPainter &p, QPointF from, QPointF to, double width, const QColor &colour)
{
    p.setPen(QPen(Outline, width + 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

// Runs from nearly white through the colour at 35% to the same colour at zero alpha on the radius.
// Crystal and Flame fill a circle of just that radius, so the halo ends without a visible rim.
QRadialGradient Glow(QPointF centre, double radius, const QColor &colour)
{
    QRadialGradient g(centre, radius);
    g.setColorAt(0, QColor(255, 255, 255, 235));
    g.setColorAt(0.35, colour);
    QColor edge = colour;
    edge.setAlpha(0);
    g.setColorAt(1, edge);
    return g;
}

// --- the wall and the cells ----------------------------------------------------------------

void Backdrop(QPainter &p, const QColor &top, const QColor &bottom, const QColor &cells)
{
    // This fill covers the full 170 by 200 area and hides anything drawn earlier, so a race
    // function must begin with it.
    QLinearGradient wall(0, 0, 0, 200);
    wall.setColorAt(0, top);
    wall.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, 170, 200), wall);
    // Faint outlines of the nine slot cells, where the slot pictures will lie.
    p.setPen(QPen(cells, 1, Qt::DashLine));
    // White at alpha 22 of 255 lightens the cell slightly and lets the wall's gradient show
    // through.
    p.setBrush(QColor(255, 255, 255, 22));
    // Cells are 50 wide and high, and the outline is inset by 1.5, hence 47. The last column is
    // 120 to 170 and the last row 150 to 200, so the grid reaches the area's far edges.
    for (const int x : {0, 60, 120})
        for (const int y : {0, 75, 150})
            p.drawRoundedRect(QRectF(x + 1.5, y + 1.5, 47, 47), 4, 4);
}

// --- behind the body ------------------------------------------------------------------------

void Cape(QPainter &p, const QColor &light, const QColor &dark, const QColor &edge)
{
    // The cape spans x 30 to 144, far wider than the torso, which later covers its middle. The
    // last curve ends on the starting point (62, 58), so the outline closes without closeSubpath.
    p.setPen(Line(edge, 1.2));
    p.setBrush(Metal({55, 60}, {125, 170}, light, dark));
    QPainterPath cape;
    cape.moveTo(62, 58);
    cape.cubicTo(90, 52, 110, 56, 118, 62);
    cape.cubicTo(132, 100, 140, 135, 144, 168);
    cape.cubicTo(120, 174, 100, 170, 85, 166);
    cape.cubicTo(70, 170, 50, 172, 30, 168);
    cape.cubicTo(36, 130, 48, 95, 62, 58);
    p.drawPath(cape);
}

// Draws one wing twice, mirrored about the midline. Inside the loop x is the distance from the
// midline: the tip at 82 lands at x = 3 and at x = 167. The gradient is mirrored along with the
// shape.
void BatWings(QPainter &p, const QColor &skin, const QColor &edge)
{
    for (const double side : {-1.0, 1.0}) {
        p.save();
        p.translate(85, 0);
        // Scaling after translating gives 85 + side * x. In the other order the wing with side =
        // -1 would land at negative x, outside the image.
        p.scale(side, 1);
        p.setPen(Line(edge, 1.2));
        p.setBrush(Metal({10, 40}, {80, 120}, skin, skin.darker(190)));
        QPainterPath wing;
        wing.moveTo(14, 62);
        wing.cubicTo(40, 36, 66, 26, 82, 18);
        wing.lineTo(78, 52);
        wing.quadTo(70, 58, 68, 70);
        wing.quadTo(58, 70, 54, 84);
        wing.quadTo(44, 82, 38, 96);
        wing.quadTo(28, 84, 14, 80);
        wing.closeSubpath();
        p.drawPath(wing);
        p.setPen(Line(edge, 1));
        // These are the corners where the scallops of the wing's lower edge meet, so the struts
        // end on the outline. If the path above changes, these points must change too.
        for (const QPointF tip : {QPointF(68, 70), QPointF(54, 84), QPointF(38, 96)})
            p.drawLine(QPointF(16, 64), tip);
        // Also brings back the unmoved coordinates for the second pass; otherwise the shift by 85
        // and the mirroring would add up.
        p.restore();
    }
}

// The root at (96, 120) shows unless something covers it, so this has to come before the legs and
// torso. The barb's notch at (141, 158) sits at the end of the stroke, (140, 158), and joins the
// two.
void Tail(QPainter &p, const QColor &skin)
{
    QPainterPath tail;
    tail.moveTo(96, 120);
    tail.cubicTo(128, 134, 104, 160, 140, 158);
    OutlinedStroke(p, tail, 4, skin);
    p.setPen(Line(Outline, 1));
    p.setBrush(skin);
    Polygon(p, {{137, 152}, {150, 156}, {138, 164}, {141, 158}});
}

// Length counts down from y = 20. With 62 the sides end at y = 82, and the middle of the hem sags
// to 85. The shape is solid across the whole head, so torso, neck and face must be drawn after it.
void LongHair(QPainter &p, const QColor &hair, double length)
{
    p.setPen(Line(hair.darker(220), 1));
    p.setBrush(Metal({70, 20}, {100, 20 + length}, hair.lighter(115), hair.darker(130)));
    QPainterPath back;
    back.moveTo(70, 26);
    back.cubicTo(70, 8, 100, 8, 100, 26);
    back.cubicTo(104, 46, 106, 20 + length * 0.7, 104, 20 + length);
    back.quadTo(85, 26 + length, 66, 20 + length);
    back.cubicTo(64, 20 + length * 0.7, 66, 46, 70, 26);
    p.drawPath(back);
}

// --- legs and skirts ------------------------------------------------------------------------

void Legs(QPainter &p, const QColor &legs, const QColor &boots)
{
    // The limbs begin at y 122, just above the torso's lower edge at 124, and end at 172 inside
    // the boots, which start at 168. Torso and boots thus hide both round ends.
    Limb(p, {76, 122}, {72, 172}, 13, legs);
    Limb(p, {94, 122}, {98, 172}, 13, legs);
    p.setPen(Line(Outline, 1.2));
    p.setBrush(boots);
    p.drawRoundedRect(QRectF(60, 168, 20, 14), 4, 4);
    p.drawRoundedRect(QRectF(90, 168, 20, 14), 4, 4);
}

// A long robe or skirt from the waist to the ankles, with a band at the hem.
void Robe(QPainter &p, const QColor &light, const QColor &dark, const QColor &hem, double flare)
{
    // Shoes come first so that the robe hides their upper part. They reach y = 184 while the
    // middle of the hem lies at 181, so the toes show below it.
    p.setPen(Line(Outline, 1.2));
    p.setBrush(QColor(60, 42, 30));
    p.drawRoundedRect(QRectF(64, 174, 18, 10), 4, 4);
    p.drawRoundedRect(QRectF(88, 174, 18, 10), 4, 4);
    p.setBrush(Metal({60, 110}, {110, 180}, light, dark));
    QPainterPath robe;
    robe.moveTo(66, 108);
    robe.lineTo(104, 108);
    // Flare moves just the lower points, leaving the waist at 66 to 104. A flare of 4 widens the
    // hem from 54..116 to 50..120.
    robe.cubicTo(110, 130, 114 + flare, 160, 116 + flare, 178);
    robe.quadTo(85, 184, 54 - flare, 178);
    robe.cubicTo(56 - flare, 160, 60, 130, 66, 108);
    p.drawPath(robe);
    p.setPen(Line(dark.darker(150), 0.9));
    p.drawLine(QPointF(85, 118), QPointF(85, 176));
    // The flat cap keeps the band 3 units inside the robe's lower corners; a round one would add
    // 1.6 at either end.
    p.setPen(QPen(hem, 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(57 - flare, 175.5), QPointF(113 + flare, 175.5));
}

// --- arms and hands -------------------------------------------------------------------------

void Arms(QPainter &p, const QColor &upper, const QColor &lower, double width)
{
    // The forearm is drawn after the upper arm and is 1 thinner, so its outlined round cap marks
    // the elbow. The shoulder ends stay bare until Torso, and where used Shoulders, are painted
    // over them.
    Limb(p, RightShoulder, RightElbow, width, upper);
    Limb(p, RightElbow, RightHand, width - 1, lower);
    Limb(p, LeftShoulder, LeftElbow, width, upper);
    Limb(p, LeftElbow, LeftHand, width - 1, lower);
}

// Called after the item in that hand, so that the hand lies on top where the two overlap.
void Hand(QPainter &p, QPointF at, const QColor &skin)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(skin);
    p.drawEllipse(at, 5.5, 5);
}

// --- the torso ------------------------------------------------------------------------------

QPainterPath Chest(bool woman)
{
    // Both outlines start and end at (64, 58) and share the neckline; the sides differ. The
    // woman's narrow to 68..102 at y = 124, the man's to 66..104. The two rectangles in Belt are
    // sized for these waists, so they need changing together.
    QPainterPath chest;
    chest.moveTo(64, 58);
    chest.cubicTo(75, 54, 95, 54, 106, 58);
    if (woman) {
        chest.cubicTo(110, 76, 100, 92, 102, 124);
        chest.lineTo(68, 124);
        chest.cubicTo(70, 92, 60, 76, 64, 58);
    } else {
        chest.cubicTo(110, 80, 108, 104, 104, 124);
        chest.lineTo(66, 124);
        chest.cubicTo(62, 104, 60, 80, 64, 58);
    }
    return chest;
}

// Takes a brush rather than a colour so that a gradient from Metal can be passed straight in. It
// hides the shoulder ends of the arms and the tops of legs or skirt, so it follows them.
void Torso(QPainter &p, const QBrush &brush, bool woman)
{
    p.setPen(Line(Outline, 1.3));
    p.setBrush(brush);
    p.drawPath(Chest(woman));
}

// The woman's belt sits 4 higher and is 6 narrower, to suit her waist. In both cases the buckle
// spans 81 to 89, centred on the midline, and stands 1 above and below the strap.
void Belt(QPainter &p, const QColor &leather, const QColor &buckle, bool woman)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(leather);
    p.drawRect(woman ? QRectF(68, 106, 34, 7) : QRectF(65, 110, 40, 7));
    p.setBrush(buckle);
    p.drawRect(woman ? QRectF(81, 105, 8, 9) : QRectF(81, 109, 8, 9));
}

void Shoulders(QPainter &p, const QColor &light, const QColor &dark, double size)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(Metal({50, 52}, {70, 74}, light, dark));
    // Size scales the radii but not the centres, so the plates stay on the shoulder points' sides,
    // 25 from the midline.
    p.drawEllipse(QPointF(60, 64), 11 * size, 9 * size);
    // The right-hand plate needs its own gradient because the points are absolute: at x = 110 the
    // first one is already past its end and would give a flat dark disc.
    p.setBrush(Metal({100, 52}, {120, 74}, light, dark));
    p.drawEllipse(QPointF(110, 64), 11 * size, 9 * size);
}

// --- the head -------------------------------------------------------------------------------

void Neck(QPainter &p, const QColor &colour)
{
    // Runs from y 42 to 58. The chin at 45 must cover its top, and its foot overlaps the collar,
    // which peaks at 55, so it goes after Torso and before Face.
    p.setPen(Line(Outline, 1));
    p.setBrush(colour);
    p.drawRect(QRectF(79, 42, 12, 16));
}

void Ears(QPainter &p, const QColor &skin)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(skin);
    // The inner edges at x = 74 and 96 lie just inside the face, which is 73 to 97 wide there, so
    // drawing Face afterwards hides the seam and leaves the points sticking out.
    Polygon(p, {{74, 26}, {60, 14}, {74, 36}});
    Polygon(p, {{96, 26}, {110, 14}, {96, 36}});
}

void Face(QPainter &p, const QColor &skin, const QColor &eyes, bool woman)
{
    p.setPen(Line(Outline, 1.1));
    // The centre lies left of the midline and above the eyes, so the face is lit from the upper
    // left, as the diagonal gradients on the body are.
    QRadialGradient shade(QPointF(81, 24), 18);
    shade.setColorAt(0, skin.lighter(112));
    shade.setColorAt(1, skin.darker(118));
    p.setBrush(shade);
    QPainterPath face;
    face.moveTo(73, 22);
    face.cubicTo(73, 10, 97, 10, 97, 22);
    face.cubicTo(97, 36, 92, 44, 85, 45);
    face.cubicTo(78, 44, 73, 36, 73, 22);
    p.drawPath(face);
    // Eyes with a light in them, brows, nose and mouth.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 245));
    p.drawEllipse(QPointF(80.2, 27), 2.6, 1.7);
    p.drawEllipse(QPointF(89.8, 27), 2.6, 1.7);
    p.setBrush(eyes);
    // The irises sit 0.3 nearer the nose than the whites, at 80.5 against 80.2.
    p.drawEllipse(QPointF(80.5, 27), 1.4, 1.5);
    p.drawEllipse(QPointF(89.5, 27), 1.4, 1.5);
    // Brows tell the two faces apart: the woman's are thinner and rise by 0.5 towards the nose,
    // while the man's are thicker and drop by 0.2.
    p.setPen(Line(skin.darker(220), woman ? 0.7 : 1.1));
    p.drawLine(QPointF(77, woman ? 23.5 : 24), QPointF(83, woman ? 23 : 24.2));
    p.drawLine(QPointF(87, woman ? 23 : 24.2), QPointF(93, woman ? 23.5 : 24));
    p.setPen(Line(skin.darker(150), 0.8));
    p.drawLine(QPointF(85, 28.5), QPointF(84, 34));
    p.drawLine(QPointF(84, 34), QPointF(86, 34.4));
    if (woman) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 70, 80));
        p.drawEllipse(QPointF(85, 38.6), 3, 1.3);
        p.setBrush(QColor(230, 120, 120, 70));
        p.drawEllipse(QPointF(78.5, 33), 2.5, 1.6);
        p.drawEllipse(QPointF(91.5, 33), 2.5, 1.6);
    } else {
        p.setPen(Line(skin.darker(190), 1));
        p.drawLine(QPointF(82, 38.6), QPointF(88, 38.6));
    }
}

// The lower edge is two arcs meeting at (85, 21), which stays above the eyes at y = 27. It has to
// follow Face, and at 72 to 98 it is one unit wider on both sides to hide the edge of the
// forehead.
void Fringe(QPainter &p, const QColor &hair)
{
    p.setPen(Line(hair.darker(220), 1));
    p.setBrush(Metal({72, 8}, {98, 24}, hair.lighter(120), hair.darker(120)));
    QPainterPath fringe;
    fringe.moveTo(72, 28);
    fringe.cubicTo(68, 4, 102, 4, 98, 28);
    fringe.cubicTo(94, 18, 88, 16, 85, 21);
    fringe.cubicTo(80, 15, 75, 18, 72, 28);
    p.drawPath(fringe);
}

// Length sets how far the tip hangs: it ends at y = 40 + length, so 22 gives 62 and 9 gives 49,
// against a chin at 45. Draw it after Face, whose jaw it covers.
void Beard(QPainter &p, const QColor &hair, double length)
{
    p.setPen(Line(hair.darker(200), 1));
    p.setBrush(Metal({75, 34}, {95, 40 + length}, hair.lighter(110), hair.darker(125)));
    QPainterPath beard;
    beard.moveTo(74, 30);
    beard.cubicTo(74, 38, 77, 40, 81, 37);
    beard.lineTo(89, 37);
    beard.cubicTo(93, 40, 96, 38, 96, 30);
    beard.cubicTo(97, 38 + length * 0.5, 90, 38 + length, 85, 40 + length);
    beard.cubicTo(80, 38 + length, 73, 38 + length * 0.5, 74, 30);
    p.drawPath(beard);
    p.setPen(Line(hair.darker(230), 1));
    // The beard covers the mouth that Face drew at y = 38.6, so a new one is drawn just above the
    // beard's upper edge at 37.
    p.drawLine(QPointF(81, 35.5), QPointF(89, 35.5));
}

// One horn drawn twice, mirrored about the midline as in BatWings. The root from (8, 16) to (11,
// 22) ignores size, so horns of different sizes grow from the same spot on the head.
void Horns(QPainter &p, const QColor &light, const QColor &dark, double size)
{
    for (const double side : {-1.0, 1.0}) {
        p.save();
        p.translate(85, 0);
        p.scale(side, 1);
        p.setPen(Line(Outline, 1));
        p.setBrush(Metal({8, 18}, {24, 0}, light, dark));
        QPainterPath horn;
        horn.moveTo(8, 16);
        // The tip's height is 16 - 16 * size: 0.9 gives y = 1.6, while 1.25 gives y = -4, so large
        // horns are cut off by the top edge of the image.
        horn.cubicTo(16 * size, 14, 22 * size, 8, 21 * size, 16 - 16 * size);
        horn.cubicTo(26 * size, 8, 22 * size, 22, 11, 22);
        horn.closeSubpath();
        p.drawPath(horn);
        p.restore();
    }
}

// --- in the right hand (the left cell) ------------------------------------------------------

void Sword(QPainter &p)
{
    p.setPen(Line(Outline, 1));
    // Both points have y = 0, so the shade changes only across the blade, from x 24 to 31, and is
    // constant along its length. The shafts of the other weapons use the same trick.
    p.setBrush(Metal({24, 0}, {31, 0}, QColor(250, 252, 255), QColor(120, 130, 145)));
    Polygon(p, {{25, 130}, {25, 62}, {28, 54}, {31, 62}, {31, 130}});
    p.setBrush(Gold);
    // The guard overlaps the blade's square foot at y = 130 and hides it, so it has to come after
    // the blade.
    p.drawRoundedRect(QRectF(17, 129, 22, 5), 2, 2);
    p.setBrush(QColor(90, 50, 25));
    p.drawRect(QRectF(25.5, 134, 5, 12));
    p.setBrush(Gold);
    p.drawEllipse(QPointF(28, 148), 3.2, 3.2);
}

// The shaft is centred on x = 28 and starts at y = 44. SkullTop and Crystal are placed at x = 28
// and drawn after it to cover its upper end.
void Staff(QPainter &p, const QColor &wood)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(Metal({25, 0}, {31, 0}, wood.lighter(130), wood.darker(140)));
    p.drawRoundedRect(QRectF(25.5, 44, 5, 148), 2, 2);
}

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
    // Small green dots inside the dark sockets, set 0.3 lower than the socket centres, make the
    // eyes seem to glow.
    p.setBrush(QColor(120, 255, 140));
    p.drawEllipse(at + QPointF(-3, 0.8), 0.9, 0.9);
    p.drawEllipse(at + QPointF(3, 0.8), 0.9, 0.9);
    p.setPen(Line(QColor(30, 25, 20), 0.8));
    // The tooth lines run from 6.5 to 9 below the centre, ending within the jaw, whose lower edge
    // is at 9.5.
    for (const double x : {-2.5, 0.0, 2.5})
        p.drawLine(at + QPointF(x, 6.5), at + QPointF(x, 9));
}

void Crystal(QPainter &p, QPointF at, const QColor &colour)
{
    p.setPen(Qt::NoPen);
    // The halo takes the crystal's colour at alpha 120, whatever alpha was passed in, and is
    // painted first so that the stone on top stays solid.
    p.setBrush(Glow(at, 14, QColor(colour.red(), colour.green(), colour.blue(), 120)));
    p.drawEllipse(at, 14, 14);
    p.setPen(Line(colour.darker(250), 1));
    p.setBrush(Metal(at + QPointF(-5, -8), at + QPointF(5, 8), colour.lighter(150), colour.darker(130)));
    Polygon(p, {at + QPointF(0, -9), at + QPointF(5.5, -1), at + QPointF(0, 8), at + QPointF(-5.5, -1)});
    p.setPen(Line(QColor(255, 255, 255, 170), 0.8));
    p.drawLine(at + QPointF(-2, -3), at + QPointF(0, -7));
}

void Bow(QPainter &p, const QColor &wood)
{
    QPainterPath bow;
    bow.moveTo(34, 62);
    bow.cubicTo(12, 86, 12, 170, 34, 192);
    OutlinedStroke(p, bow, 3.4, wood);
    p.setPen(Line(QColor(235, 230, 210), 0.8));
    // The string is the straight line between the two ends of the bow's curve, so these points
    // must match the path above.
    p.drawLine(QPointF(34, 62), QPointF(34, 192));
    p.setPen(Line(Outline, 1));
    p.setBrush(QColor(120, 160, 70));
    // The curve's middle is at x = (34 + 3 * 12 + 3 * 12 + 34) / 8 = 17.5, and the grip from 14 to
    // 21 is centred there.
    p.drawRoundedRect(QRectF(14, 124, 7, 14), 2, 2);
}

void Axe(QPainter &p)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(Metal({25, 0}, {31, 0}, QColor(160, 110, 60), QColor(80, 50, 25)));
    p.drawRoundedRect(QRectF(25.5, 56, 5, 120), 2, 2);
    p.setBrush(Metal({6, 60}, {30, 96}, QColor(240, 242, 246), QColor(110, 118, 130)));
    QPainterPath blade;
    blade.moveTo(27, 66);
    blade.cubicTo(18, 64, 8, 58, 4, 54);
    blade.cubicTo(0, 70, 0, 86, 4, 100);
    blade.cubicTo(8, 94, 18, 90, 27, 88);
    blade.closeSubpath();
    p.drawPath(blade);
    // Start from an empty path, or the front blade would still be in it and be painted a second
    // time along with the back one.
    blade = QPainterPath();
    blade.moveTo(30, 68);
    blade.cubicTo(36, 68, 40, 64, 42, 62);
    blade.cubicTo(44, 72, 44, 80, 42, 90);
    blade.cubicTo(40, 88, 36, 86, 30, 86);
    blade.closeSubpath();
    p.drawPath(blade);
    p.setBrush(QColor(90, 60, 35));
    // The bands are 7 wide on a shaft of 5, so they stand out by 1 on both sides like wrapped
    // leather.
    for (const double y : {120.0, 128.0})
        p.drawRect(QRectF(24.5, y, 7, 4));
}

void Trident(QPainter &p, const QColor &metal)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(Metal({25, 0}, {31, 0}, QColor(90, 70, 70), QColor(30, 20, 20)));
    p.drawRoundedRect(QRectF(26, 70, 4, 124), 2, 2);
    p.setBrush(Metal({14, 50}, {42, 80}, metal.lighter(140), metal.darker(150)));
    // The fork is symmetrical about x = 28, the middle of the shaft. Its curved base reaches y =
    // 74 and so covers the top of the shaft, which starts at 70.
    QPainterPath fork;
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
    // Both edges bend to the same side and meet at (22, 58), 6 left of the grip's axis, which
    // gives the curve. Guard, grip and pommel take nearly the same places as in Sword.
    blade.moveTo(25, 130);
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
    // The field repeats the shield's outline about the same midline, x = 132, but 4 further in at
    // the top and 6 short of the point, leaving a metal rim.
    QPainterPath field;
    field.moveTo(116, 124);
    field.lineTo(148, 124);
    field.cubicTo(148, 150, 141, 166, 132, 180);
    field.cubicTo(123, 166, 116, 150, 116, 124);
    p.drawPath(field);
    p.setBrush(QColor(230, 190, 60));
    p.drawRect(QRectF(129.5, 124, 5, 52));
    p.drawRect(QRectF(117, 138, 30, 5));
}

void RoundShield(QPainter &p, const QColor &wood, const QColor &rim, const QColor &boss)
{
    const QPointF c(134, 152);
    p.setPen(Line(Outline, 1.3));
    p.setBrush(rim);
    p.drawEllipse(c, 26, 26);
    // The wood has radius 22.5 on a rim disc of 26, which leaves a ring 3.5 wide.
    p.setBrush(Metal(c + QPointF(-20, -20), c + QPointF(20, 20), wood.lighter(120), wood.darker(135)));
    p.drawEllipse(c, 22.5, 22.5);
    p.setPen(Line(wood.darker(170), 0.9));
    for (const double dx : {-12.0, -4.0, 4.0, 12.0}) {
        // Half the height of the circle at this distance from its centre, so the plank lines end 1
        // short of the rim: at dx = 12 it is about 19.0, at dx = 4 about 22.1. An offset beyond
        // 22.5 would make the root invalid.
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
    // The pages come first. The cover is the same quadrilateral moved by (-3, +2), so a strip of
    // pages stays visible along the top and right edges.
    Polygon(p, {{115, 132}, {150, 128}, {152, 176}, {117, 180}});
    p.setBrush(Metal({112, 130}, {150, 182}, cover.lighter(130), cover.darker(150)));
    Polygon(p, {{112, 134}, {147, 130}, {149, 178}, {114, 182}});
    p.setPen(Line(Gold, 1.2));
    // The gilt frame must be hollow; with the cover's brush still set it would be filled with a
    // second gradient.
    p.setBrush(Qt::NoBrush);
    Polygon(p, {{117, 139}, {142, 136}, {144, 173}, {119, 176}});
    p.setPen(Line(Gold.darker(130), 0.8));
    p.setBrush(Gold);
    Star(p, {131, 156}, 7, 3, 5);
}

// Offsets scale with size about the given point, so the flame grows in place. The tip is 15 * size
// above it and the halo's radius is 18 * size, so the flame stays inside its glow.
void Flame(QPainter &p, QPointF at, const QColor &colour, double size)
{
    p.setPen(Qt::NoPen);
    p.setBrush(Glow(at, 18 * size, QColor(colour.red(), colour.green(), colour.blue(), 150)));
    p.drawEllipse(at, 18 * size, 18 * size);
    p.setPen(Line(colour.darker(200), 0.9));
    p.setBrush(Metal(at + QPointF(0, -14 * size), at + QPointF(0, 8 * size), QColor(255, 250, 210), colour));
    QPainterPath flame;
    flame.moveTo(at + QPointF(0, -15 * size));
    flame.cubicTo(at + QPointF(4 * size, -8 * size), at + QPointF(10 * size, -2 * size),
                  at + QPointF(8 * size, 4 * size));
    flame.cubicTo(at + QPointF(6 * size, 10 * size), at + QPointF(-6 * size, 10 * size),
                  at + QPointF(-8 * size, 4 * size));
    flame.cubicTo(at + QPointF(-9 * size, -2 * size), at + QPointF(-4 * size, -6 * size), at + QPointF(0, -15 * size));
    p.drawPath(flame);
}

// The leaf flag picks the emblem: a veined leaf, or a gem with spikes round it. Pen and brush are
// set before the choice, so both take the emblem's colour.
void Buckler(QPainter &p, const QColor &face, const QColor &emblem, bool leaf)
{
    const QPointF c(134, 150);
    p.setPen(Line(Outline, 1.3));
    p.setBrush(Metal(c + QPointF(-18, -18), c + QPointF(18, 18), face.lighter(135), face.darker(140)));
    p.drawEllipse(c, 19, 19);
    p.setPen(Line(emblem.darker(170), 1));
    p.setBrush(emblem);
    if (leaf) {
        QPainterPath l;
        l.moveTo(c + QPointF(0, -13));
        l.cubicTo(c + QPointF(11, -4), c + QPointF(8, 9), c + QPointF(0, 13));
        l.cubicTo(c + QPointF(-8, 9), c + QPointF(-11, -4), c + QPointF(0, -13));
        p.drawPath(l);
        p.drawLine(c + QPointF(0, -9), c + QPointF(0, 12));
    } else {
        for (int i = 0; i < 6; ++i) { // spikes round a gem
            p.save();
            p.translate(c);
            // The spike is defined pointing up from the shield's centre and turned in steps of 60
            // degrees. Its tip is 17 out, inside the face's radius of 19. The save and restore
            // keep one turn from adding to the next.
            p.rotate(i * 60);
            Polygon(p, {{-2.5, -8}, {0, -17}, {2.5, -8}});
            p.restore();
        }
        p.drawEllipse(c, 5, 5);
    }
}

// --- the races ------------------------------------------------------------------------------

void KnightHelm(QPainter &p)
{
    // The plume goes first so that the helm covers its root.
    p.setPen(Line(QColor(100, 10, 10), 1));
    p.setBrush(QColor(190, 30, 30));
    QPainterPath plume;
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
    // Drawn after the eye slit, so the gold bar, centred on the midline, divides it in two.
    p.drawRect(QRectF(83.5, 16, 3, 28));
}

// The built-in doll: a knight in plate with cape, sword and shield.
void KnightMan(QPainter &p)
{
    Backdrop(p, QColor(206, 196, 176), QColor(160, 146, 122), QColor(120, 104, 80, 110));
    Cape(p, QColor(170, 35, 35), QColor(90, 15, 15), QColor(60, 10, 10));
    Legs(p, Steel, QColor(80, 55, 35));
    // The knee caps use the outline pen left by Legs. They sit on the legs: at y = 146 a limb from
    // (76, 122) to (72, 172) is at x = 76 - 4 * 24 / 50, about 74.
    p.setBrush(Gold);
    p.drawEllipse(QPointF(74, 146), 4, 4);
    p.drawEllipse(QPointF(96, 146), 4, 4);
    Arms(p, Steel, Steel, 11);
    Sword(p);
    // The outline pen is still the one Sword left; only the fill changes for the gauntlet.
    p.setBrush(QColor(120, 85, 60));
    p.drawEllipse(QPointF(38, 136), 6, 5.5);
    Torso(p, Metal({62, 56}, {110, 124}, PlateLight, PlateDark), false);
    p.setPen(Line(QColor(90, 98, 112), 1));
    // The breastplate's ridge runs to y = 112, below the belt's upper edge at 110, so Belt has to
    // come after it to hide the end.
    p.drawLine(QPointF(85, 60), QPointF(85, 112));
    Belt(p, QColor(95, 60, 30), Gold, false);
    Shoulders(p, PlateLight, PlateDark, 1);
    HeaterShield(p);
    p.setPen(Line(Outline, 1));
    p.setBrush(QColor(140, 146, 158));
    // A steel collar takes the place of Neck, and no Face is drawn, because the closed helm that
    // follows covers the whole head.
    p.drawRect(QRectF(78, 44, 14, 14));
    KnightHelm(p);
}

void KnightWoman(QPainter &p)
{
    const QColor skin(240, 205, 175), hair(226, 190, 110);
    Backdrop(p, QColor(206, 196, 176), QColor(160, 146, 122), QColor(120, 104, 80, 110));
    Cape(p, QColor(60, 80, 170), QColor(25, 30, 90), QColor(15, 20, 60));
    LongHair(p, hair, 62);
    Legs(p, Steel, QColor(80, 55, 35));
    Arms(p, Steel, Steel, 10);
    Sword(p);
    Hand(p, {38, 136}, QColor(120, 85, 60));
    // A mail skirt under the breastplate.
    p.setPen(Line(Outline, 1.1));
    p.setBrush(Metal({66, 110}, {104, 140}, QColor(205, 210, 220), QColor(120, 126, 140)));
    // The skirt starts at y = 112, above the breastplate's lower edge at 124, so the torso drawn
    // next closes the join.
    Polygon(p, {{68, 112}, {102, 112}, {108, 140}, {62, 140}});
    p.setPen(Line(QColor(120, 126, 140), 0.6));
    // Gives rows at 118, 123, 128, 133 and 138. The torso covers most of the first two, and the
    // limit of 140 keeps rows off the hem.
    for (double y = 118; y < 140; y += 5)
        p.drawLine(QPointF(66, y), QPointF(104, y));
    Torso(p, Metal({62, 56}, {110, 124}, PlateLight, PlateDark), true);
    p.setPen(Line(QColor(90, 98, 112), 1));
    p.drawLine(QPointF(85, 60), QPointF(85, 104));
    Belt(p, QColor(95, 60, 30), Gold, true);
    Shoulders(p, PlateLight, PlateDark, 0.85);
    HeaterShield(p);
    Neck(p, skin);
    Face(p, skin, QColor(60, 110, 170), true);
    // An open helm with a plume over the braid.
    p.setPen(Line(QColor(100, 10, 10), 1));
    p.setBrush(QColor(40, 70, 160));
    QPainterPath plume;
    plume.moveTo(85, 8);
    plume.cubicTo(92, -2, 106, 0, 112, 10);
    plume.cubicTo(104, 6, 96, 8, 90, 14);
    plume.closeSubpath();
    p.drawPath(plume);
    p.setPen(Line(Outline, 1.3));
    p.setBrush(Metal({70, 6}, {100, 30}, QColor(245, 247, 250), QColor(100, 110, 125)));
    QPainterPath helm;
    // The outline goes over the dome and back along an inner arch whose top is at y = 18, so the
    // fill is a band and the face stays open. The helm must therefore follow Face.
    helm.moveTo(70, 34);
    helm.cubicTo(68, 12, 76, 6, 85, 6);
    helm.cubicTo(94, 6, 102, 12, 100, 34);
    helm.lineTo(97, 34);
    helm.cubicTo(97, 22, 92, 18, 85, 18);
    helm.cubicTo(78, 18, 73, 22, 73, 34);
    helm.closeSubpath();
    p.drawPath(helm);
    p.setBrush(Gold);
    p.drawRect(QRectF(83.5, 7, 3, 11));
}

void NecromancerDoll(QPainter &p, bool woman)
{
    const QColor robe(70, 58, 84), robeDark(24, 18, 32), bone(228, 218, 192);
    const QColor skin = woman ? QColor(222, 222, 214) : QColor(196, 204, 188);
    const QColor eyes(60, 200, 90);
    Backdrop(p, QColor(184, 190, 176), QColor(108, 118, 104), QColor(60, 72, 58, 120));
    Cape(p, QColor(52, 44, 62), QColor(16, 12, 22), QColor(8, 6, 10));
    if (woman)
        LongHair(p, QColor(28, 24, 30), 66);
    Robe(p, robe, robeDark, bone, woman ? 2 : 0);
    Arms(p, robe, robe.darker(115), woman ? 10 : 11);
    Staff(p, QColor(80, 64, 48));
    SkullTop(p, {28, 46});
    Hand(p, RightHand + QPointF(-2, 2), skin);
    Torso(p, Metal({62, 56}, {110, 124}, robe.lighter(115), robeDark), woman);
    // Bone clasps down the front and a sash.
    p.setPen(Line(Outline, 0.8));
    p.setBrush(bone);
    for (const double y : {68.0, 80.0, 92.0})
        p.drawRoundedRect(QRectF(81, y, 8, 5), 2, 2);
    Belt(p, QColor(90, 30, 40), bone, woman);
    Shoulders(p, QColor(236, 228, 206), QColor(150, 140, 118), woman ? 0.7 : 0.85);
    // The left hand, about 17 from this point, is within the halo's radius of 19.8, so it is drawn
    // after the flame to stay solid.
    Flame(p, {134, 150}, QColor(80, 220, 110), 1.1);
    Hand(p, LeftHand + QPointF(0, 4), skin);
    Neck(p, skin);
    Face(p, skin, eyes, woman);
    if (woman) { // long black hair, a bone tiara
        Fringe(p, QColor(28, 24, 30));
        p.setPen(Line(Outline, 0.8));
        p.setBrush(QColor(236, 228, 206));
        // The middle spike is taller, with its tip at y = 4 instead of 7. Comparing doubles for
        // equality works here because the values are whole numbers written out in the list.
        for (const double x : {76.0, 85.0, 94.0})
            Polygon(p, {{x - 2.5, 13}, {x, x == 85 ? 4.0 : 7.0}, {x + 2.5, 13}});
        // From here on the code is for the man alone; a detail meant for both has to go above this
        // branch.
        return;
    }
    // The hood, open at the face, over a grey goatee and hollow cheeks.
    Beard(p, QColor(150, 150, 146), 9);
    p.setPen(Line(skin.darker(150), 0.8));
    p.drawLine(QPointF(77, 30), QPointF(79, 35));
    p.drawLine(QPointF(93, 30), QPointF(91, 35));
    p.setPen(Line(Outline, 1.2));
    p.setBrush(Metal({66, 4}, {104, 50}, robe.lighter(120), robeDark));
    QPainterPath hood;
    // Like an open helm, the path runs over the head and back along an inner arch at y = 13,
    // leaving the face, goatee and cheeks uncovered. It comes last so that it frames them.
    hood.moveTo(66, 52);
    hood.cubicTo(60, 20, 68, 2, 85, 2);
    hood.cubicTo(102, 2, 110, 20, 104, 52);
    hood.lineTo(97, 46);
    hood.cubicTo(100, 24, 94, 13, 85, 13);
    hood.cubicTo(76, 13, 70, 24, 73, 46);
    hood.closeSubpath();
    p.drawPath(hood);
}

void MageDoll(QPainter &p, bool woman)
{
    const QColor robe(64, 80, 178), robeDark(30, 34, 96), skin(242, 206, 176);
    Backdrop(p, QColor(204, 202, 226), QColor(124, 120, 166), QColor(76, 72, 120, 120));
    Cape(p, QColor(120, 50, 140), QColor(50, 18, 70), QColor(30, 10, 40));
    if (woman)
        LongHair(p, QColor(170, 70, 40), 64);
    Robe(p, robe, robeDark, Gold, woman ? 4 : 2);
    // Stars on the robe.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 90));
    // The dots must lie within the skirt of the robe and below the torso's edge at 124, because
    // the torso is painted later.
    for (const QPointF c : {QPointF(72, 150), QPointF(98, 160), QPointF(86, 134), QPointF(64, 168)})
        p.drawEllipse(c, 1.6, 1.6);
    Arms(p, robe, robe.darker(110), woman ? 10 : 12);
    Staff(p, QColor(130, 86, 44));
    Crystal(p, {28, 40}, QColor(90, 170, 255));
    Hand(p, RightHand + QPointF(-2, 2), skin);
    Torso(p, Metal({62, 56}, {110, 124}, robe.lighter(125), robeDark), woman);
    p.setPen(QPen(Gold, 2.4));
    p.drawLine(QPointF(85, 58), QPointF(85, 104));
    Belt(p, QColor(150, 40, 50), Gold, woman);
    Book(p, QColor(150, 40, 40));
    // The point is (118, 150), just inside the book's left edge, so the hand seems to hold it. It
    // must follow Book or the cover would hide it.
    Hand(p, LeftHand + QPointF(-10, 20), skin);
    Neck(p, skin);
    Face(p, skin, QColor(70, 60, 140), woman);
    if (!woman)
        Beard(p, QColor(236, 236, 240), 22);
    else
        Fringe(p, QColor(170, 70, 40));
    // The pointed hat, its tip bent over.
    p.setPen(Line(Outline, 1.2));
    p.setBrush(Metal({70, 0}, {100, 22}, robe.lighter(130), robeDark));
    QPainterPath hat;
    // The peak at y = -2 is cut slightly by the top of the image. The cone's foot at 19 lies
    // within the brim, 16 to 24, which is drawn after it and hides the base.
    hat.moveTo(71, 19);
    hat.cubicTo(76, 12, 82, 4, 90, -2);
    hat.cubicTo(96, 0, 104, 4, 106, 10);
    hat.cubicTo(100, 8, 96, 8, 94, 10);
    hat.cubicTo(96, 14, 98, 16, 99, 19);
    hat.closeSubpath();
    p.drawPath(hat);
    p.setBrush(robeDark);
    p.drawEllipse(QRectF(62, 16, 46, 8));
    p.setBrush(Gold);
    p.drawRect(QRectF(73, 13.5, 24, 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 90));
    p.drawEllipse(QPointF(86, 8), 1.8, 1.8);
}

void ElfDoll(QPainter &p, bool woman)
{
    const QColor tunic(76, 146, 72), tunicDark(34, 84, 40), skin(246, 218, 186), hair(238, 214, 128);
    const QColor leather(126, 88, 52);
    Backdrop(p, QColor(204, 218, 180), QColor(126, 150, 96), QColor(72, 96, 54, 120));
    Cape(p, QColor(120, 160, 70), QColor(50, 86, 36), QColor(30, 56, 20));
    LongHair(p, hair, woman ? 70 : 46);
    // Robe draws its own shoes, so it replaces Legs altogether; the two are alternatives.
    if (woman)
        Robe(p, tunic, tunicDark, QColor(230, 200, 90), 0);
    else
        Legs(p, leather, QColor(96, 64, 36));
    Arms(p, tunic, leather, woman ? 9 : 10);
    Bow(p, QColor(150, 96, 44));
    // This hand is not at the skeleton's right hand but at the bow's grip, which lies further out,
    // at x 14 to 21.
    Hand(p, {22, 130}, skin);
    Torso(p, Metal({62, 56}, {110, 124}, tunic.lighter(120), tunicDark), woman);
    // A leaf pattern down the front.
    p.setPen(Line(tunicDark, 0.8));
    p.setBrush(QColor(170, 200, 90));
    // Leaves are 10 high and start 14 apart, leaving gaps of 4. The last ends at y = 104, just
    // above the woman's belt at 106.
    for (const double y : {66.0, 80.0, 94.0}) {
        QPainterPath leaf;
        leaf.moveTo(85, y);
        leaf.cubicTo(90, y + 3, 90, y + 7, 85, y + 10);
        leaf.cubicTo(80, y + 7, 80, y + 3, 85, y);
        p.drawPath(leaf);
    }
    Belt(p, leather, QColor(230, 200, 90), woman);
    Buckler(p, QColor(150, 104, 60), QColor(110, 170, 70), true);
    Hand(p, LeftHand + QPointF(0, 2), skin);
    Neck(p, skin);
    Ears(p, skin);
    Face(p, skin, QColor(40, 130, 90), woman);
    Fringe(p, hair);
    // A silver circlet with a green stone.
    p.setPen(Line(QColor(120, 124, 130), 1));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from the right. From 20 over
    // 140 degrees is the upper part of the ellipse, whose top at (85, 10) is where the stone is
    // set.
    p.drawArc(QRectF(72, 10, 26, 12), 20 * 16, 140 * 16);
    p.setPen(Line(Outline, 0.8));
    p.setBrush(QColor(60, 190, 110));
    p.drawEllipse(QPointF(85, 10.5), 2.2, 2.2);
}

void BarbarianDoll(QPainter &p, bool woman)
{
    const QColor skin(206, 148, 100), fur(140, 104, 66), furDark(88, 60, 34), hair(160, 74, 30);
    Backdrop(p, QColor(224, 200, 168), QColor(168, 132, 94), QColor(120, 88, 56, 120));
    Cape(p, fur, furDark, QColor(60, 40, 20));
    if (woman)
        LongHair(p, hair, 64);
    Legs(p, skin, fur);
    // Fur kilt.
    p.setPen(Line(Outline, 1.1));
    p.setBrush(Metal({64, 110}, {106, 146}, fur.lighter(120), furDark));
    QPainterPath kilt;
    kilt.moveTo(66, 112);
    kilt.lineTo(104, 112);
    kilt.lineTo(110, 144);
    // Walks the hem from right to left in steps of 8 with an uneven edge: x = 110 gives (106,
    // 142), 102 gives (98, 140), 94 gives (90, 141). The remainder stands in for randomness, so
    // the doll looks the same each time.
    for (double x = 110; x > 60; x -= 8)
        kilt.lineTo(x - 4, 140 + (static_cast<int>(x) % 3));
    kilt.lineTo(60, 144);
    kilt.closeSubpath();
    p.drawPath(kilt);
    Arms(p, skin, skin, woman ? 11 : 13);
    // Leather bracers.
    p.setPen(QPen(QColor(90, 60, 34), 9, Qt::SolidLine, Qt::FlatCap));
    // The bracer covers 45% to 80% of the way from elbow to hand, here about (43.3, 116.4) to
    // (41.2, 127.6). At 9 wide it is narrower than the forearm, so the arm's outline stays
    // visible.
    p.drawLine(RightElbow + (RightHand - RightElbow) * 0.45, RightElbow + (RightHand - RightElbow) * 0.8);
    p.drawLine(LeftElbow + (LeftHand - LeftElbow) * 0.45, LeftElbow + (LeftHand - LeftElbow) * 0.8);
    Axe(p);
    Hand(p, {28, 136}, skin);
    Torso(p, Metal({62, 56}, {110, 124}, skin.lighter(115), skin.darker(135)), woman);
    p.setPen(Line(skin.darker(160), 1));
    if (woman) { // fur top
        p.setPen(Line(Outline, 1));
        p.setBrush(fur);
        p.drawRoundedRect(QRectF(68, 70, 34, 16), 6, 6);
    } else { // chest and belly
        // Starting at 200 degrees and spanning 140 gives the lower part of the ellipse, since 270
        // points down.
        p.drawArc(QRectF(68, 64, 17, 14), 200 * 16, 140 * 16);
        p.drawArc(QRectF(85, 64, 17, 14), 200 * 16, 140 * 16);
        for (const double y : {86.0, 95.0})
            p.drawLine(QPointF(79, y), QPointF(91, y));
        p.drawLine(QPointF(85, 80), QPointF(85, 104));
        // A strap across the chest.
        p.setPen(QPen(QColor(90, 60, 34), 5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(68, 60), QPointF(102, 108));
    }
    Belt(p, QColor(90, 60, 34), QColor(170, 170, 176), woman);
    Shoulders(p, fur.lighter(125), furDark, woman ? 0.8 : 1);
    // No left hand is drawn: the arm ends about 22.8 from the shield's centre, inside its radius
    // of 26.
    RoundShield(p, QColor(156, 104, 58), QColor(110, 112, 120), QColor(170, 172, 180));
    Neck(p, skin);
    Face(p, skin, QColor(70, 110, 150), woman);
    if (!woman)
        Beard(p, hair, 14);
    // A horned iron helm.
    Horns(p, QColor(244, 236, 214), QColor(170, 150, 120), woman ? 0.9 : 1.1);
    p.setPen(Line(Outline, 1.2));
    p.setBrush(Metal({70, 6}, {100, 24}, QColor(200, 202, 210), QColor(90, 94, 104)));
    QPainterPath helm;
    helm.moveTo(71, 23);
    helm.cubicTo(70, 6, 100, 6, 99, 23);
    helm.closeSubpath();
    p.drawPath(helm);
    p.setBrush(QColor(120, 122, 130));
    p.drawRect(QRectF(70, 20, 30, 4));
    // The nose guard is 3 wide on the midline and fits between the eyes, whose whites leave 82.8
    // to 87.2 free.
    p.drawRect(QRectF(83.5, 20, 3, 10));
}

void DarkElfDoll(QPainter &p, bool woman)
{
    const QColor skin(150, 138, 180), leather(60, 46, 74), leatherDark(22, 16, 30), trim(176, 90, 220);
    const QColor hair(244, 244, 250);
    Backdrop(p, QColor(182, 168, 196), QColor(100, 86, 120), QColor(56, 44, 74, 130));
    Cape(p, QColor(86, 40, 110), QColor(28, 12, 40), QColor(16, 6, 24));
    LongHair(p, hair, woman ? 76 : 34);
    if (woman)
        Robe(p, QColor(96, 40, 120), leatherDark, trim, 3);
    else
        Legs(p, leather, leatherDark);
    Arms(p, leather, leather.darker(115), woman ? 9 : 10);
    Scimitar(p, trim);
    Hand(p, {38, 136}, skin);
    Torso(p, Metal({62, 56}, {110, 124}, leather.lighter(150), leatherDark), woman);
    // Laced front and purple piping.
    p.setPen(Line(trim, 1.2));
    // The two lines start at the shoulders and meet at (85, 100), forming a V that the slanted
    // laces cross.
    p.drawLine(QPointF(66, 60), QPointF(85, 100));
    p.drawLine(QPointF(104, 60), QPointF(85, 100));
    p.setPen(Line(trim.lighter(130), 0.7));
    for (const double y : {74.0, 82.0, 90.0})
        p.drawLine(QPointF(80, y), QPointF(90, y + 3));
    Belt(p, leatherDark, trim, woman);
    Shoulders(p, QColor(110, 100, 130), leatherDark, woman ? 0.75 : 0.9);
    Buckler(p, QColor(70, 66, 84), trim, false);
    Hand(p, LeftHand + QPointF(0, 2), skin);
    Neck(p, skin);
    Ears(p, skin);
    Face(p, skin, QColor(230, 50, 60), woman);
    Fringe(p, hair);
}

void DemonDoll(QPainter &p, bool woman)
{
    const QColor skin(196, 58, 44), armour(70, 56, 56), armourDark(20, 14, 14), ember(250, 140, 40);
    Backdrop(p, QColor(212, 168, 136), QColor(142, 76, 54), QColor(100, 44, 28, 130));
    // Wings and tail take the cape's place behind the body, so they come straight after the wall.
    BatWings(p, QColor(140, 30, 30), QColor(40, 8, 8));
    Tail(p, skin);
    if (woman)
        LongHair(p, QColor(26, 18, 18), 64);
    Legs(p, armour, armourDark);
    p.setBrush(ember);
    p.setPen(Line(Outline, 0.8));
    // The ember plates sit on the same knee points as the knight's caps, x = 74 and 96 at y = 146.
    Polygon(p, {{70, 146}, {74, 140}, {78, 146}, {74, 150}});
    Polygon(p, {{92, 146}, {96, 140}, {100, 146}, {96, 150}});
    Arms(p, skin, armour, woman ? 10 : 12);
    Trident(p, QColor(200, 60, 40));
    Hand(p, {28, 134}, skin);
    Torso(p, Metal({62, 56}, {110, 124}, armour.lighter(150), armourDark), woman);
    p.setPen(Line(ember, 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(70, 60, 30, 24), 200 * 16, 140 * 16);
    // Starts at the lowest point of the arc above, whose box ends at 60 + 24 = 84, so the two
    // lines join.
    p.drawLine(QPointF(85, 84), QPointF(85, 104));
    Belt(p, armourDark, ember, woman);
    Shoulders(p, QColor(110, 94, 94), armourDark, woman ? 0.8 : 1);
    // Spikes on the shoulder plates.
    p.setPen(Line(Outline, 0.8));
    p.setBrush(QColor(230, 220, 200));
    Polygon(p, {{55, 58}, {52, 46}, {61, 56}});
    Polygon(p, {{115, 58}, {118, 46}, {109, 56}});
    Flame(p, {134, 148}, ember, 1.2);
    Hand(p, LeftHand + QPointF(0, 4), skin);
    Neck(p, skin);
    Face(p, skin, QColor(255, 220, 60), woman);
    if (!woman) { // a pointed beard
        p.setPen(Line(Outline, 1));
        p.setBrush(QColor(30, 20, 20));
        Polygon(p, {{80, 39}, {90, 39}, {85, 50}});
    } else {
        Fringe(p, QColor(26, 18, 18));
    }
    // Drawn last, with nothing to hide the roots, so the horns stand in front of the hair and
    // forehead.
    Horns(p, QColor(90, 70, 60), QColor(20, 12, 10), woman ? 1.0 : 1.25);
}

} // namespace

QImage DrawDoll(int race, bool woman)
{
    // QImage leaves its pixels uninitialised here; it is the Backdrop call at the start of each
    // race function that gives them a value.
    QImage doll(DollWidth, DollHeight, QImage::Format_RGB32);
    QPainter p(&doll);
    // Set once, before any drawing; the save and restore pairs in the part functions leave it on.
    p.setRenderHint(QPainter::Antialiasing);
    switch (race) {
    case Knight:
        woman ? KnightWoman(p) : KnightMan(p);
        break;
    case Necromancer:
        NecromancerDoll(p, woman);
        break;
    case Mage:
        MageDoll(p, woman);
        break;
    case Elf:
        ElfDoll(p, woman);
        break;
    case Barbarian:
        BarbarianDoll(p, woman);
        break;
    case DarkElf:
        DarkElfDoll(p, woman);
        break;
    // Demon has no case of its own: its number 6 arrives here, and so does a negative or larger
    // value, so an unknown race yields a demon rather than an empty image.
    default:
        DemonDoll(p, woman);
        break;
    }
    return doll;
}

std::string EncodeDoll(const QImage &doll) { return EncodeQImage(doll, 92); }

} // namespace outfitter::paint
