#pragma once
// Asks for stat weights, minimums and caps, a level limit, a gold budget, a limit on what the
// artifacts not owned cost to buy, the sets to gather or refuse, the worn artifacts to keep on
// and which artifacts may go on, runs the best-outfit search off the window's thread
// (TBestWorker), and lists the five best outfits with what each would change against the worn
// one; "По уровням" lists instead the best outfit at each level
// of a range, with what changes from the level before. exec() gives Accepted when the player
// puts one on ("Надеть", Enter or a double click on a row that differs from the worn outfit);
// Result() then holds its nine indexes. While a search runs, "Отмена" and Esc stop it and the
// dialog stays; otherwise they close it. Changes nothing itself: the caller dresses the hero
// from Result().

#include "outfit/Totals.h"
#include "search/Optimiser.h"

#include <QDialog>

#include <array>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QCloseEvent;
class QShowEvent;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTreeWidget;

namespace Ui {
class TBestForm;
}

namespace outfitter {

class TBestWorker;

class TBestForm : public QDialog {
    Q_OBJECT

public:
    explicit TBestForm(QWidget *owner);
    ~TBestForm() override;

    // The outfit to improve, before exec(): the catalogue and the set records (which must
    // outlive the dialog), the worn indexes, the hero's sex, which rules out the other sex's
    // artifacts, the level the worn outfit needs, offered as the limit, and the base-stat texts
    // the minimums count with.
    void Prepare(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TWorn &worn,
                 std::uint8_t sex, std::int32_t requiredLevel, const TBaseTexts &base = {});
    // What the find bar's query marks, offered as "Только найденные"; without it the box is off.
    void OfferFound(const std::vector<std::int32_t> &found);
    // The artifacts the hero owns, by catalogue index: "Покупки не дороже" counts the others only.
    void OfferOwned(const std::vector<bool> &owned);

    // The outfit put on, once exec() has given Accepted.
    const TWorn &Result() const { return FResult; }
    // The outfits of the last search, best first.
    const std::vector<TRankedOutfit> &Outfits() const { return FOutfits; }
    // The rows of the last search by level.
    const std::vector<TLevelRow> &LevelRows() const { return FLevelRows; }
    bool Searching() const;

    // Stat index 0..6 to its weight box and its minimum edit.
    QSpinBox *WeightEdit(int stat) const;
    QLineEdit *MinimumEdit(int stat) const;
    QLineEdit *CapEdit(int stat) const;
    // Set number 1..12 to its pieces choice; nothing for a set no artifact of the catalogue is in.
    QComboBox *SetEdit(int set) const;
    // Slot code to its "закрепить" box; nothing for an empty slot.
    QCheckBox *LockBox(int slot) const;

    void btOKClick();
    void btLevelsClick();
    void btWearClick();
    void btLevelWornClick();
    // While a search runs: stops it. Otherwise closes the dialog.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The query the edits ask for, or nothing when one of them is no number (the reason said).
    std::optional<TBestQuery> ReadQuery();
    void SearchFinished(const TBestOutfits &answer, const QString &failure);
    void LevelsFinished(const std::vector<TLevelRow> &rows, const QString &failure);
    // Why the search found no outfit, as a sentence that says what to change.
    QString NoOutfitText(const TBestOutfits &answer) const;
    void FitDetailsPane();
    void ShowSearching(bool searching);
    void ShowLevelView(bool levels);
    void ShowOutfits();
    void ShowLevels();
    void FillSets();
    void FillLocks();
    void ElideLocks();
    // The level "По уровням" ends at when "до" is empty: the limit typed, else the highest any
    // artifact needs.
    std::int32_t DefaultLastLevel() const;
    QTreeWidget *ShownList() const;
    void ShowCurrent();
    // Something the search depends on changed: the list no longer answers it.
    void Stale();
    void Say(const QString &text);
    void SetTabOrder();

    std::unique_ptr<Ui::TBestForm> FUi;
    std::array<QLineEdit *, StatCount> FMinimums{};
    std::array<QLineEdit *, StatCount> FCaps{};
    std::array<QComboBox *, SetNumberCount> FSetEdits{};
    std::array<QCheckBox *, SlotCount> FLocks{};
    TBestWorker *FWorker;
    const std::vector<TArtifact> FNoItems;
    const std::vector<TSetBonus> FNoSets;
    const std::vector<TArtifact> *FItems = &FNoItems;
    const std::vector<TSetBonus> *FSets = &FNoSets;
    TWorn FWorn{};
    std::uint8_t FSex = 0;
    std::int32_t FRequiredLevel = 1;
    TBaseTexts FBase;
    std::vector<bool> FFound; // empty: nothing offered
    std::vector<bool> FOwned;
    std::vector<TRankedOutfit> FOutfits;
    std::vector<TLevelRow> FLevelRows;
    TWorn FResult{};
};

} // namespace outfitter
