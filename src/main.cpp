#include "windows/Application.h"
#include "windows/MainUnit.h"
#include "windows/Preferences.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstring>
#include <optional>

namespace {

constexpr int ExitUsage = 2;
const char Usage[] = "usage: outfitter [--reset-settings] [DATA_DIR]\n"
                     "Starts the program on the data files in DATA_DIR (the working folder by default).\n"
                     "--reset-settings forgets the remembered zoom, switches and folders first.\n";

// Takes --reset-settings out of the command line; says whether it was there.
bool TakeResetOption(int &argc, char **argv)
{
    bool found = false;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--reset-settings") == 0)
            found = true;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
    return found;
}

} // namespace

// Qt takes its own options (-platform and the like) out of the command line first. What is left
// may name the data folder, which becomes the working folder before anything reads a file.
// The remembered zoom must be known before the application starts; a zoom at which the window
// would not fit starts the application again at the largest that fits.
int main(int argc, char **argv)
{
    const bool reset = TakeResetOption(argc, argv);
    const QString settings = outfitter::PreferencesPath();
    if (reset)
        outfitter::ForgetPreferences(settings);
    outfitter::TPreferences preferences = outfitter::LoadPreferences(settings);
    bool entered = false;
    for (;;) {
        outfitter::ApplyZoomFactor(preferences.Zoom);
        int appArgc = argc;
        outfitter::TApplication app(appArgc, argv);
        if (appArgc == 2 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0)) {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (appArgc > 2) {
            std::fputs(Usage, stderr);
            outfitter::ShowErrorBox(QStringLiteral("Запуск: outfitter [--reset-settings] [ПАПКА_ДАННЫХ]"));
            return ExitUsage;
        }
        const int fitting = outfitter::FittingStartZoom(preferences.Zoom, preferences.Zoom);
        if (fitting < preferences.Zoom) {
            const int wanted = preferences.Zoom;
            preferences.Zoom = fitting;
            outfitter::SavePreferences(preferences, settings);
            outfitter::ShowMessageBox(
                QStringLiteral("При масштабе %1 % окно не помещается на экране. Выбран масштаб %2 %.")
                    .arg(wanted)
                    .arg(fitting));
            continue;
        }
        if (appArgc == 2 && !entered) {
            // From the list Qt keeps, which Windows fills from the UTF-16 command line: argv there
            // holds the ANSI code page's approximation of a name.
            const QString error = outfitter::EnterDataFolder(QCoreApplication::arguments().at(1));
            if (!error.isEmpty()) {
                outfitter::ShowErrorBox(error);
                return ExitUsage;
            }
            entered = true;
        }
        outfitter::TMainForm MainForm;
        new outfitter::TPreferencesKeeper(&MainForm, preferences, settings, preferences.Zoom);
        MainForm.show();
        // After show: a list that can't be read is told over the window.
        MainForm.KeepOwnedIn(outfitter::OwnedListPath(QDir::currentPath()));
        app.exec();
        return 0;
    }
}
