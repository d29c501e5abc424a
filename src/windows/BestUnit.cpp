/*
 * Runs the dialog that searches a catalogue for the best outfits and lets the user put one on.
 * Prepare binds the form to a catalogue and a worn outfit and rebuilds the set and lock rows;
 * ReadQuery then turns the edits into a TBestQuery, which btOKClick or btLevelsClick hands to
 * FWorker. The worker answers by signal, and SearchFinished or LevelsFinished stores the answer
 * and fills one of two lists that share a place. Each list row keeps its index into FOutfits or
 * FLevelRows, so Stale empties lists and vectors together whenever a condition changes.
 * btWearClick follows that index, copies the outfit into FResult and accepts the dialog.
 */
#include "windows/BestUnit.h"

#include "outfit/OutfitRules.h"
#include "outfit/OutfitState.h"
#include "text/Cp1251.h"
#include "ui_BestUnit.h"
#include "windows/Artwork.h"
#include "windows/BestRows.h"
#include "windows/BestWorker.h"
#include "windows/FormLook.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QIntValidator>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace outfitter {
namespace {

// How many outfits the list shows.
constexpr int ListedOutfits = 5;
// How many sets and how many worn artifacts their lists show at once: the two lists stand
// beside the stats and the conditions, as high as they are together.
constexpr int ListedSets = 4;
constexpr int ListedLocks = 4;

// The order must match the header labels set in the constructor and the texts that ShowOutfits
// passes when it makes an item.
enum TColumn { ColumnPlace, ColumnScore, ColumnGold, ColumnChanges };
// What a row keeps beside its texts, in its first column.
enum TRowRole { RoleDetails = Qt::UserRole, RoleWorn, RoleRow };

// The pieces choice of a set: at least that many pieces, none asked, or no piece at all.
constexpr int NoPiece = -1;

// The length comes from the view, so the text need not end in a zero byte.
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The most pieces of each set one outfit can hold: one per slot its artifacts go in, two for
// the rings (one ring may fill both ring slots).
std::array<int, SetNumberCount> MostPieces(const std::vector<TArtifact> &items)
{
    // Both ring slots are folded into index 0, so a ring marks the same cell whichever ring slot
    // it is listed under, and a second ring of the set adds nothing more.
    std::array<std::array<bool, SlotCount>, SetNumberCount> covered{};
    // SetIndex and Slot are used as array indexes below, so an artifact with either out of range
    // is left out of the count.
    for (const TArtifact &a : items)
        if (a.SetIndex < SetNumberCount && a.Slot < SlotCount)
            covered[a.SetIndex][IsRingSlot(a.Slot) ? 0 : a.Slot] = true;
    std::array<int, SetNumberCount> most{};
    // Counting starts at 1, as in FillSets and ReadQuery, so most[0] stays 0. A set with one ring
    // and one piece for another slot gives 2 + 1 = 3; a set with two different rings and nothing
    // else still gives 2.
    for (std::size_t set = 1; set < SetNumberCount; ++set)
        for (std::size_t slot = 0; slot < SlotCount; ++slot)
            most[set] += covered[set][slot] ? (slot == 0 ? 2 : 1) : 0;
    return most;
}

// Each choice carries its number as item data, which ReadQuery reads back, so the texts can change
// freely but the data cannot. With most = 4 the box offers "—" (0), 2, 3 and 4; with most below 2
// the loop adds nothing and only "—" is left, plus the refusal (-1) when refusable is set.
void FillPieces(QComboBox *box, int most, bool refusable)
{
    box->clear();
    box->addItem(QStringLiteral("—"), 0);
    for (int k = 2; k <= most; ++k)
        box->addItem(QStringLiteral("не меньше %1").arg(k), k);
    if (refusable)
        box->addItem(QStringLiteral("никакой"), NoPiece);
}

// A list of a few rows: its height holds the header and rows whole rows and no more.
void FixListHeight(QTreeWidget *list, int rows)
{
    const QFontMetrics metrics(list->font());
    // A row as the list itself lays it out, measured on a row put in and taken out again.
    list->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("0")}));
    // The font height is a lower bound, in case the list reports a smaller height for the row.
    const int row = std::max(list->sizeHintForRow(0), metrics.height());
    list->clear();
    // The frame counts twice, for the top and the bottom edge, and four pixels are left as slack.
    list->setFixedHeight(list->header()->sizeHint().height() + rows * row + 2 * list->frameWidth() + 4);
}

} // namespace

