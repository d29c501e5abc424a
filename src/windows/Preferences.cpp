/*
 * Loads, saves and applies the settings that outlive a run. The free functions work out paths,
 * read an INI file value by value over the defaults and write it back whole, while
 * TPreferencesKeeper holds the live copy and saves it as it changes. Changes reach the keeper by
 * three ways: the compare action's toggled signal, ChooseZoom, and eventFilter, which learns of
 * the outfit folder from a property of the form and of the dialog's inputs from its Hide event.
 * The zoom acts through an environment variable that Qt reads at start, so a new choice waits for
 * the next run.
 */
#include "windows/Preferences.h"

#include "ui_MainUnit.h"
#include "windows/Application.h"
#include "windows/MainUnit.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QValidator>

#include <filesystem>
#include <system_error>
#include <utility>

namespace outfitter {
namespace {

// A settings file is a few hundred bytes; anything far larger is not one of ours.
constexpr qint64 MaxFileBytes = 64 * 1024;
constexpr int MaxFolderChars = 4096;
constexpr int MaxControlChars = 32;
const char FolderProperty[] = "outfitterOutfitFolder";

// An existing file that is no settings file of ours: not a regular file, too large, or binary.
bool Hostile(const QString &path)
{
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone needs the second test; it then fails
    // isFile() below and counts as hostile.
    if (!info.exists() && !info.isSymLink())
        return false;
    if (!info.isFile() || info.size() > MaxFileBytes)
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;
    // One byte past the limit is asked for, so a file that has grown since its size was read is
    // still caught.
    const QByteArray bytes = file.read(MaxFileBytes + 1);
    return bytes.size() > MaxFileBytes || bytes.contains('\0');
}

// One letter, then up to 40 letters or digits. Such a name holds no slash, which QSettings would
// take for a group separator.
bool ValidName(const QString &name)
{
    static const QRegularExpression word(QStringLiteral("^[A-Za-z][A-Za-z0-9]{0,40}$"));
    return word.match(name).hasMatch();
}

// A value read as text, whatever type the file gives it; nothing for a list or a value too long.
QString Text(const QSettings &settings, const QString &key, int maxChars)
{
    const QVariant value = settings.value(key);
    // QSettings reads an unquoted value with commas as a string list and gives an invalid variant
    // for a missing key; both end here as a null string, which LoadPreferences can tell by
    // isNull().
    if (value.typeId() != QMetaType::QString)
        return {};
    const QString text = value.toString();
    return text.size() <= maxChars ? text : QString();
}

QSize MainWindowSize()
{
    // The stored layout's size: the window is not made yet when the zoom is checked at start.
    QWidget probe;
    Ui::TMainForm layout;
    layout.setupUi(&probe);
    return probe.size();
}

// The frame a window manager adds, at zoom 100 %: a title bar and thin borders.
constexpr int FrameAllowanceWidth = 8;
constexpr int FrameAllowanceHeight = 32;

// Lowers the wanted zoom until window and frame fit the free part of the screen; without a screen
// the wish stands. Qt reports a 1920 pixel wide screen as 1280 when running at 150 %, and 1280 *
// 150 / 100 gives back the 1920 to compare with.
int Fitting(int wanted, QSize window, const QScreen *screen, int running)
{
    if (!screen)
        return wanted;
    const QSize free = screen->availableGeometry().size();
    // Logical sizes at the running zoom, brought back to 100 %.
    return FittingZoom(wanted, {window.width() + FrameAllowanceWidth, window.height() + FrameAllowanceHeight},
                       {free.width() * running / 100, free.height() * running / 100});
}

} // namespace

QString PreferencesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/outfitter/outfitter.ini");
}

