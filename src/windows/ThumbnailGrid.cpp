#include "windows/ThumbnailGrid.h"

#include "picture/JpegLoader.h"
#include "windows/Image.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace outfitter {
namespace {

// The owned mark in the cell's top-left corner: a dark tick on a white disc with a dark rim, a
// shape that reads on any picture and without colour.
void PaintOwnedMark(QPainter &painter, const QRect &cell)
{
    const QRectF disc(cell.left() + 1.5, cell.top() + 1.5, 13, 13);
    const QColor ink(0, 90, 0);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.2));
    painter.setBrush(Qt::white);
    painter.drawEllipse(disc);
    QPainterPath tick;
    tick.moveTo(disc.left() + 3.2, disc.top() + 6.8);
    tick.lineTo(disc.left() + 5.6, disc.top() + 9.4);
    tick.lineTo(disc.left() + 10, disc.top() + 3.8);
    painter.setPen(QPen(ink, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(tick);
    painter.restore();
}

} // namespace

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
    // Tab reaches the page; a click leaves the focus where it was, so typing goes on there.
    setFocusPolicy(Qt::TabFocus);
    FHintRest.setSingleShot(true);
    connect(&FHintRest, &QTimer::timeout, this, &TThumbnailGrid::ShowFocusHint);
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

bool TThumbnailGrid::Reachable(int cell) const
{
    return cell >= 0 && cell < Count() && rect().intersects(Geometry(cell));
}

int TThumbnailGrid::FocusCell() const { return Reachable(FFocusCell) ? FFocusCell : FirstReachable(false); }

void TThumbnailGrid::SetFocusCell(int cell)
{
    const int before = FocusCell();
    if (!Reachable(cell) || cell == before)
        return;
    FFocusCell = cell;
    FocusMoved(before);
}

void TThumbnailGrid::Activate(int cell, Qt::MouseButton button)
{
    if (cell >= 0 && cell < Count())
        emit MouseUp(Thumbnail(cell), button);
}

// The header was read when the thumbnail was added; what fails now lies in the scans, which
// is no failure: the cell just stays empty.
void TThumbnailGrid::Decode(TCell &cell, int minSide)
{
    try {
        cell.Picture = FSource.PictureOf(cell.Tag, minSide);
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
    // On a screen with more pixels a thumbnail file that has them is decoded with them; the
    // picture is stretched smoothly over the cell either way.
    const qreal ratio = devicePixelRatioF();
    if (ratio != FDecodedRatio) {
        for (TCell &cell : FCells)
            if (cell.State == TPicture::Decoded) {
                cell.State = TPicture::Waiting;
                cell.Picture = QImage();
            }
        FDecodedRatio = ratio;
    }
    const int minSide = static_cast<int>(std::ceil(Side * ratio));
    const QRect dirty = event->rect();
    for (int i = 0; i < Count(); ++i) {
        TCell &cell = FCells[static_cast<std::size_t>(i)];
        const QRect place = Geometry(i);
        if (!place.intersects(dirty))
            continue;
        if (cell.State == TPicture::Waiting)
            Decode(cell, minSide);
        if (cell.State == TPicture::Decoded)
            painter.drawImage(place, cell.Picture);
        if (FSource.IsOwned(cell.Tag))
            PaintOwnedMark(painter, place);
    }
    const int focus = FocusCell();
    if (hasFocus() && focus >= 0) {
        // Two pixels of the text colour a pixel outside the cell, clear on any picture.
        const QRect outer = FocusFrame(focus);
        const QRect inner = outer.adjusted(2, 2, -2, -2);
        const QColor ink = palette().color(QPalette::WindowText);
        painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), 2)), ink);
        painter.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), QSize(outer.width(), 2)), ink);
        painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QSize(2, inner.height())), ink);
        painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QSize(2, inner.height())), ink);
    }
}

QRect TThumbnailGrid::FocusFrame(int cell) const { return Geometry(cell).adjusted(-3, -3, 3, 3); }

