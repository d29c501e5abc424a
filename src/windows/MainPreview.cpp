#include "outfit/Breakdown.h"
#include "search/PreviewText.h"
#include "text/Cp1251.h"
#include "ui_MainUnit.h"
#include "windows/Application.h"
#include "windows/CompareUnit.h"
#include "windows/HintHtml.h"
#include "windows/Image.h"
#include "windows/MainUnit.h"
#include "windows/OneUse.h"

#include <QAction>
#include <QFileInfo>
#include <QHelpEvent>
#include <QMenu>
#include <QToolTip>

// What a click would change, shown on every hint; where each total comes from, on the totals'
// tooltips; and the worn outfit beside an outfit file. The rules are the core's (Preview,
// PreviewText, Breakdown); this file only shows them.
namespace outfitter {
namespace {

// A tooltip is written only when its text changes: Recalculate runs on every keystroke.
void SetToolTip(QWidget *control, const QString &tip)
{
    if (control->toolTip() != tip)
        control->setToolTip(tip);
}

} // namespace

void TMainForm::CreatePreviewCommands()
{
    FOutfitMenu->addSeparator();
    AddOutfitCommand(QStringLiteral("Сравнить с комплектом…"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
                     [this] { CompareClick(); });
    FCompareWornAction = AddOutfitCommand(QStringLiteral("Сравнивать с надетым"), {QKeySequence(Qt::CTRL | Qt::Key_D)},
                                          [this] { CompareWornClick(); });
    FCompareWornAction->setCheckable(true);
    FCompareWornAction->setChecked(FCompareWorn);
    for (int slot = 0; slot < SlotCount; ++slot)
        SlotImage(slot)->installEventFilter(this);
}

void TMainForm::CompareWornClick()
{
    FCompareWorn = FCompareWornAction->isChecked();
    QToolTip::hideText();
}

TBaseTexts TMainForm::ShownBaseTexts() const
{
    TBaseTexts texts;
    for (int i = 0; i < StatCount; ++i)
        texts[static_cast<std::size_t>(i)] = ToCp1251(BaseEdit(i)->text());
    return texts;
}

TPreviewOutfit TMainForm::PreviewOutfit() const { return {FItems, FSets, FWorn, FSex, ShownBaseTexts()}; }

QString TMainForm::ThumbnailToolTip(int index) const
{
    if (!ArtifactAt(FItems, index))
        return {};
    const QString hint = HintOf(index);
    if (!FCompareWorn)
        return ToolTipHtml(hint);
    return PreviewToolTipHtml(hint, PreviewLines(PreviewClick(PreviewOutfit(), index), FItems, false));
}

QString TMainForm::SlotToolTip(int slot) const
{
    const TImage *image = SlotImage(slot);
    if (!image || image->Hint().isEmpty())
        return {};
    if (!FCompareWorn)
        return ToolTipHtml(image->Hint());
    return PreviewToolTipHtml(image->Hint(), PreviewLines(PreviewTakeOff(PreviewOutfit(), slot), FItems, true));
}

bool TMainForm::eventFilter(QObject *watched, QEvent *event)
{
    // With the comparison off the slot shows its own tooltip, the hint as PutInSlot gave it.
    auto *image = qobject_cast<TImage *>(watched);
    if (event->type() != QEvent::ToolTip || !FCompareWorn || !image || SlotImage(image->Tag()) != image)
        return QWidget::eventFilter(watched, event);
    const QString tip = SlotToolTip(image->Tag());
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
    } else {
        QToolTip::showText(static_cast<QHelpEvent *>(event)->globalPos(), tip, image, image->rect());
    }
    return true;
}

void TMainForm::ShowSources(const TTotals &totals, const TBaseTexts &base)
{
    for (int i = 0; i < StatCount; ++i)
        SetToolTip(TotalEdit(i), LinesToolTipHtml(StatSourceLines(i, FWorn, FItems, totals, base)));
    SetToolTip(FUi->edLevel, LinesToolTipHtml(LevelSourceLines(FWorn, FItems, totals)));
    SetToolTip(FUi->lbAllGold, LinesToolTipHtml(GoldSourceLines(FWorn, FItems, totals)));
}

void TMainForm::CompareClick()
{
    QString path;
    const std::optional<TOpenedOutfit> opened = AskOutfitFile(QStringLiteral("Сравнить с комплектом"), path);
    if (!opened)
        return;
    const TOutfitState &file = opened->State;
    const TOutfitDiff diff = DiffOutfits(FWorn, ShownBaseTexts(), file.Worn, BaseTexts(file.Base), FItems, FSets);
    TOneUse<TCompareForm> dialog(this);
    dialog->ShowDiff(diff, FItems, QFileInfo(path).fileName(), QString::fromStdString(OpenedOutfitReport(*opened)));
    if (dialog->exec() == QDialog::Accepted)
        SetOutfit(file);
}

} // namespace outfitter