// The order of the steps matters: setupUi makes the widgets the rest refers to, the minimum and
// cap edits must exist before SetTabOrder and ReadQuery use them, and Prepare comes near the end
// because it fills and measures the finished form.
TBestForm::TBestForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowCloseButtonHint),
      FUi(std::make_unique<Ui::TBestForm>()), FWorker(new TBestWorker(this))
{
    FUi->setupUi(this);
    // While a search runs the inputs are disabled: their hints ("любая") grey with their text.
    QPalette look = palette();
    look.setColor(QPalette::Disabled, QPalette::PlaceholderText, look.color(QPalette::Disabled, QPalette::Text));
    setPalette(look);
    // The minimums stand in a fourth column beside the weights, one per stat row.
    static const char *const names[StatCount] = {"edMinAttack", "edMinDefence", "edMinPower", "edMinKnowledge",
                                                 "edMinLuck",   "edMinMorale",  "edMinIni"};
    // The casts here and below take the form's layout on trust: GroupBox1 must have a grid layout
    // with a heading in row 0 and the caption label of stat i in row i + 1, column 1. Moving those
    // cells in the form breaks this loop.
    auto *grid = static_cast<QGridLayout *>(FUi->GroupBox1->layout());
    for (std::size_t i = 0; i < StatCount; ++i) {
        auto *edit = new QLineEdit(FUi->GroupBox1);
        edit->setObjectName(QLatin1String(names[i]));
        edit->setValidator(new QIntValidator(edit));
        edit->setPlaceholderText(QStringLiteral("любая"));
        auto *caption = static_cast<QLabel *>(grid->itemAtPosition(i + 1, 1)->widget());
        edit->setAccessibleName(caption->text() + QStringLiteral(", не меньше"));
        // As wide as the weight edit of the same row, taking the larger of its minimum and its
        // preferred width; the cap edit below copies the result.
        edit->setFixedWidth(std::max(WeightEdit(i)->minimumWidth(), WeightEdit(i)->sizeHint().width()));
        grid->addWidget(edit, i + 1, 3);
        FMinimums[i] = edit;
        connect(edit, &QLineEdit::textChanged, this, &TBestForm::Stale);
        connect(WeightEdit(i), &QSpinBox::valueChanged, this, &TBestForm::Stale);
        // The cap beside it, in a fifth column.
        auto *cap = new QLineEdit(FUi->GroupBox1);
        // The cap's name is derived from the minimum's: "edMinAttack" becomes "edCapAttack".
        cap->setObjectName(QString::fromLatin1(names[i]).replace(QLatin1String("edMin"), QLatin1String("edCap")));
        cap->setValidator(new QIntValidator(cap));
        cap->setPlaceholderText(QStringLiteral("любая"));
        cap->setAccessibleName(caption->text() + QStringLiteral(", не больше"));
        cap->setFixedWidth(edit->width());
        grid->addWidget(cap, i + 1, 4);
        FCaps[i] = cap;
        connect(cap, &QLineEdit::textChanged, this, &TBestForm::Stale);
    }
    // The rows keep their spacing when the groups beside them stand taller.
    grid->setRowStretch(StatCount + 1, 1);
    FUi->lbWeightHead->setAlignment(Qt::AlignCenter);
    FUi->lbMinimumHead->setAlignment(Qt::AlignCenter);
    FUi->lbCapHead->setAlignment(Qt::AlignCenter);
    ShowArtwork(this);
    setFont(PixelFont(FormFontPixels));
    // Holds an empty outfit until btWearClick replaces it; the first Prepare below also takes it
    // as the worn outfit.
    FResult = EmptyWorn();

    // The validators let a minus sign through on its way to a number; ReadQuery still checks.
    FUi->edLevel->setValidator(new QIntValidator(this));
    FUi->edGold->setValidator(new QIntValidator(this));
    FUi->edGold->setPlaceholderText(QStringLiteral("сколько угодно"));
    FUi->edSpend->setValidator(new QIntValidator(this));
    for (QLineEdit *edit : {FUi->edLevelFrom, FUi->edLevelTo}) {
        edit->setValidator(new QIntValidator(this));
        edit->setFixedWidth(QFontMetrics(font()).horizontalAdvance(QStringLiteral("00000")) + 12);
    }
    for (QLineEdit *edit : {FUi->edLevel, FUi->edGold, FUi->edSpend, FUi->edLevelFrom, FUi->edLevelTo})
        connect(edit, &QLineEdit::textChanged, this, &TBestForm::Stale);
    // "до" left empty ends where the level limit does.
    connect(FUi->edLevel, &QLineEdit::textChanged, this,
            [this] { FUi->edLevelTo->setPlaceholderText(QString::number(DefaultLastLevel())); });
    for (QCheckBox *box : {FUi->cbxSets, FUi->cbxFound})
        connect(box, &QCheckBox::toggled, this, &TBestForm::Stale);
    connect(FUi->cbxAnySet, &QComboBox::currentIndexChanged, this, &TBestForm::Stale);
    // The scroll areas themselves take no focus, so the keyboard goes straight to the boxes inside
    // them.
    for (QScrollArea *area : {FUi->scSets, FUi->scLocks})
        area->setFocusPolicy(Qt::NoFocus);
    FUi->GroupBox4->layout()->setAlignment(FUi->scLocks, Qt::AlignTop);
    // Room for two lines is kept from the start, so that a message that wraps once does not push
    // the rest down.
    FUi->lbResult->setMinimumHeight(2 * FUi->lbResult->fontMetrics().lineSpacing());

    // The list shows the five outfits and no scroll bar; the details of the chosen one below.
    // The table by level stands in its place, as high, and scrolls.
    const QFontMetrics metrics(font());
    for (QTreeWidget *list : {FUi->lvResults, FUi->lvLevels}) {
        list->setHeaderLabels(
            {list == FUi->lvResults ? QStringLiteral("№") : QStringLiteral("Ур."), QStringLiteral("Оценка"),
             QStringLiteral("Золото"),
             list == FUi->lvResults ? QStringLiteral("Что изменится") : QStringLiteral("Что меняется")});
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setTextElideMode(Qt::ElideRight);
        list->header()->setStretchLastSection(true);
        list->header()->setSectionsMovable(false);
        list->setColumnWidth(
            ColumnPlace,
            metrics.horizontalAdvance(list == FUi->lvResults ? QStringLiteral("№ 00") : QStringLiteral("Ур. 000")));
        list->setColumnWidth(ColumnScore, metrics.horizontalAdvance(QStringLiteral("Оценка 000000")));
        list->setColumnWidth(ColumnGold, metrics.horizontalAdvance(QStringLiteral("Золото 000000")));
        // Called before the signals are connected, so the row it puts in and takes out to measure
        // does not reach ShowCurrent.
        FixListHeight(list, ListedOutfits);
        connect(list, &QTreeWidget::currentItemChanged, this, &TBestForm::ShowCurrent);
        // A double click bypasses the enabled state of btWear, which is why btWearClick checks the
        // row again.
        connect(list, &QTreeWidget::itemDoubleClicked, this, &TBestForm::btWearClick);
    }
    FUi->lvResults->header()->setAccessibleName(QStringLiteral("Столбцы лучших комплектов"));
    FUi->lvLevels->header()->setAccessibleName(QStringLiteral("Столбцы комплектов по уровням"));
    FUi->lvResults->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FUi->lvLevels->hide();
    FitDetailsPane();
    QPalette plain = FUi->mmDetails->palette();
    // The pane's background takes the window colour, so it reads as part of the dialog and not as
    // an input.
    plain.setColor(QPalette::Base, plain.color(QPalette::Window));
    FUi->mmDetails->setPalette(plain);
    // The bar keeps its place while hidden, so that the buttons do not move.
    QSizePolicy keep = FUi->pbSearch->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    FUi->pbSearch->setSizePolicy(keep);
    FUi->pbSearch->hide();

    connect(FWorker, &TBestWorker::Finished, this, &TBestForm::SearchFinished);
    connect(FWorker, &TBestWorker::LevelsFinished, this, &TBestForm::LevelsFinished);
    connect(FUi->btOK, &QPushButton::clicked, this, &TBestForm::btOKClick);
    connect(FUi->btLevels, &QPushButton::clicked, this, &TBestForm::btLevelsClick);
    connect(FUi->btWear, &QPushButton::clicked, this, &TBestForm::btWearClick);
    connect(FUi->btCancel, &QPushButton::clicked, this, &TBestForm::reject);
    connect(FUi->btLevelWorn, &QPushButton::clicked, this, &TBestForm::btLevelWornClick);
    SetTabOrder();
    FUi->btOK->setFocus();
    // Points FItems and FSets at the form's own lists, because the methods dereference both
    // without a check. The form can thus be used before its owner calls Prepare with a real
    // catalogue.
    Prepare(FNoItems, FNoSets, FResult, SexMan, 1);
    CentreWhenShown(this, owner);
}

