#pragma once

#include "picture/ColourKey.h"
#include "picture/JpegLoader.h"

#include <QImage>

#include <string>

namespace outfitter {

QImage ToQImage(const TRgbImage &image);
TRgbImage FromQImage(const QImage &image);
// With its alpha channel.
QImage ToQImage(const TRgbaImage &image);

// A picture drawn with Qt, as JPEG file bytes encoded by libjpeg.
std::string EncodeQImage(const QImage &image, int quality = 90, bool fullChroma = false);

// A JPEG file named as the data names it, relative to the working folder, decoded by
// libjpeg. Throws EPictureError ("Cannot open file %s", "JPEG error #%d").
QImage LoadJpegImage(const std::string &name, int minSide = 0);

} // namespace outfitter
