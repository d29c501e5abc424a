/*
 * Holds one owned flag for each artifact index in FOwned and ends changes made in the window the
 * same way: SaveOwned, then ShowOwned. The menu's mark command and the Insert key reach that
 * ending through SetOwned, which sets single flags, while the list dialog replaces the whole
 * vector. KeepOwnedIn fills the state from a file and decides whether later saves may write to it.
 * Entries the reader left unmatched wait in FOwnedKept and go back to the writer with each save.
 */
#include "catalogue/FileLayer.h"
#include "text/Cp1251.h"
#include "ui_MainUnit.h"
#include "windows/Application.h"
#include "windows/FindBar.h"
#include "windows/Image.h"
#include "windows/MainUnit.h"
#include "windows/OneUse.h"
#include "windows/OwnedUnit.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>

#include <utility>

// The player's own artifacts: a mark on their thumbnails, a line in their hints, the find
// language's моё and чужое, and the list that keeps them between runs (formats/OwnedFile). The
// marks are no part of the outfit: no command here is an undo step, and undo leaves them alone.
namespace outfitter {

void TMainForm::CreateOwnedCommands()
{
    FOutfitMenu->addSeparator();
    AddOutfitCommand(QStringLiteral("Отметить надетое как моё"), {}, [this] { MarkWornOwnedClick(); });
    AddOutfitCommand(QStringLiteral("Мои артефакты…"), {}, [this] { OwnedListClick(); });
    // Insert acts on the focus, so it has no place in the menu, whose opening takes the focus away.
    auto *toggle = new QAction(this);
    toggle->setObjectName(QStringLiteral("actToggleOwned"));
    toggle->setShortcut(QKeySequence(Qt::Key_Insert));
    toggle->setShortcutContext(Qt::WindowShortcut);
    addAction(toggle);
    connect(toggle, &QAction::triggered, this, [this] { RunHandler([this] { ToggleOwnedKey(); }); });
    // The address of the member stays good when FOwned is assigned or resized; ShowOwned passes it
    // again once the flags have changed.
    FFindBar->SetContext({&FOwned});
}

void TMainForm::KeepOwnedIn(const QString &path)
{
    FOwnedPath = path;
    TOwnedList list = ReadOwnedFile(path.toStdString(), Catalogue(), QDir::toNativeSeparators(path).toStdString());
    FOwned = std::move(list.Owned);
    FOwnedKept = std::move(list.Unmatched);
    // An absent file still allows saving, as on a first run. Any other fault turns SaveOwned off,
    // so a file that was not read properly is not overwritten with incomplete marks.
    FOwnedWritable = list.Fault == TOutfitFileFault::None || list.Absent;
    ShowOwned();
    if (!FOwnedWritable)
        ShowMessageBox(QString::fromStdString(list.Message) +
                       QStringLiteral(" Артефакты показаны без отметок «моё». Файл оставлен как есть: отметки, "
                                      "сделанные до следующего запуска программы, в него не записываются."));
}

bool TMainForm::IsOwned(int index) const
{
    // FOwned can be shorter than the catalogue until SetOwned resizes it, so an index past its end
    // counts as not owned: with 3 flags, index 3 gives false.
    return index >= 0 && std::cmp_less(index, FOwned.size()) && FOwned[static_cast<std::size_t>(index)];
}

void TMainForm::SetOwned(const std::vector<std::int32_t> &indexes, bool owned)
{
    FOwned.resize(Items().size(), false);
    bool changed = false;
    for (const std::int32_t index : indexes) {
        // Passes over empty slots and flags that already have the wanted value. Marking 5, 5 sets
        // the flag once, and the second 5 is skipped.
        if (!ArtifactAt(Items(), index) || IsOwned(index) == owned)
            continue;
        FOwned[static_cast<std::size_t>(index)] = owned;
        changed = true;
    }
    if (!changed)
        return;
    SaveOwned();
    ShowOwned();
}

void TMainForm::SaveOwned()
{
    if (!FOwnedWritable || FOwnedPath.isEmpty())
        return;
    try {
        WriteOwnedFile(FOwnedPath.toStdString(), FOwned, Catalogue(), FOwnedKept);
    } catch (const EWriteError &e) {
        // The error stops here, so the caller still goes on to ShowOwned and the new marks appear.
        ShowMessageBox(QStringLiteral("Не удалось записать список моих артефактов «%1»: %2. Отметки действуют, "
                                      "пока программа открыта.")
                           .arg(QDir::toNativeSeparators(FOwnedPath), QString::fromUtf8(e.ReasonText())));
    }
}

void TMainForm::ShowOwned()
{
    for (TThumbnailGrid *grid : findChildren<TThumbnailGrid *>())
        grid->update();
    FFindBar->SetContext({&FOwned});
    RefreshShownHint();
}

QString TMainForm::OwnedHint(const QString &hint, int index) const
{
    return IsOwned(index) ? hint + QStringLiteral("\nЕсть у меня") : hint;
}

void TMainForm::MarkWornOwnedClick() { SetOwned(std::vector<std::int32_t>(Worn().begin(), Worn().end()), true); }

void TMainForm::OwnedListClick()
{
    TOneUse<TOwnedForm> dialog(this);
    dialog->Prepare(FOwned, FOwnedKept, Catalogue());
    if (dialog->exec() != QDialog::Accepted)
        return;
    const std::vector<TOwnedEntry> kept = dialog->Kept();
    // Kept entries have no flag in FOwned, so a change to them alone shows only in the second
    // comparison.
    if (dialog->Owned() == FOwned && kept == FOwnedKept)
        return;
    FOwned = dialog->Owned();
    FOwnedKept = kept;
    SaveOwned();
    ShowOwned();
}

void TMainForm::ToggleOwnedKey()
{
    const QWidget *focus = QApplication::focusWidget();
    std::int32_t index = NoArtifact;
    if (const auto *grid = qobject_cast<const TThumbnailGrid *>(focus); grid && grid->FocusCell() >= 0)
        index = grid->Tag(grid->FocusCell());
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        if (focus == SlotImage(slot))
            index = Worn()[slot];
    if (ArtifactAt(Items(), index))
        SetOwned({index}, !IsOwned(index));
}

} // namespace outfitter
