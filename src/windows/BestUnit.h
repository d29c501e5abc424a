#pragma once
// Asks for stat weights, a level limit and a gold budget, runs the best-outfit search on the
// catalogue, and hands back the nine indexes of the best outfit. exec() gives Accepted only
// when that outfit differs from the one worn; otherwise the dialog says why and stays open.
// Changes nothing itself: the caller dresses the hero from Result().

#include "outfit/Totals.h"

#include <QDialog>

#include <memory>
#include <optional>
#include <vector>

class QLineEdit;
class QSpinBox;

namespace Ui {
class TBestForm;
}

namespace outfitter {

class TBestForm : public QDialog {
    Q_OBJECT

public:
    explicit TBestForm(QWidget *owner);
    ~TBestForm() override;

    // The outfit to improve, before exec(): the catalogue (which must outlive the dialog), the
    // worn indexes, the hero's sex, which rules out the other sex's artifacts, and the level
    // the worn outfit needs, offered as the limit.
    void Prepare(const std::vector<TArtifact> &items, const TWorn &worn, std::uint8_t sex, std::int32_t requiredLevel);

    // The best outfit, once exec() has given Accepted.
    const TWorn &Result() const { return FResult; }

    // Stat index 0..6 to its weight box.
    QSpinBox *WeightEdit(int stat) const;

    void btOKClick();
    void btLevelWornClick();

private:
    // An empty edit is no limit; ok turns false on anything but a whole number.
    static std::optional<std::int64_t> Limit(const QLineEdit *edit, bool &ok);
    void Say(const QString &text);

    std::unique_ptr<Ui::TBestForm> FUi;
    const std::vector<TArtifact> FNoItems;
    const std::vector<TArtifact> *FItems = &FNoItems;
    TWorn FWorn{};
    std::uint8_t FSex = 0;
    std::int32_t FRequiredLevel = 1;
    TWorn FResult{};
};

} // namespace outfitter
