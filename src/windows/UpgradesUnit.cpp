#include "windows/UpgradesUnit.h"

#include "outfit/OutfitState.h"
#include "text/Cp1251.h"
#include "ui_UpgradesUnit.h"
#include "windows/FormLook.h"

#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

#include <array>

namespace outfitter {
namespace {

// How many purchases the list shows at most.
constexpr int ShownRows = 100;

// A row's data: its place in Rows().
constexpr int RowRole = Qt::UserRole;

} // namespace

TUpgradesForm::TUpgradesForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FUi(std::make_unique<Ui::TUpgradesForm>())
{
    FUi->setupUi(this);
    setFont(PixelFont(FormFontPixels));
    CentreWhenShown(this, owner);
    QHeaderView *header = FUi->lvUpgrades->header();
    header->setStretchLastSection(true);
    for (int column = 0; column < 5; ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    for (int i = 0; i < static_cast<int>(StatCount); ++i)
        connect(WeightEdit(i), &QSpinBox::valueChanged, this, &TUpgradesForm::Refresh);
    connect(FUi->edLevel, &QSpinBox::valueChanged, this, &TUpgradesForm::Refresh);
    connect(FUi->edSpend, &QLineEdit::textChanged, this, &TUpgradesForm::Refresh);
    connect(FUi->cbSets, &QCheckBox::toggled, this, &TUpgradesForm::Refresh);
    connect(FUi->btWear, &QPushButton::clicked, this, &TUpgradesForm::btWearClick);
    connect(FUi->btClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->lvUpgrades, &QTreeWidget::itemActivated, this, [this] { btWearClick(); });
    connect(FUi->lvUpgrades, &QTreeWidget::currentItemChanged, this,
            [this] { FUi->btWear->setEnabled(FUi->lvUpgrades->currentItem() != nullptr); });
}

TUpgradesForm::~TUpgradesForm() = default;

QSpinBox *TUpgradesForm::WeightEdit(int stat) const
{
    const std::array<QSpinBox *, StatCount> edits{FUi->edWeightAttack,    FUi->edWeightDefence, FUi->edWeightPower,
                                                  FUi->edWeightKnowledge, FUi->edWeightLuck,    FUi->edWeightMorale,
                                                  FUi->edWeightIni};
    return edits[static_cast<std::size_t>(stat)];
}

QTreeWidget *TUpgradesForm::List() const { return FUi->lvUpgrades; }

void TUpgradesForm::Prepare(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TWorn &worn,
                            std::uint8_t sex, const std::vector<bool> &owned, std::int32_t requiredLevel)
{
    FItems = &items;
    FSets = &sets;
    FQuery.Worn = worn;
    FQuery.Sex = sex;
    FQuery.Owned = owned;
    FQuery.Top = ShownRows;
    {
        const QSignalBlocker quiet(FUi->edLevel);
        FUi->edLevel->setValue(requiredLevel);
    }
    Refresh();
}

void TUpgradesForm::Refresh()
{
    if (!FItems)
        return;
    for (std::size_t i = 0; i < StatCount; ++i)
        FQuery.Weights[i] = WeightEdit(static_cast<int>(i))->value();
    FQuery.MaxLevel = FUi->edLevel->value();
    FQuery.CountSets = FUi->cbSets->isChecked();
    QTreeWidget *list = FUi->lvUpgrades;
    list->clear();
    FRows.clear();
    const QString spend = FUi->edSpend->text().trimmed();
    bool number = true;
    FQuery.Spend.reset();
    if (!spend.isEmpty())
        FQuery.Spend = spend.toLongLong(&number);
    if (!number) {
        FUi->lbStatus->setText(QStringLiteral("«Покупка не дороже» — не число."));
        FUi->btWear->setEnabled(false);
        return;
    }
    FRows = FindUpgrades(*FItems, *FSets, FQuery).Rows;
    const auto name = [this](std::int32_t index) {
        return index == NoArtifact ? QStringLiteral("—")
                                   : FromCp1251Lines((*FItems)[static_cast<std::size_t>(index)].Name);
    };
    for (std::size_t k = 0; k < FRows.size(); ++k) {
        const TUpgrade &u = FRows[k];
        QStringList bought, replaced, gained;
        for (std::size_t b = 0; b < u.Buy.size(); ++b) {
            bought << QStringLiteral("%1: %2").arg(
                QString::fromUtf8(SlotCaptions[static_cast<std::size_t>(u.Slots[b])]), name(u.Buy[b]));
            replaced << name(u.Replaces[b]);
        }
        for (const std::string &entry : u.SetsGained)
            gained << FromCp1251Lines(entry);
        const std::optional<double> per = GainPer1000(u);
        auto *row =
            new QTreeWidgetItem(list, {bought.join(QLatin1Char('\n')), replaced.join(QLatin1Char('\n')),
                                       QStringLiteral("+%1").arg(u.Gain), QString::number(u.Price),
                                       per ? QLocale(QLocale::Russian).toString(*per, 'f', 1) : QStringLiteral("даром"),
                                       gained.join(QLatin1Char('\n'))});
        row->setData(0, RowRole, static_cast<int>(k));
        row->setToolTip(5, gained.join(QLatin1Char('\n'))); // a long bonus text is cut in its column
        for (int column = 2; column <= 4; ++column)
            row->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (!FRows.empty())
        list->setCurrentItem(list->topLevelItem(0));
    FUi->btWear->setEnabled(!FRows.empty());
    FUi->lbStatus->setText(
        FRows.empty()
            ? QStringLiteral("Покупать нечего: ни одна покупка в этих пределах не поднимает оценку.")
            : QStringLiteral("Покупок: %1%2.")
                  .arg(FRows.size())
                  .arg(FRows.size() == static_cast<std::size_t>(ShownRows) ? QStringLiteral(" (лучшие)") : QString()));
}

void TUpgradesForm::btWearClick()
{
    const QTreeWidgetItem *row = FUi->lvUpgrades->currentItem();
    if (!row)
        return;
    FResult = FRows.at(static_cast<std::size_t>(row->data(0, RowRole).toInt())).After;
    accept();
}

void TUpgradesForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FUi->lvUpgrades->setFocus();
}

} // namespace outfitter
