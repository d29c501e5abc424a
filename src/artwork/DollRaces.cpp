// The seven races' dolls, man and woman, each put together from the parts of DollParts.h.
#include "artwork/DollParts.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace outfitter::artwork::doll {
namespace {

// The order is what ties these names to the race numbers that callers pass: Knight is 0 and Demon
// is 6. Moving a name would give a race another's doll.
enum ERace { Knight, Necromancer, Mage, Elf, Barbarian, DarkElf, Demon };

// The built-in doll: a knight in plate with cape, sword and shield.
void KnightMan(QPainter &p)
{
    // Painting runs from back to front, since each part covers what lies under it: wall, cape,
    // legs, arms, sword, torso, belt, shoulders, shield, head. The other dolls follow much the
    // same order.
    Backdrop(p, QColor(206, 196, 176), QColor(160, 146, 122), QColor(120, 104, 80, 110));
    Cape(p, QColor(170, 35, 35), QColor(90, 15, 15), QColor(60, 10, 10));
    Legs(p, Steel, QColor(80, 55, 35));
    // The knee discs are outlined with the pen that Legs leaves set. They lie on the legs' middle
    // lines: the left leg runs from x 76 to 72 and is at about 74 when y is 146.
    p.setBrush(Gold);
    p.drawEllipse(QPointF(74, 146), 4, 4);
    p.drawEllipse(QPointF(96, 146), 4, 4);
    Arms(p, Steel, Steel, 11);
    Sword(p);
    // This glove is slightly larger than the one Hand draws, and takes its outline from the pen
    // Sword used last.
    p.setBrush(QColor(120, 85, 60));
    p.drawEllipse(QPointF(38, 136), 6, 5.5);
    Torso(p, Metal({62, 56}, {110, 124}, PlateLight, PlateDark), false);
    p.setPen(Line(QColor(90, 98, 112), 1));
    // The ridge runs to y 112 so that the belt, which starts at 110, covers its end.
    p.drawLine(QPointF(85, 60), QPointF(85, 112));
    Belt(p, QColor(95, 60, 30), Gold, false);
    Shoulders(p, PlateLight, PlateDark, 1);
    HeaterShield(p);
    p.setPen(Line(Outline, 1));
    p.setBrush(QColor(140, 146, 158));
    // A metal collar stands in for the bare neck. KnightHelm, painted next, covers its upper part
    // down to about y 49.
    p.drawRect(QRectF(78, 44, 14, 14));
    KnightHelm(p);
}

void KnightWoman(QPainter &p)
{
    const QColor skin(240, 205, 175), hair(226, 190, 110);
    Backdrop(p, QColor(206, 196, 176), QColor(160, 146, 122), QColor(120, 104, 80, 110));
    Cape(p, QColor(60, 80, 170), QColor(25, 30, 90), QColor(15, 20, 60));
    // The hair goes in before the arms and breastplate, so that they cover it and it shows only
    // around them.
    LongHair(p, hair, 62);
    Legs(p, Steel, QColor(80, 55, 35));
    Arms(p, Steel, Steel, 10);
    Sword(p);
    Hand(p, {38, 136}, QColor(120, 85, 60));
    // A mail skirt under the breastplate.
    p.setPen(Line(Outline, 1.1));
    p.setBrush(Metal({66, 110}, {104, 140}, QColor(205, 210, 220), QColor(120, 126, 140)));
    // The skirt lies over the legs and starts at y 112, so the torso, painted afterwards down to
    // 124, hides its upper edge.
    Polygon(p, {{68, 112}, {102, 112}, {108, 140}, {62, 140}});
    p.setPen(Line(QColor(120, 126, 140), 0.6));
    // Draws the rows of mail at y 118, 123, 128, 133 and 138. The next would fall past the skirt's
    // hem at 140.
    for (double y = 118; y < 140; y += 5)
        p.drawLine(QPointF(66, y), QPointF(104, y));
    Torso(p, Metal({62, 56}, {110, 124}, PlateLight, PlateDark), true);
    p.setPen(Line(QColor(90, 98, 112), 1));
    // The ridge ends at 104 and not at 112 as on the man, because the woman's belt sits higher,
    // from y 106.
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
    // The same plume as in KnightHelm, moved up 2 units to suit this helm's higher crown.
    plume.moveTo(85, 8);
    plume.cubicTo(92, -2, 106, 0, 112, 10);
    plume.cubicTo(104, 6, 96, 8, 90, 14);
    plume.closeSubpath();
    p.drawPath(plume);
    p.setPen(Line(Outline, 1.3));
    p.setBrush(Metal({70, 6}, {100, 30}, QColor(245, 247, 250), QColor(100, 110, 125)));
    QPainterPath helm;
    // The path goes over the crown and comes back along an inner arch, which leaves the face open.
    // The metal is 12 units deep at the brow, from y 6 to 18, and 3 wide at the cheeks.
    helm.moveTo(70, 34);
    helm.cubicTo(68, 12, 76, 6, 85, 6);
    helm.cubicTo(94, 6, 102, 12, 100, 34);
    helm.lineTo(97, 34);
    helm.cubicTo(97, 22, 92, 18, 85, 18);
    helm.cubicTo(78, 18, 73, 22, 73, 34);
    helm.closeSubpath();
    p.drawPath(helm);
    p.setBrush(Gold);
    // The bar ends at y 18, where the inner arch begins, and so stays on the metal.
    p.drawRect(QRectF(83.5, 7, 3, 11));
}

// Man and woman go through the same steps with slightly different sizes up to the face. There the
// woman gets a fringe and a tiara and the function returns, so the beard and hood below are the
// man's alone.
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
    // The skull is centred at y 46 and the staff starts at 44, so painting it second hides the
    // staff's bare end.
    SkullTop(p, {28, 46});
    // The shift gives (38, 136), the same place where the knights hold the sword.
    Hand(p, RightHand + QPointF(-2, 2), skin);
    Torso(p, Metal({62, 56}, {110, 124}, robe.lighter(115), robeDark), woman);
    // Bone clasps down the front and a sash.
    p.setPen(Line(Outline, 0.8));
    p.setBrush(bone);
    // Each clasp is 5 units high, so the last ends at y 97, clear of both the woman's belt at 106
    // and the man's at 110.
    for (const double y : {68.0, 80.0, 92.0})
        p.drawRoundedRect(QRectF(81, y, 8, 5), 2, 2);
    Belt(p, QColor(90, 30, 40), bone, woman);
    Shoulders(p, QColor(236, 228, 206), QColor(150, 140, 118), woman ? 0.7 : 0.85);
    Flame(p, {134, 150}, QColor(80, 220, 110), 1.1);
    // The hand comes after the flame and lands at (128, 134), over the flame's glow.
    Hand(p, LeftHand + QPointF(0, 4), skin);
    Neck(p, skin);
    Face(p, skin, eyes, woman);
    if (woman) { // long black hair, a bone tiara
        Fringe(p, QColor(28, 24, 30));
        p.setPen(Line(Outline, 0.8));
        p.setBrush(QColor(236, 228, 206));
        // Three triangles stand on y 13, the middle one reaching up to 4 and the others to 7. The
        // exact comparison with 85 holds because x takes the very same constant from the list.
        for (const double x : {76.0, 85.0, 94.0})
            Polygon(p, {{x - 2.5, 13}, {x, x == 85 ? 4.0 : 7.0}, {x + 2.5, 13}});
        return;
    }
    // The hood, open at the face, over a grey goatee and hollow cheeks.
    Beard(p, QColor(150, 150, 146), 9);
    // The cheek lines are drawn on the finished face, before the hood frames it.
    p.setPen(Line(skin.darker(150), 0.8));
    p.drawLine(QPointF(77, 30), QPointF(79, 35));
    p.drawLine(QPointF(93, 30), QPointF(91, 35));
    p.setPen(Line(Outline, 1.2));
    p.setBrush(Metal({66, 4}, {104, 50}, robe.lighter(120), robeDark));
    QPainterPath hood;
    // An outer arch and an inner one form a band around the face, much like the knight woman's
    // helm. The closing line joins only the left ends, so the space between (73, 46) and (97, 46)
    // stays open for face and beard.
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
    // The dots lie between y 134 and 168, under the belt and above the hem band, which starts near
    // 174. They follow Robe, which would otherwise cover them.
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
    // The shift gives (118, 150), at the left side of the book. As the hand comes after the book,
    // it seems to hold the cover.
    Hand(p, LeftHand + QPointF(-10, 20), skin);
    Neck(p, skin);
    Face(p, skin, QColor(70, 60, 140), woman);
    // Only one of the two is needed: the man's beard hangs to y 62, and the woman's fringe has the
    // same colour as the long hair behind her.
    if (!woman)
        Beard(p, QColor(236, 236, 240), 22);
    else
        Fringe(p, QColor(170, 70, 40));
    // The pointed hat, its tip bent over.
    p.setPen(Line(Outline, 1.2));
    p.setBrush(Metal({70, 0}, {100, 22}, robe.lighter(130), robeDark));
    QPainterPath hat;
    // The hat is built in layers. The cone comes first and ends at y 19, the brim's oval from 16
    // to 24 then hides that lower edge, and the gold band from 13.5 to 17.5 goes over both.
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
    // Back hair and fringe share one colour so that they read as one head of hair. The woman's
    // falls to y 90 at the sides, the man's to 66.
    LongHair(p, hair, woman ? 70 : 46);
    // Robe draws its own shoes, so it takes the place of Legs altogether.
    if (woman)
        Robe(p, tunic, tunicDark, QColor(230, 200, 90), 0);
    else
        Legs(p, leather, QColor(96, 64, 36));
    Arms(p, tunic, leather, woman ? 9 : 10);
    Bow(p, QColor(150, 96, 44));
    // The point is given outright, as the bow's grip is at x 14 to 21, well left of RightHand.
    Hand(p, {22, 130}, skin);
    Torso(p, Metal({62, 56}, {110, 124}, tunic.lighter(120), tunicDark), woman);
    // A leaf pattern down the front.
    p.setPen(Line(tunicDark, 0.8));
    p.setBrush(QColor(170, 200, 90));
    // Each leaf is 10 units high and starts and ends on the body's axis. The last ends at y 104,
    // just above the woman's belt.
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
    // The order of the head matters: Face covers the ears' roots, Fringe covers the top of the
    // face, and the circlet lies on the hair.
    Ears(p, skin);
    Face(p, skin, QColor(40, 130, 90), woman);
    Fringe(p, hair);
    // A silver circlet with a green stone.
    p.setPen(Line(QColor(120, 124, 130), 1));
    p.setBrush(Qt::NoBrush);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. From 20
    // degrees over 140 the arc ends at 160, passing over the top at y 10, where the stone is set.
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
    // Makes a ragged hem from right to left without chance, so that the doll comes out the same
    // each time. x takes 110, 102, 94 and so on down to 62, and the remainder by 3 gives heights
    // of 142, 140, 141, 142, 140, 141, 142.
    for (double x = 110; x > 60; x -= 8)
        kilt.lineTo(x - 4, 140 + (static_cast<int>(x) % 3));
    kilt.lineTo(60, 144);
    kilt.closeSubpath();
    p.drawPath(kilt);
    Arms(p, skin, skin, woman ? 11 : 13);
    // Leather bracers.
    p.setPen(QPen(QColor(90, 60, 34), 9, Qt::SolidLine, Qt::FlatCap));
    // The bracers cover the forearm from 45 to 80 percent of its length, on the right from about
    // (43.3, 116.4) to (41.2, 127.6). Taken from the joints, they follow if the skeleton moves. At
    // 9 units they are narrower than the forearms, which are 10 or 12.
    p.drawLine(RightElbow + (RightHand - RightElbow) * 0.45, RightElbow + (RightHand - RightElbow) * 0.8);
    p.drawLine(LeftElbow + (LeftHand - LeftElbow) * 0.45, LeftElbow + (LeftHand - LeftElbow) * 0.8);
    Axe(p);
    // The hand is centred on x 28, the axe's haft, and not on the arm's end.
    Hand(p, {28, 136}, skin);
    Torso(p, Metal({62, 56}, {110, 124}, skin.lighter(115), skin.darker(135)), woman);
    p.setPen(Line(skin.darker(160), 1));
    if (woman) { // fur top
        p.setPen(Line(Outline, 1));
        p.setBrush(fur);
        p.drawRoundedRect(QRectF(68, 70, 34, 16), 6, 6);
    } else { // chest and belly
        // Starting at 200 degrees and running over 140, each arc is the lower part of its ellipse.
        // The two ellipses meet at x 85.
        p.drawArc(QRectF(68, 64, 17, 14), 200 * 16, 140 * 16);
        p.drawArc(QRectF(85, 64, 17, 14), 200 * 16, 140 * 16);
        for (const double y : {86.0, 95.0})
            p.drawLine(QPointF(79, y), QPointF(91, y));
        p.drawLine(QPointF(85, 80), QPointF(85, 104));
        // A strap across the chest.
        p.setPen(QPen(QColor(90, 60, 34), 5, Qt::SolidLine, Qt::FlatCap));
        // The strap's upper end lies within the left-hand shoulder piece, which is painted later
        // and hides it.
        p.drawLine(QPointF(68, 60), QPointF(102, 108));
    }
    Belt(p, QColor(90, 60, 34), QColor(170, 170, 176), woman);
    Shoulders(p, fur.lighter(125), furDark, woman ? 0.8 : 1);
    // The shield, 26 units in radius around (134, 152), covers the end of the left arm at (128,
    // 130), so no second hand is drawn. The knights' shield does the same.
    RoundShield(p, QColor(156, 104, 58), QColor(110, 112, 120), QColor(170, 172, 180));
    Neck(p, skin);
    Face(p, skin, QColor(70, 110, 150), woman);
    if (!woman)
        Beard(p, hair, 14);
    // A horned iron helm.
    Horns(p, QColor(244, 236, 214), QColor(170, 150, 120), woman ? 0.9 : 1.1);
    // The helm follows the horns because it has to cover their roots, which lie 8 to 11 units
    // either side of the axis.
    p.setPen(Line(Outline, 1.2));
    p.setBrush(Metal({70, 6}, {100, 24}, QColor(200, 202, 210), QColor(90, 94, 104)));
    QPainterPath helm;
    helm.moveTo(71, 23);
    helm.cubicTo(70, 6, 100, 6, 99, 23);
    helm.closeSubpath();
    p.drawPath(helm);
    p.setBrush(QColor(120, 122, 130));
    p.drawRect(QRectF(70, 20, 30, 4));
    // The nose guard hangs from the brow band to y 30, passing between the eyes.
    p.drawRect(QRectF(83.5, 20, 3, 10));
}

