/*
 * Copies pixels between the JPEG code's packed buffers and QImage: loading decodes a file and then
 * converts the result, encoding converts first and then compresses.
 */
#include "JpegImage.h"

#include <cstring>

#include "JpegWriter.h"

namespace outfitter {

QImage ToQImage(const TRgbImage &image)
{
    QImage out(image.Width, image.Height, QImage::Format_RGB888);
    const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * 3;
    // Copied row by row because QImage pads each RGB888 scan line to a multiple of four bytes
    // while Pixels is packed: at width 5 a row is 15 bytes in Pixels but 16 in the QImage.
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(out.scanLine(y), image.Pixels.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
    return out;
}

QImage ToQImage(const TRgbaImage &image)
{
    QImage out(image.Width, image.Height, QImage::Format_RGBA8888);
    const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * 4;
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(out.scanLine(y), image.Pixels.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
    return out;
}

TRgbImage FromQImage(const QImage &image)
{
    // The copy below counts on three bytes a pixel, whatever format came in; an alpha channel is
    // dropped here.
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

QImage LoadJpegImage(const std::string &name, int minSide)
{
    return ToQImage(LoadJpegFile(name, {}, minSide));
}

} // namespace outfitter
