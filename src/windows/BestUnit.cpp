#include "windows/BestUnit.h"

#include "text/Cp1251.h"
#include "ui_BestUnit.h"
#include "windows/Artwork.h"
#include "windows/BestRows.h"
#include "windows/BestWorker.h"
#include "windows/FormLook.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QIntValidator>
#include <QPalette>
#include <QPushButton>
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

enum TColumn { ColumnPlace, ColumnScore, ColumnGold, ColumnChanges };

} // namespace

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
    auto *grid = static_cast<QGridLayout *>(FUi->GroupBox1->layout());
    for (std::size_t i = 0; i < StatCount; ++i) {
        auto *edit = new QLineEdit(FUi->GroupBox1);
        edit->setObjectName(QLatin1String(names[i]));
        edit->setValidator(new QIntValidator(edit));
        edit->setPlaceholderText(QStringLiteral("любая"));
        auto *caption = static_cast<QLabel *>(grid->itemAtPosition(i + 1, 1)->widget());
        edit->setAccessibleName(caption->text() + QStringLiteral(", не меньше"));
        edit->setFixedWidth(std::max(WeightEdit(i)->minimumWidth(), WeightEdit(i)->sizeHint().width()));
        grid->addWidget(edit, i + 1, 3);
        FMinimums[i] = edit;
        connect(edit, &QLineEdit::textChanged, this, &TBestForm::Stale);
        connect(WeightEdit(i), &QSpinBox::valueChanged, this, &TBestForm::Stale);
    }
    FUi->lbWeightHead->setAlignment(Qt::AlignCenter);
    FUi->lbMinimumHead->setAlignment(Qt::AlignCenter);
    ShowArtwork(this);
    setFont(PixelFont(FormFontPixels));
    FResult = EmptyWorn();

    // The validators let a minus sign through on its way to a number; ReadQuery still checks.
    FUi->edLevel->setValidator(new QIntValidator(this));
    FUi->edGold->setValidator(new QIntValidator(this));
    FUi->edGold->setPlaceholderText(QStringLiteral("сколько угодно"));
    for (QLineEdit *edit : {FUi->edLevel, FUi->edGold})
        connect(edit, &QLineEdit::textChanged, this, &TBestForm::Stale);
    for (QCheckBox *box : {FUi->cbxKeep, FUi->cbxSets, FUi->cbxFound})
        connect(box, &QCheckBox::toggled, this, &TBestForm::Stale);
    FUi->lbResult->setMinimumHeight(2 * FUi->lbResult->fontMetrics().lineSpacing());

    // The list shows the five outfits and no scroll bar; the details of the chosen one below.
    QTreeWidget *list = FUi->lvResults;
    list->setHeaderLabels(
        {QStringLiteral("№"), QStringLiteral("Оценка"), QStringLiteral("Золото"), QStringLiteral("Что изменится")});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setTextElideMode(Qt::ElideRight);
    list->header()->setStretchLastSection(true);
    list->header()->setSectionsMovable(false);
    list->header()->setAccessibleName(QStringLiteral("Столбцы лучших комплектов"));
    const QFontMetrics metrics(font());
    list->setColumnWidth(ColumnPlace, metrics.horizontalAdvance(QStringLiteral("№ 00")));
    list->setColumnWidth(ColumnScore, metrics.horizontalAdvance(QStringLiteral("Оценка 000000")));
    list->setColumnWidth(ColumnGold, metrics.horizontalAdvance(QStringLiteral("Золото 000000")));
    // A row as the list itself lays it out, measured on a row put in and taken out again.
    list->addTopLevelItem(new QTreeWidgetItem({QStringLiteral("0")}));
    const int row = std::max(list->sizeHintForRow(0), metrics.height());
    list->clear();
    list->setFixedHeight(list->header()->sizeHint().height() + ListedOutfits * row + 2 * list->frameWidth() + 4);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The chosen outfit's details take six lines whatever their length, so that nothing above
    // them moves; a longer text scrolls.
    // Measured as the pane lays its text out, a bold heading included (a bold line can stand
    // taller than the font's line spacing says), so that the sixth line is whole.
    QTextDocument probe;
    probe.setDefaultFont(FUi->mmDetails->document()->defaultFont());
    probe.setDocumentMargin(FUi->mmDetails->document()->documentMargin());
    probe.setHtml(QStringLiteral("<b>Надеть:</b> Ёй<br>").repeated(5) + QStringLiteral("<b>Снять:</b> Ёй"));
    FUi->mmDetails->setFixedHeight(static_cast<int>(std::ceil(probe.size().height())) +
                                   2 * FUi->mmDetails->frameWidth());
    QPalette plain = FUi->mmDetails->palette();
    plain.setColor(QPalette::Base, plain.color(QPalette::Window));
    FUi->mmDetails->setPalette(plain);
    // The bar keeps its place while hidden, so that the buttons do not move.
    QSizePolicy keep = FUi->pbSearch->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    FUi->pbSearch->setSizePolicy(keep);
    FUi->pbSearch->hide();

    connect(FWorker, &TBestWorker::Finished, this, &TBestForm::SearchFinished);
    connect(list, &QTreeWidget::currentItemChanged, this, &TBestForm::ShowCurrent);
    connect(list, &QTreeWidget::itemDoubleClicked, this, &TBestForm::btWearClick);
    connect(FUi->btOK, &QPushButton::clicked, this, &TBestForm::btOKClick);
    connect(FUi->btWear, &QPushButton::clicked, this, &TBestForm::btWearClick);
    connect(FUi->btCancel, &QPushButton::clicked, this, &TBestForm::reject);
    connect(FUi->btLevelWorn, &QPushButton::clicked, this, &TBestForm::btLevelWornClick);
    SetTabOrder();
    FUi->btOK->setFocus();
    Prepare(FNoItems, FNoSets, FResult, SexMan, 1);
    CentreWhenShown(this, owner);
}

