/*
 * Makes JPEG files of one flat colour and alters their bytes afterwards. MakeJpeg leaves the
 * encoding to CompressJpeg, while the two functions after it patch a finished file without
 * decoding it. Both find their place through FrameHeaderAt, so a file without a SOF0 to SOF2
 * header makes them throw.
 */
#include "support/PictureWriter.h"

#include "picture/JpegErrors.h"
#include "picture/JpegWriter.h"

#include <stdexcept>
#include <vector>

namespace outfitter::test {
namespace {

// Offset of the frame header's marker (SOF0..SOF2), walking the marker segments.
std::size_t FrameHeaderAt(const std::string &jpeg)
{
    // Skips the two-byte start-of-image marker.
    std::size_t at = 2;
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<unsigned char>(jpeg[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2)
            return at;
        // The length counts its own two bytes but not the marker's: a segment of length 16 moves
        // at on by 18.
        at += 2 + (static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]));
    }
    throw std::runtime_error("no frame header");
}

void PutBigEndian16(std::string &bytes, std::size_t at, int value)
{
    bytes[at] = static_cast<char>((value >> 8) & 0xFF);
    bytes[at + 1] = static_cast<char>(value & 0xFF);
}

} // namespace

std::string MakeJpeg(const TJpegRecipe &recipe)
{
    // One row is enough, since every line of the picture is the same.
    std::vector<unsigned char> row;
    for (int x = 0; x < recipe.Width; ++x) {
        switch (recipe.Kind) {
        case TJpegKind::Grey:
            row.push_back(recipe.R);
            break;
        case TJpegKind::Rgb:
            row.insert(row.end(), {recipe.R, recipe.G, recipe.B});
            break;
        case TJpegKind::Cmyk:
        case TJpegKind::Ycck:
            for (const unsigned char ink : {recipe.Ink.C, recipe.Ink.M, recipe.Ink.Y, recipe.Ink.K})
                row.push_back(recipe.AdobeInverted ? static_cast<unsigned char>(255 - ink) : ink);
            break;
        }
    }
    const int components = recipe.Kind == TJpegKind::Grey ? 1 : recipe.Kind == TJpegKind::Rgb ? 3 : 4;
    return CompressJpeg(
        recipe.Width, recipe.Height, components,
        [&](jpeg_compress_struct &cinfo) {
            if (recipe.Kind == TJpegKind::Ycck)
                jpeg_set_colorspace(&cinfo, JCS_YCCK);
            // libjpeg turns this marker on by itself for CMYK output.
            if (recipe.Kind == TJpegKind::Cmyk && !recipe.AdobeInverted)
                cinfo.write_Adobe_marker = FALSE;
            jpeg_set_quality(&cinfo, 95, TRUE);
            // The scan script depends on the colour space, so this comes after
            // jpeg_set_colorspace.
            if (recipe.Progressive)
                jpeg_simple_progression(&cinfo);
        },
        [&](int) { return row.data(); });
}

std::string WithDeclaredSize(std::string jpeg, int width, int height)
{
    // Two marker bytes, two of length and one of precision come first, so height is at 5 and width
    // at 7.
    const std::size_t at = FrameHeaderAt(jpeg);
    PutBigEndian16(jpeg, at + 5, height);
    PutBigEndian16(jpeg, at + 7, width);
    return jpeg;
}

std::string WithEmptyScans(const std::string &jpeg, int count)
{
    // A DC scan of one component whose data ends at once: the decoder warns and goes on.
    const char component = jpeg[FrameHeaderAt(jpeg) + 10];
    const std::string scan = {'\xFF', '\xDA', 0, 8, 1, component, 0, 0, 0, 0};
    // The last two bytes are the end marker, put back after the scans.
    std::string out = jpeg.substr(0, jpeg.size() - 2);
    for (int i = 0; i < count; ++i)
        out += scan;
    return out + jpeg.substr(jpeg.size() - 2);
}

} // namespace outfitter::test
