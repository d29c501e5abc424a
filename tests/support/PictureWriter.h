#pragma once
// JPEG files of every kind the loader meets in the wild, written with libjpeg's compressor,
// and the hand edits that make hostile ones out of them.

#include <string>

namespace outfitter::test {

enum class TJpegKind { Grey, Rgb, Cmyk, Ycck };

struct TInk {
    unsigned char C = 0, M = 0, Y = 0, K = 0;
};

struct TJpegRecipe {
    int Width = 8;
    int Height = 8;
    TJpegKind Kind = TJpegKind::Rgb;
    bool Progressive = false;
    // Grey and RGB pictures: every pixel this colour (grey takes R).
    unsigned char R = 200, G = 60, B = 40;
    // CMYK and YCCK pictures: every pixel these inks (255 = full ink). With AdobeInverted
    // they are stored inverted under Adobe's marker, as Adobe's programs write them;
    // without, stored as they are and unmarked (CMYK only: YCCK needs the marker).
    TInk Ink;
    bool AdobeInverted = true;
};

std::string MakeJpeg(const TJpegRecipe &recipe);

// The same file with the frame header's width and height replaced.
std::string WithDeclaredSize(std::string jpeg, int width, int height);

// The same file with count empty scans of the first component before its end marker: each
// one more pass over the picture for the decoder, though it adds 10 bytes.
std::string WithEmptyScans(const std::string &jpeg, int count);

} // namespace outfitter::test
