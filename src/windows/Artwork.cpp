#include "windows/Artwork.h"

#include "artwork/Doll.h"
#include "artwork/Icons.h"
#include "picture/JpegImage.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QLabel>
#include <QPainter>

#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace outfitter {
namespace {

// An icon of committed pictures at their sizes and a drawing for every other size.
class TDrawnIcon : public QIconEngine {
public:
    TDrawnIcon(std::map<int, QString> files, std::function<QImage(int pixels)> draw)
        : FFiles(std::move(files)), FDraw(std::move(draw))
    {
    }

    QIconEngine *clone() const override { return new TDrawnIcon(*this); }

    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int pixels = std::min(size.width(), size.height());
        if (pixels <= 0)
            return {};
        const auto file = FFiles.find(pixels);
        return QPixmap::fromImage(file != FFiles.end() ? QImage(file->second) : FDraw(pixels));
    }

    // The size asked is in the screen's pixels already; the scale only goes with the picture.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        QPixmap drawn = pixmap(size, mode, state);
        drawn.setDevicePixelRatio(scale);
        return drawn;
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatioF();
        painter->drawPixmap(rect, scaledPixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state, ratio));
    }

    // The committed sizes, as before; on a screen of more pixels their sharp counterparts too,
    // for whoever picks an icon by its pixels (a window manager).
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        const qreal ratio = qApp ? qApp->devicePixelRatio() : 1;
        for (const auto &file : FFiles) {
            sizes << QSize(file.first, file.first);
            if (ratio > 1) {
                const int sharp = static_cast<int>(std::lround(file.first * ratio));
                sizes << QSize(sharp, sharp);
            }
        }
        return sizes;
    }

private:
    std::map<int, QString> FFiles;
    std::function<QImage(int)> FDraw;
};

QImage RowIconPicture(int k, qreal ratio)
{
    return ratio > 1 ? artwork::RowIcon(k, ratio)
                     : QImage(QStringLiteral(":/icons/%1.png").arg(QLatin1String(artwork::RowIconNames.at(k))));
}

} // namespace

// True-colour pictures at the sizes that title bars, task bars and switchers use; the colour
// depths of a Windows icon file have no meaning to Qt.
QIcon WindowIcon()
{
    std::map<int, QString> files;
    for (const int size : {16, 32, 48})
        files[size] = QStringLiteral(":/icons/helmet-%1.png").arg(size);
    return QIcon(new TDrawnIcon(std::move(files), artwork::HelmetIcon));
}

QIcon ProgramIcon()
{
    return QIcon(new TDrawnIcon({{32, QStringLiteral(":/icons/program.png")}}, artwork::ProgramIcon));
}

QImage BuiltInDoll()
{
    QFile file(QStringLiteral(":/pictures/doll.jpg"));
    if (!file.open(QIODevice::ReadOnly))
        throw EPictureError("Cannot open file :/pictures/doll.jpg");
    const QByteArray bytes = file.readAll();
    return ToQImage(
        DecodeJpeg(reinterpret_cast<const unsigned char *>(bytes.constData()), static_cast<std::size_t>(bytes.size())));
}

TSharpPicture BuiltInDollDrawing()
{
    return [](qreal ratio) { return artwork::DrawDoll(0, false, ratio); };
}

void ShowArtwork(QWidget *form)
{
    for (QWidget *control : form->findChildren<QWidget *>()) {
        const QString name = control->property("artwork").toString();
        if (name.isEmpty())
            continue;
        int k = 0;
        while (k < artwork::RowIconCount && name != QLatin1String(artwork::RowIconNames.at(k)))
            ++k;
        if (k == artwork::RowIconCount)
            continue;
        if (auto *image = qobject_cast<TImage *>(control))
            image->SetPicture(RowIconPicture(k, 1), [k](qreal ratio) { return RowIconPicture(k, ratio); });
        else if (auto *label = qobject_cast<QLabel *>(control))
            label->setPixmap(QPixmap::fromImage(RowIconPicture(k, label->devicePixelRatioF())));
    }
}

} // namespace outfitter
