// Draws the program's built-in pictures into the folder given: the window and program icons,
// the fourteen row icons and the built-in doll, all from the drawings of src/artwork. The
// results are committed under src/windows/art; run the `art` target to draw them again after
// changing a drawing. With --hicolor, the program icon in the sizes of the desktop's menu.

#include "artwork/Doll.h"
#include "artwork/Icons.h"
#include "formats/FileWriter.h"

#include <QBuffer>
#include <QDir>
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
        // UTF-8 is the path's encoding for the file layer on every OS.
        outfitter::WriteFileSafely(path.toStdString(), bytes);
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

void AppendLe(QByteArray &out, quint32 value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// A Windows icon file of the program icon, for the executable, the installer and the Start
// menu: true-colour bitmaps with an alpha channel up to 48 px, which every Windows version
// reads, and a PNG at 256 px, which the Explorer shows in its large views.
bool WriteIco(const QString &path)
{
    const int sizes[] = {16, 24, 32, 48, 256};
    QList<QByteArray> images;
    for (const int size : sizes) {
        const QImage image = ProgramIcon(size).convertToFormat(QImage::Format_ARGB32);
        QByteArray data;
        if (size == 256) {
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            image.save(&buffer, "PNG");
        } else {
            const int maskRow = (size + 31) / 32 * 4;
            AppendLe(data, 40, 4); // BITMAPINFOHEADER: the height counts the colour and mask halves
            AppendLe(data, size, 4);
            AppendLe(data, 2 * size, 4);
            AppendLe(data, 1, 2);
            AppendLe(data, 32, 2);
            AppendLe(data, 0, 4);
            AppendLe(data, size * size * 4 + maskRow * size, 4);
            AppendLe(data, 0, 16);
            for (int y = size - 1; y >= 0; --y) // bottom-up, BGRA
                for (int x = 0; x < size; ++x) {
                    const QRgb p = image.pixel(x, y);
                    for (const int c : {qBlue(p), qGreen(p), qRed(p), qAlpha(p)})
                        data.append(static_cast<char>(c));
                }
            for (int y = size - 1; y >= 0; --y) { // the mask: 1 where nothing is drawn
                QByteArray row(maskRow, '\0');
                for (int x = 0; x < size; ++x)
                    if (qAlpha(image.pixel(x, y)) == 0)
                        row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
                data += row;
            }
        }
        images.append(data);
    }
    QByteArray ico;
    AppendLe(ico, 0, 2);
    AppendLe(ico, 1, 2);
    AppendLe(ico, static_cast<quint32>(images.size()), 2);
    quint32 offset = 6 + 16 * static_cast<quint32>(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const int size = sizes[i];
        AppendLe(ico, size == 256 ? 0 : static_cast<quint32>(size), 1); // 0 stands for 256
        AppendLe(ico, size == 256 ? 0 : static_cast<quint32>(size), 1);
        AppendLe(ico, 0, 2);
        AppendLe(ico, 1, 2);
        AppendLe(ico, 32, 2);
        AppendLe(ico, static_cast<quint32>(images[i].size()), 4);
        AppendLe(ico, offset, 4);
        offset += static_cast<quint32>(images[i].size());
    }
    for (const QByteArray &image : images)
        ico += image;
    return WriteBytes(path, ico.toStdString());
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
    ok &= WriteIco(out.filePath(QStringLiteral("icons/program.ico")));

    ok &= WriteBytes(out.filePath(QStringLiteral("pictures/doll.jpg")), EncodeDoll(DrawDoll(0, false)));
    return ok ? 0 : 1;
}
