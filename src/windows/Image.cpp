#include "windows/Image.h"

#include "picture/ColourKey.h"
#include "picture/JpegImage.h"
#include "text/Cp1251.h"

#include <QMouseEvent>
#include <QPainter>

namespace outfitter {

// Data texts may hold anything, '<' included: escape them so the tooltip shows them as
// written, with each CR LF (or lone CR or LF) as a line break.
QString ToolTipHtml(const QString &hint)
{
    QString html = WithLfLineEnds(hint).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style='white-space:pre'>") + html + QStringLiteral("</p>");
}

TImage::TImage(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void TImage::SetStretch(bool stretch)
{
    FStretch = stretch;
    update();
}

void TImage::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    Prepare();
}

void TImage::SetHint(const QString &hint)
{
    FHint = hint;
    setToolTip(hint.isEmpty() ? QString() : ToolTipHtml(hint));
}

void TImage::SetPicture(const QImage &picture)
{
    FPicture = picture;
    Prepare();
}

void TImage::Prepare()
{
    if (FPicture.isNull()) {
        FDrawn = QPixmap();
    } else if (!FTransparent) {
        FDrawn = QPixmap::fromImage(FPicture);
    } else {
        // Keyed once here, not in paint: the result is a pixmap with alpha, which a stretched
        // picture scales smoothly, edges included.
        FDrawn = QPixmap::fromImage(ToQImage(KeyOut(FromQImage(FPicture))));
    }
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (FDrawn.isNull())
        return;
    QPainter painter(this);
    if (FStretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(rect(), FDrawn);
    } else {
        painter.drawPixmap(0, 0, FDrawn);
    }
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    FPressed |= event->button();
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    event->accept();
    if (button == Qt::NoButton || !(FPressed & button))
        return;
    FPressed &= ~Qt::MouseButtons(button);
    if (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton)
        emit MouseUp(button);
}

} // namespace outfitter
