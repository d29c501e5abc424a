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

} // namespace outfitter::native
