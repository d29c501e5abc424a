#pragma once
// A picture control: draws one picture at its own size from the top-left corner or stretched
// over the whole control, optionally transparent where the colour key (ColourKey.h) finds the
// background of the colour of the picture's lower-left pixel, so that whatever lies below
// shows through. It carries an integer tag and a hint shown as a tooltip, and reports the
// release of a mouse button pressed over it.
//
// A picture of the program's own may come with its drawing: on a screen with more pixels than
// the picture (a device pixel ratio above 1) the drawing is painted at the screen's ratio in
// its place; any other picture is scaled smoothly. A control that takes the keyboard focus
// shows a frame and, after the mouse's rest, its hint beside it.

#include "windows/MouseClick.h"

#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace outfitter {

// A hint as the tooltip shows it: every line as written, markup characters included.
QString ToolTipHtml(const QString &hint);
// How long a hint waits for the mouse to rest, and the point of the screen at which a hint
// for this place of the widget shows beside it (to its right, level with its top).
int HintRest(const QWidget *widget);
QPoint HintBeside(const QWidget *widget, const QRect &place);

// A picture drawn for a device pixel ratio, carrying that ratio.
using TSharpPicture = std::function<QImage(qreal ratio)>;

class TImage : public QWidget {
    Q_OBJECT
    // Settable from the stored layout (uic calls setProperty for these).
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(bool Stretch READ Stretch WRITE SetStretch)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(QPixmap Picture READ PicturePixmap WRITE SetPicturePixmap)

public:
    explicit TImage(QWidget *parent = nullptr);

    int Tag() const { return FTag; }
    void SetTag(int tag) { FTag = tag; }

    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch);

    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);

    // The hint as given, lines separated by CR LF; an empty hint shows no tooltip.
    const QString &Hint() const { return FHint; }
    void SetHint(const QString &hint);

    // A null picture shows nothing, and the control lets what lies below show. A sharp
    // drawing of the same picture, when given, stands in for it at a ratio above 1.
    const QImage &Picture() const { return FPicture; }
    const TSharpPicture &Sharp() const { return FSharp; }
    void SetPicture(const QImage &picture, TSharpPicture sharp = {});
    bool HasPicture() const { return !FPicture.isNull(); }

    // Does what a click with this button does.
    void Click(Qt::MouseButton button) { emit MouseUp(button); }

    QPixmap PicturePixmap() const { return QPixmap::fromImage(FPicture); }
    void SetPicturePixmap(const QPixmap &picture) { SetPicture(picture.toImage()); }

signals:
    // Left, right or middle, released after it was pressed over this control.
    void MouseUp(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Prepare();
    // The picture as painted at this ratio: the sharp drawing above 1, else the picture.
    const QPixmap &Drawn(qreal ratio);

    int FTag = 0;
    bool FStretch = false;
    bool FTransparent = false;
    QString FHint;
    QImage FPicture;
    QPixmap FDrawn; // the picture as painted: keyed, with alpha, when transparent
    TSharpPicture FSharp;
    QPixmap FSharpDrawn; // drawn for FSharpRatio
    qreal FSharpRatio = 0;
    TMouseClick FClick;
    QTimer FHintRest; // the keyboard's wait before the hint shows
};

} // namespace outfitter
