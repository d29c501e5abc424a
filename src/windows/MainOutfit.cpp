#include "formats/FileWriter.h"
#include "formats/OutfitCode.h"
#include "formats/OutfitFile.h"
#include "outfit/OutfitRules.h"
#include "outfit/OutfitSummary.h"
#include "picture/JpegImage.h"
#include "text/Cp1251.h"
#include "ui_MainUnit.h"
#include "windows/Application.h"
#include "windows/BestUnit.h"
#include "windows/FindBar.h"
#include "windows/Image.h"
#include "windows/MainUnit.h"
#include "windows/OneUse.h"
#include "windows/Preferences.h"
#include "windows/UpgradesUnit.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalBlocker>

#include <algorithm>

// The "Комплект" menu: outfit files, undo and redo, take all off, copy as text, find, the best
// outfit, what to buy next. Each command works on the outfit as one value and is one undo step;
// undo, redo and opening a file show a whole state at once.
namespace outfitter {

void TMainForm::CreateOutfitCommands()
{
    FOutfitMenu = new QMenu(this);
    FOutfitMenu->setObjectName(QStringLiteral("mnOutfit"));
    FUi->btOutfit->setMenu(FOutfitMenu);
    AddOutfitCommand(QStringLiteral("Сохранить комплект…"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                     [this] { SaveOutfitClick(); });
    AddOutfitCommand(QStringLiteral("Открыть комплект…"), {QKeySequence(Qt::CTRL | Qt::Key_O)},
                     [this] { OpenOutfitClick(); });
    AddOutfitCommand(QStringLiteral("Копировать как текст"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                     [this] { CopyAsTextClick(); });
    CreateClipboardCommands();
    FOutfitMenu->addSeparator();
    FUndoAction =
        AddOutfitCommand(QStringLiteral("Отменить"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { UndoClick(); });
    FRedoAction = AddOutfitCommand(QStringLiteral("Вернуть"),
                                   {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                                   [this] { RedoClick(); });
    FOutfitMenu->addSeparator();
    AddOutfitCommand(QStringLiteral("Снять всё"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                     [this] { TakeAllOffClick(); });
    FOutfitMenu->addSeparator();
    AddOutfitCommand(QStringLiteral("Найти"), {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { FFindBar->Open(); });
    AddOutfitCommand(QStringLiteral("Подобрать комплект…"), {QKeySequence(Qt::CTRL | Qt::Key_B)},
                     [this] { BestClick(); });
    AddOutfitCommand(QStringLiteral("Что купить…"), {QKeySequence(Qt::CTRL | Qt::Key_U)}, [this] { UpgradesClick(); });
    CreatePreviewCommands();

    // The find bar lies over the lower edge of the catalogue.
    FFindBar = new TFindBar(Items(), PageMap(), FUi->pctlGearlist, this);
    const QRect catalogue = FUi->pctlGearlist->geometry();
    FFindBar->setGeometry(catalogue.left() + 2, catalogue.bottom() - 30, catalogue.width() - 4, 28);
    CreateOwnedCommands();

    // The doll outside the nine slots: the slots lie above it and take their own clicks.
    connect(FUi->imgHero, &TImage::MouseUp, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            FOutfitMenu->popup(QCursor::pos());
    });
    // Typing in a base-stat edit keeps the edit's own undo; the outfit's undo learns of it when
    // the next command comes (see Step).
    for (std::size_t i = 0; i < StatCount; ++i)
        connect(BaseEdit(i), &QLineEdit::textChanged, this, &TMainForm::UpdateCommands);
}

QAction *TMainForm::AddOutfitCommand(const QString &text, const QList<QKeySequence> &keys,
                                     std::function<void()> handler)
{
    auto *action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { RunHandler(handler); });
    FOutfitMenu->addAction(action);
    addAction(action); // the shortcut works with the menu closed
    return action;
}

TOutfitState TMainForm::OutfitState() const
{
    TOutfitState state = FDocument.State();
    state.Base = TypedBase();
    return state;
}

void TMainForm::ShowOutfit(const TOutfitState &state)
{
    // The lists' selection set from code runs no handler; the doll is shown as a change would.
    if (state.Race != Race() || state.Sex != Sex()) {
        FDocument.SetRaceSex(RaceNumber(state.Race), SexNumber(state.Sex));
        FUi->cbxRace->setCurrentIndex(Race());
        FUi->cbxSex->setCurrentIndex(Sex());
        FUi->imgHero->SetPicture(LoadJpegImage(DollPicture(Race(), Sex())));
    }
    ShowBaseTexts(state.Base);
    FDocument.SetBase(TypedBase());
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        const std::int32_t index = state.Worn[slot];
        if (Worn()[slot] == index)
            continue;
        PutInSlot(slot, index, ArtifactAt(Items(), index) ? HintOf(index) : QString());
    }
}

// Quietly: the one recalculation comes when the whole state is shown.
void TMainForm::ShowBaseTexts(const TBaseInput &base)
{
    for (std::size_t i = 0; i < StatCount; ++i) {
        const QString text = QString::fromStdString(CutBaseText(base[i]));
        if (BaseEdit(i)->text() != text) {
            const QSignalBlocker quiet(BaseEdit(i));
            BaseEdit(i)->setText(text);
        }
    }
}

// A step the history kept, pictures and hints as they were; the document already holds its state.
void TMainForm::ShowStep(const TDocument::TStep &step)
{
    const TShownPictures &shown = step.Memo;
    FUi->cbxRace->setCurrentIndex(Race());
    FUi->cbxSex->setCurrentIndex(Sex());
    // Pictures are shared, not copied: handing back the same one costs nothing.
    if (shown.Doll.cacheKey() != FUi->imgHero->Picture().cacheKey())
        FUi->imgHero->SetPicture(shown.Doll, shown.DollDrawing);
    ShowBaseTexts(step.State.Base);
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        TImage *image = SlotImage(slot);
        if (shown.Slots[slot].cacheKey() != image->Picture().cacheKey())
            image->SetPicture(shown.Slots[slot]);
        image->SetHint(shown.Hints[slot]);
        NameSlot(static_cast<std::uint8_t>(slot));
    }
}

void TMainForm::SetOutfit(const TOutfitState &state)
{
    Step([this, &state] { ShowOutfit(state); });
}

TWindowState TMainForm::WindowState() const { return {OutfitState(), FUi->pctlGearlist->ActivePageIndex()}; }

void TMainForm::TakeUpWindowState(const TWindowState &state)
{
    SetOutfit(state.Outfit);
    FDocument.ResetHistory();
    UpdateCommands();
    FUi->pctlGearlist->SetActivePageIndex(state.Page);
}

void TMainForm::ApplyOutfit(const TWorn &worn)
{
    TOutfitState next = OutfitState();
    next.Worn = DressByClicks(WearRequests(worn), Sex(), Items()).Worn;
    SetOutfit(next);
}

void TMainForm::UpdateCommands()
{
    if (!FUndoAction)
        return;
    FUndoAction->setEnabled(FDocument.CanUndo());
    FRedoAction->setEnabled(FDocument.CanRedo());
}

void TMainForm::UndoClick()
{
    FDocument.Undo();
    UpdateCommands();
}

void TMainForm::RedoClick()
{
    FDocument.Redo();
    UpdateCommands();
}

void TMainForm::TakeAllOffClick()
{
    Step([this] {
        for (std::size_t slot = 0; slot < SlotCount; ++slot)
            if (Worn()[slot] != NoArtifact)
                ClearSlot(slot);
    });
}

void TMainForm::BestClick()
{
    TOneUse<TBestForm> dialog(this);
    // The level a worn outfit needs does not depend on the base stats.
    dialog->Prepare(Items(), Sets(), Worn(), Sex(), ComputeTotals(Worn(), Items(), Sets(), TBaseTexts{}).Level,
                    ShownBaseTexts());
    // What the find bar marks while it is open with a query, as the player sees it marked.
    if (FFindBar->IsOpen() && !FFindBar->Query().trimmed().isEmpty())
        dialog->OfferFound(FFindBar->Found().Matches);
    dialog->OfferOwned(Owned());
    if (dialog->exec() != QDialog::Accepted)
        return;
    const TWorn best = dialog->Result();
    ApplyOutfit(best);
}

void TMainForm::UpgradesClick()
{
    TOneUse<TUpgradesForm> dialog(this);
    dialog->Prepare(Items(), Sets(), Worn(), Sex(), Owned(), ComputeTotals(Worn(), Items(), Sets(), TBaseTexts{}).Level,
                    ShownBaseTexts());
    if (FFindBar->IsOpen() && !FFindBar->Query().trimmed().isEmpty())
        dialog->OfferFound(FFindBar->Found().Matches);
    if (dialog->exec() == QDialog::Accepted)
        ApplyOutfit(dialog->Result());
}

void TMainForm::SaveOutfitClick()
{
    QFileDialog dialog(this, QStringLiteral("Сохранить комплект"), OutfitFolder(this));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Комплекты (*.%1)").arg(QLatin1String(OutfitFileSuffix)));
    dialog.setDefaultSuffix(QLatin1String(OutfitFileSuffix));
    if (ExecFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    SetOutfitFolder(this, QFileInfo(path).absolutePath());
    const std::string text = WriteOutfitFile(OutfitState(), Items(), PageMap());
    // The one safe rule: a failed write leaves the old file as it was.
    try {
        WriteFileSafely(path.toStdString(), text);
    } catch (const EWriteError &e) {
        ShowMessageBox(
            QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, QString::fromUtf8(e.ReasonText())));
    }
}

std::optional<TOpenedOutfit> TMainForm::AskOutfitFile(const QString &caption, QString &path)
{
    QFileDialog dialog(this, caption, OutfitFolder(this));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Комплекты (*.%1)").arg(QLatin1String(OutfitFileSuffix)), QStringLiteral("Все файлы (*)")});
    if (ExecFileDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    path = dialog.selectedFiles().first();
    SetOutfitFolder(this, QFileInfo(path).absolutePath());
    const TOutfitFileRead read = ReadOutfitFileAt(path.toStdString());
    if (read.Fault != TOutfitFileFault::None) {
        ShowMessageBox(QString::fromStdString(OutfitFileFaultText(read, QFileInfo(path).fileName().toStdString())));
        return std::nullopt;
    }
    return OpenOutfit(read.File, Items(), PageMap());
}

void TMainForm::OpenOutfitClick()
{
    QString path;
    const std::optional<TOpenedOutfit> opened = AskOutfitFile(QStringLiteral("Открыть комплект"), path);
    if (!opened)
        return;
    SetOutfit(opened->State);
    const std::string report = OpenedOutfitReport(*opened);
    if (!report.empty())
        ShowMessageBox(QString::fromStdString(report));
}

void TMainForm::CopyAsTextClick()
{
    // The code last, so that the post can be opened again with "Вставить комплект".
    const QString code = OutfitCode();
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(OutfitSummary(OutfitState(), Items(), Sets())) +
        (code.isEmpty() ? QString() : QString::fromStdString(OutfitCodeLine(code.toStdString()))));
}

} // namespace outfitter
