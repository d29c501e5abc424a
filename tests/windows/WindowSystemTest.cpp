// What the window system is given: the caption it shows and where the frames stand. On the
// offscreen platform a frame is equally wide all round; the X11 entry of this class runs it
// under a real window manager, whose title bar makes the frame deeper at the top, which is
// what centring has to allow for.

#include "support/GuiFixture.h"
#include "windows/InfoUnit.h"
#include "windows/MainUnit.h"
#include "windows/RingUnit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>

#ifdef OUTFITTER_X11
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

#include <cstdlib>
#include <memory>
#include <optional>

namespace outfitter::test {
namespace {

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Set by the script that starts a window manager for the X11 entry.
bool UnderWindowManager() { return qEnvironmentVariableIsSet("OUTFITTER_TEST_WINDOW_MANAGER"); }

#ifdef OUTFITTER_X11
xcb_connection_t *X11()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return OnX11() && x11 ? x11->connection() : nullptr;
}
#endif

// A property of a window as the X server holds it; nothing when the window has none.
std::optional<QByteArray> XProperty([[maybe_unused]] const QWidget &window, [[maybe_unused]] const char *name)
{
    std::optional<QByteArray> value;
#ifdef OUTFITTER_X11
    xcb_connection_t *connection = X11();
    if (!connection)
        return value;
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!atom)
        return value;
    const auto cookie = xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), atom->atom,
                                         XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
    std::free(atom);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    if (reply && reply->type != XCB_ATOM_NONE)
        value =
            QByteArray(static_cast<const char *>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
#endif
    return value;
}

std::optional<QString> XText(const QWidget &window, const char *name)
{
    const std::optional<QByteArray> bytes = XProperty(window, name);
    return bytes ? std::optional<QString>(QString::fromUtf8(*bytes)) : std::nullopt;
}

// The frame as the user sees it: on X11 the window's place on the screen as the server has it,
// grown by the extents that the window manager gave its frame (none while it has not framed it).
QRect ShownFrame(const QWidget &window)
{
#ifdef OUTFITTER_X11
    if (xcb_connection_t *connection = X11()) {
        const xcb_window_t id = static_cast<xcb_window_t>(window.winId());
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
        xcb_translate_coordinates_reply_t *place =
            xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
        QRect frame(place ? QPoint(place->dst_x, place->dst_y) : QPoint(), window.size());
        std::free(place);
        if (const std::optional<QByteArray> extents = XProperty(window, "_NET_FRAME_EXTENTS");
            extents && extents->size() == 16) {
            const auto *side =
                reinterpret_cast<const std::uint32_t *>(extents->constData()); // left, right, top, bottom
            frame.adjust(-int(side[0]), -int(side[2]), int(side[1]), int(side[3]));
        }
        return frame;
    }
#endif
    return window.frameGeometry();
}

// Equal gaps on both sides, give or take the odd pixel of a halving.
bool Centred(const QRect &frame, const QRect &area)
{
    const int horizontal = (frame.left() - area.left()) - (area.right() - frame.right());
    const int vertical = (frame.top() - area.top()) - (area.bottom() - frame.bottom());
    return std::abs(horizontal) <= 1 && std::abs(vertical) <= 1;
}

QString Describe(const QRect &frame, const QRect &area)
{
    return QStringLiteral("frame %1,%2 %3x%4 in %5,%6 %7x%8")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}

// A real frame has a title bar: deeper at the top than at the bottom.
bool HasTitleBar(const QWidget &window)
{
    const QRect frame = ShownFrame(window);
    return frame.height() - window.height() > 2 * (frame.width() - window.width());
}

} // namespace

class WindowSystemTest : public TGuiTest {
    Q_OBJECT

private:
    // The main window without data (the error box answered), shown where it places itself.
    std::unique_ptr<TMainForm> ShowMainForm()
    {
        Watch().ExpectBox();
        auto form = std::make_unique<TMainForm>();
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get(), 20000))
            qFatal("the main window never showed");
        // Until its frame is drawn and centred, the window may still move by itself.
        const QRect screen = form->screen()->availableGeometry();
        if (!QTest::qWaitFor(
                [&] { return (!UnderWindowManager() || HasTitleBar(*form)) && Centred(ShownFrame(*form), screen); }))
            qWarning("the main window's frame is not centred on the screen");
        return form;
    }

private slots:
    void ringDialogCaptionIsEmpty()
    {
        if (!OnX11())
            QSKIP("the window system's caption is read on X11 only");
        auto form = ShowMainForm();
        // The reader reads: the main window's caption is there.
        QCOMPARE(XText(*form, "_NET_WM_NAME").value_or(QString()), form->windowTitle());
        TRingForm ring(form.get());
        std::optional<QString> netName, name;
        Watch().ExpectDialog([&](QDialog *dialog) {
            if (!QTest::qWaitForWindowExposed(dialog))
                qWarning("the ring dialog never showed");
            netName = XText(*dialog, "_NET_WM_NAME");
            name = XText(*dialog, "WM_NAME");
            dialog->done(TRingForm::UpperRing);
        });
        ring.exec();
        QCOMPARE(name.value_or(QStringLiteral("<none>")), QString());
        QCOMPARE(netName.value_or(QStringLiteral("<none>")), QString());
    }

    void mainWindowFrameIsCentredOnTheScreen()
    {
        auto form = ShowMainForm();
        const QRect screen = form->screen()->availableGeometry();
        QTRY_VERIFY2(Centred(ShownFrame(*form), screen), qPrintable(Describe(ShownFrame(*form), screen)));
        if (UnderWindowManager())
            QVERIFY(HasTitleBar(*form));
    }

    void dialogFramesAreCentredOnTheOwner_data()
    {
        QTest::addColumn<bool>("ring");
        QTest::newRow("ring choice") << true;
        QTest::newRow("information") << false;
    }

    void dialogFramesAreCentredOnTheOwner()
    {
        QFETCH(bool, ring);
        auto form = ShowMainForm();
        // Away from the screen's centre, so that a dialog centred on the screen shows.
        const QPoint aside = ShownFrame(*form).topLeft() - QPoint(150, 120);
        form->setGeometry(form->geometry().translated(-150, -120));
        QTRY_COMPARE(ShownFrame(*form).topLeft(), aside);
        std::unique_ptr<QDialog> dialog;
        if (ring)
            dialog = std::make_unique<TRingForm>(form.get());
        else
            dialog = std::make_unique<TInfoForm>(form.get());
        QRect frame, owner;
        bool titled = false;
        Watch().ExpectDialog([&](QDialog *shown) {
            // Once the window manager has framed it; the check after exec says whether it came.
            (void)QTest::qWaitFor([&] { return Centred(ShownFrame(*shown), ShownFrame(*form)); }, 5000);
            frame = ShownFrame(*shown);
            owner = ShownFrame(*form);
            titled = HasTitleBar(*shown);
            shown->done(QDialog::Accepted);
        });
        dialog->exec();
        QVERIFY2(Centred(frame, owner), qPrintable(Describe(frame, owner)));
        if (UnderWindowManager())
            QVERIFY(titled);
    }
};

const TRegisterTest<WindowSystemTest> RegisterWindowSystemTest("WindowSystemTest");

} // namespace outfitter::test

#include "WindowSystemTest.moc"
