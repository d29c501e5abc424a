#pragma once
// A picture control: draws one picture at its own size from the top-left corner or stretched
// over the whole control, optionally transparent where the colour key (ColourKey.h) finds the
// background of the colour of the picture's lower-left pixel, so that whatever lies below
// shows through. It carries an integer tag and a hint shown as a tooltip, and reports the
// release of a mouse button pressed over it.

#include <QImage>
#include <QPixmap>
#include <QString>
#include <QWidget>

namespace outfitter {

// A hint as the tooltip shows it: every line as written, markup characters included.
QString ToolTipHtml(const QString &hint);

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

    // A null picture shows nothing, and the control lets what lies below show.
    const QImage &Picture() const { return FPicture; }
    void SetPicture(const QImage &picture);
    bool HasPicture() const { return !FPicture.isNull(); }

    QPixmap PicturePixmap() const { return QPixmap::fromImage(FPicture); }
    void SetPicturePixmap(const QPixmap &picture) { SetPicture(picture.toImage()); }

signals:
    // Left, right or middle, released after it was pressed over this control.
    void MouseUp(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void Prepare();

    int FTag = 0;
    bool FStretch = false;
    bool FTransparent = false;
    QString FHint;
    QImage FPicture;
    QPixmap FDrawn; // the picture as painted: keyed, with alpha, when transparent
    Qt::MouseButtons FPressed;
};

} // namespace outfitter
