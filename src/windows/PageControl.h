#pragma once
// A page control whose tabs wrap: every tab stays visible, in as many rows as the width
// needs, over a stack of pages. The tab under the mouse is highlighted. Pages are added at
// run time and hold whatever their owner places on them; they do not scroll, so a child
// beyond a page's edge is cut off. While the control is hidden the tabs are laid out once,
// when it is shown, so that a start-up adding hundreds of pages costs no more than linear.
// Left and Right on the focused tabs, and Ctrl+PageUp and Ctrl+PageDown from anywhere inside,
// change the page; a page that had the keyboard hands it to the next. Each page is named for
// a screen reader as its tab reads.

#include <QString>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QButtonGroup;
class QStackedWidget;

namespace outfitter {

class TTabButton;

class TPageControl : public QWidget {
    Q_OBJECT

public:
    explicit TPageControl(QWidget *parent = nullptr);

    // Appends a page with this caption and returns it; the first page becomes the active one.
    // The page is the one given, which the control then owns, or else a new empty widget.
    QWidget *AddPage(const QString &caption, QWidget *page = nullptr);
    int PageCount() const { return static_cast<int>(FTabs.size()); }
    QWidget *Page(int index) const;
    QString PageCaption(int index) const;
    void SetPageCaption(int index, const QString &caption);

    int ActivePageIndex() const;
    void SetActivePageIndex(int index);

    // A marked tab shows its caption greyed: the find bar marks the pages without a match.
    void SetTabMarked(int index, bool marked);
    bool TabMarked(int index) const;

    QAbstractButton *TabButton(int index) const;
    int TabRowCount() const { return FRowCount; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    // Lays the tabs out now when the control is shown, else when it is.
    void LayoutTabs();
    void DoLayoutTabs();

    std::vector<TTabButton *> FTabs;
    QButtonGroup *FGroup;
    QStackedWidget *FStack;
    int FRowCount = 0;
    bool FLayoutPending = false;
};

} // namespace outfitter
