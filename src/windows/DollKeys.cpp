/*
 * Gives a group of slot images keyboard control through an event filter: arrows move the focus
 * between slots, and other keys become clicks on the focused one. FCurrent is the one slot Tab can
 * reach, and MoveTo passes that role on together with the focus. Neighbour works from the images'
 * positions, so no table of slots has to be kept in step with the layout.
 */
#include "windows/DollKeys.h"

#include "windows/Accessible.h"
#include "windows/Image.h"

#include <QKeyEvent>

#include <cstdlib>
#include <limits>

namespace outfitter {

TDollKeys::TDollKeys(const std::array<TImage *, SlotCount> &images, QObject *parent)
    : QObject(parent), FSlots(images), FCurrent(images[0])
{
    // One slot at a time takes the focus from Tab, so the doll is one stop; a click never does.
    for (std::size_t code = 0; code < FSlots.size(); ++code) {
        TImage *slot = FSlots[code];
        slot->setFocusPolicy(slot == FCurrent ? Qt::TabFocus : Qt::NoFocus);
        slot->setProperty(SlotProperty, static_cast<int>(code));
        slot->installEventFilter(this);
    }
}

bool TDollKeys::eventFilter(QObject *watched, QEvent *event)
{
    auto *slot = qobject_cast<TImage *>(watched);
    if (!slot || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto *key = static_cast<const QKeyEvent *>(event);
    // Arrows on the numeric pad carry KeypadModifier; with it masked off they count as plain ones.
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // The arrow is consumed even with a modifier held or at the edge of the doll, where
        // Neighbour gives null and MoveTo does nothing.
        if (modifiers == Qt::NoModifier)
            MoveTo(Neighbour(slot, key->key()));
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Delete:
        // A key held down repeats, and without this test one long press would click the slot again
        // and again.
        if (modifiers == Qt::NoModifier && !key->isAutoRepeat())
            slot->Click(Qt::LeftButton);
        return true;
    case Qt::Key_Menu:
        slot->Click(Qt::RightButton);
        return true;
    case Qt::Key_F10:
        if (modifiers == Qt::ShiftModifier) {
            slot->Click(Qt::RightButton);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The nearest slot in the key's direction: in the same row for Left and Right, in the same
// column for Up and Down.
TImage *TDollKeys::Neighbour(const TImage *from, int key) const
{
    const QPoint origin = from->geometry().center();
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
    TImage *best = nullptr;
    int bestAlong = std::numeric_limits<int>::max();
    for (TImage *slot : FSlots) {
        const QPoint d = slot->geometry().center() - origin;
        const int along = sign * (across ? d.x() : d.y());
        const int aside = std::abs(across ? d.y() : d.x());
        // A positive distance rules out the starting slot itself. For slots 60 high, one whose
        // centre is 10 off the line counts as the same row, and one 35 off does not, the limit
        // being 30.
        if (along > 0 && aside < slot->height() / 2 && along < bestAlong) {
            best = slot;
            bestAlong = along;
        }
    }
    return best;
}

void TDollKeys::MoveTo(TImage *slot)
{
    if (!slot || slot == FCurrent)
        return;
    // The new slot joins the Tab order before the old one leaves it, so the doll can be reached by
    // Tab throughout.
    slot->setFocusPolicy(Qt::TabFocus);
    slot->setFocus(Qt::TabFocusReason);
    FCurrent->setFocusPolicy(Qt::NoFocus);
    FCurrent = slot;
}

} // namespace outfitter
