#pragma once
// One catalogue page's thumbnails, painted by a single widget. Each thumbnail is a 50 x 50
// cell at its place on the page with an integer tag, a hint and a picture stretched over the
// cell; the release of a mouse button pressed over a cell is reported with that cell's
// thumbnail as sender. A thumbnail thus costs a few bytes instead of a widget, and ten
// thousand of them open quickly.
//
// A cell's picture is decoded the first time the cell is painted: whoever adds a thumbnail
// has already read its file's header, which is all a failing load needs, and a page nobody
// looks at decodes nothing. Hints are asked of the source only when a tooltip or a handler
// wants one.
//
// By keyboard the grid is one stop of the Tab key with a focus cell of its own: the arrow keys
// move it by the cells' places, Home and End go to the first and the last cell, Enter or Space
// is a left click on it and the Menu key or Shift+F10 a right click; its hint shows beside it
// after the rest the mouse's tooltip waits for. A mouse click never takes the focus.

#include "catalogue/PageMap.h"
#include "windows/MouseClick.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <vector>

namespace outfitter {

class TThumbnailGrid;

// Where a grid's hints, names and pictures come from, by tag.
class IThumbnailSource {
public:
    virtual QString HintOf(int tag) const = 0;
    // The tooltip shown for the tag: the hint as written, or an empty text for none.
    virtual QString ToolTipOf(int tag) const;
    // What a screen reader says of the thumbnail.
    virtual QString NameOf(int tag) const = 0;
    // Whether the player marked the artifact as their own: its cell then carries a tick.
    virtual bool IsOwned(int /*tag*/) const { return false; }
    // The decoded picture, at least minSide pixels a side when the file has that many; an
    // EPictureError leaves the cell without one, and nothing is said.
    virtual QImage PictureOf(int tag, int minSide) const = 0;
    // Whether a better artifact beats it: the cell then carries a mark in its top-right corner.
    virtual bool IsBeaten(int /*tag*/) const { return false; }

protected:
    ~IThumbnailSource() = default;
};

// A thumbnail as its handler sees it: a cell of a grid, with its tag and hint.
class TThumbnail {
public:
    TThumbnail(const TThumbnailGrid *grid, int cell) : FGrid(grid), FCell(cell) {}

    int Tag() const;
    QString Hint() const;
    // Its place on the page.
    QRect Geometry() const;
    // Its file's header was read, so it shows a picture: now, or once it is painted.
    bool HasPicture() const;
    const TThumbnailGrid *Grid() const { return FGrid; }
    int Cell() const { return FCell; }

private:
    const TThumbnailGrid *FGrid;
    int FCell;
};

class TThumbnailGrid : public QWidget {
    Q_OBJECT

public:
    static constexpr int Side = ThumbnailSize;

    explicit TThumbnailGrid(const IThumbnailSource &source, QWidget *parent = nullptr);

    // Adds a thumbnail, its top-left corner at this point; returns its cell. With a picture
    // (its file opened and its header read) the cell shows it once painted, else it stays empty.
    int Add(int tag, QPoint at, bool picture);

    int Count() const { return static_cast<int>(FCells.size()); }
    TThumbnail Thumbnail(int cell) const { return {this, cell}; }
    // The topmost cell at this point (a later cell lies over an earlier one), or -1.
    int CellAt(QPoint point) const;
    int Tag(int cell) const { return At(cell).Tag; }
    QString Hint(int cell) const { return FSource.HintOf(At(cell).Tag); }
    // The marks are pictures; a screen reader hears them with the name (the owned one comes with
    // the name itself, since a doll slot says it too).
    QString Name(int cell) const
    {
        const int tag = At(cell).Tag;
        return FSource.IsBeaten(tag) ? FSource.NameOf(tag) + QStringLiteral(", есть лучше") : FSource.NameOf(tag);
    }
    QRect Geometry(int cell) const { return {At(cell).Place, QSize(Side, Side)}; }
    bool HasPicture(int cell) const;
    // Whether painting has decoded the cell's picture yet.
    bool Decoded(int cell) const;
    // Whether the cell lies on the page's visible part, where the mouse and the keys reach it.
    bool Reachable(int cell) const;

    // The keyboard's cell, -1 while the page has no reachable cell.
    int FocusCell() const;
    void SetFocusCell(int cell);
    // Does what a click with this button on the cell does.
    void Activate(int cell, Qt::MouseButton button);

signals:
    // Left, right or middle, released after it was pressed over the thumbnail.
    void MouseUp(const TThumbnail &sender, Qt::MouseButton button);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    enum class TPicture : unsigned char { None, Waiting, Decoded, Undecodable };
    struct TCell {
        int Tag = 0;
        QPoint Place;
        TPicture State = TPicture::None;
        QImage Picture; // null until decoded
    };

    const TCell &At(int cell) const { return FCells.at(static_cast<std::size_t>(cell)); }
    void Decode(TCell &cell, int minSide);
    // The reachable cell an arrow key leads to from this one, or -1.
    int Neighbour(int from, int key) const;
    int FirstReachable(bool last) const;
    QRect FocusFrame(int cell) const;
    // After a move of the focus cell: its frame, its hint after the rest, a screen reader told.
    void FocusMoved(int before);
    void ShowFocusHint();

    const IThumbnailSource &FSource;
    std::vector<TCell> FCells;
    // The cell under the first button pressed, which keeps the mouse until all are released.
    int FPressedCell = -1;
    TMouseClick FClick;
    int FFocusCell = -1;
    QTimer FHintRest; // the keyboard's wait before the focus cell's hint shows
    // Pictures are decoded for the pixels of the screen they were first painted on.
    qreal FDecodedRatio = 0;
};

} // namespace outfitter