QString OwnedListPath(const QString &dataFolder)
{
    const QFileInfo folder(dataFolder);
    // The canonical path is empty for a folder that does not exist, and the absolute one then
    // stands in.
    const QString canonical =
        folder.canonicalFilePath().isEmpty() ? folder.absoluteFilePath() : folder.canonicalFilePath();
    // The name only as far as it is plain ASCII, to stay a valid file name everywhere.
    QString name;
    for (const QChar c : QFileInfo(canonical).fileName())
        if (c.unicode() < 128 && (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
            name += c;
    if (name.isEmpty())
        name = QStringLiteral("data");
    // The hash covers the whole path, so two folders with the same name in different places get
    // separate lists. A folder "my data-2" gives "mydata-2-", 12 hex digits and ".json"; a name
    // without a usable character gives "data-" in front.
    const QByteArray hash = QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/outfitter/owned/") + name.left(40) + QLatin1Char('-') + QString::fromLatin1(hash.left(12)) +
           QStringLiteral(".json");
}

TPreferences LoadPreferences(const QString &path)
{
    TPreferences preferences;
    if (Hostile(path) || !QFileInfo::exists(path))
        return preferences;
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return preferences;
    if (const std::optional<int> zoom = ParseZoom(Text(settings, QStringLiteral("window/zoom"), 8).toStdString()))
        preferences.Zoom = *zoom;
    const QString compare = Text(settings, QStringLiteral("window/compareWorn"), 8);
    if (compare == QLatin1String("true") || compare == QLatin1String("false"))
        preferences.CompareWorn = compare == QLatin1String("true");
    const QString folder = Text(settings, QStringLiteral("files/outfitFolder"), MaxFolderChars);
    // A relative folder would depend on where the program was started. The null character is
    // looked for again because an INI escape can produce one that the raw bytes did not show.
    if (!folder.contains(QChar(0)) && (folder.isEmpty() || QDir::isAbsolutePath(folder)))
        preferences.OutfitFolder = folder;
    // A second object, since beginGroup changes the one it is called on and settings is const.
    QSettings group(path, QSettings::IniFormat);
    group.beginGroup(QStringLiteral("best"));
    for (const QString &key : group.childKeys()) {
        const QString value = Text(group, key, MaxControlChars);
        if (ValidName(key) && !value.isNull())
            preferences.BestDialog.insert(key, value);
    }
    return preferences;
}

bool SavePreferences(const TPreferences &preferences, const QString &path)
{
    // A damaged file gives way to a sound one; anything but a file stays as it is.
    if (Hostile(path)) {
        if (!QFileInfo(path).isFile() || !QFile::remove(path))
            return false;
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    // Written whole beside the file, then put in its place in one step: a damaged file, or one
    // QSettings could not parse, never shows through, and a failure leaves the old one.
    const QString fresh = path + QStringLiteral(".new");
    // QSettings would merge a leftover temporary file into the new one, bringing back keys that
    // are no longer set.
    QFile::remove(fresh);
    {
        QSettings settings(fresh, QSettings::IniFormat);
        settings.setValue(QStringLiteral("window/zoom"), QString::number(preferences.Zoom));
        settings.setValue(QStringLiteral("window/compareWorn"),
                          preferences.CompareWorn ? QStringLiteral("true") : QStringLiteral("false"));
        // An empty folder needs no entry: the new file starts without one, and loading then leaves
        // the default.
        if (!preferences.OutfitFolder.isEmpty())
            settings.setValue(QStringLiteral("files/outfitFolder"), preferences.OutfitFolder);
        for (auto it = preferences.BestDialog.cbegin(); it != preferences.BestDialog.cend(); ++it)
            settings.setValue(QStringLiteral("best/") + it.key(), it.value());
        // Forces the write now, so that status() can report a failure before the old file is
        // replaced.
        settings.sync();
        if (settings.status() != QSettings::NoError) {
            QFile::remove(fresh);
            return false;
        }
    }
    std::error_code error;
    // This rename replaces an existing file, which QFile::rename refuses to do. The overload with
    // an error code reports failure without throwing.
    std::filesystem::rename(std::filesystem::path(fresh.toStdU16String()), std::filesystem::path(path.toStdU16String()),
                            error);
    if (error)
        QFile::remove(fresh);
    return !error;
}

bool ForgetPreferences(const QString &path)
{
    const QFileInfo info(path);
    // Nothing there counts as forgotten.
    if (!info.exists() && !info.isSymLink())
        return true;
    return (info.isFile() || info.isSymLink()) && QFile::remove(path);
}

bool KeptInBestDialog(const QWidget *control)
{
    const QString name = control->objectName();
    // The name must be one LoadPreferences will take back. This also leaves out unnamed controls
    // and the line edit inside a spin box, whose Qt name has underscores.
    if (!ValidName(name))
        return false;
    if (qobject_cast<const QSpinBox *>(control))
        return true;
    if (qobject_cast<const QCheckBox *>(control))
        return name != QLatin1String("cbxFound"); // offered anew with each query
    if (qobject_cast<const QLineEdit *>(control))
        return name.startsWith(QLatin1String("edMin"));
    return false;
}

QString OutfitFolder(const QWidget *form) { return form->property(FolderProperty).toString(); }

// Changing a dynamic property sends the form a DynamicPropertyChange event, by which
// TPreferencesKeeper::eventFilter notices the new folder and saves it.
void SetOutfitFolder(QWidget *form, const QString &folder) { form->setProperty(FolderProperty, folder); }

void ApplyZoomFactor(int zoom)
{
    // The user's own factor, as the environment first had it, times the zoom.
    static const QByteArray own = qgetenv("QT_SCALE_FACTOR");
    // The factor is read from the environment once, because later calls would find their own
    // product there: with 1.5 set by the user, zoom 200 writes 3, and a second call with 200
    // writes 3 again, not 6. An unreadable, zero or negative factor counts as 1.
    bool ok = false;
    double factor = own.toDouble(&ok);
    if (!ok || factor <= 0)
        factor = 1;
    // Takes away whatever an earlier call wrote, leaving the environment as the user had it.
    if (zoom == DefaultZoom && own.isEmpty()) {
        qunsetenv("QT_SCALE_FACTOR");
        return;
    }
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor * zoom / 100.0));
}

int FittingStartZoom(int wanted, int running)
{
    return Fitting(wanted, MainWindowSize(), QGuiApplication::primaryScreen(), running);
}

TPreferencesKeeper::TPreferencesKeeper(TMainForm *form, TPreferences preferences, QString path, int runningZoom)
    : QObject(form), FForm(form), FPreferences(std::move(preferences)), FPath(std::move(path)),
      FRunningZoom(runningZoom)
{
    if (auto *compare = form->findChild<QAction *>(QStringLiteral("actCompareWorn"))) {
        // trigger() rather than setChecked(), so that whatever listens to triggered runs as for a
        // click. It comes before the connection below, so applying the stored value does not write
        // the file.
        if (compare->isChecked() != FPreferences.CompareWorn)
            compare->trigger();
        connect(compare, &QAction::toggled, this, [this](bool on) {
            FPreferences.CompareWorn = on;
            Save();
        });
    }
    // Set before the event filter is installed, so this does not cause a save either. A folder
    // that is gone is not handed to the form, though FPreferences still holds it.
    if (QFileInfo(FPreferences.OutfitFolder).isDir())
        SetOutfitFolder(form, FPreferences.OutfitFolder);
    form->installEventFilter(this);

    QMenu *zoom = form->OutfitMenu()->addMenu(QStringLiteral("Масштаб"));
    zoom->setObjectName(QStringLiteral("mnZoom"));
    auto *steps = new QActionGroup(zoom);
    for (const int step : ZoomSteps) {
        QAction *action = zoom->addAction(QStringLiteral("%1 %").arg(step));
        // ChooseZoom finds the action again by this name.
        action->setObjectName(QStringLiteral("actZoom%1").arg(step));
        action->setCheckable(true);
        action->setChecked(step == FPreferences.Zoom);
        action->setActionGroup(steps);
        // Connected to triggered, which setChecked() does not emit, so ChooseZoom can move the
        // tick without calling itself.
        connect(action, &QAction::triggered, this, [this, step] { RunHandler([this, step] { ChooseZoom(step); }); });
    }
    const auto addKeys = [&](const QList<QKeySequence> &keys, int direction) {
        auto *action = new QAction(form);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The action sits in no menu; its shortcut works only because it is added to the form.
        form->addAction(action);
        connect(action, &QAction::triggered, this, [this, direction] {
            // Steps from the chosen zoom, not the running one, so repeated presses go on from each
            // other.
            RunHandler([this, direction] { ChooseZoom(NextZoom(FPreferences.Zoom, direction)); });
        });
    };
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Equal), QKeySequence(Qt::CTRL | Qt::Key_Plus)}, +1);
    addKeys({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1);
    qApp->installEventFilter(this);
}

