#pragma once
// The few things said to the window system itself, past Qt: one implementation file per system
// (X11, Windows, and one for the others, the offscreen platform among them).

#include <QMargins>

#include <optional>

class QWidget;

namespace outfitter::native {

// The frame's widths on each side of the window as the window system records them (none yet
// while it has drawn no frame), or nullopt where it keeps no record of its own: Qt's frame
// geometry tells then.
std::optional<QMargins> FrameMargins(const QWidget *window);

// Leaves the window's caption empty where Qt would put the application's name in its place.
// Called when the window is shown, before it is mapped; the title never changes afterwards.
void EmptyCaption(QWidget *window);

// Tells the window system which title-bar buttons the window's flags ask for (close, minimise,
// maximise, the system menu) and that a window of fixed size has no resizing frame, where Qt
// tells only part of it. Called when the window is shown, before it is mapped.
void TitleBarButtons(QWidget *window);

} // namespace outfitter::native
