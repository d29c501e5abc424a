#pragma once
// The find bar that lies over the lower edge of the catalogue, and the shade that dims the
// thumbnails a query leaves out. Both only show what they are told: the main window runs the
// query (OutfitQuery in the core) and hands each page its shade.

#include <QFrame>
#include <QRect>
#include <QWidget>

#include <vector>

class QLabel;
class QLineEdit;
class QToolButton;

namespace outfitter {

class TFindBar : public QFrame {
    Q_OBJECT

public:
    explicit TFindBar(QWidget *parent = nullptr);

    QLineEdit *QueryEdit() const { return FQuery; }
    QString Query() const;
    void SetCount(const QString &text);
    // Gives the query edit the keyboard with its text selected, to be typed over.
    void FocusQuery();

signals:
    void QueryEdited();
    void NextRequested();
    void PreviousRequested();
    void CloseRequested();

private:
    QLineEdit *FQuery;
    QLabel *FCount;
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
