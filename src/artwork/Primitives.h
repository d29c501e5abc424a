#pragma once
// The strokes every picture of the program is drawn with: the dolls, the row icons, the window
// icon and the demo data set's artifacts. Coordinates are the picture's own units; whoever
// calls scales the painter to the pixels it wants, so one drawing serves every size.

#include <QColor>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRadialGradient>

#include <initializer_list>

namespace outfitter::artwork {

inline const QColor Outline(40, 32, 24);

QPen Line(const QColor &c, double w = 0.8);
// Polished metal lit from the first point.
QLinearGradient Metal(QPointF a, QPointF b, const QColor &light, const QColor &dark);
void Polygon(QPainter &p, std::initializer_list<QPointF> points);
// A star of this many points about c, its tips at outer and its notches at inner, the first tip up.
void Star(QPainter &p, QPointF c, double outer, double inner, int points);
// A stroke of colour with an outline round it: a bow, a tail.
void OutlinedStroke(QPainter &p, const QPainterPath &path, double width, const QColor &colour);
// An arm or a leg: a thick round-capped line with an outline.
void Limb(QPainter &p, QPointF from, QPointF to, double width, const QColor &colour);
// White at the centre through the colour to nothing at the radius: a crystal's or a flame's light.
QRadialGradient Glow(QPointF centre, double radius, const QColor &colour);

} // namespace outfitter::artwork
