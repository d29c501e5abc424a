#include "windows/Image.h"

#include "picture/ColourKey.h"
#include "picture/JpegImage.h"
#include "text/Cp1251.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace outfitter {

// Data texts may hold anything, '<' included: escape them so the tooltip shows them as
// written, with each CR LF (or lone CR or LF) as a line break.
QString ToolTipHtml(const QString &hint)
{
    QString html = WithLfLineEnds(hint).toHtmlEscaped();
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return QStringLiteral("<p style='white-space:pre'>") + html + QStringLiteral("</p>");
}

int HintRest(const QWidget *widget)
{
    return widget->style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, widget);
}

// A tooltip lands below and right of the point it is given, where the mouse's arrow would
// stand: (2, cursor height) further on, 16 pixels high with the default cursor.
QPoint HintBeside(const QWidget *widget, const QRect &place)
{
    constexpr int Gap = 4, TipOffsetX = 2, TipOffsetY = 16;
    return widget->mapToGlobal(QPoint(place.right() + 1 + Gap - TipOffsetX, place.top() - TipOffsetY));
}

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    FHintRest.setSingleShot(true);
    // As if the mouse rested on the control, so that the keyboard's hint is the mouse's (and
    // whatever the window puts into it), beside the control.
    connect(&FHintRest, &QTimer::timeout, this, [this] {
        if (!hasFocus())
            return;
        QHelpEvent rest(QEvent::ToolTip, rect().center(), HintBeside(this, rect()));
        QCoreApplication::sendEvent(this, &rest);
    });
}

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
    // A screen reader reads the hint as plain lines, not as the tooltip's markup.
    setAccessibleDescription(WithLfLineEnds(hint));
}

void TImage::SetPicture(const QImage &picture, TSharpPicture sharp)
{
    FPicture = picture;
    FSharp = std::move(sharp);
    FSharpDrawn = QPixmap();
    FSharpRatio = 0;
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

const QPixmap &TImage::Drawn(qreal ratio)
{
    if (!FSharp || ratio <= 1 || FDrawn.isNull())
        return FDrawn;
    if (FSharpRatio != ratio) {
        const QImage sharp = FSharp(ratio);
        FSharpDrawn = QPixmap::fromImage(FTransparent ? ToQImage(KeyOut(FromQImage(sharp))) : sharp);
        FSharpDrawn.setDevicePixelRatio(ratio);
        FSharpRatio = ratio;
    }
    return FSharpDrawn;
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The ratio of what is painted on: the screen's, or a grab's.
    const QPixmap &drawn = Drawn(painter.device()->devicePixelRatioF());
    if (!drawn.isNull()) {
        // Smoothly, also when a picture of fewer pixels than the screen is drawn at its size.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (FStretch)
            painter.drawPixmap(rect(), drawn);
        else
            painter.drawPixmap(0, 0, drawn);
    }
    if (hasFocus()) {
        // Two pixels of the text colour inside the edge, a pixel of the window colour within:
        // clear over any picture.
        painter.setPen(QPen(palette().color(QPalette::WindowText), 2));
        painter.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
        painter.setPen(QPen(palette().color(QPalette::Window), 1));
        painter.drawRect(QRectF(rect()).adjusted(2.5, 2.5, -2.5, -2.5));
    }
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    FClick.Press(event->button());
    event->accept();
}

void TImage::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const Qt::MouseButton clicked = FClick.Release(event->button());
    if (clicked != Qt::NoButton)
        emit MouseUp(clicked);
}

void TImage::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
    FHintRest.start(HintRest(this));
}

void TImage::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    FHintRest.stop();
    update();
}

} // namespace outfitter
