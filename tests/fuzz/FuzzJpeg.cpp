// The JPEG loader, at full size and at thumbnail scale: any bytes either decode into a picture
// within the loader's bounds or fail as EPictureError, in bounded time and memory.

#include "catalogue/PageMap.h"
#include "fuzz/FuzzSupport.h"
#include "picture/JpegLoader.h"

using namespace outfitter;
using namespace outfitter::fuzz;

namespace {

bool Decode(const std::uint8_t *data, std::size_t size, int minSide, TRgbImage &image)
{
    try {
        image = DecodeJpeg(data, size, minSide);
    } catch (const EPictureError &) {
        return false;
    }
    Check(image.Width >= 1 && image.Height >= 1 && static_cast<unsigned>(image.Width) <= MaxJpegSide &&
              static_cast<unsigned>(image.Height) <= MaxJpegSide,
          "a decoded picture lies within the size limit");
    Check(image.Pixels.size() == static_cast<std::size_t>(image.Width) * image.Height * 3,
          "a decoded picture has 3 bytes a pixel");
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TRgbImage full, thumbnail;
    const bool fullOk = Decode(data, size, 0, full);
    const bool thumbnailOk = Decode(data, size, ThumbnailSize, thumbnail);
    if (fullOk && thumbnailOk)
        Check(thumbnail.Width <= full.Width && thumbnail.Height <= full.Height, "a thumbnail is never larger");
    return 0;
}
