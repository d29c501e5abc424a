/*
 * Turns the weights and limits entered in a dialog into a purchase query and shows the answer as a
 * list. Refresh() is the hub: the inputs' change signals lead to it, and it rebuilds FQuery from
 * the widgets, runs FindUpgrades() and fills the list. Each row stores its index in FRows, by
 * which btWearClick() copies the chosen outfit to FResult before accepting. Prepare() comes first:
 * until then Refresh() returns at once, and OfferFound() sizes its flags by the catalogue given
 * there.
 */
#include "windows/UpgradesUnit.h"

#include "outfit/OutfitState.h"
#include "outfit/Totals.h"
#include "text/Cp1251.h"
#include "ui_UpgradesUnit.h"
#include "windows/FormLook.h"

#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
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
    // The minimums in a row below the weights: the outfit after a purchase must reach them.
    auto *grid = FUi->loWeights;
    // Column i of the grid belongs to stat i. itemAtPosition() gives null for an empty cell and
    // the cast to QLabel is unchecked, so a changed layout must keep a label in row 0 of each
    // stat's column.
    for (std::size_t i = 0; i < StatCount; ++i) {
        QSpinBox *weight = WeightEdit(static_cast<int>(i));
        connect(weight, &QSpinBox::valueChanged, this, &TUpgradesForm::Refresh);
        auto *edit = new QLineEdit(this);
        edit->setObjectName(weight->objectName().replace(QLatin1String("edWeight"), QLatin1String("edMin")));
        // Takes whole numbers of int size; a half-typed "-" gets through as well, so Refresh()
        // still checks the conversion.
        edit->setValidator(new QIntValidator(edit));
        edit->setPlaceholderText(QStringLiteral("не меньше"));
        const auto *caption = static_cast<QLabel *>(grid->itemAtPosition(0, static_cast<int>(i))->widget());
        edit->setAccessibleName(caption->text() + QStringLiteral(", не меньше"));
        edit->setToolTip(QStringLiteral("Не меньше: с покупкой комплект должен набрать столько, считая свои "
                                        "характеристики героя. Пусто: сколько угодно."));
        grid->addWidget(edit, 2, static_cast<int>(i));
        FMinimums[i] = edit;
        connect(edit, &QLineEdit::textChanged, this, &TUpgradesForm::Refresh);
    }
    // Created after setupUi(), these edits would come last by Tab; the links put them between the
    // last weight and the level.
    setTabOrder(WeightEdit(static_cast<int>(StatCount) - 1), FMinimums[0]);
    for (std::size_t i = 1; i < StatCount; ++i)
        setTabOrder(FMinimums[i - 1], FMinimums[i]);
    setTabOrder(FMinimums[StatCount - 1], FUi->edLevel);
    // Off until OfferFound(); Refresh() ignores the tick of a disabled box.
    FUi->cbFound->setEnabled(false);
    connect(FUi->cbFound, &QCheckBox::toggled, this, &TUpgradesForm::Refresh);
    connect(FUi->edLevel, &QSpinBox::valueChanged, this, &TUpgradesForm::Refresh);
    connect(FUi->edSpend, &QLineEdit::textChanged, this, &TUpgradesForm::Refresh);
    connect(FUi->cbSets, &QCheckBox::toggled, this, &TUpgradesForm::Refresh);
    connect(FUi->btWear, &QPushButton::clicked, this, &TUpgradesForm::btWearClick);
    connect(FUi->btClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->lvUpgrades, &QTreeWidget::itemActivated, this, [this] { btWearClick(); });
    connect(FUi->lvUpgrades, &QTreeWidget::currentItemChanged, this,
            [this] { FUi->btWear->setEnabled(FUi->lvUpgrades->currentItem() != nullptr); });
}

// Defined here because the unique_ptr needs the complete Ui::TUpgradesForm to delete it, and the
// header only declares that type.
TUpgradesForm::~TUpgradesForm() = default;

QSpinBox *TUpgradesForm::WeightEdit(int stat) const
{
    // This order is the stat numbering the weights, captions and minimums share; stat must lie in
    // 0..StatCount - 1, as the index is unchecked.
    const std::array<QSpinBox *, StatCount> edits{FUi->edWeightAttack,    FUi->edWeightDefence, FUi->edWeightPower,
                                                  FUi->edWeightKnowledge, FUi->edWeightLuck,    FUi->edWeightMorale,
                                                  FUi->edWeightIni};
    return edits[static_cast<std::size_t>(stat)];
}

QTreeWidget *TUpgradesForm::List() const { return FUi->lvUpgrades; }

