/*
 * Gives a screen reader objects for controls that paint their own content. Qt calls the factory
 * with a class name and an object, and gets back a list for a thumbnail grid, a picture or button
 * for an image, or a plain window. The list makes one item per cell on demand and remembers its id
 * in Qt's cache; an item holds only the grid and a cell number, and asks the grid afresh for its
 * name, place and state. Actions travel the other way, as clicks queued to the widget.
 */
#include "windows/Accessible.h"

#include "text/Cp1251.h"
#include "windows/Image.h"
#include "windows/ThumbnailGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <vector>

namespace outfitter {
namespace {

// An action from a screen reader arrives over its bus; the click it stands for may open a
// modal dialog, so it runs from the event loop, not inside the bus's call.
template <class TFunction> void Later(QObject *context, TFunction function)
{
    // Qt drops a queued call when its context is destroyed first, so a function may capture the
    // context as a raw pointer.
    QMetaObject::invokeMethod(context, std::move(function), Qt::QueuedConnection);
}

// One cell of the grid as a reader sees it. It has no QObject of its own, so Qt knows it only by
// the id the list registered, and its parent is looked up through the grid.
class TThumbnailItem : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TThumbnailItem(TThumbnailGrid *grid, int cell) : FGrid(grid), FCell(cell) {}

    // Fails once the grid is destroyed or has shrunk: with 5 thumbnails cell 4 is valid and cell 5
    // is not. The methods that ask the grid about the cell check this first.
    bool isValid() const override { return FGrid && FCell < FGrid->Count(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FGrid ? FGrid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(FGrid.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    void setText(QAccessible::Text, const QString &) override {}

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return FGrid->Name(FCell);
        if (t == QAccessible::Description)
            return WithLfLineEnds(FGrid->Hint(FCell));
        return {};
    }

    // The grid answers in its own coordinates and a reader wants the screen's. Only the corner is
    // mapped: a cell at (10, 20) in a grid whose corner is at (300, 200) on the screen starts at
    // (310, 220), its size unchanged.
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect place = FGrid->Geometry(FCell);
        return {FGrid->mapToGlobal(place.topLeft()), place.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid())
            return s;
        s.focusable = true;
        s.selectable = true;
        // The focus cell stays selected while the keyboard is elsewhere; it is focused only when
        // the grid has the keyboard too.
        const bool current = FGrid->FocusCell() == FCell;
        s.selected = current;
        s.focused = current && FGrid->hasFocus();
        s.invisible = !FGrid->isVisible() || !FGrid->Reachable(FCell);
        s.offscreen = s.invisible;
        return s;
    }

    // Qt reaches the actions through this untyped pointer. The cast must come before the
    // conversion to void, because the action interface is the second base and lies at another
    // address than the object's start.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), showMenuAction(), setFocusAction()}; }

    void doAction(const QString &action) override
    {
        if (!isValid())
            return;
        // Copied into locals so that the queued click does not touch this item, which may be
        // deleted before the click runs.
        TThumbnailGrid *grid = FGrid;
        const int cell = FCell;
        if (action == pressAction() || action == showMenuAction()) {
            const Qt::MouseButton button = action == pressAction() ? Qt::LeftButton : Qt::RightButton;
            Later(grid, [grid, cell, button] { grid->Activate(cell, button); });
        } else if (action == setFocusAction()) {
            grid->setFocus(Qt::OtherFocusReason);
            grid->SetFocusCell(cell);
        }
    }

    // Only tells the reader which keys to announce; nothing here handles them, so a change of the
    // grid's keys must be repeated here.
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Space")};
        if (action == showMenuAction())
            return {QStringLiteral("Menu"), QStringLiteral("Shift+F10")};
        return {};
    }

private:
    // Becomes null by itself when the grid is destroyed, which an item still held in Qt's cache
    // may outlive.
    QPointer<TThumbnailGrid> FGrid;
    int FCell;
};

// A page's thumbnails as a list; its items are made as a reader first asks for them and live
// in Qt's cache until the page goes.
class TThumbnailList : public QAccessibleWidget {
public:
    explicit TThumbnailList(TThumbnailGrid *grid) : QAccessibleWidget(grid, QAccessible::List) {}

    // The registered items belong to Qt's cache, not to the vector, so each has to be removed by
    // its id. A zero marks a cell nobody asked for.
    ~TThumbnailList() override
    {
        for (const QAccessible::Id id : FItems)
            if (id)
                QAccessible::deleteAccessibleInterface(id);
    }