void DarkElfDoll(QPainter &p, bool woman)
{
    const QColor skin(150, 138, 180), leather(60, 46, 74), leatherDark(22, 16, 30), trim(176, 90, 220);
    const QColor hair(244, 244, 250);
    Backdrop(p, QColor(182, 168, 196), QColor(100, 86, 120), QColor(56, 44, 74, 130));
    Cape(p, QColor(86, 40, 110), QColor(28, 12, 40), QColor(16, 6, 24));
    // The woman's hair falls to y 96 at the sides, the man's only to 54, before the shoulders.
    LongHair(p, hair, woman ? 76 : 34);
    if (woman)
        Robe(p, QColor(96, 40, 120), leatherDark, trim, 3);
    else
        Legs(p, leather, leatherDark);
    Arms(p, leather, leather.darker(115), woman ? 9 : 10);
    Scimitar(p, trim);
    // The Scimitar's grip matches the Sword's, so the hand goes to the same point as on the
    // knights.
    Hand(p, {38, 136}, skin);
    Torso(p, Metal({62, 56}, {110, 124}, leather.lighter(150), leatherDark), woman);
    // Laced front and purple piping.
    p.setPen(Line(trim, 1.2));
    // The two lines of piping meet at (85, 100), above the belt, and the laces below are drawn
    // between them, each sinking 3 units to the right.
    p.drawLine(QPointF(66, 60), QPointF(85, 100));
    p.drawLine(QPointF(104, 60), QPointF(85, 100));
    p.setPen(Line(trim.lighter(130), 0.7));
    for (const double y : {74.0, 82.0, 90.0})
        p.drawLine(QPointF(80, y), QPointF(90, y + 3));
    Belt(p, leatherDark, trim, woman);
    Shoulders(p, QColor(110, 100, 130), leatherDark, woman ? 0.75 : 0.9);
    // The last argument picks the spiked emblem instead of the elf's leaf.
    Buckler(p, QColor(70, 66, 84), trim, false);
    // The hand at (128, 132) overlaps the buckler's upper edge, so it has to come after it.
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
    // Wings and tail take the place of the cape. Both need to come before the legs and torso,
    // which hide where they join the body.
    BatWings(p, QColor(140, 30, 30), QColor(40, 8, 8));
    Tail(p, skin);
    if (woman)
        LongHair(p, QColor(26, 18, 18), 64);
    Legs(p, armour, armourDark);
    p.setBrush(ember);
    p.setPen(Line(Outline, 0.8));
    // The knee plates sit at x 74 and 96, on the same knees as the knight's discs, and need the
    // legs painted first.
    Polygon(p, {{70, 146}, {74, 140}, {78, 146}, {74, 150}});
    Polygon(p, {{92, 146}, {96, 140}, {100, 146}, {96, 150}});
    Arms(p, skin, armour, woman ? 10 : 12);
    Trident(p, QColor(200, 60, 40));
    // The hand goes to x 28, the middle of the trident's shaft, which runs from 26 to 30.
    Hand(p, {28, 134}, skin);
    Torso(p, Metal({62, 56}, {110, 124}, armour.lighter(150), armourDark), woman);
    p.setPen(Line(ember, 1.3));
    p.setBrush(Qt::NoBrush);
    // This is the lower part of the ellipse, with its lowest point at (85, 84), exactly where the
    // line down the chest begins.
    p.drawArc(QRectF(70, 60, 30, 24), 200 * 16, 140 * 16);
    p.drawLine(QPointF(85, 84), QPointF(85, 104));
    Belt(p, armourDark, ember, woman);
    Shoulders(p, QColor(110, 94, 94), armourDark, woman ? 0.8 : 1);
    // Spikes on the shoulder plates.
    p.setPen(Line(Outline, 0.8));
    p.setBrush(QColor(230, 220, 200));
    // The two spikes mirror each other about x 85: 55 pairs with 115, 52 with 118 and 61 with 109.
    // They do not follow the size given to Shoulders.
    Polygon(p, {{55, 58}, {52, 46}, {61, 56}});
    Polygon(p, {{115, 58}, {118, 46}, {109, 56}});
    Flame(p, {134, 148}, ember, 1.2);
    Hand(p, LeftHand + QPointF(0, 4), skin);
    Neck(p, skin);
    Face(p, skin, QColor(255, 220, 60), woman);
    if (!woman) { // a pointed beard
        p.setPen(Line(Outline, 1));
        p.setBrush(QColor(30, 20, 20));
        // The beard starts at y 39, just under the mouth Face drew at 38.6, so unlike with Beard
        // the mouth needs no second line.
        Polygon(p, {{80, 39}, {90, 39}, {85, 50}});
    } else {
        Fringe(p, QColor(26, 18, 18));
    }
    // The horns go on last, over the hair. A size above 1 makes the man's longer and wider, while
    // the roots stay in place.
    Horns(p, QColor(90, 70, 60), QColor(20, 12, 10), woman ? 1.0 : 1.25);
}

} // namespace

// Chooses the doll by its number and paints it whole, wall included, with the painter's transform
// left to the caller.
void Race(QPainter &p, int race, bool woman)
{
    switch (race) {
    case Knight:
        // The knights are two functions because their helms, hair and skirt differ too much for
        // one flag.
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
    // Takes race 6 and also any number outside 0 to 5, negative ones included, so the picture is
    // painted whatever is passed.
    default:
        DemonDoll(p, woman);
        break;
    }
}

} // namespace outfitter::artwork::doll
