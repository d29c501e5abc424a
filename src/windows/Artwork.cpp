#include "windows/Artwork.h"

#include "picture/JpegImage.h"

#include <QFile>

namespace outfitter {

// True-colour pictures at the sizes that title bars, task bars and switchers use; the colour
// depths of a Windows icon file have no meaning to Qt.
QIcon WindowIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48})
        icon.addFile(QStringLiteral(":/icons/helmet-%1.png").arg(size), QSize(size, size));
    return icon;
}

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/icons/program.png")); }

QImage BuiltInDoll()
{
    QFile file(QStringLiteral(":/pictures/doll.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        throw EPictureError("Cannot open file :/pictures/doll.jpg");
    const QByteArray bytes = file.readAll();
    return ToQImage(
        DecodeJpeg(reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
}

} // namespace outfitter
