#pragma once

#include <QImage>

#include <string>

#include "JpegLoader.h"

namespace outfitter {

QImage ToQImage(const TRgbImage &image);

// A JPEG file named as the data names it, relative to the working folder, decoded by
// libjpeg. Throws EPictureError ("Cannot open file %s", "JPEG error #%d").
QImage LoadJpegImage(const std::string &name, int minSide = 0);

} // namespace outfitter