bool TPreferencesKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // The form's events pass here twice, through the filter on qApp and the one on the form
    // itself. The comparison below makes the second pass do nothing, and also ignores changes of
    // other properties.
    if (watched == FForm && event->type() == QEvent::DynamicPropertyChange) {
        const QString folder = OutfitFolder(FForm);
        if (folder != FPreferences.OutfitFolder) {
            FPreferences.OutfitFolder = folder;
            Save();
        }
        return false;
    }
    const bool shown = event->type() == QEvent::Show;
    if ((!shown && event->type() != QEvent::Hide) || watched->objectName() != QLatin1String("BestForm") ||
        !watched->isWidgetType())
        return false;
    // The isWidgetType() test above is what makes this cast valid.
    auto *dialog = static_cast<QWidget *>(watched);
    for (QWidget *control : dialog->findChildren<QWidget *>()) {
        if (!KeptInBestDialog(control))
            continue;
        const QString name = control->objectName();
        auto *spin = qobject_cast<QSpinBox *>(control);
        auto *box = qobject_cast<QCheckBox *>(control);
        auto *edit = qobject_cast<QLineEdit *>(control);
        if (shown) {
            // The remembered value where the control accepts it; its own value otherwise.
            const auto kept = FPreferences.BestDialog.constFind(name);
            if (kept == FPreferences.BestDialog.cend())
                continue;
            bool number = false;
            const int value = kept->toInt(&number);
            // A number outside the range is skipped, since setValue would clamp it: a kept 500 in
            // a box of 0 to 99 leaves the box's own value instead of becoming 99.
            if (spin && number && value >= spin->minimum() && value <= spin->maximum())
                spin->setValue(value);
            else if (box && (*kept == QLatin1String("true") || *kept == QLatin1String("false")))
                box->setChecked(*kept == QLatin1String("true"));
            else if (edit) {
                QString text = *kept;
                int at = 0;
                // Empty text bypasses the validator, because validators such as QIntValidator call
                // it Intermediate, and a field left empty would not be restored as such.
                if (text.isEmpty() || !edit->validator() ||
                    edit->validator()->validate(text, at) == QValidator::Acceptable)
                    edit->setText(text);
            }
        } else if (spin) {
            FPreferences.BestDialog.insert(name, QString::number(spin->value()));
        } else if (box) {
            FPreferences.BestDialog.insert(name, box->isChecked() ? QStringLiteral("true") : QStringLiteral("false"));
        } else if (edit) {
            // Cut to the length LoadPreferences accepts; a longer text would be dropped whole at
            // the next start.
            FPreferences.BestDialog.insert(name, edit->text().left(MaxControlChars));
        }
    }
    if (!shown)
        Save();
    return false;
}