// Defined here because destroying the unique_ptr needs the complete Ui::TBestForm, which
// ui_BestUnit.h brings in.
TBestForm::~TBestForm() = default;

// Builds the whole keyboard order as one list and links each widget to the next: the stats row by
// row (weight, minimum, cap), then the conditions, sets, locks, lists and buttons. Sets and slots
// without a box are null and skipped. It must run again after FillSets and FillLocks, since the
// boxes they delete drop out of the chain and the new ones have no place in it yet.
void TBestForm::SetTabOrder()
{
    std::vector<QWidget *> order;
    for (std::size_t i = 0; i < StatCount; ++i) {
        order.push_back(WeightEdit(i));
        order.push_back(MinimumEdit(i));
        order.push_back(CapEdit(i));
    }
    for (QWidget *w :
         std::initializer_list<QWidget *>{FUi->edLevel, FUi->btLevelWorn, FUi->edGold, FUi->edSpend, FUi->cbxSets,
                                          FUi->cbxFound, FUi->edLevelFrom, FUi->edLevelTo, FUi->cbxAnySet})
        order.push_back(w);
    for (QComboBox *box : FSetEdits)
        if (box)
            order.push_back(box);
    for (QCheckBox *box : FLocks)
        if (box)
            order.push_back(box);
    for (QWidget *w : std::initializer_list<QWidget *>{FUi->lvResults, FUi->lvLevels, FUi->btOK, FUi->btLevels,
                                                       FUi->btWear, FUi->btCancel})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

// Only the addresses of items and sets are kept, so both must outlive the form's use of them and
// stay where they are until the next Prepare. The found and owned marks are dropped here, so
// OfferFound and OfferOwned have to be called after this, not before.
void TBestForm::Prepare(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TWorn &worn,
                        std::uint8_t sex, std::int32_t requiredLevel, const TBaseTexts &base)
{
    // A running search was started for the old catalogue and conditions, so it is stopped before
    // they are replaced.
    FWorker->Stop();
    FItems = &items;
    FSets = &sets;
    FWorn = worn;
    FSex = sex;
    FRequiredLevel = requiredLevel;
    FBase = base;
    // These marks go by position in the catalogue and mean nothing for a new one.
    FFound.clear();
    FOwned.clear();
    FUi->cbxFound->setEnabled(false);
    FUi->cbxFound->setChecked(false);
    FUi->cbxFound->setText(QStringLiteral("Только найденные"));
    FUi->cbxFound->setToolTip(QStringLiteral("Введите запрос в строку поиска (Ctrl+F), чтобы подбирать только из "
                                             "найденных артефактов."));
    FUi->btLevelWorn->setText(QStringLiteral("как у надетого: %1").arg(requiredLevel));
    FUi->lbSex->setText(sex == SexWoman ? QStringLiteral("женский") : QStringLiteral("мужской"));
    FUi->edLevelTo->setPlaceholderText(QString::number(DefaultLastLevel()));
    // FillSets reads FItems and FillLocks reads FItems and FWorn, so both come after the
    // assignments above; SetTabOrder follows them to link the boxes they made.
    FillSets();
    FillLocks();
    SetTabOrder();
    Stale();
    Say({});
    // Fixed once every text is in, so that the layout makes room for all of them; the rows of
    // sets and locks just made have not told their groups yet.
    for (QWidget *group : {FUi->GroupBox3, FUi->GroupBox4})
        group->updateGeometry();
    for (QLayout *inner : findChildren<QLayout *>())
        inner->invalidate();
    setFixedSize(sizeHint());
    // A hidden form leaves this to showEvent, when the column has its final width.
    if (isVisible())
        ElideLocks();
}

// Turns a list of catalogue indexes into one flag per artifact, the form ReadQuery passes on as
// Candidates. With five artifacts and found = {1, 3} the flags are false, true, false, true,
// false. An index outside the catalogue is skipped, and a repeated one sets the same flag again.
void TBestForm::OfferFound(const std::vector<std::int32_t> &found)
{
    FFound.assign(FItems->size(), false);
    for (const std::int32_t index : found)
        if (index >= 0 && static_cast<std::size_t>(index) < FFound.size())
            FFound[index] = true;
    FUi->cbxFound->setEnabled(true);
    FUi->cbxFound->setText(QStringLiteral("Только найденные (%1)").arg(found.size()));
    FUi->cbxFound->setToolTip(QStringLiteral("Подбирать только из артефактов, которые отмечает строка поиска; "
                                             "оставленное надетым остаётся."));
    // The new caption can be longer than the one Prepare measured, so the fixed size is taken
    // anew.
    setFixedSize(sizeHint());
}

// The marks reach the query only when edSpend holds a number; without a spending limit ReadQuery
// leaves them out.
void TBestForm::OfferOwned(const std::vector<bool> &owned) { FOwned = owned; }

bool TBestForm::Searching() const { return FWorker->Busy(); }

// The array order defines which edit belongs to which stat index, and it must agree with the
// captions' rows in the grid and with the names in the constructor. An index out of range gives
// null.
QSpinBox *TBestForm::WeightEdit(int stat) const
{
    const std::array<QSpinBox *, StatCount> edits{FUi->edWeightAttack,    FUi->edWeightDefence, FUi->edWeightPower,
                                                  FUi->edWeightKnowledge, FUi->edWeightLuck,    FUi->edWeightMorale,
                                                  FUi->edWeightIni};
    return stat >= 0 && std::cmp_less(stat, StatCount) ? edits[stat] : nullptr;
}

QLineEdit *TBestForm::MinimumEdit(int stat) const
{
    return stat >= 0 && std::cmp_less(stat, StatCount) ? FMinimums[stat] : nullptr;
}

QLineEdit *TBestForm::CapEdit(int stat) const
{
    return stat >= 0 && std::cmp_less(stat, StatCount) ? FCaps[stat] : nullptr;
}

// Null also for a set within range that has no row: index 0, or a set to which no artifact of the
// catalogue belongs.
QComboBox *TBestForm::SetEdit(int set) const
{
    return set >= 0 && std::cmp_less(set, SetNumberCount) ? FSetEdits[set] : nullptr;
}

// Null also for a slot in which nothing is worn, so callers must check the result.
QCheckBox *TBestForm::LockBox(int slot) const
{
    return slot >= 0 && std::cmp_less(slot, SlotCount) ? FLocks[slot] : nullptr;
}

// The level limit if it is a whole number of at least 1, otherwise the highest level any artifact
// asks for, and never less than 1. A limit of 20 gives 20; an empty edit or "0" over artifacts of
// levels 3, 12 and 7 gives 12; an empty catalogue gives 1.
std::int32_t TBestForm::DefaultLastLevel() const
{
    bool ok = false;
    const int limit = FUi->edLevel->text().trimmed().toInt(&ok);
    if (ok && limit >= 1)
        return limit;
    std::int32_t highest = 1;
    for (const TArtifact &a : *FItems)
        highest = std::max(highest, a.Level);
    return highest;
}

// One row per set that some artifact of the catalogue belongs to: its name and how many of its
// pieces the outfit must hold; the choices reach as far as the catalogue's pieces do.
void TBestForm::FillSets()
{
    auto *grid = static_cast<QGridLayout *>(FUi->wgSets->layout());
    // takeAt only removes the item from the layout; neither the item nor its widget is freed by
    // it, so both are deleted here.
    while (QLayoutItem *item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old boxes are gone, so the pointers are cleared before anything can follow them. Sets
    // skipped below stay null, which ReadQuery takes as no condition.
    FSetEdits = {};
    const std::array<int, SetNumberCount> most = MostPieces(*FItems);
    int row = 0;
    for (std::size_t set = 1; set < SetNumberCount; ++set) {
        if (most[set] == 0)
            continue;
        const QString name = FromCp1251(std::string(SetNames[set]));
        auto *caption = new QLabel(name, FUi->wgSets);
        auto *box = new QComboBox(FUi->wgSets);
        box->setObjectName(QStringLiteral("cbxSet%1").arg(set));
        box->setAccessibleName(name + QStringLiteral(", сколько вещей"));
        // Filled before the signal is connected, so adding the choices does not call Stale for
        // each box.
        FillPieces(box, most[set], true);
        caption->setBuddy(box);
        grid->addWidget(caption, row, 0);
        grid->addWidget(box, row, 1);
        connect(box, &QComboBox::currentIndexChanged, this, &TBestForm::Stale);
        FSetEdits[set] = box;
        ++row;
    }
    if (row == 0)
        grid->addWidget(new QLabel(QStringLiteral("В каталоге нет комплектов."), FUi->wgSets), 0, 0);
    grid->setColumnStretch(0, 1);
    grid->setAlignment(Qt::AlignTop);
    // The condition on any set reaches as far as the set with the most pieces does. It offers no
    // refusal, so the value ReadQuery takes from here is not NoPiece.
    FillPieces(FUi->cbxAnySet, *std::max_element(most.begin(), most.end()), false);
    // With "—" as the only choice no set can give two pieces, and there is nothing to choose.
    FUi->cbxAnySet->setEnabled(FUi->cbxAnySet->count() > 1);
    // Every choice as wide as the widest, the one for any set above the others' column.
    QComboBox probe;
    probe.setFont(font());
    // A box that is never shown, filled with each one-digit count and the refusal, gives a width
    // that does not depend on which sets the catalogue has.
    FillPieces(&probe, 9, true);
    const int pieceWidth = probe.sizeHint().width();
    FUi->cbxAnySet->setFixedWidth(pieceWidth);
    for (QComboBox *box : FSetEdits)
        if (box)
            box->setFixedWidth(pieceWidth);
    auto *group = static_cast<QGridLayout *>(FUi->GroupBox3->layout());
    group->setColumnStretch(0, 1);
    // When more rows exist than fit, the scroll bar takes room to the right of the set boxes.
    // Column 2 of the group is widened by the same amount, so that the box for any set stays in
    // line with them. The grid adds its own spacing before that column, so it is subtracted: a bar
    // of 17 and a spacing of 6 leave 11.
    const int bar = row > ListedSets ? FUi->scSets->verticalScrollBar()->sizeHint().width() : 0;
    // The list as wide as its longest name and its choice, beside the scroll bar.
    FUi->scSets->setMinimumWidth(FUi->wgSets->minimumSizeHint().width() +
                                 FUi->scSets->verticalScrollBar()->sizeHint().width());
    group->setColumnMinimumWidth(2, std::max(0, bar - std::max(group->horizontalSpacing(), 0)));
    // A few rows show; more scroll, and the one with the keyboard scrolls into sight.
    const int rowHeight = std::max(FUi->cbxAnySet->sizeHint().height(), fontMetrics().height());
    // Four rows have three gaps between them: rows of 24 with a spacing of 4 make 4 * 24 + 3 * 4 =
    // 108. A layout can report a negative spacing when none is set, hence the max with 0.
    const int height = ListedSets * rowHeight + (ListedSets - 1) * std::max(grid->verticalSpacing(), 0);
    FUi->scSets->setFixedHeight(height);
    // The locks' height is measured on a sample box, because FillLocks has not made the real ones
    // yet when Prepare gets here.
    QCheckBox probeLock(QStringLiteral("Ёй"));
    probeLock.setFont(font());
    const int lockRow = probeLock.sizeHint().height();
    const int lockSpacing = std::max(FUi->wgLocks->layout()->spacing(), 0);
    FUi->scLocks->setFixedHeight(ListedLocks * lockRow + (ListedLocks - 1) * lockSpacing);
}

// One "закрепить" box per worn artifact: a kept artifact stays on while the rest is chosen.
void TBestForm::FillLocks()
{
    auto *column = static_cast<QVBoxLayout *>(FUi->wgLocks->layout());
    while (QLayoutItem *item = column->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Cleared along with the deleted boxes; a slot with nothing worn stays null, and that is how
    // ReadQuery knows it has no lock.
    FLocks = {};
    bool any = false;
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        const TArtifact *worn = ArtifactAt(*FItems, FWorn[slot]);
        if (!worn)
            continue;
        // The name alone shows (ElideLocks fits it to the column); the slot too in the tooltip
        // and for screen readers.
        const QString name = FromCp1251(worn->Name);
        const QString text = Utf8(SlotCaptions[slot]) + QStringLiteral(": ") + name;
        auto *box = new QCheckBox(FUi->wgLocks);
        box->setObjectName(QStringLiteral("cbxLock%1").arg(slot));
        // The whole name is kept beside the shown text, since ElideLocks has to cut from the full
        // name each time and not from one already shortened.
        box->setProperty("fullText", name);
        box->setText(box->fontMetrics().elidedText(name, Qt::ElideRight, box->fontMetrics().averageCharWidth() * 8));
        box->setToolTip(text);
        box->setAccessibleName(QStringLiteral("Закрепить: ") + text);
        column->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &TBestForm::Stale);
        FLocks[slot] = box;
        any = true;
    }
    if (!any)
        column->addWidget(new QLabel(QStringLiteral("Ничего не надето."), FUi->wgLocks));
    // The stretch takes the spare height, so a few boxes stay together at the top.
    column->addStretch(1);
}

// The lock boxes' names within the column the other groups make, a scroll bar's room kept.
void TBestForm::ElideLocks()
{
    // What is left for the letters after the scroll bar, the tick box, the gap beside it and eight
    // pixels of slack. An area 200 wide with a bar of 17, a tick box of 13 and a gap of 6 leaves
    // 200 - 17 - 13 - 6 - 8 = 156. The bar is subtracted even when it is not shown.
    const int width = FUi->scLocks->width() - FUi->scLocks->verticalScrollBar()->sizeHint().width() -
                      style()->pixelMetric(QStyle::PM_IndicatorWidth) -
                      style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) - 8;
    for (QCheckBox *box : FLocks)
        if (box)
            box->setText(box->fontMetrics().elidedText(box->property("fullText").toString(), Qt::ElideRight, width));
}

