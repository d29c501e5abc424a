// The wall, the body and the head of the dolls.
#include "artwork/DollParts.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

namespace outfitter::artwork::doll {

// --- the wall and the cells ----------------------------------------------------------------

void Backdrop(QPainter &p, const QColor &top, const QColor &bottom, const QColor &cells)
{
    // DrawDoll hands over an image whose pixels are not yet set, so this fill has to cover the
    // whole 170 x 200 area and come before any other part is painted.
    QLinearGradient wall(0, 0, 0, 200);
    wall.setColorAt(0, top);
    wall.setColorAt(1, bottom);
    p.fillRect(QRectF(0, 0, 170, 200), wall);
    // Faint outlines of the nine slot cells, where the slot pictures will lie.
    p.setPen(QPen(cells, 1, Qt::DashLine));
    // An alpha of 22 out of 255 only lightens the wall a little, so the gradient still shows
    // inside the cells.
    p.setBrush(QColor(255, 255, 255, 22));
    // Each cell is 50 units square and its outline is inset by 1.5 on every side (47 + 3 = 50).
    // The last one starts at (120, 150) and its outline ends at (168.5, 198.5), just inside the
    // picture.
    for (const int x : {0, 60, 120})
        for (const int y : {0, 75, 150})
            p.drawRoundedRect(QRectF(x + 1.5, y + 1.5, 47, 47), 4, 4);
}

// --- behind the body ------------------------------------------------------------------------

void Cape(QPainter &p, const QColor &light, const QColor &dark, const QColor &edge)
{
    p.setPen(Line(edge, 1.2));
    p.setBrush(Metal({55, 60}, {125, 170}, light, dark));
    // The outline ends on its starting point, so it needs no closing line. Its hem reaches from x
    // 30 to 144, wider than the body, so the cape shows on both sides when the torso is painted
    // over it.
    QPainterPath cape;
    cape.moveTo(62, 58);
    cape.cubicTo(90, 52, 110, 56, 118, 62);
    cape.cubicTo(132, 100, 140, 135, 144, 168);
    cape.cubicTo(120, 174, 100, 170, 85, 166);
    cape.cubicTo(70, 170, 50, 172, 30, 168);
    cape.cubicTo(36, 130, 48, 95, 62, 58);
    p.drawPath(cape);
}

// Draws one wing in coordinates counted from the body's axis at x 85 and mirrors it for the other
// side. The tip at 82 lands at x 167 and at x 3. The roots at 14 fall under the torso, so the
// wings must be painted before it.
void BatWings(QPainter &p, const QColor &skin, const QColor &edge)
{
    for (const double side : {-1.0, 1.0}) {
        // The shift and the flip add to whatever transform is set. Without this save and the
        // restore below, the second wing would start from the first one's mirrored origin.
        p.save();
        p.translate(85, 0);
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
        // These three points are the corners where the scallops of the wing's edge meet, so they
        // must move together with the path above.
        for (const QPointF tip : {QPointF(68, 70), QPointF(54, 84), QPointF(38, 96)})
            p.drawLine(QPointF(16, 64), tip);
        p.restore();
    }
}

// The root at (96, 120) lies above the torso's lower edge at 124 and is hidden once the torso is
// painted. The stroke ends at (140, 158), inside the barb, which is painted afterwards to cover
// that end.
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

// `length` counts down from y 20, near the top of the head. At 62 the side corners end at y 82 and
// the middle of the hem hangs 3 lower, at 85. Paint it before the torso and face, which cover most
// of it.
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
    // The legs start at y 122, two units above the torso's lower edge, so the torso covers their
    // tops. The boots are painted after them and hide the ends at 172.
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
    // The shoes come first so that the robe hides their upper part. The hem sags from 178 at the
    // sides to 181 in the middle, and the shoes reach 184, leaving only the toes in view.
    p.setPen(Line(Outline, 1.2));
    p.setBrush(QColor(60, 42, 30));
    p.drawRoundedRect(QRectF(64, 174, 18, 10), 4, 4);
    p.drawRoundedRect(QRectF(88, 174, 18, 10), 4, 4);
    p.setBrush(Metal({60, 110}, {110, 180}, light, dark));
    QPainterPath robe;
    robe.moveTo(66, 108);
    robe.lineTo(104, 108);
    // `flare` moves both hem corners outwards by the same amount: 0 gives a hem from x 54 to 116,
    // 4 gives one from 50 to 120. The waist stays as it is, so belt and torso fit at any flare.
    robe.cubicTo(110, 130, 114 + flare, 160, 116 + flare, 178);
    robe.quadTo(85, 184, 54 - flare, 178);
    robe.cubicTo(56 - flare, 160, 60, 130, 66, 108);
    p.drawPath(robe);
    p.setPen(Line(dark.darker(150), 0.9));
    p.drawLine(QPointF(85, 118), QPointF(85, 176));
    // Flat caps keep the band from running past its ends, which lie 3 units inside the hem
    // corners.
    p.setPen(QPen(hem, 3.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(57 - flare, 175.5), QPointF(113 + flare, 175.5));
}

// --- arms and hands -------------------------------------------------------------------------

void Arms(QPainter &p, const QColor &upper, const QColor &lower, double width)
{
    // The forearm is one unit narrower than the upper arm and is painted over it at the elbow.
    // Both use the shared joints, so the arms lie alike on every doll. Paint them before the torso
    // and shoulder pieces, which cover their upper ends.
    Limb(p, RightShoulder, RightElbow, width, upper);
    Limb(p, RightElbow, RightHand, width - 1, lower);
    Limb(p, LeftShoulder, LeftElbow, width, upper);
    Limb(p, LeftElbow, LeftHand, width - 1, lower);
}

// The caller chooses the point, which is often where the held thing is gripped and not the end of
// the arm. Call it after drawing that thing, so that the hand lies over it.
void Hand(QPainter &p, QPointF at, const QColor &skin)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(skin);
    p.drawEllipse(at, 5.5, 5);
}

