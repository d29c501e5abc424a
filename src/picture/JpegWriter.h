#pragma once

#include "picture/JpegLoader.h"

#include <functional>
#include <string>

struct jpeg_compress_struct;

namespace outfitter {

// Encodes an RGB image as a baseline JPEG file's bytes. Throws EPictureError on failure.
// fullChroma keeps colour at full resolution (4:4:4) instead of halving it: flat areas next
// to edges then decode closer to their true colour.
std::string EncodeJpeg(const TRgbImage &image, int quality = 90, bool fullChroma = false);

// The one libjpeg compression loop, for any input: components 1 is grey, 3 RGB, 4 CMYK. setup
// gets the compressor once the input is described and libjpeg's defaults are set, to choose
// quality, sampling, progression and the like; row(y) gives row y, width * components bytes.
// Throws EPictureError with libjpeg's message number.
std::string CompressJpeg(int width, int height, int components,
                         const std::function<void(jpeg_compress_struct &)> &setup,
                         const std::function<const unsigned char *(int)> &row);

} // namespace outfitter
