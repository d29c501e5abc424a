#include "picture/ColourKey.h"

#include "picture/JpegWriter.h"
#include "support/ShapePicture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

namespace outfitter::test {
namespace {

struct TKeyCase {
    const char *Name;
    TColour Key;
    bool FullChroma;
};

void PrintTo(const TKeyCase &c, std::ostream *out) { *out << c.Name; }

class ColourKeyOnJpeg : public testing::TestWithParam<TKeyCase> {
protected:
    // The shape picture through JPEG at quality 75, as ordinary data holds it, with one pixel
    // of exactly the key colour (the lower-left one, as decoded) planted inside the highlight,
    // as JPEG often leaves one.
    void SetUp() override
    {
        const std::string bytes = EncodeJpeg(ShapeOnKey(GetParam().Key), 75, GetParam().FullChroma);
        FDecoded = DecodeJpeg(reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size());
        for (int c = 0; c < 3; ++c)
            FKey[c] = FDecoded.Pixels[Index(0, ShapeSide - 1) * 3 + c];
        for (int c = 0; c < 3; ++c)
            FDecoded.Pixels[Index(HighlightX, HighlightY) * 3 + c] = FKey[c];
        FKeyed = KeyOut(FDecoded);
    }

    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(y) * ShapeSide + x; }
    int Alpha(int x, int y) const { return FKeyed.Pixels[Index(x, y) * 4 + 3]; }
    bool IsKey(int x, int y) const
    {
        for (int c = 0; c < 3; ++c)
            if (FDecoded.Pixels[Index(x, y) * 3 + c] != FKey[c])
                return false;
        return true;
    }

    TRgbImage FDecoded;
    TColour FKey{};
    TRgbaImage FKeyed;
};

TEST_P(ColourKeyOnJpeg, BackgroundGoesNoiseAndAllWhileEnclosedNearKeyStays)
{
    struct TRegion {
        const char *What;
        std::function<bool(int, int)> Holds;
        int MinAlpha, MaxAlpha;
    };
    const TRegion regions[] = {
        {"every pixel of exactly the key colour, the one in the highlight too",
         [this](int x, int y) { return IsKey(x, y); }, 0, 0},
        {"the background two pixels or more off the disc", [](int x, int y) { return OutsideShape(x, y) >= 2; }, 0, 0},
        {"the JPEG noise in the ring just off the disc",
         [](int x, int y) { return OutsideShape(x, y) >= 0.75 && OutsideShape(x, y) < 2; }, 0, 64},
        {"the art well inside the disc", [](int x, int y) { return OutsideShape(x, y) <= -1.5; }, 255, 255},
    };
    for (const TRegion &region : regions)
        for (int y = 0; y < ShapeSide; ++y)
            for (int x = 0; x < ShapeSide; ++x) {
                // The art region's rule yields to the exact-key rule at the planted pixel.
                if (!region.Holds(x, y) || (region.MinAlpha > 0 && IsKey(x, y)))
                    continue;
                EXPECT_GE(Alpha(x, y), region.MinAlpha) << region.What << " at " << x << "," << y;
                EXPECT_LE(Alpha(x, y), region.MaxAlpha) << region.What << " at " << x << "," << y;
            }
}

TEST_P(ColourKeyOnJpeg, KeyPixelInsideTheHighlightDoesNotOpenIt)
{
    EXPECT_EQ(Alpha(HighlightX, HighlightY), 0);
    int highlight = 0;
    for (int y = 0; y < ShapeSide; ++y)
        for (int x = 0; x < ShapeSide; ++x)
            if (InsideHighlight(x, y) && !IsKey(x, y)) {
                ++highlight;
                EXPECT_EQ(Alpha(x, y), 255) << "highlight at " << x << "," << y;
            }
    EXPECT_GT(highlight, 20);
}

INSTANTIATE_TEST_SUITE_P(Quality75, ColourKeyOnJpeg,
                         testing::Values(TKeyCase{"WhiteHalvedChroma", {255, 255, 255}, false},
                                         TKeyCase{"WhiteFullChroma", {255, 255, 255}, true},
                                         TKeyCase{"SkyBlueHalvedChroma", {150, 190, 235}, false},
                                         TKeyCase{"SkyBlueFullChroma", {150, 190, 235}, true}),
                         [](const testing::TestParamInfo<TKeyCase> &info) { return std::string(info.param.Name); });

// Without JPEG noise: the anti-aliased edge gets a partial alpha, and its colour is the rim's
// with the key's share taken out, so no pale rim shows over a dark doll.
TEST(ColourKey, AntiAliasedEdgeIsSoftAndCarriesNoKeyColour)
{
    const TColour white{255, 255, 255};
    const TRgbImage drawn = ShapeOnKey(white);
    const TRgbaImage keyed = KeyOut(drawn);
    int partial = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(ShapeSide) * ShapeSide; ++i) {
        const int alpha = keyed.Pixels[i * 4 + 3];
        if (alpha == 0 || alpha == 255)
            continue;
        ++partial;
        if (alpha >= 64) { // the rim colour (40, 32, 28), not a paler one
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(keyed.Pixels[i * 4 + c], 60) << "pixel " << i;
        }
    }
    EXPECT_GT(partial, 40); // around the whole disc
}

} // namespace
} // namespace outfitter::test
