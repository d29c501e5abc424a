#pragma once
// Up to four outfits side by side: the worn one and up to three more, from outfit files or from
// codes pasted from the clipboard. A column each; a row for every figure that differs, its best
// value marked with a star and a colour (search/Comparison decides which is best); the nine
// slots, a differing slot in bold; each outfit's set-bonus entries. A "Надеть" under each column
// but the worn one: exec() gives Accepted when the player chose one, and Chosen() says which.
// The dialog changes nothing itself.

#include "catalogue/PageMap.h"
#include "catalogue/SetsReader.h"
#include "outfit/OutfitState.h"
#include "search/Comparison.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QTableWidget;

namespace Ui {
class TCompareForm;
}

namespace outfitter {

class TCompareForm : public QDialog {
    Q_OBJECT

public:
    explicit TCompareForm(QWidget *owner);
    ~TCompareForm() override;

    // Before anything else: the catalogue, its pages and the set records, borrowed for the
    // dialog's life.
    void Prepare(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TPageMap &pages);
    // A column for the outfit, named caption; note says what its source named that could not be
    // put on (empty for nothing). The first column is the worn outfit. False once four are shown.
    bool AddOutfit(const QString &caption, const TOutfitState &state, const QString &note = QString());
    int OutfitCount() const { return static_cast<int>(FOutfits.size()); }

    // The column whose "Надеть" was chosen (1..3), and its outfit.
    int Chosen() const { return FChosen; }
    const TOutfitState &ChosenState() const { return FOutfits[static_cast<std::size_t>(FChosen)].State; }

    QTableWidget *Table() const;
    // The table's row where each part begins.
    int SlotsRow() const { return FSlotsRow; }
    int SetsRow() const { return FSetsRow; }
    // The "Надеть" under column k (1..3).
    QPushButton *WearButton(int k) const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct TColumn {
        QString Caption;
        TOutfitState State;
        QString Note;
    };

    void AddFileClick();
    void PasteClick();
    void ShowColumns();
    void FitTable();
    void PlaceWearButtons();

    std::unique_ptr<Ui::TCompareForm> FUi;
    const std::vector<TArtifact> *FItems = nullptr;
    const std::vector<TSetBonus> *FSets = nullptr;
    const TPageMap *FPages = nullptr;
    std::vector<TColumn> FOutfits;
    std::vector<QPushButton *> FWearButtons; // under columns 1..3; [0] stays null
    int FChosen = 0;
    int FSlotsRow = 0;
    int FSetsRow = 0;
    QString FFolder; // where the last file was taken from
};

} // namespace outfitter
