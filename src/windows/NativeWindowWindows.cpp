#include "windows/NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <windows.h>

namespace outfitter::native {

// Windows tells the frame through Qt exactly: Qt asks the system for it at every move.
std::optional<QMargins> FrameMargins(const QWidget *) { return std::nullopt; }

void EmptyCaption(QWidget *window)
{
    // Qt gives the system "title - application" and the application's name alone for an empty
    // title; the caption is written straight to the window instead. The offscreen platform's
    // windows have no handle of the system's.
    if (QGuiApplication::platformName() != QLatin1String("windows") || !window->windowHandle())
        return;
    ::SetWindowTextW(reinterpret_cast<HWND>(window->winId()), L"");
}

// Qt makes the window's styles from its flags alone: a title bar without the system menu has no
// buttons, and a fixed size dialog frame no sizing border.
void TitleBarButtons(QWidget *) {}

} // namespace outfitter::native
