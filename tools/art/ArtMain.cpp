// Draws the program's built-in pictures into the folder given: the window and program icons,
// the fourteen row icons and the built-in doll, all from the drawings of src/artwork. The
// results are committed under src/windows/art; run the `art` target to draw them again after
// changing a drawing. With --hicolor, the program icon in the sizes of the desktop's menu.

#include "artwork/Doll.h"
#include "artwork/Icons.h"
#include "formats/FileWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <string>

namespace {

using namespace outfitter::artwork;

// By the one safe rule: a drawing that fails to be written leaves the committed one as it was.
bool WriteBytes(const QString &path, const std::string &bytes)
{
    try {
        outfitter::WriteFileSafely(QFile::encodeName(path).toStdString(), bytes);
        return true;
    } catch (const outfitter::EWriteError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

bool WritePng(const QString &path, const QImage &image)
{
    QByteArray png;
    QBuffer buffer(&png);
    if (buffer.open(QIODevice::WriteOnly) && image.save(&buffer, "PNG"))
        return WriteBytes(path, png.toStdString());
    std::fprintf(stderr, "cannot encode %s\n", qPrintable(path));
    return false;
}

// The program icon for the desktop's menu, in the sizes of the hicolor theme:
// OUTDIR/16x16/apps/ICON_NAME.png and so on.
bool WriteHicolorIcons(const QString &outDir, const QString &name)
{
    bool ok = true;
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(outDir).arg(size);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
            return false;
        }
        ok &= WritePng(QStringLiteral("%1/%2.png").arg(folder, name), ProgramIcon(size));
    }
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::string(argv[1]) == "--hicolor")
        return WriteHicolorIcons(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: outfitter-art OUTDIR\n"
                             "       outfitter-art --hicolor OUTDIR ICON_NAME\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("icons")) || !out.mkpath(QStringLiteral("pictures"))) {
        std::fprintf(stderr, "cannot make the folders under %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    for (int k = 0; k < RowIconCount; ++k)
        ok &= WritePng(out.filePath(QStringLiteral("icons/%1.png").arg(QLatin1String(RowIconNames.at(k)))), RowIcon(k));
    for (const int size : {16, 32, 48})
        ok &= WritePng(out.filePath(QStringLiteral("icons/helmet-%1.png").arg(size)), HelmetIcon(size));
    ok &= WritePng(out.filePath(QStringLiteral("icons/program.png")), ProgramIcon(32));

    ok &= WriteBytes(out.filePath(QStringLiteral("pictures/doll.jpg")), EncodeDoll(DrawDoll(0, false)));
    return ok ? 0 : 1;
}
