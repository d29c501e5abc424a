#include "windows/PageControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>

#include <algorithm>

namespace outfitter {

namespace {
constexpr int Margin = 2;     // around the rows of tabs and inside the page frame
constexpr int TabPadding = 6; // left and right of a caption
constexpr int FrameWidth = 2;
} // namespace

// One tab: a checkable button drawn as a tab, lit while the mouse is over it.
class TTabButton : public QAbstractButton {
public:
    explicit TTabButton(const QString &caption, QWidget *parent) : QAbstractButton(parent)
    {
        setText(caption);
        setCheckable(true);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_Hover);
    }

    QSize sizeHint() const override
    {
        const QFontMetrics metrics = fontMetrics();
        return {metrics.horizontalAdvance(text()) + 2 * TabPadding, metrics.height() + 6};
    }

    bool FocusShown = false;
    bool Marked = false; // a find left nothing on this page

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPalette &pal = palette();
        const bool hot = underMouse();
        QRectF box = QRectF(rect()).adjusted(0.5, isChecked() ? 0.5 : 2.5, -0.5, 0.5);
        QPainterPath shape;
        shape.moveTo(box.bottomLeft());
        shape.lineTo(box.left(), box.top() + 3);
        shape.quadTo(box.topLeft(), QPointF(box.left() + 3, box.top()));
        shape.lineTo(box.right() - 3, box.top());
        shape.quadTo(box.topRight(), QPointF(box.right(), box.top() + 3));
        shape.lineTo(box.bottomRight());
        QColor fill = isChecked() ? pal.color(QPalette::Window) : pal.color(QPalette::Button).darker(106);
        if (hot)
            fill = pal.color(QPalette::Highlight).lighter(185);
        painter.fillPath(shape, fill);
        painter.setPen(pal.color(QPalette::Mid));
        painter.drawPath(shape);

        // Captions are drawn as read: no accelerator, so an ampersand stays an ampersand.
        painter.setPen(hot      ? pal.color(QPalette::Link)
                       : Marked ? pal.color(QPalette::Disabled, QPalette::WindowText)
                                : pal.color(QPalette::WindowText));
        const QRect textBox = rect().adjusted(TabPadding, isChecked() ? 0 : 2, -TabPadding, 0);
        painter.drawText(textBox, Qt::AlignCenter | Qt::TextSingleLine, text());
        if (FocusShown && isChecked()) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::DotLine));
            painter.drawRect(rect().adjusted(3, 3, -4, -3));
        }
    }
};

TPageControl::TPageControl(QWidget *parent)
    : QWidget(parent), FGroup(new QButtonGroup(this)), FStack(new QStackedWidget(this))
{
    // Tab reaches the page control and a click on a tab focuses it; a click on a page or on a
    // picture there leaves the focus where it was, so typing goes on in the same field.
    setFocusPolicy(Qt::TabFocus);
    FGroup->setExclusive(true);
    connect(FGroup, &QButtonGroup::idPressed, this, [this] { setFocus(Qt::MouseFocusReason); });
    connect(FGroup, &QButtonGroup::idClicked, this, &TPageControl::SetActivePageIndex);
    LayoutTabs();
}

QWidget *TPageControl::AddPage(const QString &caption, QWidget *page)
{
    auto *tab = new TTabButton(caption, this);
    FGroup->addButton(tab, static_cast<int>(FTabs.size()));
    FTabs.push_back(tab);
    if (!page)
        page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet%1").arg(FTabs.size()));
    // A screen reader names the page as its tab reads.
    page->setAccessibleName(caption);
    FStack->addWidget(page);
    tab->show();
    if (FTabs.size() == 1)
        SetActivePageIndex(0);
    LayoutTabs();
    return page;
}

QWidget *TPageControl::Page(int index) const { return FStack->widget(index); }

QString TPageControl::PageCaption(int index) const
{
    return index >= 0 && index < PageCount() ? FTabs[static_cast<std::size_t>(index)]->text() : QString();
}

void TPageControl::SetPageCaption(int index, const QString &caption)
{
    if (index < 0 || index >= PageCount())
        return;
    FTabs[static_cast<std::size_t>(index)]->setText(caption);
    Page(index)->setAccessibleName(caption);
    LayoutTabs();
}

int TPageControl::ActivePageIndex() const { return FStack->currentIndex(); }

void TPageControl::SetActivePageIndex(int index)
{
    if (index < 0 || index >= PageCount())
        return;
    FStack->setCurrentIndex(index);
    FTabs[static_cast<std::size_t>(index)]->setChecked(true);
    LayoutTabs();
}

void TPageControl::SetTabMarked(int index, bool marked)
{
    if (index < 0 || index >= PageCount() || FTabs[static_cast<std::size_t>(index)]->Marked == marked)
        return;
    FTabs[static_cast<std::size_t>(index)]->Marked = marked;
    FTabs[static_cast<std::size_t>(index)]->update();
}

bool TPageControl::TabMarked(int index) const
{
    return index >= 0 && index < PageCount() && FTabs[static_cast<std::size_t>(index)]->Marked;
}