// Going through setText makes the edit's own signals drop the old results and refresh the
// placeholder of "до".
void TBestForm::btLevelWornClick() { FUi->edLevel->setText(QString::number(FRequiredLevel)); }

void TBestForm::Say(const QString &text) { FUi->lbResult->setText(text); }

// Builds the query from the edits, or tells the user about the first condition it cannot read and
// returns nothing. A field left empty does not touch the query, so the defaults of TBestQuery
// stand for "no limit".
std::optional<TBestQuery> TBestForm::ReadQuery()
{
    // An empty edit is no limit (-1); anything but a whole number within the range is refused
    // (-2); else 1 and the number.
    const auto read = [](const QLineEdit *edit, std::int64_t low, std::int64_t high, std::int64_t &number) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty())
            return -1;
        bool ok = false;
        // toLongLong clears ok for text that is no number and for one too large for 64 bits, so
        // both end as -2. "12" gives 1, blanks alone give -1, and a lone "-", which the validators
        // let through, gives -2.
        number = text.toLongLong(&ok);
        return ok && number >= low && number <= high ? 1 : -2;
    };
    constexpr std::int64_t low32 = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t high32 = std::numeric_limits<std::int32_t>::max();
    TBestQuery query;
    query.Sex = FSex;
    query.Top = ListedOutfits;
    query.CountSets = FUi->cbxSets->isChecked();
    std::int64_t number = 0;
    int given = read(FUi->edLevel, low32, high32, number);
    if (given == -2) {
        Say(QStringLiteral("Уровень — целое число; пусто, если любой."));
        return std::nullopt;
    }
    if (given == 1)
        query.MaxLevel = static_cast<std::int32_t>(number);
    given =
        read(FUi->edGold, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), number);
    if (given == -2) {
        Say(QStringLiteral("Золото — целое число; пусто, если сколько угодно."));
        return std::nullopt;
    }
    if (given == 1)
        query.Budget = number;
    given =
        read(FUi->edSpend, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(), number);
    if (given == -2) {
        Say(QStringLiteral("Покупки — целое число; пусто, если сколько угодно."));
        return std::nullopt;
    }
    if (given == 1) {
        query.Spend = number;
        // The marks of owned artifacts go along only with a spending limit.
        query.Owned = FOwned;
    }
    for (std::size_t i = 0; i < StatCount; ++i) {
        query.Weights[i] = WeightEdit(i)->value();
        query.Base[i] = ReadBaseStat(FBase[i]);
        // The minimum and the cap share one path; comparing the pointer with FCaps[i] decides the
        // wording of the message and the array that takes the number.
        for (QLineEdit *edit : {FMinimums[i], FCaps[i]}) {
            given = read(edit, low32, high32, number);
            if (given == -2) {
                Say(QStringLiteral("%1 «%2» — целое число; пусто, если любой.")
                        .arg(edit == FCaps[i] ? QStringLiteral("Предел") : QStringLiteral("Минимум"),
                             edit->accessibleName()));
                edit->setFocus();
                return std::nullopt;
            }
            if (given == 1)
                (edit == FCaps[i] ? query.Cap : query.Minimum)[i] = static_cast<std::int32_t>(number);
        }
    }
    for (std::size_t set = 1; set < SetNumberCount; ++set) {
        // One box feeds two fields: "—" or no box gives NoSet false and SetAtLeast 0, a choice of
        // 3 gives false and 3, and the refusal gives true and 0. The max keeps -1 from turning
        // into 255 in the unsigned byte.
        const int pieces = FSetEdits[set] ? FSetEdits[set]->currentData().toInt() : 0;
        query.NoSet[set] = pieces == NoPiece;
        query.SetAtLeast[set] = static_cast<std::uint8_t>(std::max(pieces, 0));
    }
    query.AnySet = FUi->cbxAnySet->currentData().toInt();
    // A locked artifact stays on in whatever slot it fits: a ring in one ring slot, the other
    // still free. Both ring slots locked keep both rings where they are.
    const bool bothRings = FLocks[0] && FLocks[1] && FLocks[0]->isChecked() && FLocks[1]->isChecked();
    // With only the ring of slot 0 locked, it goes into Locks and may end in either ring slot.
    // With both locked, Keep[0] and Keep[1] take the rings as worn. A locked artifact of another
    // slot goes into Locks in both cases.
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        if (!FLocks[slot] || !FLocks[slot]->isChecked())
            continue;
        if (bothRings && IsRingSlot(static_cast<std::uint8_t>(slot)))
            query.Keep[slot] = FWorn[slot];
        else
            query.Locks.push_back(FWorn[slot]);
    }
    // Both states count: Prepare disables the box until OfferFound has supplied marks for the
    // current catalogue.
    if (FUi->cbxFound->isEnabled() && FUi->cbxFound->isChecked()) {
        // If no artifact is marked, the user is told so here and no search is started.
        if (std::find(FFound.begin(), FFound.end(), true) == FFound.end()) {
            Say(QStringLiteral("Строка поиска не отмечает ни одного артефакта: подбирать не из чего. Измените запрос "
                               "или снимите флажок «Только найденные»."));
            return std::nullopt;
        }
        query.Candidates = FFound;
    }
    return query;
}

