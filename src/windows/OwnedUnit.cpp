/*
 * Lists the player's own artifacts in a tree and lets rows be removed from it. Prepare copies the
 * caller's marks and kept entries and builds a row for each; the number stored in a row leads
 * RemoveRows back to the mark or entry it stands for. Removals change only these copies, at once,
 * and closing with reject does not restore them, so the caller must read Owned and Kept only after
 * an accepted close.
 */
#include "windows/OwnedUnit.h"

#include "text/Cp1251.h"
#include "ui_OwnedUnit.h"
#include "windows/FormLook.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

namespace outfitter {
namespace {

// A row's data: the catalogue index of an owned record, or -1 - k for the kept entry k.
constexpr int RowRole = Qt::UserRole;

} // namespace

TOwnedForm::TOwnedForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FUi(std::make_unique<Ui::TOwnedForm>())
{
    FUi->setupUi(this);
    setFont(PixelFont(FormFontPixels));
    CentreWhenShown(this, owner);
    FUi->lvOwned->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    FUi->lvOwned->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    // A stretched last section would override the ResizeToContents set on column 1.
    FUi->lvOwned->header()->setStretchLastSection(false);
    connect(FUi->btRemove, &QPushButton::clicked, this, [this] { RemoveRows(false); });
    connect(FUi->btClear, &QPushButton::clicked, this, [this] { RemoveRows(true); });
    connect(FUi->btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->lvOwned, &QTreeWidget::itemSelectionChanged, this,
            [this] { FUi->btRemove->setEnabled(!FUi->lvOwned->selectedItems().isEmpty()); });
}

// Defined here because unique_ptr needs the complete Ui::TOwnedForm to delete it.
TOwnedForm::~TOwnedForm() = default;

void TOwnedForm::Prepare(const std::vector<bool> &owned, const std::vector<TOwnedEntry> &kept,
                         const TCatalogue &catalogue)
{
    FOwned = owned;
    // One mark for each catalogue record: a shorter list is filled with false, so every index
    // below is valid in both vectors.
    FOwned.resize(catalogue.Items.size(), false);
    FKept = kept;
    FKeptLeft.assign(kept.size(), true);
    FUi->lvOwned->clear();
    for (std::size_t i = 0; i < FOwned.size(); ++i) {
        if (!FOwned[i])
            continue;
        const auto index = static_cast<std::int32_t>(i);
        const int page = catalogue.Pages.PageOf(index);
        auto *row =
            new QTreeWidgetItem(FUi->lvOwned, {FromCp1251Lines(catalogue.Items[i].Name),
                                               page < 0 ? QString() : FromCp1251Lines(catalogue.Pages.Caption(page))});
        row->setData(0, RowRole, index);
    }
    for (std::size_t k = 0; k < FKept.size(); ++k) {
        auto *row = new QTreeWidgetItem(
            FUi->lvOwned, {QString::fromStdString(FKept[k].Name),
                           QString::fromStdString(FKept[k].Page) + QStringLiteral(" (нет в этих данных)")});
        // Starting at -1 keeps entry 0 apart from catalogue index 0: k = 2 is stored as -3.
        row->setData(0, RowRole, -1 - static_cast<int>(k));
    }
    // NoUpdate gives the keyboard a starting row without selecting it, so btRemove has nothing to
    // act on yet.
    if (FUi->lvOwned->topLevelItemCount() > 0)
        FUi->lvOwned->setCurrentItem(FUi->lvOwned->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    FUi->btRemove->setEnabled(false);
    ShowCount();
}

void TOwnedForm::RemoveRows(bool all)
{
    // The rows are gathered before any is deleted, since each deletion shifts the positions of
    // those after it.
    QList<QTreeWidgetItem *> rows;
    if (all) {
        for (int i = 0; i < FUi->lvOwned->topLevelItemCount(); ++i)
            rows.push_back(FUi->lvOwned->topLevelItem(i));
    } else {
        rows = FUi->lvOwned->selectedItems();
    }
    for (QTreeWidgetItem *row : rows) {
        // Read before the row is deleted; -3 gives -1 - (-3) = 2, the kept entry's position.
        const int at = row->data(0, RowRole).toInt();
        if (at >= 0)
            FOwned[static_cast<std::size_t>(at)] = false;
        else
            FKeptLeft[static_cast<std::size_t>(-1 - at)] = false;
        // Deleting an item also takes it out of the tree, so ShowCount then counts only what is
        // left.
        delete row;
    }
    ShowCount();
}

std::vector<TOwnedEntry> TOwnedForm::Kept() const
{
    // FKept itself never shrinks on removal, so the positions stored in the remaining rows stay
    // right.
    std::vector<TOwnedEntry> kept;
    for (std::size_t k = 0; k < FKept.size(); ++k)
        if (FKeptLeft[k])
            kept.push_back(FKept[k]);
    return kept;
}

void TOwnedForm::ShowCount()
{
    const int count = FUi->lvOwned->topLevelItemCount();
    FUi->lbOwned->setText(
        (count == 0 ? QStringLiteral("Своих артефактов не отмечено.")
                    : QStringLiteral("Отмечено своими: %1.").arg(count)) +
        QStringLiteral(" Insert на миниатюре или на слоте куклы отмечает артефакт своим или снимает отметку; "
                       "«Отметить надетое как моё» отмечает всё надетое."));
    FUi->btClear->setEnabled(count > 0);
}

void TOwnedForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FUi->lvOwned->setFocus();
}

} // namespace outfitter
