#include "outfit/OutfitState.h"
#include "text/Cp1251.h"
#include "ui_MainUnit.h"
#include "windows/DollKeys.h"
#include "windows/Image.h"
#include "windows/MainUnit.h"

#include <QKeyEvent>
#include <QPushButton>

// The main window by keyboard and for a screen reader. The focus order of the layout stays as
// it is; after it come the catalogue's pages (the one shown is the one Tab stops on) and then
// the doll, one stop whose arrow keys move among the slots. A slot is named by what it holds.
namespace outfitter {

namespace {

// Qt orders only widgets that take the focus; the others keep their places in the chain.
QWidget *LastStopBefore(QWidget *widget)
{
    QWidget *stop = widget->previousInFocusChain();
    while (stop != widget && stop->focusPolicy() == Qt::NoFocus)
        stop = stop->previousInFocusChain();
    return stop;
}

// Enter presses the button that has the keyboard, as Space does ("Справка", and "Комплект"
// opens its menu): a window that is not a dialog leaves Enter to no button of its own.
class TEnterPresses : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto *key = static_cast<const QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        if (!key->isAutoRepeat())
            button->click();
        return true;
    }
};

} // namespace

void TMainForm::CreateKeyboardAccess()
{
    std::array<TImage *, SlotCount> images{};
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        images[slot] = SlotImage(slot);
    // The doll after the end of the order as the layout and the find bar made it, every slot
    // in the chain, though only one at a time takes the focus from Tab.
    QWidget *last = LastStopBefore(this);
    for (TImage *slot : images) {
        slot->setFocusPolicy(Qt::TabFocus);
        setTabOrder(last, slot);
        last = slot;
    }
    FDollKeys = new TDollKeys(images, this);
    auto *enter = new TEnterPresses(this);
    FUi->btHelp->installEventFilter(enter);
    FUi->btOutfit->installEventFilter(enter);
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        NameSlot(slot);
}

void TMainForm::JoinTabOrder(TThumbnailGrid *page)
{
    setTabOrder(FLastGrid ? FLastGrid : LastStopBefore(FDollKeys->Current()), page);
    FLastGrid = page;
}

// "Шлем: Шлем охотника", "Шлем: пусто": what the slot is and what it holds.
void TMainForm::NameSlot(std::uint8_t slot)
{
    const TArtifact *worn = WornArtifact(slot);
    const std::string_view caption = SlotCaptions.at(slot);
    SlotImage(slot)->setAccessibleName(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())) +
                                       QStringLiteral(": ") +
                                       (worn ? FromCp1251(worn->Name) : QStringLiteral("пусто")));
}

// The owned mark is a picture; a screen reader hears it with the name.
QString TMainForm::NameOf(int tag) const
{
    const QString name = FromCp1251(Items().at(static_cast<std::size_t>(tag)).Name);
    return IsOwned(tag) ? name + QStringLiteral(", есть у меня") : name;
}

} // namespace outfitter
