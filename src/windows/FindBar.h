#pragma once
// The find bar that lies over the lower edge of the catalogue. It owns the search: the query,
// what it found (OutfitQuery in the core), the marked match, and the page and focus to go
// back to when it closes. It dims what the query leaves out on every page with a shade and
// greys the tabs without a match; the main window opens it and asks it what it found.

#include "catalogue/DataUnit.h"
#include "catalogue/PageMap.h"
#include "search/OutfitQuery.h"

#include <QFrame>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;
class QLineEdit;
class QShortcut;

namespace outfitter {

class TFindShade;
class TPageControl;

class TFindBar : public QFrame {
    Q_OBJECT

public:
    // Searches these artifacts, laid out on these pages of the catalogue; all three outlive it.
    // parent is the window whose keys F3, Shift+F3 and Esc serve the bar while it is open.
    TFindBar(const std::vector<TArtifact> &items, const TPageMap &pages, TPageControl *catalogue, QWidget *parent);

    // Shows the bar, remembering the page and the focus to go back to, and gives its edit the
    // keyboard with the query selected, to be typed over.
    void Open();
    // Hides the bar, undims every page and goes back to the page and the focus of before.
    void Close();
    // Marks the next (or previous) match, round the end, and shows its page.
    void Next(bool forward);

    bool IsOpen() const { return isVisible(); }
    QLineEdit *QueryEdit() const { return FQuery; }
    QString Query() const;
    // What the query finds now: nothing while the query is blank.
    const TFound &Found() const { return FFound; }
    // The catalogue index of the marked match, or -1.
    std::int32_t Marked() const { return FMarked; }
    // What the query's terms know beyond the records (the owned marks), which outlives the bar;
    // an open bar finds again with it.
    void SetContext(const TQueryContext &context);

private:
    void QueryChanged();
    // Dims, marks and counts what was found, on every page.
    void ShowFound();
    TFindShade *Shade(int page);

    const std::vector<TArtifact> &FItems;
    const TPageMap &FPages;
    TPageControl *FCatalogue;
    QLineEdit *FQuery;
    QLabel *FCount;
    std::vector<QShortcut *> FKeys;    // F3, Shift+F3, Esc: active while the bar is open
    std::vector<TFindShade *> FShades; // per page, made when the bar first opens

    TQueryContext FContext;
    TFound FFound;
    std::int32_t FMarked = -1;
    int FPageBefore = 0;
    QPointer<QWidget> FFocusBefore;
};

// Lies over one catalogue page, lets every mouse event through to the thumbnails below, and
// paints the dimmed thumbnails and the frame of the marked one. Rectangles are in page
// coordinates, so it serves however the page draws its thumbnails.
class TFindShade : public QWidget {
public:
    explicit TFindShade(QWidget *page);

    void SetShade(std::vector<QRect> dimmed, QRect marked);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<QRect> FDimmed;
    QRect FMarked;
};

} // namespace outfitter