// The query is read first, so a condition that cannot be read leaves the view as it is. Only then
// are old results dropped and the five-row list shown, before the worker starts and the inputs are
// locked.
void TBestForm::btOKClick()
{
    if (FWorker->Busy())
        return;
    std::optional<TBestQuery> query = ReadQuery();
    if (!query)
        return;
    Stale();
    ShowLevelView(false);
    FWorker->Start(*FItems, *FSets, std::move(*query));
    ShowSearching(true);
    Say(QStringLiteral("Идёт поиск… «Отмена» или Esc остановит его."));
}

// Works as btOKClick does, but for a range of levels: the same conditions are read first, then the
// two ends of the range are checked before anything on the form changes.
void TBestForm::btLevelsClick()
{
    if (FWorker->Busy())
        return;
    std::optional<TBestQuery> query = ReadQuery();
    if (!query)
        return;
    bool fromOk = true;
    bool toOk = true;
    const QString fromText = FUi->edLevelFrom->text().trimmed();
    const QString toText = FUi->edLevelTo->text().trimmed();
    const std::int64_t from = fromText.isEmpty() ? 1 : fromText.toLongLong(&fromOk);
    std::int64_t to = toText.isEmpty() ? DefaultLastLevel() : toText.toLongLong(&toOk);
    // The range left to its defaults never asks for more levels than the table takes.
    if (toText.isEmpty())
        to = std::clamp<std::int64_t>(to, from, from + MaxLevels - 1);
    // Both ends belong to the range, so it holds to - from + 1 levels, and a difference equal to
    // MaxLevels is already one too many. The last two tests guard the narrowing to 32 bits in the
    // call below.
    if (!fromOk || !toOk || from > to || to - from >= MaxLevels || from < std::numeric_limits<std::int32_t>::min() ||
        to > std::numeric_limits<std::int32_t>::max()) {
        Say(QStringLiteral("«По уровням» — от и до, целые числа, «от» не больше «до», не больше %1 уровней.")
                .arg(MaxLevels));
        FUi->edLevelFrom->setFocus();
        return;
    }
    Stale();
    ShowLevelView(true);
    FWorker->StartLevels(*FItems, *FSets, std::move(*query), static_cast<std::int32_t>(from),
                         static_cast<std::int32_t>(to));
    ShowSearching(true);
    Say(QStringLiteral("Идёт поиск по уровням %1–%2… «Отмена» или Esc остановит его.").arg(from).arg(to));
}

