/*
 * Maps typed text, a step up or down and the limits of a screen onto the ascending ZoomSteps, so
 * that every zoom returned from here is one of those steps.
 */
#include "formats/Zoom.h"

#include <charconv>
#include <cstdint>

namespace outfitter {

std::optional<int> ParseZoom(std::string_view text)
{
    // One percent sign at most is dropped: "150%" gives 150, while "150%%" and "150 %" leave
    // characters unread and give nothing.
    if (!text.empty() && text.back() == '%')
        text.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    for (const int step : ZoomSteps)
        if (step == value)
            return value;
    return std::nullopt;
}

int NextZoom(int zoom, int direction)
{
    // Finds the last step not above zoom. For 130 that is 125, which is already the step below, so
    // going down moves the index only when zoom is itself a step.
    int index = 0;
    for (std::size_t i = 0; i < ZoomSteps.size(); ++i)
        if (ZoomSteps[i] <= zoom)
            index = static_cast<int>(i);
    if (direction > 0 && index + 1 < static_cast<int>(ZoomSteps.size()))
        ++index;
    else if (direction < 0 && index > 0 && ZoomSteps[static_cast<std::size_t>(index)] == zoom)
        --index;
    return ZoomSteps[static_cast<std::size_t>(index)];
}

int FittingZoom(int wanted, TSize window, TSize screen)
{
    // In 64 bits: a screen's size times a percentage stays exact.
    const auto fits = [&](int zoom) {
        return std::int64_t(window.Width) * zoom <= std::int64_t(screen.Width) * 100 &&
               std::int64_t(window.Height) * zoom <= std::int64_t(screen.Height) * 100;
    };
    // The steps ascend, so the last one that passes is the largest.
    int best = ZoomSteps.front();
    for (const int step : ZoomSteps)
        if (step <= wanted && fits(step))
            best = step;
    return best;
}

} // namespace outfitter