    TThumbnailGrid *Grid() const { return static_cast<TThumbnailGrid *>(widget()); }

    int childCount() const override { return Grid()->Count(); }

    // Makes the item at the first request and returns the same one later. With 12 thumbnails
    // child(3) grows the ids to 12 zeros and fills the fourth. The ids never shrink: if the count
    // drops to 3, child(3) gives null but keeps its id for when the grid grows again.
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= Grid()->Count())
            return nullptr;
        if (FItems.size() < static_cast<std::size_t>(Grid()->Count()))
            FItems.resize(static_cast<std::size_t>(Grid()->Count()), 0);
        QAccessible::Id &id = FItems[static_cast<std::size_t>(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new TThumbnailItem(Grid(), index));
        return QAccessible::accessibleInterface(id);
    }

    // Compares only with items already made, since any item a caller can hold came from child().
    int indexOfChild(const QAccessibleInterface *item) const override
    {
        for (std::size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i] && QAccessible::accessibleInterface(FItems[i]) == item)
                return static_cast<int>(i);
        return -1;
    }

    // The reverse of an item's rect(): from the screen to the grid. A point on no cell comes back
    // negative and gives null.
    QAccessibleInterface *childAt(int x, int y) const override
    {
        const int cell = Grid()->CellAt(Grid()->mapFromGlobal(QPoint(x, y)));
        return cell >= 0 ? child(cell) : nullptr;
    }

    QAccessibleInterface *focusChild() const override
    {
        return Grid()->hasFocus() && Grid()->FocusCell() >= 0 ? child(Grid()->FocusCell()) : nullptr;
    }

private:
    // The index is the cell number and 0 means not made yet. Mutable because child() is const in
    // Qt's interface but fills it.
    mutable std::vector<QAccessible::Id> FItems;
};

// A picture; a slot of the doll is a button whose press takes the artifact off and whose menu
// action shows its information.
class TPicture : public QAccessibleWidget {
public:
    explicit TPicture(TImage *image) : QAccessibleWidget(image, QAccessible::Graphic) {}

    // Any value that has been set counts, a slot code of 0 included. Read at each call, so the
    // role and the actions follow a property set after this object was made.
    bool IsSlot() const { return widget()->property(SlotProperty).isValid(); }

    QAccessible::Role role() const override { return IsSlot() ? QAccessible::Button : QAccessible::Graphic; }

    QStringList actionNames() const override
    {
        return IsSlot() ? QStringList{pressAction(), showMenuAction(), setFocusAction()} : QStringList{};
    }

    void doAction(const QString &action) override
    {
        auto *image = static_cast<TImage *>(widget());
        if (!IsSlot())
            return;
        if (action == pressAction() || action == showMenuAction()) {
            const Qt::MouseButton button = action == pressAction() ? Qt::LeftButton : Qt::RightButton;
            Later(image, [image, button] { image->Click(button); });
        } else if (action == setFocusAction()) {
            image->setFocus(Qt::OtherFocusReason);
        }
    }

    // Unlike a thumbnail, a slot is pressed with Delete, not Space, because the press takes the
    // artifact off.
    QStringList keyBindingsForAction(const QString &action) const override
    {
        if (action == pressAction())
            return {QStringLiteral("Return"), QStringLiteral("Delete")};
        if (action == showMenuAction())
            return {QStringLiteral("Menu"), QStringLiteral("Shift+F10")};
        return {};
    }
};

// Qt tries the object's class name, then its base classes, so the names need their namespace and
// the casts hold for derived classes too. The new object passes to Qt's cache; null leaves the
// class to Qt's own interfaces.
QAccessibleInterface *Factory(const QString &className, QObject *object)
{
    if (className == QLatin1String("outfitter::TThumbnailGrid"))
        return new TThumbnailList(static_cast<TThumbnailGrid *>(object));
    // The program's windows that are plain widgets: a reader announces a window by this role.
    if (className == QLatin1String("outfitter::TMainForm") || className == QLatin1String("outfitter::THelpForm"))
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    if (className == QLatin1String("outfitter::TImage"))
        return new TPicture(static_cast<TImage *>(object));
    return nullptr;
}

} // namespace

// Qt keeps the interface it first made for a widget, so one asked for before this call would keep
// the default.
void InstallAccessibility() { QAccessible::installFactory(Factory); }

} // namespace outfitter