void TThumbnailGrid::mousePressEvent(QMouseEvent *event)
{
    // As with a control of its own, the first button pressed picks the thumbnail, which keeps
    // the mouse until every button is up.
    if (FClick.Press(event->button()))
        FPressedCell = CellAt(event->position().toPoint());
    event->accept();
}

void TThumbnailGrid::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const int cell = FPressedCell;
    const Qt::MouseButton clicked = FClick.Release(event->button());
    if (FClick.Over())
        FPressedCell = -1;
    if (cell >= 0 && clicked != Qt::NoButton) {
        // The keyboard goes on from the thumbnail last clicked.
        SetFocusCell(cell);
        emit MouseUp(Thumbnail(cell), clicked);
    }
}

void TThumbnailGrid::keyPressEvent(QKeyEvent *event)
{
    const int focus = FocusCell();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Taken even at the edge: the page control above would change the page on Left and Right.
        if (modifiers == Qt::NoModifier)
            SetFocusCell(Neighbour(focus, event->key()));
        return;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (modifiers == Qt::NoModifier)
            SetFocusCell(FirstReachable(event->key() == Qt::Key_End));
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (modifiers == Qt::NoModifier && !event->isAutoRepeat())
            Activate(focus, Qt::LeftButton);
        return;
    case Qt::Key_Menu:
        Activate(focus, Qt::RightButton);
        return;
    case Qt::Key_F10:
        if (modifiers == Qt::ShiftModifier) {
            Activate(focus, Qt::RightButton);
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

int TThumbnailGrid::FirstReachable(bool last) const
{
    if (last) {
        for (int i = Count() - 1; i >= 0; --i)
            if (Reachable(i))
                return i;
    } else {
        for (int i = 0; i < Count(); ++i)
            if (Reachable(i))
                return i;
    }
    return -1;
}

// The nearest cell in the key's direction: along the row for Left and Right; for Up and Down
// the nearest row that way, and in it the cell nearest the column.
int TThumbnailGrid::Neighbour(int from, int key) const
{
    if (from < 0)
        return FirstReachable(false);
    const QPoint origin = At(from).Place;
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
    int best = -1;
    long long bestAlong = std::numeric_limits<long long>::max(), bestAside = bestAlong;
    for (int i = 0; i < Count(); ++i) {
        if (!Reachable(i))
            continue;
        const QPoint d = At(i).Place - origin;
        const long long along = static_cast<long long>(sign) * (across ? d.x() : d.y());
        const long long aside = std::llabs(across ? d.y() : d.x());
        if (along <= 0 || (across && aside >= Side))
            continue;
        if (along < bestAlong || (along == bestAlong && aside < bestAside)) {
            best = i;
            bestAlong = along;
            bestAside = aside;
        }
    }
    return best;
}

void TThumbnailGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    FocusMoved(-1);
}

void TThumbnailGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    FHintRest.stop();
    const int focus = FocusCell();
    if (focus >= 0)
        update(FocusFrame(focus));
}

void TThumbnailGrid::FocusMoved(int before)
{
    if (before >= 0 && before < Count())
        update(FocusFrame(before));
    const int focus = FocusCell();
    if (focus < 0 || !hasFocus())
        return;
    update(FocusFrame(focus));
    // Another hint already up is replaced at once, as the mouse's is; else after the rest.
    if (QToolTip::isVisible())
        ShowFocusHint();
    else
        FHintRest.start(HintRest(this));
    // A reader follows the cell, not just the page.
    if (QAccessible::isActive()) {
        QAccessibleEvent moved(this, QAccessible::Focus);
        moved.setChild(focus);
        QAccessible::updateAccessibility(&moved);
    }
}

// As if the mouse rested on the cell, so that the keyboard's hint is the mouse's, beside it.
void TThumbnailGrid::ShowFocusHint()
{
    const int focus = FocusCell();
    if (!hasFocus() || focus < 0)
        return;
    QHelpEvent rest(QEvent::ToolTip, Geometry(focus).center(), HintBeside(this, Geometry(focus)));
    QCoreApplication::sendEvent(this, &rest);
}

} // namespace outfitter
