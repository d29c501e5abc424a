/*
 * Draws the test disc from a few constants and answers where a pixel lies in it. ShapeOnKey and
 * the two queries share those constants and the Ellipse formula, so what a test asks about matches
 * what was drawn.
 */
#include "support/ShapePicture.h"

#include <cmath>

namespace outfitter::test {
namespace {

constexpr double CentreX = 25, CentreY = 26, Radius = 16, Rim = 2;
constexpr double HighlightCentreX = 20, HighlightCentreY = 18, HighlightRx = 6, HighlightRy = 4;

double Ellipse(double x, double y) // below 1 inside the highlight
{
    const double dx = (x - HighlightCentreX) / HighlightRx, dy = (y - HighlightCentreY) / HighlightRy;
    return dx * dx + dy * dy;
}

} // namespace

// Measured from the pixel's centre, hence the halves: pixel (25, 26) gives about 0.71 - 16 =
// -15.29.
double OutsideShape(int x, int y) { return std::hypot(x + 0.5 - CentreX, y + 0.5 - CentreY) - Radius; }

bool InsideHighlight(int x, int y)
{
    // All four corners inside.
    return Ellipse(x, y) < 1 && Ellipse(x + 1, y) < 1 && Ellipse(x, y + 1) < 1 && Ellipse(x + 1, y + 1) < 1;
}

TRgbImage ShapeOnKey(const TColour &key)
{
    const TColour rim{40, 32, 28}, fill{60, 120, 50};
    TColour highlight; // close to the key, but not it
    // Steps towards the middle of the range, so no channel wraps: 255 becomes 245 and 0 becomes
    // 10.
    for (int c = 0; c < 3; ++c)
        highlight[c] = static_cast<unsigned char>(key[c] > 127 ? key[c] - 10 : key[c] + 10);
    constexpr int Over = 4;
    TRgbImage image;
    image.Width = image.Height = ShapeSide;
    for (int y = 0; y < ShapeSide; ++y)
        for (int x = 0; x < ShapeSide; ++x) {
            double sum[3] = {};
            for (int sy = 0; sy < Over; ++sy)
                for (int sx = 0; sx < Over; ++sx) {
                    const double px = x + (sx + 0.5) / Over, py = y + (sy + 0.5) / Over;
                    const double r = std::hypot(px - CentreX, py - CentreY);
                    // Tested from the outside in, so the rim covers the sliver of highlight that
                    // reaches past radius 14.
                    const TColour &colour = r > Radius            ? key
                                            : r > Radius - Rim    ? rim
                                            : Ellipse(px, py) < 1 ? highlight
                                                                  : fill;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += colour[c];
                }
            // The mean of 16 samples smooths the edges: eight of 255 and eight of 40 give 147.5,
            // stored as 148.
            for (const double s : sum)
                image.Pixels.push_back(static_cast<unsigned char>(std::lround(s / (Over * Over))));
        }
    return image;
}

} // namespace outfitter::test
