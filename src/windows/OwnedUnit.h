#pragma once
// "Мои артефакты…": the player's own artifacts, each with its page, to be looked over and
// thinned out. It takes the list in and, when closed with "ОК", hands the list back without
// the rows removed; "Отмена" changes nothing.

#include "catalogue/Catalogue.h"
#include "formats/OwnedFile.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class TOwnedForm;
}

namespace outfitter {

class TOwnedForm : public QDialog {
    Q_OBJECT

public:
    explicit TOwnedForm(QWidget *owner);
    ~TOwnedForm() override;

    // The owned records of the catalogue in load order, then the kept entries that name no record.
    void Prepare(const std::vector<bool> &owned, const std::vector<TOwnedEntry> &kept, const TCatalogue &catalogue);
    // What is left after the removals.
    const std::vector<bool> &Owned() const { return FOwned; }
    std::vector<TOwnedEntry> Kept() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RemoveRows(bool all);
    void ShowCount();

    std::unique_ptr<Ui::TOwnedForm> FUi;
    std::vector<bool> FOwned;
    std::vector<TOwnedEntry> FKept;
    std::vector<bool> FKeptLeft; // by kept entry: not removed
};

} // namespace outfitter
