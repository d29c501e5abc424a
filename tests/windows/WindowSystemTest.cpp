// What the window system is given: the caption it shows and where the frames stand. On the
// offscreen platform a frame is equally wide all round; the X11 entry of this class runs it
// under a real window manager, whose title bar makes the frame deeper at the top, which is
// what centring has to allow for.

#include "outfit/OutfitState.h"
#include "outfit/Totals.h"
#include "support/GuiFixture.h"
#include "windows/InfoUnit.h"
#include "windows/MainUnit.h"
#include "windows/RingUnit.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTest>

#ifdef OUTFITTER_X11
#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#endif

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>

namespace outfitter::test {
namespace {

bool OnX11() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Set by the script that starts a window manager for the X11 entry.
// "none": a bare X server, where nobody but the program gives the keyboard to its windows.
bool UnderWindowManager()
{
    return qEnvironmentVariableIsSet("OUTFITTER_TEST_WINDOW_MANAGER") &&
           qEnvironmentVariable("OUTFITTER_TEST_WINDOW_MANAGER") != QStringLiteral("none");
}
bool OnBareX11() { return qEnvironmentVariable("OUTFITTER_TEST_WINDOW_MANAGER") == QStringLiteral("none"); }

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

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
enum : std::uint32_t { MwmFunctions = 1, MwmDecorations = 2 };
enum : std::uint32_t { FuncResize = 2, FuncMove = 4, FuncMinimise = 8, FuncMaximise = 16, FuncClose = 32 };
enum : std::uint32_t {
    DecorBorder = 2,
    DecorResize = 4,
    DecorTitle = 8,
    DecorMenu = 16,
    DecorMinimise = 32,
    DecorMaximise = 64
};

struct TMotifHints {
    std::uint32_t Flags = 0, Functions = 0, Decorations = 0;
};

std::optional<TMotifHints> MotifHints(const QWidget &window)
{
    const std::optional<QByteArray> bytes = XProperty(window, "_MOTIF_WM_HINTS");
    if (!bytes || bytes->size() < 12)
        return std::nullopt;
    const auto *words = reinterpret_cast<const std::uint32_t *>(bytes->constData());
    return TMotifHints{words[0], words[1], words[2]};
}

// The names of the atoms in a property holding a list of them (_NET_WM_ALLOWED_ACTIONS).
QStringList AtomNames([[maybe_unused]] const QWidget &window, [[maybe_unused]] const char *name)
{
    QStringList names;
#ifdef OUTFITTER_X11
    const std::optional<QByteArray> bytes = XProperty(window, name);
    if (!bytes)
        return names;
    const auto *atoms = reinterpret_cast<const xcb_atom_t *>(bytes->constData());
    for (qsizetype i = 0; i < bytes->size() / qsizetype(sizeof(xcb_atom_t)); ++i) {
        xcb_get_atom_name_reply_t *reply = xcb_get_atom_name_reply(X11(), xcb_get_atom_name(X11(), atoms[i]), nullptr);
        if (reply)
            names << QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
        std::free(reply);
    }
#endif
    names.sort();
    return names;
}

// The window that the window manager says has the keyboard (_NET_ACTIVE_WINDOW); 0 for none.
// The window with the keyboard: the window manager's word for it, or on a bare server the X
// input focus itself.
WId ActiveWindow()
{
#ifdef OUTFITTER_X11
    xcb_connection_t *connection = X11();
    if (!connection)
        return 0;
    if (OnBareX11()) {
        xcb_get_input_focus_reply_t *focus =
            xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
        const WId window = focus ? focus->focus : 0;
        std::free(focus);
        return window;
    }
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t *atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return 0;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    std::free(atom);
    WId active = 0;
    if (reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t))
        active = *static_cast<const xcb_window_t *>(xcb_get_property_value(reply));
    std::free(reply);
    return active;
#else
    return 0;
#endif
}

// Keys pressed through the X server as a player's are (xdotool, by the XTEST extension): they
// reach the window that has the keyboard, where a key sent by the test would reach its widget
// whatever the window manager did.
void XdoTool(const QString &command, const QStringList &arguments)
{
    // Waited for with the events going on, as a player's keys come while the program runs: when
    // the test stood still meanwhile, xdotool hung after typing into the file dialog.
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), QStringList{command} + arguments);
    if (!tool.waitForStarted() || !QTest::qWaitFor([&] { return tool.state() == QProcess::NotRunning; }, 10000) ||
        tool.exitCode() != 0)
        qWarning("xdotool %s failed", qPrintable(command));
}

