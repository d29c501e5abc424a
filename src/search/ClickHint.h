#pragma once
// The lines a thumbnail's hint shows about a left click. A ring's slot is the ring question's
// answer, and closing the question answers too, so a ring's hint promises no slot: it gives
// both answers, one short line each, unless they come to the same.

#include "search/PreviewText.h"

#include <cstdint>
#include <vector>

namespace outfitter {

// What a click on a ring would do with the question answered: slot 0 the upper ring, 1 the lower.
TPreview PreviewRingAnswer(const TPreviewOutfit &outfit, std::int32_t index, std::uint8_t slot);

// For a ring the hero may wear, whose two answers differ: "Если в верхнее: …" and
// "Если в нижнее: …", each what comes off, then the changes, on one line. Else (any other
// artifact, a refused ring, two answers alike) PreviewLines of the click.
std::vector<TPreviewLine> ClickHintLines(const TPreviewOutfit &outfit, std::int32_t index);

} // namespace outfitter
