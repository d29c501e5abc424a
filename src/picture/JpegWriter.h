#pragma once

#include "JpegLoader.h"

#include <string>

namespace outfitter {

// Encodes an RGB image as a baseline JPEG file's bytes. Throws EPictureError on failure.
// fullChroma keeps colour at full resolution (4:4:4) instead of halving it: flat areas next
// to edges then decode closer to their true colour.
std::string EncodeJpeg(const TRgbImage &image, int quality = 90, bool fullChroma = false);

} // namespace outfitter
