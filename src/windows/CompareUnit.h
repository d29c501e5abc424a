#pragma once
// Two outfits side by side: the worn one and one from a file. A row for every figure the main
// window shows, with both values and the difference (green when the file's outfit is better
// for the player, red when worse); the nine slots, a differing slot in bold; the set-bonus
// entries of each, an entry the other lacks coloured. exec() gives Accepted when the player
// chose "Надеть"; the dialog changes nothing itself.

#include "search/Preview.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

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

    // Before exec(): the two outfits' comparison, the file's name for its column, and a note
    // (what the file named that could not be put on), empty for none.
    void ShowDiff(const TOutfitDiff &diff, const std::vector<TArtifact> &items, const QString &fileName,
                  const QString &note);

    QTableWidget *Table() const;
    // The table's row where each part begins.
    int SlotsRow() const { return FSlotsRow; }
    int SetsRow() const { return FSetsRow; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FitTable();

    std::unique_ptr<Ui::TCompareForm> FUi;
    int FSlotsRow = 0;
    int FSetsRow = 0;
};

} // namespace outfitter
