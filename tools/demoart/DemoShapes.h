#pragma once
// The demo artifacts' shapes, one per slot, in a 100 x 100 box. Each is kept off the lower-left
// corner, so that a thumbnail's lower-left pixel stays the flat background colour: the main
// window draws a slot picture transparently in that colour, and the doll shows around it.

#include <QColor>
#include <QPainter>

namespace outfitter::demoart {

// The shape of slot 0..8 in the colour of its set (body) and one of its own (accent).
void DrawShape(QPainter &p, int slot, const QColor &body, const QColor &accent);

} // namespace outfitter::demoart
