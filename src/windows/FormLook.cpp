#include "windows/FormLook.h"

#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#ifdef OUTFITTER_X11
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

namespace outfitter {
namespace {

class TEntryHeight : public QStyledItemDelegate {
public:
    TEntryHeight(int height, QObject *parent) : QStyledItemDelegate(parent), FHeight(height) {}

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), FHeight};
    }

private:
    int FHeight;
};

#ifdef OUTFITTER_X11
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
#endif

// The frame's widths on each side of the window, or none while the window system has drawn
// no frame yet.
QMargins FrameMargins(const QWidget *window)
{
#ifdef OUTFITTER_X11
    // Qt asks for an X11 frame at a moment of its own and may keep an answer from before the
    // window manager had framed the window; the window manager's own record is read instead.
    if (xcb_connection_t *connection = X11Connection()) {
        const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
        xcb_get_property_reply_t *reply =
            xcb_get_property_reply(connection,
                                   xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), extents,
                                                    XCB_ATOM_CARDINAL, 0, 4),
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
#endif
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

class TCentring : public QObject {
public:
    TCentring(QWidget *window, QWidget *owner) : QObject(window), FWindow(window), FOwner(owner)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FWindow && event->type() == QEvent::Show) {
            // A dialog's own placement runs after this and keeps away from a window already moved.
            FWindow->removeEventFilter(this);
            QMargins guess = FrameMargins(FWindow);
            if (guess.isNull() && FOwner)
                guess = FrameMargins(FOwner->window());
            Place(guess);
            if (QWindow *handle = FWindow->windowHandle())
                handle->installEventFilter(this);
            else
                deleteLater();
        } else if (event->type() == QEvent::Expose && watched == FWindow->windowHandle() &&
                   FWindow->windowHandle()->isExposed()) {
            watched->removeEventFilter(this);
            connect(&FPoll, &QTimer::timeout, this, &TCentring::PlaceOnceFramed);
            FPoll.start(PollInterval);
        }
        return false;
    }

private:
    static constexpr int PollInterval = 20; // milliseconds
    static constexpr int PollLimit = 50;    // a window manager that takes longer keeps the guess

    // The frame may come a moment after the window is first exposed, and until then its
    // margins read as none or as nonsense.
    void PlaceOnceFramed()
    {
        const QMargins margins = FrameMargins(FWindow);
        const bool framed = margins.left() >= 0 && margins.top() >= 0 && margins.right() >= 0 &&
                            margins.bottom() >= 0 && !margins.isNull();
        if (framed)
            Place(margins);
        if (framed || ++FPolls >= PollLimit) {
            FPoll.stop();
            deleteLater();
        }
    }

    void Place(QMargins margins)
    {
        QRect area;
        if (FOwner)
            area = FOwner->window()->geometry().marginsAdded(FrameMargins(FOwner->window()));
        else if (const QScreen *screen = FWindow->screen())
            area = screen->availableGeometry();
        else
            return;
        const QPoint frame = CentredOrigin(FWindow->size().grownBy(margins), area);
        FWindow->setGeometry(QRect(frame + QPoint(margins.left(), margins.top()), FWindow->size()));
    }

    QWidget *FWindow;
    QPointer<QWidget> FOwner;
    QTimer FPoll;
    int FPolls = 0;
};

} // namespace

QFont PixelFont(int pixels, QFontDatabase::SystemFont kind)
{
    QFont font = QFontDatabase::systemFont(kind);
    font.setPixelSize(pixels);
    return font;
}

void PaintReadOnly(QWidget *field)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, ReadOnlyGrey);
    field->setPalette(palette);
}

void SetEntryHeight(QComboBox *list, int height) { list->setItemDelegate(new TEntryHeight(height, list)); }

void ShowEmptyCaption([[maybe_unused]] QWidget *window)
{
#ifdef OUTFITTER_X11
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
#endif
}

QPoint CentredOrigin(QSize frame, const QRect &area)
{
    return {area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2};
}

void CentreWhenShown(QWidget *window, QWidget *owner) { new TCentring(window, owner); }

} // namespace outfitter
