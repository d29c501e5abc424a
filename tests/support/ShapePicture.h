#pragma once
// A slot picture as ordinary data draws one: on a flat background of the key colour, a disc
// with a dark rim, anti-aliased, holding a highlight close to the key colour. Tests of the
// colour key look at it before and after JPEG.

#include "picture/JpegLoader.h"

#include <array>

namespace outfitter::test {

using TColour = std::array<unsigned char, 3>;

inline constexpr int ShapeSide = 50;

// The drawn picture, 50 x 50.
TRgbImage ShapeOnKey(const TColour &key);

// How far the centre of pixel (x, y) lies outside the disc's edge, in pixels (negative inside).
double OutsideShape(int x, int y);
// Whether pixel (x, y) lies wholly inside the highlight.
bool InsideHighlight(int x, int y);
// A pixel well inside the highlight, away from its edge.
inline constexpr int HighlightX = 19;
inline constexpr int HighlightY = 17;

} // namespace outfitter::test
