#pragma once
// The parts the seven races' dolls are put together from, in the doll's 170 x 200 units:
// DollBody.cpp draws the wall, the body and the head, DollGear.cpp what the hands hold and
// the knight's helm, DollRaces.cpp puts each race together. Only the doll's files use them.

#include "artwork/Primitives.h"

#include <QBrush>
#include <QColor>
#include <QPainter>
#include <QPointF>

namespace outfitter::artwork::doll {

// The doll's skeleton, shared by every race: where shoulders, elbows, hands, hips and feet
// lie, so that each slot cell covers the same part on every doll.
inline const QPointF RightShoulder(62, 66), RightElbow(46, 102), RightHand(40, 134);
inline const QPointF LeftShoulder(108, 66), LeftElbow(124, 102), LeftHand(128, 130);

inline const QColor Steel(175, 182, 195);
inline const QColor PlateLight(235, 238, 244), PlateDark(110, 118, 132);
inline const QColor Gold(215, 175, 60);

// The wall and the faint outlines of the nine slot cells.
void Backdrop(QPainter &p, const QColor &top, const QColor &bottom, const QColor &cells);

// Behind the body.
void Cape(QPainter &p, const QColor &light, const QColor &dark, const QColor &edge);
void BatWings(QPainter &p, const QColor &skin, const QColor &edge);
void Tail(QPainter &p, const QColor &skin);
void LongHair(QPainter &p, const QColor &hair, double length);

// Legs, skirts, arms, the torso.
void Legs(QPainter &p, const QColor &legs, const QColor &boots);
// A long robe or skirt from the waist to the ankles, with a band at the hem.
void Robe(QPainter &p, const QColor &light, const QColor &dark, const QColor &hem, double flare);
void Arms(QPainter &p, const QColor &upper, const QColor &lower, double width);
void Hand(QPainter &p, QPointF at, const QColor &skin);
void Torso(QPainter &p, const QBrush &brush, bool woman);
void Belt(QPainter &p, const QColor &leather, const QColor &buckle, bool woman);
void Shoulders(QPainter &p, const QColor &light, const QColor &dark, double size);

// The head.
void Neck(QPainter &p, const QColor &colour);
void Ears(QPainter &p, const QColor &skin);
void Face(QPainter &p, const QColor &skin, const QColor &eyes, bool woman);
void Fringe(QPainter &p, const QColor &hair);
void Beard(QPainter &p, const QColor &hair, double length);
void Horns(QPainter &p, const QColor &light, const QColor &dark, double size);
void KnightHelm(QPainter &p);

// In the right hand (the left cell).
void Sword(QPainter &p);
void Staff(QPainter &p, const QColor &wood);
void SkullTop(QPainter &p, QPointF at);
void Crystal(QPainter &p, QPointF at, const QColor &colour);
void Bow(QPainter &p, const QColor &wood);
void Axe(QPainter &p);
void Trident(QPainter &p, const QColor &metal);
void Scimitar(QPainter &p, const QColor &hilt);

// In the left hand (the right cell).
void HeaterShield(QPainter &p);
void RoundShield(QPainter &p, const QColor &wood, const QColor &rim, const QColor &boss);
void Book(QPainter &p, const QColor &cover);
void Flame(QPainter &p, QPointF at, const QColor &colour, double size);
void Buckler(QPainter &p, const QColor &face, const QColor &emblem, bool leaf);

// The whole doll of race 0..6 (knight, necromancer, mage, elf, barbarian, dark elf, demon).
void Race(QPainter &p, int race, bool woman);

} // namespace outfitter::artwork::doll
