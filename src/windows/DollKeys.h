#pragma once
// The doll by keyboard. Tab reaches it as one stop, on the slot it was last on; the arrow keys
// move among the nine slots by their places on the picture; Enter or Delete does what a left
// click does (takes the artifact off), the Menu key or Shift+F10 what a right click does (its
// information). The slot with the keyboard shows a frame and, after the rest, its hint.

#include "catalogue/DataUnit.h"

#include <QObject>

#include <array>

namespace outfitter {

class TImage;

class TDollKeys : public QObject {
public:
    // The nine slot images, by slot code; they outlive this object.
    TDollKeys(const std::array<TImage *, SlotCount> &images, QObject *parent);

    // The slot that Tab reaches.
    TImage *Current() const { return FCurrent; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The slot an arrow key leads to, or null at the picture's edge.
    TImage *Neighbour(const TImage *from, int key) const;
    void MoveTo(TImage *slot);

    std::array<TImage *, SlotCount> FSlots;
    TImage *FCurrent;
};

} // namespace outfitter
