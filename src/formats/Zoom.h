#pragma once
// The window's zoom: the steps a player can choose, and the largest of them at which the window
// still fits on the screen. The screen's own ratio multiplies the zoom; both sizes given here are
// at zoom 100 %, in the screen's logical pixels.

#include <array>
#include <optional>
#include <string_view>

namespace outfitter {

constexpr std::array<int, 5> ZoomSteps{100, 125, 150, 175, 200};
constexpr int DefaultZoom = 100;

// The step a stored or typed percentage names ("150", "150%"), or nothing for anything else.
std::optional<int> ParseZoom(std::string_view text);

// The step next to the given one, up (direction > 0) or down; the same step at either end.
int NextZoom(int zoom, int direction);

struct TSize {
    int Width = 0;
    int Height = 0;
};

// The largest step not above wanted at which a window of the given size fits in the screen's
// free area; 100 % when none does, since the window cannot shrink below its layout.
int FittingZoom(int wanted, TSize window, TSize screen);

} // namespace outfitter
