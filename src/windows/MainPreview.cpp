#include "outfit/Breakdown.h"
#include "search/Beaten.h"
#include "search/ClickHint.h"
#include "search/PreviewText.h"
#include "text/Cp1251.h"
#include "ui_MainUnit.h"
#include "windows/Application.h"
#include "windows/CompareUnit.h"
#include "windows/HintHtml.h"
#include "windows/Image.h"
#include "windows/MainUnit.h"
#include "windows/OneUse.h"
#include "windows/ThumbnailGrid.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

// What a click would change, shown on every hint; where each total comes from, on the totals'
// tooltips; and the worn outfit beside an outfit file. The rules are the core's (Preview,
// PreviewText, Breakdown); this file only shows them.
namespace outfitter {
namespace {

// Shows tip for the control that the help event came to, or hides any tooltip for an empty one.
void ShowToolTip(QWidget *control, QEvent *event, const QString &tip)
{
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, control, control->rect());
    }
}

} // namespace

void TMainForm::CreatePreviewCommands()
{
    FOutfitMenu->addSeparator();
    AddOutfitCommand(QStringLiteral("Сравнить с комплектом…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
                     [this] { CompareClick(); });
    FCompareWornAction = AddOutfitCommand(QStringLiteral("Сравнивать с надетым"), {QKeySequence(Qt::CTRL | Qt::Key_D)},
                                          [this] { CompareWornClick(); });
    FCompareWornAction->setObjectName(QStringLiteral("actCompareWorn"));
    FCompareWornAction->setCheckable(true);
    FCompareWornAction->setChecked(FCompareWorn);
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        SlotImage(slot)->installEventFilter(this);
    for (std::size_t i = 0; i < StatCount; ++i)
        TotalEdit(i)->installEventFilter(this);
    FUi->edLevel->installEventFilter(this);
    FUi->lbAllGold->installEventFilter(this);
}

void TMainForm::CompareWornClick()
{
    FCompareWorn = FCompareWornAction->isChecked();
    QToolTip::hideText();
    // The beaten arrows compare too: with the comparison off the pages look as the original's.
    for (TThumbnailGrid *grid : findChildren<TThumbnailGrid *>())
        grid->update();
}

TBaseTexts TMainForm::ShownBaseTexts() const
{
    TBaseTexts texts;
    for (std::size_t i = 0; i < StatCount; ++i)
        texts[i] = ToCp1251(BaseEdit(i)->text());
    return texts;
}

TPreviewOutfit TMainForm::PreviewOutfit() const { return {Items(), Sets(), Worn(), Sex(), ShownBaseTexts()}; }

QString TMainForm::ThumbnailToolTip(int index) const
{
    if (!ArtifactAt(Items(), index))
        return {};
    QString hint = OwnedHint(HintOf(index), index);
    if (!FCompareWorn)
        return ToolTipHtml(hint);
    if (const std::string better = BeatenHintLine(Items(), FBeatenBy, index); !better.empty())
        hint += QStringLiteral("\r\n") + QString::fromStdString(better);
    return PreviewToolTipHtml(hint, ClickHintLines(PreviewOutfit(), index));
}

QString TMainForm::SlotToolTip(int slot) const
{
    const TImage *image = SlotImage(slot);
    if (!image || image->Hint().isEmpty())
        return {};
    const QString hint = OwnedHint(image->Hint(), Worn()[static_cast<std::size_t>(slot)]);
    if (!FCompareWorn)
        return ToolTipHtml(hint);
    return PreviewToolTipHtml(hint, PreviewLines(PreviewTakeOff(PreviewOutfit(), slot), Items(), true));
}

QString TMainForm::SourcesToolTip(const QWidget *readOut) const
{
    const TBaseTexts base = ShownBaseTexts();
    const TTotals totals = ComputeTotals(Worn(), Items(), Sets(), base);
    if (readOut == FUi->edLevel)
        return LinesToolTipHtml(LevelSourceLines(Worn(), Items(), totals));
    if (readOut == FUi->lbAllGold)
        return LinesToolTipHtml(GoldSourceLines(Worn(), Items(), totals));
    for (std::size_t i = 0; i < StatCount; ++i)
        if (readOut == TotalEdit(i))
            return LinesToolTipHtml(StatSourceLines(i, Worn(), Items(), totals, base));
    return {};
}

// A hint on screen follows every change of the outfit at once (a key, undo, an opened file), not
// only the next rest of the mouse: the one it belongs to is asked again, as a rest would ask it,
// and hides it when it has nothing to say now. The keyboard's hint is the focus's (a page's
// focus cell, a slot); else the hint is the mouse's.
void TMainForm::RefreshShownHint()
{
    if (!QToolTip::isVisible())
        return;
    QWidget *owner = QApplication::focusWidget();
    QRect place;
    if (auto *grid = qobject_cast<TThumbnailGrid *>(owner); grid && isAncestorOf(grid) && grid->FocusCell() >= 0)
        place = grid->Geometry(grid->FocusCell());
    else if (auto *image = qobject_cast<TImage *>(owner); image && SlotImage(image->Tag()) == image)
        place = image->rect();
    QPoint at, global;
    if (place.isValid()) {
        at = place.center();
        global = HintBeside(owner, place);
    } else {
        global = QCursor::pos();
        owner = QApplication::widgetAt(global);
        if (!owner || !isAncestorOf(owner))
            return;
        at = owner->mapFromGlobal(global);
    }
    QHelpEvent rest(QEvent::ToolTip, at, global);
    QCoreApplication::sendEvent(owner, &rest);
    // A control with nothing to say now ignores the rest and would leave the old text up.
    if (!rest.isAccepted())
        QToolTip::hideText();
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *control = qobject_cast<QWidget *>(watched);
    if (event->type() != QEvent::ToolTip || !control)
        return QWidget::eventFilter(watched, event);
    // With the comparison off a slot shows its own tooltip, the hint as PutInSlot gave it.
    auto *image = qobject_cast<TImage *>(control);
    if (image && SlotImage(image->Tag()) == image) {
        if (!FCompareWorn)
            return QWidget::eventFilter(watched, event);
        ShowToolTip(image, event, SlotToolTip(image->Tag()));
        return true;
    }
    ShowToolTip(control, event, SourcesToolTip(control));
    return true;
}

void TMainForm::CompareClick()
{
    QString path;
    const std::optional<TOpenedOutfit> opened = AskOutfitFile(QStringLiteral("Сравнить с комплектом"), path);
    if (!opened)
        return;
    TOneUse<TCompareForm> dialog(this);
    dialog->Prepare(Items(), Sets(), PageMap());
    dialog->AddOutfit(QStringLiteral("Надето"), OutfitState());
    dialog->AddOutfit(QFileInfo(path).fileName(), opened->State, QString::fromStdString(OpenedOutfitReport(*opened)));
    if (dialog->exec() == QDialog::Accepted)
        SetOutfit(dialog->ChosenState());
}

} // namespace outfitter