// --- the torso ------------------------------------------------------------------------------

namespace {

// Man and woman share the shoulder line from (64, 58) to (106, 58) and the lower edge at y 124.
// Only the sides differ, ending at x 66 and 104 or at 68 and 102, and Belt picks its widths to
// match.
QPainterPath Chest(bool woman)
{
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

} // namespace

void Torso(QPainter &p, const QBrush &brush, bool woman)
{
    p.setPen(Line(Outline, 1.3));
    p.setBrush(brush);
    p.drawPath(Chest(woman));
}

void Belt(QPainter &p, const QColor &leather, const QColor &buckle, bool woman)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(leather);
    // The woman's belt sits 4 units higher and is cut to her narrower waist. Both buckles are
    // centred on x 85 and stand one unit above and below the leather.
    p.drawRect(woman ? QRectF(68, 106, 34, 7) : QRectF(65, 110, 40, 7));
    p.setBrush(buckle);
    p.drawRect(woman ? QRectF(81, 105, 8, 9) : QRectF(81, 109, 8, 9));
}

void Shoulders(QPainter &p, const QColor &light, const QColor &dark, double size)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(Metal({50, 52}, {70, 74}, light, dark));
    // `size` scales the radii but not the centres, so a smaller plate stays on its joint: 0.7
    // gives 7.7 by 6.3 units.
    p.drawEllipse(QPointF(60, 64), 11 * size, 9 * size);
    p.setBrush(Metal({100, 52}, {120, 74}, light, dark));
    p.drawEllipse(QPointF(110, 64), 11 * size, 9 * size);
}

// --- the head -------------------------------------------------------------------------------

void Neck(QPainter &p, const QColor &colour)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(colour);
    // The neck reaches from y 42 to 58, over the top of the torso and under the chin at 45, so it
    // goes after Torso and before Face.
    p.drawRect(QRectF(79, 42, 12, 16));
}

void Ears(QPainter &p, const QColor &skin)
{
    p.setPen(Line(Outline, 1));
    p.setBrush(skin);
    // The inner corners at x 74 and 96 lie just inside the face's edges at 73 and 97. Face has to
    // follow so that the ears seem to grow from behind it.
    Polygon(p, {{74, 26}, {60, 14}, {74, 36}});
    Polygon(p, {{96, 26}, {110, 14}, {96, 36}});
}

