#include "windows/Application.h"
#include "windows/MainUnit.h"

#include <QFile>

#include <cstdio>

namespace {

constexpr int ExitUsage = 2;
const char Usage[] = "usage: outfitter [DATA_DIR]\n"
                     "Starts the program on the data files in DATA_DIR (the working folder by default).\n";

} // namespace

// Qt takes its own options (-platform and the like) out of the command line first. What is left
// may name the data folder, which becomes the working folder before anything reads a file.
int main(int argc, char **argv)
{
    outfitter::TApplication app(argc, argv);
    if (argc == 2 && (qstrcmp(argv[1], "--help") == 0 || qstrcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc > 2) {
        std::fputs(Usage, stderr);
        outfitter::ShowErrorBox(QStringLiteral("Запуск: outfitter [ПАПКА_ДАННЫХ]"));
        return ExitUsage;
    }
    if (argc == 2) {
        // From the list Qt keeps, which Windows fills from the UTF-16 command line: argv there
        // holds the ANSI code page's approximation of a name.
        const QString error = outfitter::EnterDataFolder(QCoreApplication::arguments().at(1));
        if (!error.isEmpty()) {
            outfitter::ShowErrorBox(error);
            return ExitUsage;
        }
    }
    outfitter::TMainForm MainForm;
    MainForm.show();
    app.exec();
    return 0;
}