QAbstractButton *TPageControl::TabButton(int index) const
{
    return index >= 0 && index < PageCount() ? FTabs[static_cast<std::size_t>(index)] : nullptr;
}

void TPageControl::LayoutTabs()
{
    FLayoutPending = !isVisible();
    if (!FLayoutPending)
        DoLayoutTabs();
}

// Tabs fill rows from the left; a tab that does not fit starts the next row. When there is
// more than one row, each row is stretched to the full width, as multi-line tabs are.
void TPageControl::DoLayoutTabs()
{
    const int available = std::max(1, width() - 2 * Margin);
    const int rowHeight = fontMetrics().height() + 6;
    std::vector<std::vector<TTabButton *>> rows(1);
    int x = 0;
    for (TTabButton *tab : FTabs) {
        const int w = std::min(tab->sizeHint().width(), available);
        if (x > 0 && x + w > available) {
            rows.emplace_back();
            x = 0;
        }
        rows.back().push_back(tab);
        x += w;
    }
    FRowCount = FTabs.empty() ? 0 : static_cast<int>(rows.size());
    // The rows turn round so that the active tab's row stands next to the pages.
    const int active = ActivePageIndex();
    for (std::size_t r = 0; r < rows.size(); ++r)
        if (std::find(rows[r].begin(), rows[r].end(), TabButton(active)) != rows[r].end()) {
            std::rotate(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(r + 1), rows.end());
            break;
        }
    const bool stretch = rows.size() > 1;
    int y = Margin;
    for (const auto &row : rows) {
        int used = 0;
        for (TTabButton *tab : row)
            used += std::min(tab->sizeHint().width(), available);
        const int spare = stretch ? available - used : 0;
        int left = Margin;
        for (std::size_t i = 0; i < row.size(); ++i) {
            // Share the spare width out evenly, the remainder going to the first tabs.
            const int n = static_cast<int>(row.size());
            const int extra = spare / n + (static_cast<int>(i) < spare % n ? 1 : 0);
            const int w = std::min(row[i]->sizeHint().width(), available) + extra;
            // The active tab reaches over the pages' top edge, so that it joins its page.
            const int joint = row[i]->isChecked() ? FrameWidth : 0;
            row[i]->setGeometry(left, y, w, rowHeight + joint);
            if (joint)
                row[i]->raise();
            left += w;
        }
        if (!row.empty())
            y += rowHeight;
    }
    const int top = FTabs.empty() ? Margin : y;
    FStack->setGeometry(FrameWidth + Margin, top + FrameWidth, std::max(0, width() - 2 * (FrameWidth + Margin)),
                        std::max(0, height() - top - 2 * FrameWidth - Margin));
    update();
}

void TPageControl::resizeEvent(QResizeEvent *) { LayoutTabs(); }

void TPageControl::showEvent(QShowEvent *)
{
    if (FLayoutPending)
        DoLayoutTabs();
    FLayoutPending = false;
}

// The pages' face in the window colour, the active tab's colour, framed light above and
// left and dark below and right.
void TPageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect face = FStack->geometry().adjusted(-FrameWidth, -FrameWidth, FrameWidth - 1, FrameWidth - 1);
    painter.fillRect(face, palette().color(QPalette::Window));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(face);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawLine(face.topLeft() + QPoint(1, 1), face.topRight() + QPoint(-1, 1));
    painter.drawLine(face.topLeft() + QPoint(1, 1), face.bottomLeft() + QPoint(1, -1));
}

// Left and Right on the tabs, Ctrl+PageUp and Ctrl+PageDown anywhere inside: a page's own
// keys come here when the page leaves them. The keyboard goes with the page it was on.
void TPageControl::keyPressEvent(QKeyEvent *event)
{
    const int count = PageCount();
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool tabKey = hasFocus() && (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right);
    const bool pageKey =
        modifiers == Qt::ControlModifier && (event->key() == Qt::Key_PageUp || event->key() == Qt::Key_PageDown);
    if (count == 0 || (!tabKey && !pageKey)) {
        QWidget::keyPressEvent(event);
        return;
    }
    const bool onPage = FStack->isAncestorOf(QApplication::focusWidget());
    const int step = event->key() == Qt::Key_Right || event->key() == Qt::Key_PageDown ? 1 : count - 1;
    SetActivePageIndex((ActivePageIndex() + step) % count);
    if (onPage) {
        QWidget *page = Page(ActivePageIndex());
        if (page->focusPolicy() & Qt::TabFocus)
            page->setFocus(Qt::TabFocusReason);
        else
            setFocus(Qt::TabFocusReason);
    }
}

void TPageControl::focusInEvent(QFocusEvent *event)
{
    for (TTabButton *tab : FTabs) {
        tab->FocusShown = true;
        tab->update();
    }
    QWidget::focusInEvent(event);
}

void TPageControl::focusOutEvent(QFocusEvent *event)
{
    for (TTabButton *tab : FTabs) {
        tab->FocusShown = false;
        tab->update();
    }
    QWidget::focusOutEvent(event);
}

} // namespace outfitter
