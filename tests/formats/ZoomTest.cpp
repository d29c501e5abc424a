#include "formats/Zoom.h"

#include <gtest/gtest.h>

#include <string>

namespace outfitter {
namespace {

TEST(ZoomTest, OnlyTheStepsAreReadBack)
{
    const struct {
        const char *Text;
        std::optional<int> Zoom;
    } cases[] = {
        {"100", 100},
        {"125", 125},
        {"200%", 200},
        {"175", 175},
        {"", std::nullopt},
        {"%", std::nullopt},
        {"120", std::nullopt},
        {"0", std::nullopt},
        {"-100", std::nullopt},
        {"150 ", std::nullopt},
        {"1.5", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"200%%", std::nullopt},
    };
    for (const auto &row : cases)
        EXPECT_EQ(ParseZoom(row.Text), row.Zoom) << '"' << row.Text << '"';
}

TEST(ZoomTest, NextStepsStopAtEitherEnd)
{
    EXPECT_EQ(NextZoom(100, +1), 125);
    EXPECT_EQ(NextZoom(175, +1), 200);
    EXPECT_EQ(NextZoom(200, +1), 200);
    EXPECT_EQ(NextZoom(125, -1), 100);
    EXPECT_EQ(NextZoom(100, -1), 100);
    // A value between steps (an old file, a hand edit) goes to the neighbouring steps.
    EXPECT_EQ(NextZoom(160, -1), 150);
    EXPECT_EQ(NextZoom(160, +1), 175);
}

TEST(ZoomTest, FallsBackToTheLargestStepThatFits)
{
    const TSize window{700, 600};
    const struct {
        int Wanted;
        TSize Screen;
        int Zoom;
    } cases[] = {
        {200, {1400, 1200}, 200},                           // exactly the screen
        {200, {1399, 1200}, 175}, {200, {1920, 1040}, 150}, // a full-HD screen with a panel
        {150, {3840, 2100}, 150},                           // never above the wish
        {125, {1366, 700}, 100},  {200, {640, 480}, 100},   // too small even at 100 %: the layout cannot shrink
        {200, {0, 0}, 100},
    };
    for (const auto &row : cases)
        EXPECT_EQ(FittingZoom(row.Wanted, window, row.Screen), row.Zoom)
            << row.Wanted << " % on " << row.Screen.Width << 'x' << row.Screen.Height;
}

} // namespace
} // namespace outfitter