TBestForm::~TBestForm() = default;

void TBestForm::SetTabOrder()
{
    std::vector<QWidget *> order;
    for (std::size_t i = 0; i < StatCount; ++i) {
        order.push_back(WeightEdit(i));
        order.push_back(MinimumEdit(i));
    }
    for (QWidget *w :
         std::initializer_list<QWidget *>{FUi->edLevel, FUi->btLevelWorn, FUi->edGold, FUi->cbxKeep, FUi->cbxSets,
                                          FUi->cbxFound, FUi->lvResults, FUi->btOK, FUi->btWear, FUi->btCancel})
        order.push_back(w);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void TBestForm::Prepare(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, const TWorn &worn,
                        std::uint8_t sex, std::int32_t requiredLevel, const TBaseTexts &base)
{
    FWorker->Stop();
    FItems = &items;
    FSets = &sets;
    FWorn = worn;
    FSex = sex;
    FRequiredLevel = requiredLevel;
    FBase = base;
    FFound.clear();
    FUi->cbxFound->setEnabled(false);
    FUi->cbxFound->setChecked(false);
    FUi->cbxFound->setText(QStringLiteral("Только найденные"));
    FUi->cbxFound->setToolTip(QStringLiteral("Введите запрос в строку поиска (Ctrl+F), чтобы подбирать только из "
                                             "найденных артефактов."));
    FUi->btLevelWorn->setText(QStringLiteral("как у надетого: %1").arg(requiredLevel));
    FUi->lbSex->setText(sex == SexWoman ? QStringLiteral("женский") : QStringLiteral("мужской"));
    Stale();
    Say({});
    // Fixed once every text is in, so that the layout makes room for all of them.
    setFixedSize(sizeHint());
}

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
    setFixedSize(sizeHint());
}

bool TBestForm::Searching() const { return FWorker->Busy(); }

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

void TBestForm::btLevelWornClick() { FUi->edLevel->setText(QString::number(FRequiredLevel)); }

void TBestForm::Say(const QString &text) { FUi->lbResult->setText(text); }

