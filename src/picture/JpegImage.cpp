/*
 * Copies pictures row by row between unpadded pixel vectors and Qt images, and joins those copies
 * to the JPEG reader and writer.
 */
#include "picture/JpegImage.h"

#include "picture/JpegWriter.h"

#include <cstring>

namespace outfitter {

namespace {

// Rows without padding into a QImage, whose rows may have some.
template <class TImage> QImage RowsToQImage(const TImage &image, QImage::Format format, int bytesPerPixel)
{
    QImage out(image.Width, image.Height, format);
    // Only the pixel bytes are copied, since QImage aligns its rows to 4 bytes: an RGB row 50
    // pixels wide has 150 bytes here but takes 152 there.
    const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * bytesPerPixel;
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(out.scanLine(y), image.Pixels.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
    return out;
}

} // namespace

QImage ToQImage(const TRgbImage &image) { return RowsToQImage(image, QImage::Format_RGB888, 3); }

QImage ToQImage(const TRgbaImage &image) { return RowsToQImage(image, QImage::Format_RGBA8888, 4); }

TRgbImage FromQImage(const QImage &image)
{
    // Fixes the layout at 3 bytes a pixel whatever format came in, which the row copy below
    // depends on; an alpha channel is lost.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    TRgbImage out;
    out.Width = rgb.width();
    out.Height = rgb.height();
    const std::size_t rowBytes = static_cast<std::size_t>(out.Width) * 3;
    out.Pixels.resize(rowBytes * static_cast<std::size_t>(out.Height));
    for (int y = 0; y < out.Height; ++y)
        std::memcpy(out.Pixels.data() + rowBytes * static_cast<std::size_t>(y), rgb.constScanLine(y), rowBytes);
    return out;
}

std::string EncodeQImage(const QImage &image, int quality, bool fullChroma)
{
    return EncodeJpeg(FromQImage(image), quality, fullChroma);
}

// With minSide above 0 the image can come back smaller than the file's own size.
QImage LoadJpegImage(const std::string &name, int minSide) { return ToQImage(LoadJpegFile(name, {}, minSide)); }

} // namespace outfitter
