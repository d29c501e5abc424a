#pragma once
// Drawing shared by the tools that draw pictures: the built-in doll of the program (tools/art)
// and the fourteen dolls of the demo data set (tools/demoart) come from one painter, so the
// demo's knight man is the built-in doll, pixel for pixel.

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <initializer_list>
#include <string>

namespace outfitter::paint {

inline const QColor Outline(40, 32, 24);

QPen Line(const QColor &c, double w = 0.8);
// Polished metal lit from the first point.
QLinearGradient Metal(QPointF a, QPointF b, const QColor &light, const QColor &dark);
void Polygon(QPainter &p, std::initializer_list<QPointF> points);
// A star of this many points about c, its tips at outer and its notches at inner, the first tip up.
void Star(QPainter &p, QPointF c, double outer, double inner, int points);

inline constexpr int DollWidth = 170;
inline constexpr int DollHeight = 200;

// The hero of race 0..6 (knight, necromancer, mage, elf, barbarian, dark elf, demon) over
// faint outlines of the nine slot cells, standing so that each cell lies over the part it
// dresses. Race 0, man, is the program's built-in doll.
QImage DrawDoll(int race, bool woman);
// The doll as a JPEG file's bytes, encoded alike wherever it is written.
std::string EncodeDoll(const QImage &doll);

} // namespace outfitter::paint
