/*
 * Supplies the shared pens, gradients and shapes that the drawings are composed from. The gradient
 * and pen makers return values for the caller to set, while the shape functions paint at once.
 * Polygon and Star use the painter's current pen and brush; OutlinedStroke and Limb set their own
 * pen and leave it changed.
 */
#include "artwork/Primitives.h"

#include <QPolygonF>

#include <cmath>
#include <numbers>

namespace outfitter::artwork {

QPen Line(const QColor &c, double w) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

QLinearGradient Metal(QPointF a, QPointF b, const QColor &light, const QColor &dark)
{
    QLinearGradient g(a, b);
    g.setColorAt(0, light);
    g.setColorAt(0.55, light.darker(125));
    g.setColorAt(1, dark);
    return g;
}

void Polygon(QPainter &p, std::initializer_list<QPointF> points) { p.drawPolygon(QPolygonF(QList<QPointF>(points))); }

void Star(QPainter &p, QPointF c, double outer, double inner, int points)
{
    QPolygonF star;
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards. Five points give ten
        // corners 36 degrees apart, even ones tips and odd ones notches.
        const double a = std::numbers::pi * i / points - std::numbers::pi / 2;
        const double r = i % 2 ? inner : outer;
        star << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    p.drawPolygon(star);
}

void OutlinedStroke(QPainter &p, const QPainterPath &path, double width, const QColor &colour)
{
    p.setBrush(Qt::NoBrush);
    // The wider dark stroke goes first and shows 0.8 units on each side of the coloured one.
    p.setPen(QPen(Outline, width + 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(path);
}

void Limb(QPainter &p, QPointF from, QPointF to, double width, const QColor &colour)
{
    p.setPen(QPen(Outline, width + 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
}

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
} // namespace outfitter::artwork