// While the search runs, what it was asked stays as it was asked; only "Отмена" answers.
void TBestForm::ShowSearching(bool searching)
{
    for (QWidget *w : std::initializer_list<QWidget *>{FUi->GroupBox1, FUi->GroupBox2, FUi->GroupBox3, FUi->GroupBox4,
                                                       FUi->btOK, FUi->btLevels})
        w->setEnabled(!searching);
    FUi->pbSearch->setVisible(searching);
    // The button that started the search has just been disabled, so the keyboard moves to the one
    // that can stop it.
    if (searching)
        FUi->btCancel->setFocus();
}

// The five best and the table by level take the same place, one at a time.
void TBestForm::ShowLevelView(bool levels)
{
    FUi->lvResults->setVisible(!levels);
    FUi->lvLevels->setVisible(levels);
}

// isVisible is false for a child while the dialog itself is hidden, so before the form is shown
// this gives lvResults whichever list was chosen.
QTreeWidget *TBestForm::ShownList() const { return FUi->lvLevels->isVisible() ? FUi->lvLevels : FUi->lvResults; }

// Puts the search's error into words with advice on which condition to loosen. ErrorIndex names
// the artifact for the cases about a kept one; if it leads to no artifact, a general phrase takes
// the name's place.
QString TBestForm::NoOutfitText(const TBestOutfits &answer) const
{
    const TArtifact *held = ArtifactAt(*FItems, answer.ErrorIndex);
    const QString name =
        held ? QStringLiteral("«%1»").arg(FromCp1251(held->Name)) : QStringLiteral("Закреплённый артефакт");
    switch (answer.Error) {
    case TBestError::KeptAboveLevel:
        return name + QStringLiteral(" требует уровень выше предела. Снимите с него флажок «Закрепить» "
                                     "или поднимите уровень.");
    case TBestError::NothingWithinBudget:
        return QStringLiteral("Ни один комплект не укладывается в золото. Добавьте золота или снимите флажки "
                              "«Закрепить».");
    case TBestError::NothingWithinSpend:
        return QStringLiteral("Ни один комплект не обходится в покупках так дёшево. Поднимите предел покупок или "
                              "отметьте свои артефакты как мои (Insert).");
    case TBestError::NothingMeetsMinimums:
        return QStringLiteral("Ни один комплект в пределах уровня и золота не достигает заданных минимумов. Снизьте "
                              "минимумы, поднимите уровень или добавьте золота.");
    case TBestError::NothingMeetsSets:
        return QStringLiteral("Ни один комплект в пределах остальных условий не собирает заданные комплекты. "
                              "Ослабьте условия комплектов.");
    case TBestError::LocksConflict:
        return QStringLiteral("Закреплённые артефакты не надеть вместе при этих условиях. Снимите один из флажков "
                              "«Закрепить».");
    case TBestError::Cancelled:
        return QStringLiteral("Поиск остановлен.");
    case TBestError::KeptOutside:
    case TBestError::KeptWrongSlot:
    case TBestError::KeptForbidden:
        return name + QStringLiteral(" нельзя закрепить: он не подходит к своему месту или полу героя.");
    default:
        return QStringLiteral("Поиск не удался: неверные условия.");
    }
}

