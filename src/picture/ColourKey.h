#pragma once
// The colour key of slot pictures: which pixels of a picture let the doll show through.
//
// The key is the colour of the lower-left pixel. Every pixel of exactly that colour is
// transparent. JPEG moves most of a flat background a little off that colour, more so near
// edges, so the background is taken as the region of pixels near the key that reaches the
// picture's border through pixels near the key. Near-key areas enclosed by the art (a white
// highlight on a white-keyed helmet) stay opaque. The first pixels inside that region's edge
// get an alpha that says how much of the art colour they carry, and the key's share is taken
// out of their colour, so edges stay anti-aliased without a pale rim.

#include "picture/JpegLoader.h"

#include <vector>

namespace outfitter {

// 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom, 4 bytes a pixel.
struct TRgbaImage {
    int Width = 0;
    int Height = 0;
    std::vector<unsigned char> Pixels;
};

struct TKeySettings {
    // The largest difference from the key, in any one of red, green and blue, of a pixel that
    // still counts as background when the background reaches it.
    int Tolerance = 56;
    // How many pixels inside the background's edge get a partial alpha.
    int EdgeWidth = 1;
};

// The picture with an alpha channel as the colour key gives it. Pure: the same picture
// always gives the same result. An empty picture gives an empty one.
TRgbaImage KeyOut(const TRgbImage &picture, const TKeySettings &settings = {});

} // namespace outfitter
