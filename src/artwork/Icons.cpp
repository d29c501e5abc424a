/*
 * Turns the vector drawings into finished images. The public functions each choose a drawing, the
 * unit box it was made for and a ground, and Render rasterises that choice. A row index k selects
 * the drawing in icons::Rows and the file name in RowIconNames, so both tables must keep one
 * order.
 */
#include "artwork/Icons.h"

#include "artwork/Primitives.h"

#include <QRadialGradient>

#include <cmath>

namespace outfitter::artwork {

const std::array<const char *, RowIconCount> RowIconNames = {"attack",  "defence",    "power",   "knowledge", "luck",
                                                             "morale",  "initiative", "gold",    "wood",      "ore",
                                                             "mercury", "sulphur",    "crystal", "gem"};

namespace {

// Draws in a units x units box at four times the final resolution, then scales down:
// smoother edges than drawing small.
QImage Render(int pixels, double units, const QColor &background, icons::TDrawing draw)
{
    constexpr int Over = 4;
    QImage big(pixels * Over, pixels * Over, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so the ground must be laid before anything is
    // drawn.
    big.fill(background);
    {
        // The inner block ends the painter before the image is read for scaling.
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(pixels * Over / units, pixels * Over / units);
        draw(p);
    }
    return big.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ProgramPicture(QPainter &p)
{
    QRadialGradient sky(QPointF(24, 18), 30);
    sky.setColorAt(0, QColor(80, 120, 210));
    sky.setColorAt(1, QColor(20, 35, 90));
    p.setPen(Line(QColor(10, 15, 40), 1.2));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(1, 1, 46, 46), 8, 8);
    // Shrinks the helmet about its centre and lowers it one unit: (24, 24) lands on (24, 25).
    p.translate(24, 25);
    p.scale(0.9, 0.9);
    p.translate(-24, -24);
    icons::Helmet(p);
}

} // namespace

QImage RowIcon(int k, qreal ratio)
{
    // Whole pixels, so that a fractional ratio still lies on the screen's pixels unscaled.
    const int pixels = ratio > 1 ? static_cast<int>(std::lround(RowIconSide * ratio)) : RowIconSide;
    // A k outside 0 to 13 makes at() throw; a negative one wraps to a huge index.
    QImage icon = Render(pixels, RowIconSide, RowBackground, icons::Rows.at(static_cast<std::size_t>(k)))
                      .convertToFormat(QImage::Format_RGB32);
    if (ratio > 1)
        icon.setDevicePixelRatio(ratio);
    return icon;
}

QImage HelmetIcon(int pixels) { return Render(pixels, 48, Qt::transparent, icons::Helmet); }

QImage ProgramIcon(int pixels) { return Render(pixels, 48, Qt::transparent, ProgramPicture); }

} // namespace outfitter::artwork