// Inputs are enabled first, because a disabled button cannot take the focus. A failure or an error
// leaves FOutfits as btOKClick emptied it, so only the message changes; the vector is filled and
// shown only on success.
void TBestForm::SearchFinished(const TBestOutfits &answer, const QString &failure)
{
    ShowSearching(false);
    FUi->btOK->setFocus();
    if (!failure.isEmpty()) {
        Say(QStringLiteral("Поиск не удался: ") + failure);
        return;
    }
    if (answer.Error != TBestError::None) {
        Say(NoOutfitText(answer));
        return;
    }
    FOutfits = answer.Outfits;
    ShowOutfits();
}

// Only a failure of the whole run ends here. A level without an outfit carries its own error in
// its row, and ShowLevels gives it a line like the others.
void TBestForm::LevelsFinished(const std::vector<TLevelRow> &rows, const QString &failure)
{
    ShowSearching(false);
    FUi->btLevels->setFocus();
    if (!failure.isEmpty()) {
        Say(QStringLiteral("Поиск не удался: ") + failure);
        return;
    }
    FLevelRows = rows;
    ShowLevels();
}

void TBestForm::ShowOutfits()
{
    QTreeWidget *list = FUi->lvResults;
    list->clear();
    bool better = false;
    for (std::size_t k = 0; k < FOutfits.size(); ++k) {
        const TBestRow row = BestRow(FOutfits[k], FWorn, FBase, *FItems, *FSets);
        auto *item = new QTreeWidgetItem(list, {QString::number(k + 1), row.Score, row.Gold, row.Changes});
        item->setData(ColumnPlace, RoleDetails, row.Details);
        item->setData(ColumnPlace, RoleWorn, row.Worn);
        // The index btWearClick uses to find the outfit in FOutfits, so the vector must not be
        // reordered while the list shows it.
        item->setData(ColumnPlace, RoleRow, static_cast<int>(k));
        item->setToolTip(ColumnChanges, row.Changes);
        for (int c : {ColumnPlace, ColumnScore, ColumnGold})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (row.Worn)
            item->setForeground(ColumnChanges, palette().placeholderText());
        // Only the first place decides. If the worn outfit is second, the first one beats it and
        // the list is announced as better; if the worn one is first, the others are announced as
        // those that follow it.
        better = better || (k == 0 && !row.Worn);
    }
    Say(better ? QStringLiteral("Лучшие комплекты: %1. Выберите один и нажмите «Надеть» (Enter).").arg(FOutfits.size())
               : QStringLiteral("Лучше надетого комплекта при этих условиях нет; ниже — следующие за ним."));
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus();
    }
    // Called outright as well, so that the details and the buttons are set even when the list is
    // empty and no current item changes.
    ShowCurrent();
}

// Each level's best outfit against the one of the level before that had one (the worn outfit
// for the first): what goes on and comes off in the row, the figures that change below.
void TBestForm::ShowLevels()
{
    QTreeWidget *list = FUi->lvLevels;
    list->clear();
    // Points into FLevelRows, which is not changed during the loop; null until some level has an
    // outfit.
    const TWorn *before = nullptr;
    std::int32_t beforeLevel = 0;
    int found = 0;
    for (std::size_t k = 0; k < FLevelRows.size(); ++k) {
        const TLevelRow &level = FLevelRows[k];
        auto *item = new QTreeWidgetItem(list, {QString::number(level.Level)});
        item->setData(ColumnPlace, RoleRow, static_cast<int>(k));
        for (int c : {ColumnPlace, ColumnScore, ColumnGold})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        // A level without an outfit gets a grey row with the reason and leaves before alone. If
        // levels 5 and 7 have outfits and 6 has none, level 7 is compared with level 5 and its
        // texts say so.
        if (level.Best.Error != TBestError::None || level.Best.Outfits.empty()) {
            const QString reason = NoOutfitReason(level.Best);
            item->setText(ColumnScore, QStringLiteral("—"));
            item->setText(ColumnGold, QStringLiteral("—"));
            item->setText(ColumnChanges, QStringLiteral("нет комплекта: ") + reason);
            item->setForeground(ColumnChanges, palette().placeholderText());
            item->setData(ColumnPlace, RoleDetails,
                          QStringLiteral("<b>Уровень %1:</b> нет комплекта. ").arg(level.Level) +
                              NoOutfitText(level.Best).toHtmlEscaped());
            // Nothing is worn here; the mark just keeps the row from being put on, as ShowCurrent
            // and btWearClick both test it.
            item->setData(ColumnPlace, RoleWorn, true);
            continue;
        }
        ++found;
        const TRankedOutfit &outfit = level.Best.Outfits.front();
        // Compared with the previous level's outfit, so row.Worn here means "the same as on that
        // level" and not "what the hero wears".
        const TBestRow row = BestRow(outfit, before ? *before : FWorn, FBase, *FItems, *FSets);
        const QString same =
            before ? QStringLiteral("как на уровне %1").arg(beforeLevel) : QStringLiteral("как надето сейчас");
        const QString against =
            before ? QStringLiteral("против уровня %1").arg(beforeLevel) : QStringLiteral("против надетого");
        item->setText(ColumnScore, row.Score);
        item->setText(ColumnGold, row.Gold);
        item->setText(ColumnChanges, row.Swaps.isEmpty() ? same : row.Swaps);
        item->setToolTip(ColumnChanges,
                         row.Swaps.isEmpty() ? row.Changes : row.Swaps + QStringLiteral("\n") + row.Changes);
        if (row.Swaps.isEmpty())
            item->setForeground(ColumnChanges, palette().placeholderText());
        item->setData(ColumnPlace, RoleDetails,
                      QStringLiteral("<b>Уровень %1</b>, %2: ").arg(level.Level).arg(against) +
                          (row.Worn ? same + QStringLiteral(".") : row.Details));
        // Whether the row can be put on depends on the hero's own outfit, so it is compared a
        // second time, with FWorn. If levels 5 and 6 give the same outfit, the row of level 6 says
        // so, yet it can still be put on when the hero wears something else.
        item->setData(ColumnPlace, RoleWorn, BestRow(outfit, FWorn, FBase, *FItems, *FSets).Worn);
        before = &outfit.Worn;
        beforeLevel = level.Level;
    }
    // Without rows, front and back below would have nothing to read, so this case comes first.
    if (FLevelRows.empty())
        Say(QStringLiteral("Поиск остановлен."));
    else if (found == 0)
        Say(QStringLiteral("Ни на одном уровне от %1 до %2 нет подходящего комплекта.")
                .arg(FLevelRows.front().Level)
                .arg(FLevelRows.back().Level));
    else
        Say(QStringLiteral("Лучший комплект на каждом уровне от %1 до %2. Выберите уровень и нажмите «Надеть» "
                           "(Enter).")
                .arg(FLevelRows.front().Level)
                .arg(FLevelRows.back().Level));
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus();
    }
    ShowCurrent();
}

