#pragma once
// The few things said to the window system itself, past Qt: one implementation file per system
// (X11, Windows, and one for the others, the offscreen platform among them). The X11 file serves
// every Linux build and does nothing on Wayland, which has no form for any of it: a client
// neither reads its frame (Qt draws the frame itself where the compositor does not, and knows
// it), nor sets its title-bar buttons (there is no protocol for them), and Qt hands the
// compositor the application's name for an empty title while its own frame shows none.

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
