/*
 * Decodes JPEG bytes in memory, opens picture files and reads raw files, and compares what comes
 * out. Most of the work is in one table of pictures, built by recipe or damaged on purpose, which
 * are decoded in turn and checked against either a size and middle colour or an error text. Files
 * with a rewritten header or added empty scans probe the limits at and just past their edges. The
 * file tests write to a temporary folder first and then load from it.
 */
#include "picture/JpegLoader.h"

#include "support/PictureWriter.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <jerror.h>
#include <jpeglib.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace outfitter;
using namespace outfitter::test;

namespace {

struct TColour {
    int R, G, B;
};

// One row of the table: a picture's bytes and what decoding them must give. Width, height and
// centre count only for a row that loads, so the refused rows leave them at their defaults.
struct TPictureCase {
    const char *what;
    std::string bytes;
    int minSide;
    std::string error; // empty: the picture loads
    int width = 0, height = 0;
    std::optional<TColour> centre = std::nullopt; // the colour the middle pixel shows, give or take JPEG's rounding
};

// Built from libjpeg's own codes in jerror.h, so a row states the exact reason for a refusal and
// not just that there was one.
std::string JpegError(int code) { return "JPEG error #" + std::to_string(code); }

TJpegRecipe Recipe(int width, int height, TJpegKind kind = TJpegKind::Rgb, bool progressive = false)
{
    TJpegRecipe recipe;
    recipe.Width = width;
    recipe.Height = height;
    recipe.Kind = kind;
    recipe.Progressive = progressive;
    return recipe;
}

// The same ink amounts in either storage convention. Both must decode to InkColour, so a decoder
// that treated the two alike would fail one of the CMYK rows.
TJpegRecipe Inks(TJpegKind kind, bool adobeInverted)
{
    TJpegRecipe recipe = Recipe(16, 16, kind);
    recipe.Ink = {0, 155, 255, 55};
    recipe.AdobeInverted = adobeInverted;
    return recipe;
}

// C 0, M 155, Y 255, K 55 in 0..255 ink: 255 x (1 - ink) x (1 - K) for each channel.
constexpr TColour InkColour{200, 78, 0};

TEST(JpegLoaderTest, AnswersEveryPictureWithinItsBounds)
{
    const std::string colour = MakeJpeg(Recipe(16, 16, TJpegKind::Rgb, true));
    const std::string grey = MakeJpeg(Recipe(16, 16, TJpegKind::Grey, true));
    const std::string large = MakeJpeg(Recipe(MaxJpegSide, MaxJpegSide, TJpegKind::Rgb, true));
    const std::string plain = MakeJpeg(Recipe(64, 48));
    // libjpeg's simple progression writes 10 scans for colour pictures.
    const int colourScans = 10;
    // The scan rows meet the limit exactly: the picture's 10 scans plus MaxJpegScans - 10 empty
    // ones make MaxJpegScans, which loads, and one more is refused. The thumbnail rows show the
    // scale: 400x440 at an eighth is 50x55, with both sides still at least 50.
    const std::vector<TPictureCase> cases = {
        {"a 1x1 picture loads", MakeJpeg(Recipe(1, 1)), 0, "", 1, 1, TColour{200, 60, 40}},
        {"a progressive picture loads", MakeJpeg(Recipe(64, 48, TJpegKind::Rgb, true)), 0, "", 64, 48},
        {"a thumbnail is scaled down while both sides stay at least the size asked for", MakeJpeg(Recipe(400, 440)), 50,
         "", 50, 55},
        {"the largest side allowed loads", MakeJpeg(Recipe(MaxJpegSide, 8)), 0, "", static_cast<int>(MaxJpegSide), 8},
        {"a side one pixel larger is refused", MakeJpeg(Recipe(8, MaxJpegSide + 1)), 0, JpegError(JERR_IMAGE_TOO_BIG)},
        {"a progressive file declaring 65481x65500 is refused from its header", WithDeclaredSize(colour, 65481, 65500),
         0, JpegError(JERR_IMAGE_TOO_BIG)},
        {"a greyscale progressive file declaring 30000x30000 is refused as a thumbnail too",
         WithDeclaredSize(grey, 30000, 30000), 50, JpegError(JERR_IMAGE_TOO_BIG)},
        {"a colour progressive file declaring 30000x30000 is refused", WithDeclaredSize(colour, 30000, 30000), 0,
         JpegError(JERR_IMAGE_TOO_BIG)},
        {"a file as many scans long as allowed loads", WithEmptyScans(colour, MaxJpegScans - colourScans), 0, "", 16,
         16, TColour{200, 60, 40}},
        {"one scan more is refused", WithEmptyScans(colour, MaxJpegScans - colourScans + 1), 0,
         JpegError(JERR_BAD_SCAN_SCRIPT)},
        {"the largest progressive picture with 5000 empty scans is refused", WithEmptyScans(large, 5000), 0,
         JpegError(JERR_BAD_SCAN_SCRIPT)},
        {"and as a thumbnail", WithEmptyScans(large, 5000), 50, JpegError(JERR_BAD_SCAN_SCRIPT)},
        {"CMYK under Adobe's marker (inverted inks) shows its colour", MakeJpeg(Inks(TJpegKind::Cmyk, true)), 0, "", 16,
         16, InkColour},
        {"CMYK without the marker (plain inks) shows its colour", MakeJpeg(Inks(TJpegKind::Cmyk, false)), 0, "", 16, 16,
         InkColour},
        {"YCCK shows its colour", MakeJpeg(Inks(TJpegKind::Ycck, true)), 0, "", 16, 16, InkColour},
        {"a CMYK thumbnail is scaled like any other", MakeJpeg([] {
             TJpegRecipe s = Inks(TJpegKind::Cmyk, true);
             s.Width = s.Height = 400;
             s.Progressive = true;
             return s;
         }()),
         50, "", 50, 50, InkColour},
        {"greyscale comes out as RGB", MakeJpeg(Recipe(8, 8, TJpegKind::Grey)), 0, "", 8, 8, TColour{200, 200, 200}},
        {"a file cut inside its picture data loads what is there (libjpeg only warns)",
         plain.substr(0, plain.size() - 40), 0, "", 64, 48},
        {"a file cut inside its header is refused", plain.substr(0, 100), 0, JpegError(JERR_NO_IMAGE)},
        {"an empty file is refused", "", 0, JpegError(JERR_INPUT_EMPTY)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto *data = reinterpret_cast<const unsigned char *>(c.bytes.data());
        try {
            const TRgbImage image = DecodeJpeg(data, c.bytes.size(), c.minSide);
            if (!c.error.empty()) {
                ADD_FAILURE() << "loaded as " << image.Width << "x" << image.Height;
                continue;
            }
            EXPECT_EQ(image.Width, c.width);
            EXPECT_EQ(image.Height, c.height);
            EXPECT_EQ(image.Pixels.size(), static_cast<std::size_t>(image.Width) * image.Height * 3);
            // EXPECT_EQ does not end the test, so the size is tested again before indexing; a
            // short buffer would otherwise be read past its end.
            if (c.centre && image.Pixels.size() == static_cast<std::size_t>(image.Width) * image.Height * 3) {
                // Three bytes a pixel, row by row: for 16x16 the middle pixel is (8, 8), at (8 x
                // 16 + 8) x 3 = 408.
                const std::size_t at = (static_cast<std::size_t>(image.Height / 2) * image.Width + image.Width / 2) * 3;
                EXPECT_NEAR(image.Pixels[at], c.centre->R, 3);
                EXPECT_NEAR(image.Pixels[at + 1], c.centre->G, 3);
                EXPECT_NEAR(image.Pixels[at + 2], c.centre->B, 3);
            }
        } catch (const EPictureError &e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

TEST(JpegLoaderTest, RefusesAFileTooLargeToBeAPictureBeforeReadingIt)
{
    TTempFolder folder;
    // A good picture with enough zeros behind it to pass MaxJpegFileBytes by the picture's own
    // length. Fits.jpg has the same shape and loads, which rules out the trailing zeros as the
    // cause of the refusal.
    folder.Write("Big.jpg", MakeJpeg(Recipe(8, 8)) + std::string(MaxJpegFileBytes, '\0'));
    folder.Write("Fits.jpg", MakeJpeg(Recipe(8, 8)) + std::string(1024, '\0'));
    EXPECT_EQ(LoadJpegFile("Fits.jpg", folder.Str()).Width, 8);
    try {
        LoadJpegFile("Big.jpg", folder.Str());
        FAIL() << "loaded";
    } catch (const EPictureError &e) {
        EXPECT_STREQ(e.what(), "Cannot open file Big.jpg");
    }
}

TEST(JpegLoaderTest, ReadsEveryByteOfAPictureFileWhateverItsSize)
{
    TTempFolder folder;
    // Empty, one byte, exactly 65536, one more, and three times that with a remainder: sizes where
    // a reader working in blocks could drop or repeat a piece.
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{65536}, std::size_t{65537}, std::size_t{3 * 65536 + 7}}) {
        std::string bytes(size, '\0');
        // The pattern repeats after 251 bytes, which does not divide 65536, so a block read twice
        // or out of place shows up as a difference.
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 131 % 251);
        folder.Write("Any.jpg", bytes);
        const std::vector<unsigned char> read = ReadPictureFile("Any.jpg", folder.Str());
        EXPECT_EQ(std::string(read.begin(), read.end()), bytes) << size << " bytes";
    }
}

} // namespace