// Brings the details and the buttons in line with the current row of the shown list. With no row,
// the details are emptied and btWear is disabled.
void TBestForm::ShowCurrent()
{
    const QTreeWidgetItem *item = ShownList()->currentItem();
    FUi->mmDetails->setHtml(item ? item->data(ColumnPlace, RoleDetails).toString() : QString());
    // Enter follows the default button: it puts the row on when that is possible, and otherwise
    // starts again the kind of search whose list is shown.
    const bool wearable = item && !item->data(ColumnPlace, RoleWorn).toBool();
    FUi->btWear->setEnabled(wearable);
    (wearable ? FUi->btWear : FUi->lvLevels->isVisible() ? FUi->btLevels : FUi->btOK)->setDefault(true);
}

// Called for each change of a condition and before each new search, because results must not
// outlive the conditions they were found for. It does not stop a running search. ShowCurrent is
// called at the end to empty the details and disable btWear.
void TBestForm::Stale()
{
    FOutfits.clear();
    FLevelRows.clear();
    FUi->lvResults->clear();
    FUi->lvLevels->clear();
    ShowCurrent();
}

// Reached from the button and from a double click in either list, so it repeats the checks that
// otherwise show only in the button's state. FResult is set before accept, so it already holds the
// choice when the dialog reports its result.
void TBestForm::btWearClick()
{
    QTreeWidget *list = ShownList();
    QTreeWidgetItem *item = list->currentItem();
    if (FWorker->Busy() || !item || item->data(ColumnPlace, RoleWorn).toBool())
        return;
    const int k = item->data(ColumnPlace, RoleRow).toInt();
    if (list == FUi->lvLevels) {
        // The stored index is checked against the vector, and a level without an outfit has no
        // front to take.
        if (k < 0 || static_cast<std::size_t>(k) >= FLevelRows.size() || FLevelRows[k].Best.Outfits.empty())
            return;
        FResult = FLevelRows[k].Best.Outfits.front().Worn;
    } else {
        if (k < 0 || static_cast<std::size_t>(k) >= FOutfits.size())
            return;
        FResult = FOutfits[k].Worn;
    }
    accept();
}

// Serves both "Отмена" and Esc. During a search the first press only stops it and gives the form
// back for editing; the next one closes the dialog.
void TBestForm::reject()
{
    if (FWorker->Busy()) {
        FWorker->Stop();
        ShowSearching(false);
        FUi->btOK->setFocus();
        Say(QStringLiteral("Поиск остановлен."));
        return;
    }
    QDialog::reject();
}

// The chosen outfit's details take six lines whatever their length, so that nothing above them
// moves; a longer text scrolls. Measured as the pane lays its text out, a bold heading included:
// the document's lines stand taller than the font's line spacing in many fonts and sizes, and a
// pane of six line spacings cut the sixth line in half.
void TBestForm::FitDetailsPane()
{
    // A separate document is measured, so the text in the pane is not touched. It takes over the
    // pane's font and margin, as both enter into the height.
    QTextDocument probe;
    probe.setDefaultFont(FUi->mmDetails->font());
    probe.setDocumentMargin(FUi->mmDetails->document()->documentMargin());
    // Five lines ending in a break and one more make the six; the sample letters carry marks
    // above, and each line has a bold part.
    probe.setHtml(QStringLiteral("<b>Надеть:</b> Ёй<br>").repeated(5) + QStringLiteral("<b>Снять:</b> Ёй"));
    // The document's height can be a fraction, and rounding down would cut into the last line.
    FUi->mmDetails->setFixedHeight(static_cast<int>(std::ceil(probe.size().height())) +
                                   2 * FUi->mmDetails->frameWidth());
}

// A new font (the system's, or one given to the dialog) lays the details out anew.
void TBestForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // make_unique starts the Ui object with null pointers, so mmDetails is null until setupUi has
    // made the pane, and a font change before that is passed over.
    if (event->type() == QEvent::FontChange && FUi->mmDetails) // not while the form is being built
        FitDetailsPane();
}

// The column's real width is known only once the form is laid out for showing, so the names
// Prepare left short are fitted here.
void TBestForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ElideLocks();
}

// The window's own close button closes it even while the search runs.
void TBestForm::closeEvent(QCloseEvent *event)
{
    // The stop has to come first: QDialog::closeEvent goes through reject, which during a search
    // would only stop it and leave the window open.
    FWorker->Stop();
    ShowSearching(false);
    QDialog::closeEvent(event);
}

} // namespace outfitter
