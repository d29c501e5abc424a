#include "JpegImage.h"

#include <cstring>

namespace outfitter {

QImage ToQImage(const TRgbImage &image)
{
    QImage out(image.Width, image.Height, QImage::Format_RGB888);
    const std::size_t rowBytes = static_cast<std::size_t>(image.Width) * 3;
    for (int y = 0; y < image.Height; ++y)
        std::memcpy(out.scanLine(y), image.Pixels.data() + rowBytes * static_cast<std::size_t>(y), rowBytes);
    return out;
}

QImage LoadJpegImage(const std::string &name, int minSide)
{
    return ToQImage(LoadJpegFile(name, {}, minSide));
}

} // namespace outfitter