void PressKeys(const QStringList &keys) { XdoTool(QStringLiteral("key"), keys); }

// The whole screen with every frame on it, for looking at by eye, when the script asks for it.
void SaveScreen(const QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("OUTFITTER_TEST_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    // A Wayland compositor lets no client read the screen: the window's own picture then.
    QPixmap shot = window.screen()->grabWindow(0);
    if (shot.isNull())
        shot = window.window()->grab();
    shot.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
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

    // What the title bars offer, as told to the window manager and as it took it: the main window
    // can be closed and minimised; the two small dialogs have a bare title bar. No window can be
    // maximised or resized.
    void titleBarsOfferOnlyTheirButtons_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<std::uint32_t>("functions");
        QTest::addColumn<std::uint32_t>("decorations");
        QTest::addColumn<bool>("buttons");
        QTest::newRow("main window") << 0 << std::uint32_t(FuncMove | FuncMinimise | FuncClose)
                                     << std::uint32_t(DecorBorder | DecorTitle | DecorMenu | DecorMinimise) << true;
        QTest::newRow("ring choice") << 1 << std::uint32_t(FuncMove) << std::uint32_t(DecorBorder | DecorTitle)
                                     << false;
        QTest::newRow("information") << 2 << std::uint32_t(FuncMove) << std::uint32_t(DecorBorder | DecorTitle)
                                     << false;
    }

    void titleBarsOfferOnlyTheirButtons()
    {
        QFETCH(int, window);
        QFETCH(std::uint32_t, functions);
        QFETCH(std::uint32_t, decorations);
        QFETCH(bool, buttons);
        if (!OnX11())
            QSKIP("the window manager's hints are read on X11 only");
        auto form = ShowMainForm();
        std::optional<TMotifHints> hints;
        QStringList allowed;
        const auto read = [&](QWidget &shown, const char *name) {
            // The window manager lists the actions once it has framed the window.
            (void)QTest::qWaitFor(
                [&] { return !UnderWindowManager() || !AtomNames(shown, "_NET_WM_ALLOWED_ACTIONS").isEmpty(); }, 5000);
            QTest::qWait(100);
            hints = MotifHints(shown);
            allowed = AtomNames(shown, "_NET_WM_ALLOWED_ACTIONS");
            SaveScreen(shown, QString::fromLatin1(name));
        };
        if (window == 0) {
            read(*form, "main-window");
        } else {
            std::unique_ptr<QDialog> dialog;
            if (window == 1)
                dialog = std::make_unique<TRingForm>(form.get());
            else
                dialog = std::make_unique<TInfoForm>(form.get());
            Watch().ExpectDialog([&](QDialog *shown) {
                read(*shown, window == 1 ? "ring-choice" : "information");
                shown->done(QDialog::Accepted);
            });
            dialog->exec();
        }
        QVERIFY(hints);
        QCOMPARE(hints->Flags, std::uint32_t(MwmFunctions | MwmDecorations));
        QCOMPARE(hints->Functions, functions);
        QCOMPARE(hints->Decorations, decorations);
        if (UnderWindowManager()) {
            const auto offers = [&](const char *action) {
                return allowed.contains(QStringLiteral("_NET_WM_ACTION_") + QLatin1String(action));
            };
            const QString all = allowed.join(QLatin1Char(' '));
            QVERIFY2(!offers("MAXIMIZE_HORZ") && !offers("MAXIMIZE_VERT") && !offers("RESIZE"), qPrintable(all));
            if (buttons)
                QVERIFY2(offers("CLOSE") && offers("MINIMIZE"), qPrintable(all));
            // openbox keeps minimise and close on every window with a title bar whatever the
            // Motif functions say; the others take them away. (The close action stays with
            // every window manager, as a key; it chooses the lower ring.)
            else if (qEnvironmentVariable("OUTFITTER_TEST_WINDOW_MANAGER") != QLatin1String("openbox"))
                QVERIFY2(!offers("MINIMIZE"), qPrintable(all));
        }
    }

    // The program as a player meets it on whatever platform the test runs on (the Wayland entry
    // runs it under Weston): the demo data set opened, a ring put on by a click on its
    // thumbnail through the ring question, the totals read back as the core computes them, and
    // the window closed.
    void dressesARingFromTheDemo()
    {
        const QString demo = qEnvironmentVariable("OUTFITTER_TEST_DEMO");
        if (demo.isEmpty() || !QDir(demo).exists(QStringLiteral("Gearlist.dat")))
            QSKIP("no demo data set (OUTFITTER_TEST_DEMO)");
        const QString working = QDir::currentPath();
        QVERIFY(QDir::setCurrent(demo)); // the program only reads there
        auto form = outfitter::test::ShowMainForm(TShow::Exposed);
        int ring = -1;
        for (int i = 0; i < form->ItemCount() && ring < 0; ++i) {
            const TArtifact &item = form->Items()[i];
            if ((item.Slot == 0 || item.Slot == 1) && item.Other != "FONLY")
                ring = i;
        }
        QVERIFY2(ring >= 0, "the demo has no ring a man may wear");
        SaveScreen(*form, QStringLiteral("demo-undressed"));
        bool asked = false;
        Watch().ExpectDialog([&](QDialog *dialog) {
            asked = qobject_cast<TRingForm *>(dialog) != nullptr;
            (void)QTest::qWaitForWindowExposed(dialog);
            SaveScreen(*dialog, QStringLiteral("demo-ring-choice"));
            QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {}, QPoint(72, 36)); // the lower ring
        });
        ClickThumbnail(*form, ring);
        QVERIFY(asked);
        QCOMPARE(form->Worn()[1], ring);
        const TTotals totals = ComputeTotals(form->Worn(), form->Items(), form->Sets(), TBaseTexts{});
        bool dressed = false;
        for (std::size_t i = 0; i < StatCount; ++i) {
            QCOMPARE(form->TotalEdit(i)->text(), QString::number(totals.Stats[i]));
            dressed = dressed || totals.Stats[i] != 0;
        }
        QCOMPARE(Find<QLabel>(*form, "lbAllGold")->text(), QString::number(totals.GoldTotal));
        QVERIFY2(dressed || totals.GoldTotal != 0, "the ring changed no total");
        QTest::qWait(50);
        SaveScreen(*form, QStringLiteral("demo-dressed"));
        QVERIFY(form->close());
        QVERIFY(!form->isVisible());
        form.reset();
        QVERIFY(QDir::setCurrent(working));
    }

    // The file dialog's "replace it?" question answered by the keyboard: then the keyboard is the
    // main window's again, and a shortcut acts with no click first (openbox kept it itself).
    void keyboardComesBackAfterTheReplaceQuestion()
    {
        if (!OnX11() || (!UnderWindowManager() && !OnBareX11()))
            QSKIP("the keyboard through a window manager is tried on X11");
        if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QSKIP("xdotool is missing");
        auto form = ShowMainForm();
        if (OnBareX11()) // nobody else gives a new window the keyboard there
            form->activateWindow();
        QTRY_COMPARE(ActiveWindow(), form->winId());
        Folder().Write("old.outfit", "old"); // where the dialog opens: the working folder
        Watch().ExpectDialog([&](QDialog *dialog) {
            (void)QTest::qWaitFor([&] { return ActiveWindow() == dialog->winId(); }, 5000);
            XdoTool(QStringLiteral("type"), {QStringLiteral("old.outfit")});
            PressKeys({QStringLiteral("Return")});
            // Its question comes up meanwhile, and is answered below.
            (void)QTest::qWaitFor([&] { return !dialog->isVisible(); }, 10000);
        });
        bool asked = false;
        Watch().ExpectBox([&](QMessageBox *question) {
            asked = question->text().contains(QStringLiteral("old.outfit"));
            (void)QTest::qWaitFor([&] { return ActiveWindow() == question->winId(); }, 5000);
            // "Yes" is one to the left of "No", where the question starts.
            PressKeys({QStringLiteral("shift+Tab"), QStringLiteral("Return")});
            (void)QTest::qWaitFor([&] { return !question->isVisible(); }, 5000);
        });
        PressKeys({QStringLiteral("ctrl+s")});
        QTRY_VERIFY(Folder().Read("old.outfit") != "old");
        QVERIFY(asked);
        auto *compare = form->findChild<QAction *>(QStringLiteral("actCompareWorn"));
        QVERIFY(compare);
        const bool before = compare->isChecked();
        // Whatever the window manager does after the dialogs went, it does at once.
        QTest::qWait(300);
        PressKeys({QStringLiteral("ctrl+d")});
        QTRY_COMPARE(compare->isChecked(), !before);
        QCOMPARE(QApplication::activeWindow(), form.get());
        QCOMPARE(ActiveWindow(), form->winId());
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
