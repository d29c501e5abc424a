#pragma once
// The click of the painted controls (the slot images, the grids of thumbnails): the release of a
// left, right or middle button that was pressed over the same control. A press lasts from the
// first button down until every button is up again; a grid picks its thumbnail when it starts.

#include <Qt>

namespace outfitter {

class TMouseClick {
public:
    // Notes a button pressed over the control; true when it starts a press (no button was down).
    bool Press(Qt::MouseButton button)
    {
        const bool first = !FPressed;
        FPressed |= button;
        return first;
    }
    // The button this release clicks, or Qt::NoButton: for a button not pressed over the control,
    // and for one that is no click (back, forward).
    Qt::MouseButton Release(Qt::MouseButton button)
    {
        if (button == Qt::NoButton || !(FPressed & button))
            return Qt::NoButton;
        FPressed &= ~Qt::MouseButtons(button);
        return button == Qt::LeftButton || button == Qt::RightButton || button == Qt::MiddleButton ? button
                                                                                                   : Qt::NoButton;
    }
    // Every button is up: the press is over.
    bool Over() const { return !FPressed; }

private:
    Qt::MouseButtons FPressed;
};

} // namespace outfitter
