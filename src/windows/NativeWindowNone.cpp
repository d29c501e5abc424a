#include "windows/NativeWindow.h"

// A platform without a window system of its own (offscreen), or one whose captions and frames
// Qt reports as they are.
namespace outfitter::native {

std::optional<QMargins> FrameMargins(const QWidget *) { return std::nullopt; }

void EmptyCaption(QWidget *) {}

void TitleBarButtons(QWidget *) {}

} // namespace outfitter::native
