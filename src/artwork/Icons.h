#pragma once
// The program's icons: fourteen row icons (the seven stats, then the seven resources), opaque
// on a light grey ground, and a winged helmet for the window, the program and the desktop's
// menu. Each is drawn from its strokes at whatever size is asked: at its own size it is the
// picture committed under src/windows/art, and a screen with more pixels gets more detail.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QtGlobal>

#include <array>

namespace outfitter::artwork {

inline constexpr int RowIconCount = 14;
inline constexpr int RowIconSide = 24;
inline const QColor RowBackground(214, 211, 206);
// The name of each row icon's picture file ("attack" for icons/attack.png), in row order.
extern const std::array<const char *, RowIconCount> RowIconNames;

// Row icon k, RowIconSide units square, at `ratio` pixels to the unit; above 1 the image
// carries the ratio.
QImage RowIcon(int k, qreal ratio = 1);
// The winged helmet alone and the program's icon (the helmet on a blue tile), `pixels`
// square, on transparency.
QImage HelmetIcon(int pixels);
QImage ProgramIcon(int pixels);

namespace icons {
// The drawings, in their own units: 24 for a row icon, 48 for the helmet.
using TDrawing = void (*)(QPainter &);
extern const std::array<TDrawing, RowIconCount> Rows;
void Helmet(QPainter &p);
} // namespace icons

} // namespace outfitter::artwork
