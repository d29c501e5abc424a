#include "windows/ThumbnailGrid.h"

#include "picture/JpegLoader.h"
#include "windows/Image.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

namespace outfitter {

QString IThumbnailSource::ToolTipOf(int tag) const
{
    const QString hint = HintOf(tag);
    return hint.isEmpty() ? QString() : ToolTipHtml(hint);
}

int TThumbnail::Tag() const { return FGrid->Tag(FCell); }
QString TThumbnail::Hint() const { return FGrid->Hint(FCell); }
QRect TThumbnail::Geometry() const { return FGrid->Geometry(FCell); }
bool TThumbnail::HasPicture() const { return FGrid->HasPicture(FCell); }

TThumbnailGrid::TThumbnailGrid(const IThumbnailSource &source, QWidget *parent) : QWidget(parent), FSource(source)
{
    setFocusPolicy(Qt::NoFocus);
}

int TThumbnailGrid::Add(int tag, QPoint at, bool picture)
{
    TCell cell;
    cell.Tag = tag;
    cell.Place = at;
    cell.State = picture ? TPicture::Waiting : TPicture::None;
    FCells.push_back(std::move(cell));
    update(Geometry(Count() - 1));
    return Count() - 1;
}

int TThumbnailGrid::CellAt(QPoint point) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Geometry(i).contains(point))
            return i;
    return -1;
}

bool TThumbnailGrid::HasPicture(int cell) const
{
    return At(cell).State == TPicture::Waiting || At(cell).State == TPicture::Decoded;
}

bool TThumbnailGrid::Decoded(int cell) const { return At(cell).State == TPicture::Decoded; }

// The header was read when the thumbnail was added; what fails now lies in the scans, which
// is no failure: the cell just stays empty.
void TThumbnailGrid::Decode(TCell &cell)
{
    try {
        cell.Picture = FSource.PictureOf(cell.Tag);
        cell.State = cell.Picture.isNull() ? TPicture::Undecodable : TPicture::Decoded;
    } catch (const EPictureError &) {
        cell.State = TPicture::Undecodable;
    }
}

bool TThumbnailGrid::event(QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    // The tooltip's text is built only now, for the one thumbnail under the mouse.
    const auto *help = static_cast<QHelpEvent *>(event);
    const int cell = CellAt(help->pos());
    const QString tip = cell >= 0 ? FSource.ToolTipOf(Tag(cell)) : QString();
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(help->globalPos(), tip, this, Geometry(cell));
    }
    return true;
}

// Cells are painted in the order they were added, so a later one lies over an earlier one,
// and only cells the paint reaches are decoded: those beyond the page's edge never are.
void TThumbnailGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect dirty = event->rect();
    for (int i = 0; i < Count(); ++i) {
        TCell &cell = FCells[static_cast<std::size_t>(i)];
        const QRect place = Geometry(i);
        if (!place.intersects(dirty))
            continue;
        if (cell.State == TPicture::Waiting)
            Decode(cell);
        if (cell.State == TPicture::Decoded)
            painter.drawImage(place, cell.Picture);
    }
}

void TThumbnailGrid::mousePressEvent(QMouseEvent *event)
{
    // As with a control of its own, the first button pressed picks the thumbnail, which keeps
    // the mouse until every button is up.
    if (!FPressed)
        FPressedCell = CellAt(event->position().toPoint());
    FPressed |= event->button();
    event->accept();
}

void TThumbnailGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const Qt::MouseButton button = event->button();
    event->accept();
    if (button == Qt::NoButton || !(FPressed & button))
        return;
    FPressed &= ~Qt::MouseButtons(button);
    const int cell = FPressedCell;
    if (!FPressed)
        FPressedCell = -1;
    if (cell >= 0 && (button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton))
        emit MouseUp(Thumbnail(cell), button);
}

} // namespace outfitter
