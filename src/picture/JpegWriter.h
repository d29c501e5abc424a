#pragma once

#include <string>

#include "JpegLoader.h"

namespace outfitter {

// Encodes an RGB image as a baseline JPEG file's bytes. Throws EPictureError on failure.
std::string EncodeJpeg(const TRgbImage &image, int quality = 90);

} // namespace outfitter
