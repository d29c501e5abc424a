#pragma once
// "Что купить…": the purchases that raise the score of the worn outfit (search/Upgrades), best
// gain per gold first, for the weights, the minimums, the level limit, the purchase limit, set
// bonuses on or off and the find bar's artifacts alone that the player sets here; the list
// follows every change. exec() gives Accepted when
// the player puts a row on ("Надеть", Enter or a double click); Result() then holds the outfit
// after that purchase. Changes nothing itself: the caller dresses the hero from Result(), as
// one undo step.

#include "search/Upgrades.h"

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QLineEdit;
class QSpinBox;
class QTreeWidget;

namespace Ui {
class TUpgradesForm;
}

namespace outfitter {

class TUpgradesForm : public QDialog {
    Q_OBJECT

public:
    explicit TUpgradesForm(QWidget *owner);
    ~TUpgradesForm() override;

    // Before exec(): the catalogue and the set records (which must outlive the dialog), the worn
    // outfit, the hero's sex, the player's own artifacts and the level the worn outfit needs,
    // offered as the limit. Lists the purchases at once.
    // The hero's own stats (the base texts) count towards the minimums.
    void Prepare(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TWorn &worn,
                 std::uint8_t sex, const std::vector<bool> &owned, std::int32_t requiredLevel,
                 const TBaseTexts &base = {});
    // What the find bar's query marks, offered as "Только найденные"; without it the box is off.
    void OfferFound(const std::vector<std::int32_t> &found);

    // The outfit after the purchase put on, once exec() has given Accepted.
    const TWorn &Result() const { return FResult; }
    // The rows listed, best first.
    const std::vector<TUpgrade> &Rows() const { return FRows; }

    QSpinBox *WeightEdit(int stat) const;
    // The stat's "не меньше" edit: blank for no minimum.
    QLineEdit *MinimumEdit(int stat) const { return FMinimums.at(static_cast<std::size_t>(stat)); }
    QTreeWidget *List() const;
    void btWearClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Runs the search for the limits as they stand and lists its rows.
    void Refresh();

    std::unique_ptr<Ui::TUpgradesForm> FUi;
    const std::vector<TArtifact> *FItems = nullptr;
    const std::vector<TSetBonus> *FSets = nullptr;
    std::array<QLineEdit *, StatCount> FMinimums{};
    std::vector<bool> FFound; // what the find bar marked, by index; empty when not offered
    TUpgradeQuery FQuery;
    std::vector<TUpgrade> FRows;
    TWorn FResult = EmptyWorn();
};

} // namespace outfitter