void TPreferencesKeeper::ChooseZoom(int zoom)
{
    // Measures the window at its present size, whereas FittingStartZoom uses the size stored in
    // the layout.
    const int fitting = Fitting(zoom, FForm->size(), FForm->screen(), FRunningZoom);
    QString text;
    if (fitting < zoom)
        text = QStringLiteral("При масштабе %1 % окно не поместится на экране. Выбран масштаб %2 %.\n")
                   .arg(zoom)
                   .arg(fitting);
    FPreferences.Zoom = fitting;
    // Moves the tick from the step that was picked to the one that fits.
    if (auto *chosen = FForm->findChild<QAction *>(QStringLiteral("actZoom%1").arg(fitting)))
        chosen->setChecked(true);
    Save();
    // Running at 100 with 200 picked and 150 fitting, the message has both sentences, the limit
    // and the restart. If only 100 fits, it says the window already has that zoom. Picking the
    // running zoom when it fits shows no message.
    if (fitting != FRunningZoom)
        text += QStringLiteral("Масштаб %1 % будет применён при следующем запуске программы.").arg(fitting);
    else if (!text.isEmpty())
        text += QStringLiteral("Окно уже показано в этом масштабе.");
    if (!text.isEmpty())
        ShowMessageBox(text.trimmed());
}

// The result is not passed on: after a failed write the values stay in FPreferences, and the next
// change tries to write them all again.
void TPreferencesKeeper::Save() { SavePreferences(FPreferences, FPath); }

} // namespace outfitter