std::optional<TBestQuery> TBestForm::ReadQuery()
{
    // An empty edit is no limit (-1); anything but a whole number within the range is refused
    // (-2); else 1 and the number.
    const auto read = [](const QLineEdit *edit, std::int64_t low, std::int64_t high, std::int64_t &number) {
        const QString text = edit->text().trimmed();
        if (text.isEmpty())
            return -1;
        bool ok = false;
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
    for (std::size_t i = 0; i < StatCount; ++i) {
        const auto s = i;
        query.Weights[s] = WeightEdit(i)->value();
        query.Base[s] = ReadBaseStat(FBase[s]);
        given = read(FMinimums[s], low32, high32, number);
        if (given == -2) {
            Say(QStringLiteral("Минимум «%1» — целое число; пусто, если любой.").arg(FMinimums[s]->accessibleName()));
            MinimumEdit(i)->setFocus();
            return std::nullopt;
        }
        if (given == 1)
            query.Minimum[s] = static_cast<std::int32_t>(number);
    }
    if (FUi->cbxKeep->isChecked())
        for (std::size_t s = 0; s < SlotCount; ++s)
            if (FWorn[s] != NoArtifact)
                query.Keep[s] = FWorn[s];
    if (FUi->cbxFound->isEnabled() && FUi->cbxFound->isChecked()) {
        if (std::find(FFound.begin(), FFound.end(), true) == FFound.end()) {
            Say(QStringLiteral("Строка поиска не отмечает ни одного артефакта: подбирать не из чего. Измените запрос "
                               "или снимите флажок «Только найденные»."));
            return std::nullopt;
        }
        query.Candidates = FFound;
    }
    return query;
}

void TBestForm::btOKClick()
{
    if (FWorker->Busy())
        return;
    std::optional<TBestQuery> query = ReadQuery();
    if (!query)
        return;
    Stale();
    FWorker->Start(*FItems, *FSets, std::move(*query));
    ShowSearching(true);
    Say(QStringLiteral("Идёт поиск… «Отмена» или Esc остановит его."));
}

// While the search runs, what it was asked stays as it was asked; only "Отмена" answers.
void TBestForm::ShowSearching(bool searching)
{
    for (QWidget *w : std::initializer_list<QWidget *>{FUi->GroupBox1, FUi->GroupBox2, FUi->btOK})
        w->setEnabled(!searching);
    FUi->pbSearch->setVisible(searching);
    if (searching)
        FUi->btCancel->setFocus();
}

void TBestForm::SearchFinished(const TBestOutfits &answer, const QString &failure)
{
    ShowSearching(false);
    FUi->btOK->setFocus();
    if (!failure.isEmpty()) {
        Say(QStringLiteral("Поиск не удался: ") + failure);
        return;
    }
    const std::int32_t kept = answer.ErrorSlot >= 0 ? FWorn[static_cast<std::size_t>(answer.ErrorSlot)] : NoArtifact;
    const TArtifact *keptItem = ArtifactAt(*FItems, kept);
    const QString name =
        keptItem ? QStringLiteral("«%1»").arg(FromCp1251(keptItem->Name)) : QStringLiteral("Надетый артефакт");
    switch (answer.Error) {
    case TBestError::None:
        break;
    case TBestError::KeptAboveLevel:
        Say(name + QStringLiteral(" требует уровень выше предела. Снимите флажок «Оставить надетое» "
                                  "или поднимите уровень."));
        return;
    case TBestError::NothingWithinBudget:
        Say(QStringLiteral("Ни один комплект не укладывается в золото. Добавьте золота или снимите флажок "
                           "«Оставить надетое»."));
        return;
    case TBestError::NothingMeetsMinimums:
        Say(QStringLiteral("Ни один комплект в пределах уровня и золота не достигает заданных минимумов. Снизьте "
                           "минимумы, поднимите уровень или добавьте золота."));
        return;
    case TBestError::Cancelled:
        Say(QStringLiteral("Поиск остановлен."));
        return;
    case TBestError::KeptOutside:
    case TBestError::KeptWrongSlot:
    case TBestError::KeptForbidden:
        Say(name + QStringLiteral(" нельзя оставить: он не подходит к своему месту или полу героя."));
        return;
    default:
        Say(QStringLiteral("Поиск не удался: неверные условия."));
        return;
    }
    FOutfits = answer.Outfits;
    ShowOutfits();
}

void TBestForm::ShowOutfits()
{
    QTreeWidget *list = FUi->lvResults;
    list->clear();
    bool better = false;
    for (std::size_t k = 0; k < FOutfits.size(); ++k) {
        const TBestRow row = BestRow(FOutfits[k], FWorn, FBase, *FItems, *FSets);
        auto *item = new QTreeWidgetItem(list, {QString::number(k + 1), row.Score, row.Gold, row.Changes});
        item->setData(ColumnPlace, Qt::UserRole, row.Details);
        item->setData(ColumnPlace, Qt::UserRole + 1, row.Worn);
        item->setToolTip(ColumnChanges, row.Changes);
        for (int c : {ColumnPlace, ColumnScore, ColumnGold})
            item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        if (row.Worn)
            item->setForeground(ColumnChanges, palette().placeholderText());
        better = better || (k == 0 && !row.Worn);
    }
    Say(better ? QStringLiteral("Лучшие комплекты: %1. Выберите один и нажмите «Надеть» (Enter).").arg(FOutfits.size())
               : QStringLiteral("Лучше надетого комплекта при этих условиях нет; ниже — следующие за ним."));
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus();
    }
    ShowCurrent();
}

void TBestForm::ShowCurrent()
{
    const QTreeWidgetItem *item = FUi->lvResults->currentItem();
    FUi->mmDetails->setHtml(item ? item->data(ColumnPlace, Qt::UserRole).toString() : QString());
    const bool wearable = item && !item->data(ColumnPlace, Qt::UserRole + 1).toBool();
    FUi->btWear->setEnabled(wearable);
    (wearable ? FUi->btWear : FUi->btOK)->setDefault(true);
}

void TBestForm::Stale()
{
    FOutfits.clear();
    FUi->lvResults->clear();
    ShowCurrent();
}

void TBestForm::btWearClick()
{
    QTreeWidgetItem *item = FUi->lvResults->currentItem();
    if (FWorker->Busy() || !item || item->data(ColumnPlace, Qt::UserRole + 1).toBool())
        return;
    const int k = FUi->lvResults->indexOfTopLevelItem(item);
    if (k < 0 || static_cast<std::size_t>(k) >= FOutfits.size())
        return;
    FResult = FOutfits[static_cast<std::size_t>(k)].Worn;
    accept();
}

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

// The window's own close button closes it even while the search runs.
void TBestForm::closeEvent(QCloseEvent *event)
{
    FWorker->Stop();
    ShowSearching(false);
    QDialog::closeEvent(event);
}

} // namespace outfitter