void TUpgradesForm::Prepare(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TWorn &worn,
                            std::uint8_t sex, const std::vector<bool> &owned, std::int32_t requiredLevel,
                            const TBaseTexts &base)
{
    FItems = &items;
    for (std::size_t i = 0; i < StatCount; ++i)
        FQuery.Base[i] = ReadBaseStat(base[i]);
    FSets = &sets;
    FQuery.Worn = worn;
    FQuery.Sex = sex;
    FQuery.Owned = owned;
    FQuery.Top = ShownRows;
    {
        // Unblocked, setValue() could emit valueChanged and run an extra search before the
        // Refresh() below. The box clamps the level to its range, and the search uses the clamped
        // value.
        const QSignalBlocker quiet(FUi->edLevel);
        FUi->edLevel->setValue(requiredLevel);
    }
    Refresh();
}

void TUpgradesForm::OfferFound(const std::vector<std::int32_t> &found)
{
    // One flag per catalogue index, hence the need for Prepare() first: without a catalogue the
    // vector is empty and each index is dropped. Indices out of range are skipped.
    FFound.assign(FItems ? FItems->size() : 0, false);
    for (const std::int32_t index : found)
        if (index >= 0 && static_cast<std::size_t>(index) < FFound.size())
            FFound[static_cast<std::size_t>(index)] = true;
    FUi->cbFound->setText(QStringLiteral("Только найденные (%1)").arg(found.size()));
    FUi->cbFound->setToolTip(QStringLiteral("Покупать только из артефактов, которые отмечает строка поиска."));
    FUi->cbFound->setEnabled(true);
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
    // The old rows go before the checks, so an early return on bad input leaves the list and
    // Rows() empty, not answering an earlier query.
    list->clear();
    FRows.clear();
    const QString spend = FUi->edSpend->text().trimmed();
    bool number = true;
    FQuery.Spend.reset();
    // toLongLong() clears number when the text is no number or overflows: "5000" gives 5000, "5k"
    // stops below. A blank leaves number true and Spend unset.
    if (!spend.isEmpty())
        FQuery.Spend = spend.toLongLong(&number);
    if (!number) {
        FUi->lbStatus->setText(QStringLiteral("«Покупка не дороже» — не число."));
        FUi->btWear->setEnabled(false);
        return;
    }
    for (std::size_t i = 0; i < StatCount; ++i) {
        const QString text = FMinimums[i]->text().trimmed();
        FQuery.Minimum[i].reset();
        if (text.isEmpty())
            continue;
        // A typed 0 is a minimum of 0, unlike a blank, which leaves the optional unset. The first
        // bad edit ends the refresh.
        FQuery.Minimum[i] = text.toInt(&number);
        if (!number) {
            FUi->lbStatus->setText(QStringLiteral("«%1» — не число.").arg(FMinimums[i]->accessibleName()));
            FUi->btWear->setEnabled(false);
            return;
        }
    }
    FQuery.Candidates.clear();
    if (FUi->cbFound->isEnabled() && FUi->cbFound->isChecked()) {
        if (std::find(FFound.begin(), FFound.end(), true) == FFound.end()) {
            FUi->lbStatus->setText(QStringLiteral("Строка поиска не отмечает ни одного артефакта: покупать не из "
                                                  "чего. Измените запрос или снимите флажок «Только найденные»."));
            FUi->btWear->setEnabled(false);
            return;
        }
        FQuery.Candidates = FFound;
    }
    FRows = FindUpgrades(*FItems, *FSets, FQuery).Rows;
    // NoArtifact is a marker, not an index, so it is tested before the catalogue is read.
    const auto name = [this](std::int32_t index) {
        return index == NoArtifact ? QStringLiteral("—")
                                   : FromCp1251Lines((*FItems)[static_cast<std::size_t>(index)].Name);
    };
    for (std::size_t k = 0; k < FRows.size(); ++k) {
        const TUpgrade &u = FRows[k];
        QStringList bought, replaced, gained;
        // Buy, Slots and Replaces run in parallel: entry b is one artifact bought, its slot and
        // what it displaces there.
        for (std::size_t b = 0; b < u.Buy.size(); ++b) {
            bought << QStringLiteral("%1: %2").arg(
                QString::fromUtf8(SlotCaptions[static_cast<std::size_t>(u.Slots[b])]), name(u.Buy[b]));
            replaced << name(u.Replaces[b]);
        }
        for (const std::string &entry : u.SetsGained)
            gained << FromCp1251Lines(entry);
        // No value shows as "даром"; otherwise one decimal with the Russian comma, 12.34 as
        // "12,3".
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
    // Selecting the first row gives Enter and the button something to act on at once.
    if (!FRows.empty())
        list->setCurrentItem(list->topLevelItem(0));
    FUi->btWear->setEnabled(!FRows.empty());
    // A full list may have been cut at the query's Top, so it is marked: 100 rows read "Покупок:
    // 100 (лучшие).", 99 read "Покупок: 99."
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
    // The stored index stays valid because Refresh() replaces the list and FRows together. The
    // outfit is copied before accept(), so Result() is ready when exec() returns.
    FResult = FRows.at(static_cast<std::size_t>(row->data(0, RowRole).toInt())).After;
    accept();
}

void TUpgradesForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FUi->lvUpgrades->setFocus();
}

} // namespace outfitter
