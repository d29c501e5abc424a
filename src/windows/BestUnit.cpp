#include "windows/BestUnit.h"

#include "search/Optimiser.h"
#include "text/Cp1251.h"
#include "ui_BestUnit.h"
#include "windows/Artwork.h"
#include "windows/FormLook.h"

#include <QIntValidator>
#include <QPushButton>

#include <array>
#include <limits>

namespace outfitter {

TBestForm::TBestForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      FUi(std::make_unique<Ui::TBestForm>())
{
    FUi->setupUi(this);
    ShowArtwork(this);
    setFont(PixelFont(FormFontPixels));
    FResult = EmptyWorn();

    // The validators let a minus sign through on its way to a number; btOKClick still checks.
    FUi->edLevel->setValidator(new QIntValidator(this));
    FUi->edGold->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), this));
    // Room for a two-line answer.
    FUi->lbResult->setMinimumHeight(2 * FUi->lbResult->fontMetrics().lineSpacing());

    connect(FUi->btOK, &QPushButton::clicked, this, &TBestForm::btOKClick);
    connect(FUi->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->btLevelWorn, &QPushButton::clicked, this, &TBestForm::btLevelWornClick);
    FUi->btOK->setFocus();
    Prepare(FNoItems, FResult, SexMan, 1);
    CentreWhenShown(this, owner);
}

void TBestForm::Prepare(const std::vector<TArtifact> &items, const TWorn &worn, std::uint8_t sex,
                        std::int32_t requiredLevel)
{
    FItems = &items;
    FWorn = worn;
    FSex = sex;
    FRequiredLevel = requiredLevel;
    FUi->btLevelWorn->setText(QStringLiteral("как у надетого: %1").arg(requiredLevel));
    FUi->lbSex->setText(sex == SexWoman ? QStringLiteral("женский") : QStringLiteral("мужской"));
    // Fixed once every text is in, so that the layout makes room for all of them.
    setFixedSize(sizeHint());
}

TBestForm::~TBestForm() = default;

QSpinBox *TBestForm::WeightEdit(int stat) const
{
    const std::array<QSpinBox *, StatCount> edits{FUi->edWeightAttack,    FUi->edWeightDefence, FUi->edWeightPower,
                                                  FUi->edWeightKnowledge, FUi->edWeightLuck,    FUi->edWeightMorale,
                                                  FUi->edWeightIni};
    return stat >= 0 && stat < StatCount ? edits[static_cast<std::size_t>(stat)] : nullptr;
}

void TBestForm::btLevelWornClick() { FUi->edLevel->setText(QString::number(FRequiredLevel)); }

std::optional<std::int64_t> TBestForm::Limit(const QLineEdit *edit, bool &ok)
{
    const QString text = edit->text().trimmed();
    ok = true;
    if (text.isEmpty())
        return std::nullopt;
    const qlonglong value = text.toLongLong(&ok);
    return value;
}

void TBestForm::Say(const QString &text) { FUi->lbResult->setText(text); }

void TBestForm::btOKClick()
{
    TBestQuery query;
    query.Sex = FSex;
    for (int i = 0; i < StatCount; ++i)
        query.Weights[static_cast<std::size_t>(i)] = WeightEdit(i)->value();
    bool ok = true;
    const std::optional<std::int64_t> level = Limit(FUi->edLevel, ok);
    if (!ok || (level && (*level < std::numeric_limits<std::int32_t>::min() ||
                          *level > std::numeric_limits<std::int32_t>::max()))) {
        Say(QStringLiteral("Уровень — целое число; пусто, если любой."));
        return;
    }
    if (level)
        query.MaxLevel = static_cast<std::int32_t>(*level);
    query.Budget = Limit(FUi->edGold, ok);
    if (!ok || (query.Budget && *query.Budget < 0)) {
        Say(QStringLiteral("Золото — целое число не меньше 0; пусто, если сколько угодно."));
        return;
    }
    if (FUi->cbxKeep->isChecked())
        for (std::size_t s = 0; s < SlotCount; ++s)
            if (FWorn[s] != NoArtifact)
                query.Keep[s] = FWorn[s];

    const TBestOutfits best = FindBestOutfits(*FItems, {}, query);
    if (best.Error != TBestError::None) {
        const std::int32_t kept = best.ErrorSlot >= 0 ? FWorn[static_cast<std::size_t>(best.ErrorSlot)] : NoArtifact;
        const TArtifact *keptItem = ArtifactAt(*FItems, kept);
        const QString name =
            keptItem ? QStringLiteral("«%1»").arg(FromCp1251(keptItem->Name)) : QStringLiteral("Надетый артефакт");
        switch (best.Error) {
        case TBestError::KeptAboveLevel:
            Say(name + QStringLiteral(" требует уровень выше предела. Снимите флажок «Оставить надетое» "
                                      "или поднимите уровень."));
            break;
        case TBestError::NothingWithinBudget:
            Say(QStringLiteral("Надетое стоит больше, чем позволяет золото. Снимите флажок «Оставить надетое» "
                               "или добавьте золота."));
            break;
        default:
            Say(name + QStringLiteral(" нельзя оставить: он не подходит к своему месту или полу героя."));
            break;
        }
        return;
    }
    if (best.Outfits.front().Worn == FWorn) {
        Say(QStringLiteral("Лучше надетого комплекта при этих условиях нет."));
        return;
    }
    FResult = best.Outfits.front().Worn;
    accept();
}

} // namespace outfitter
