#include "windows/NativeWindow.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace outfitter::native {
namespace {

// The connection to the X server, when the program runs on X11. The offscreen platform answers
// to the X11 interface too, without a connection.
xcb_connection_t *X11Connection()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    return x11->connection();
}

xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

} // namespace

std::optional<QMargins> FrameMargins(const QWidget *window)
{
    // Qt asks for an X11 frame at a moment of its own and may keep an answer from before the
    // window manager had framed the window; the window manager's own record is read instead.
    xcb_connection_t *connection = X11Connection();
    if (!connection)
        return std::nullopt;
    const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), extents, XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    QMargins margins;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto *side = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        // Left, right, top, bottom.
        margins = QMargins(static_cast<int>(side[0]), static_cast<int>(side[2]), static_cast<int>(side[1]),
                           static_cast<int>(side[3]));
    }
    std::free(reply);
    return margins;
}

void EmptyCaption(QWidget *window)
{
    // On X11 the name goes to _NET_WM_NAME (WM_NAME already gets the empty title): write an
    // empty one over it. The title never changes afterwards, so Qt does not write it again.
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window->windowHandle())
        return;
    const xcb_atom_t name = Atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(connection, "UTF8_STRING");
    if (name == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), name, utf8, 8, 0,
                        nullptr);
    xcb_flush(connection);
}

void TitleBarButtons(QWidget *window)
{
    // Qt gives a title bar without buttons the Motif functions alone, and a window manager then
    // draws its own default buttons; for the other windows it offers resizing and its frame
    // whatever the size limits say. The hints are written whole: decorations and functions.
    xcb_connection_t *connection = X11Connection();
    if (!connection || !window->windowHandle())
        return;
    enum : std::uint32_t { Functions = 1, Decorations = 2 };
    enum : std::uint32_t { FuncResize = 2, FuncMove = 4, FuncMinimise = 8, FuncMaximise = 16, FuncClose = 32 };
    enum : std::uint32_t {
        DecorBorder = 2,
        DecorResize = 4,
        DecorTitle = 8,
        DecorMenu = 16,
        DecorMinimise = 32,
        DecorMaximise = 64
    };
    const Qt::WindowFlags flags = window->windowFlags();
    // Only a window that chooses its buttons; the others keep what Qt gives them.
    if (flags.testFlag(Qt::FramelessWindowHint) || !flags.testFlag(Qt::CustomizeWindowHint) ||
        !flags.testFlag(Qt::WindowTitleHint))
        return;
    // Flags, functions, decorations, input mode, status.
    std::uint32_t hints[5] = {Functions | Decorations, FuncMove, DecorBorder | DecorTitle, 0, 0};
    if (window->minimumSize() != window->maximumSize()) {
        hints[1] |= FuncResize;
        hints[2] |= DecorResize;
    }
    if (flags.testFlag(Qt::WindowSystemMenuHint))
        hints[2] |= DecorMenu;
    if (flags.testFlag(Qt::WindowMinimizeButtonHint)) {
        hints[1] |= FuncMinimise;
        hints[2] |= DecorMinimise;
    }
    if (flags.testFlag(Qt::WindowMaximizeButtonHint)) {
        hints[1] |= FuncMaximise;
        hints[2] |= DecorMaximise;
    }
    if (flags.testFlag(Qt::WindowCloseButtonHint))
        hints[1] |= FuncClose;
    const xcb_atom_t motif = Atom(connection, "_MOTIF_WM_HINTS");
    if (motif == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), motif, motif, 32,
                        5, hints);
    xcb_flush(connection);
}

} // namespace outfitter::native
