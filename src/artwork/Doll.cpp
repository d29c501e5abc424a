#include "artwork/Doll.h"

#include "artwork/DollParts.h"
#include "picture/JpegImage.h"

#include <QPainter>

#include <cmath>

namespace outfitter::artwork {

QImage DrawDoll(int race, bool woman, qreal ratio)
{
    // Whole pixels that the picture fills exactly, so that at a fractional ratio it lies on the
    // screen's pixels unscaled.
    const int width = ratio > 1 ? static_cast<int>(std::lround(DollWidth * ratio)) : DollWidth;
    const int height = ratio > 1 ? static_cast<int>(std::lround(DollHeight * ratio)) : DollHeight;
    QImage picture(width, height, QImage::Format_RGB32);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        if (width != DollWidth || height != DollHeight)
            p.scale(static_cast<qreal>(width) / DollWidth, static_cast<qreal>(height) / DollHeight);
        doll::Race(p, race, woman);
    }
    if (ratio > 1)
        picture.setDevicePixelRatio(ratio);
    return picture;
}

std::string EncodeDoll(const QImage &doll) { return EncodeQImage(doll, 92); }

} // namespace outfitter::artwork