void Face(QPainter &p, const QColor &skin, const QColor &eyes, bool woman)
{
    p.setPen(Line(Outline, 1.1));
    // The light's centre lies left of the face's middle and above it. Beyond 18 units the gradient
    // simply stays at its dark end, which shades the chin and the right side.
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
    p.drawEllipse(QPointF(80.5, 27), 1.4, 1.5);
    p.drawEllipse(QPointF(89.5, 27), 1.4, 1.5);
    p.setPen(Line(skin.darker(220), woman ? 0.7 : 1.1));
    // The woman's brows rise by half a unit towards the nose, the man's drop by 0.2, which gives
    // him the sterner look.
    p.drawLine(QPointF(77, woman ? 23.5 : 24), QPointF(83, woman ? 23 : 24.2));
    p.drawLine(QPointF(87, woman ? 23 : 24.2), QPointF(93, woman ? 23.5 : 24));
    p.setPen(Line(skin.darker(150), 0.8));
    p.drawLine(QPointF(85, 28.5), QPointF(84, 34));
    p.drawLine(QPointF(84, 34), QPointF(86, 34.4));
    if (woman) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(190, 70, 80));
        p.drawEllipse(QPointF(85, 38.6), 3, 1.3);
        // The low alpha lets the shading of the skin show through the blush.
        p.setBrush(QColor(230, 120, 120, 70));
        p.drawEllipse(QPointF(78.5, 33), 2.5, 1.6);
        p.drawEllipse(QPointF(91.5, 33), 2.5, 1.6);
    } else {
        p.setPen(Line(skin.darker(190), 1));
        p.drawLine(QPointF(82, 38.6), QPointF(88, 38.6));
    }
}

void Fringe(QPainter &p, const QColor &hair)
{
    p.setPen(Line(hair.darker(220), 1));
    p.setBrush(Metal({72, 8}, {98, 24}, hair.lighter(120), hair.darker(120)));
    QPainterPath fringe;
    fringe.moveTo(72, 28);
    // The hair's top lies near y 10 and the face's near 13, so the fringe hides the forehead's
    // edge, provided that it is painted after Face.
    fringe.cubicTo(68, 4, 102, 4, 98, 28);
    fringe.cubicTo(94, 18, 88, 16, 85, 21);
    fringe.cubicTo(80, 15, 75, 18, 72, 28);
    p.drawPath(fringe);
}

void Beard(QPainter &p, const QColor &hair, double length)
{
    p.setPen(Line(hair.darker(200), 1));
    p.setBrush(Metal({75, 34}, {95, 40 + length}, hair.lighter(110), hair.darker(125)));
    QPainterPath beard;
    beard.moveTo(74, 30);
    beard.cubicTo(74, 38, 77, 40, 81, 37);
    beard.lineTo(89, 37);
    beard.cubicTo(93, 40, 96, 38, 96, 30);
    // `length` counts down from y 40: 22 puts the tip at 62, over the chest. The half-length
    // control points make the sides grow with it.
    beard.cubicTo(97, 38 + length * 0.5, 90, 38 + length, 85, 40 + length);
    beard.cubicTo(80, 38 + length, 73, 38 + length * 0.5, 74, 30);
    p.drawPath(beard);
    p.setPen(Line(hair.darker(230), 1));
    // The beard has just covered the mouth that Face drew at y 38.6, so a new one goes above the
    // beard's upper edge at 37.
    p.drawLine(QPointF(81, 35.5), QPointF(89, 35.5));
}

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
        // `size` stretches the horn but leaves its root at (8, 16) and (11, 22), so it stays on
        // the head. The tip is 21 units from the axis at y 0 for size 1, and 18.9 units at y 1.6
        // for size 0.9.
        horn.cubicTo(16 * size, 14, 22 * size, 8, 21 * size, 16 - 16 * size);
        horn.cubicTo(26 * size, 8, 22 * size, 22, 11, 22);
        horn.closeSubpath();
        p.drawPath(horn);
        p.restore();
    }
}

} // namespace outfitter::artwork::doll
