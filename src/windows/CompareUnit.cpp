#include "windows/CompareUnit.h"

#include "search/PreviewText.h"
#include "text/Cp1251.h"
#include "ui_CompareUnit.h"
#include "windows/FormLook.h"
#include "windows/HintHtml.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidgetItem>

#include <algorithm>

namespace outfitter {
namespace {

enum TColumn { Caption, Worn, File, Change, ColumnCount };

constexpr int MaxTableHeight = 640;

QString Utf8(const std::string &text) { return QString::fromStdString(text); }

// A data text on one line of the table, wrapped where the cell is too narrow; its tooltip keeps
// the text's own lines.
QTableWidgetItem *TextItem(const QString &text)
{
    auto *item = new QTableWidgetItem(QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')));
    item->setToolTip(text);
    return item;
}

QTableWidgetItem *NumberItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

void Colour(QTableWidgetItem *item, TTone tone)
{
    if (const QColor colour = ToneColour(tone); colour.isValid())
        item->setForeground(colour);
}

void Bold(QTableWidgetItem *item)
{
    QFont font = item->font();
    font.setBold(true);
    item->setFont(font);
}

QString ArtifactName(const std::vector<TArtifact> &items, std::int32_t index)
{
    return FromCp1251Lines(NameOrDash(items, index));
}

} // namespace

TCompareForm::TCompareForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FUi(std::make_unique<Ui::TCompareForm>())
{
    FUi->setupUi(this);
    setFont(PixelFont(FormFontPixels));
    QTableWidget *table = FUi->tblCompare;
    table->setColumnCount(ColumnCount);
    table->verticalHeader()->hide();
    // Rows of the text's height, as a list's: every figure, slot and set bonus in one view.
    table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    table->setShowGrid(false);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    for (int column : {Worn, File})
        table->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Stretch);
    FUi->lbNote->hide();
    connect(FUi->btWear, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->btClose, &QPushButton::clicked, this, &QDialog::reject);
    FUi->btClose->setFocus();
    CentreWhenShown(this, owner);
}

TCompareForm::~TCompareForm() = default;

QTableWidget *TCompareForm::Table() const { return FUi->tblCompare; }

void TCompareForm::ShowDiff(const TOutfitDiff &diff, const std::vector<TArtifact> &items, const QString &fileName,
                            const QString &note)
{
    QTableWidget *table = FUi->tblCompare;
    table->setHorizontalHeaderLabels({QString(), QStringLiteral("Надето"), fileName, QStringLiteral("Разница")});
    table->setRowCount(0);
    const auto addRow = [table] {
        table->insertRow(table->rowCount());
        return table->rowCount() - 1;
    };
    const auto addSection = [table, &addRow](const QString &caption) {
        const int row = addRow();
        auto *item = new QTableWidgetItem(caption);
        Bold(item);
        item->setBackground(table->palette().mid());
        table->setItem(row, Caption, item);
        table->setSpan(row, Caption, 1, ColumnCount);
        return row;
    };

    for (const TFigureRow &figure : FigureRows(diff.A, diff.B)) {
        const int row = addRow();
        table->setItem(row, Caption, new QTableWidgetItem(Utf8(figure.Caption)));
        table->setItem(row, Worn, NumberItem(QString::number(figure.A)));
        table->setItem(row, File, NumberItem(QString::number(figure.B)));
        auto *change = NumberItem(figure.Change == 0 ? QString() : Utf8(Signed(figure.Change)));
        Colour(change, figure.Tone);
        table->setItem(row, Change, change);
    }

    FSlotsRow = addSection(QStringLiteral("Надето в слотах"));
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::int32_t a = diff.SlotsA[static_cast<std::size_t>(slot)];
        const std::int32_t b = diff.SlotsB[static_cast<std::size_t>(slot)];
        const bool differs = (ArtifactAt(items, a) ? a : NoArtifact) != (ArtifactAt(items, b) ? b : NoArtifact);
        const int row = addRow();
        QTableWidgetItem *cells[] = {new QTableWidgetItem(Utf8(SlotCaption(slot))), TextItem(ArtifactName(items, a)),
                                     TextItem(ArtifactName(items, b)),
                                     NumberItem(differs ? QStringLiteral("≠") : QString())};
        for (int column = 0; column < ColumnCount; ++column) {
            if (differs)
                Bold(cells[column]);
            table->setItem(row, column, cells[column]);
        }
    }

    FSetsRow = addSection(QStringLiteral("Бонусы комплектов"));
    const std::vector<std::string> &setsA = diff.A.SetEntries;
    const std::vector<std::string> &setsB = diff.B.SetEntries;
    const std::vector<bool> keptA = EntriesMatched(setsA, setsB);
    const std::vector<bool> keptB = EntriesMatched(setsB, setsA);
    const std::size_t lines = std::max<std::size_t>({setsA.size(), setsB.size(), 1});
    for (std::size_t i = 0; i < lines; ++i) {
        const int row = addRow();
        table->setItem(row, Caption, new QTableWidgetItem());
        const auto entry = [&](const std::vector<std::string> &sets, const std::vector<bool> &kept, TTone lost,
                               const QString &mark) {
            if (i >= sets.size())
                return TextItem(sets.empty() && i == 0 ? QStringLiteral("нет") : QString());
            QTableWidgetItem *item = TextItem((kept[i] ? QString() : mark) + FromCp1251Lines(sets[i]));
            if (!kept[i])
                Colour(item, lost);
            return item;
        };
        table->setItem(row, Worn, entry(setsA, keptA, TTone::Hurts, QStringLiteral("− ")));
        table->setItem(row, File, entry(setsB, keptB, TTone::Helps, QStringLiteral("+ ")));
        table->setItem(row, Change, new QTableWidgetItem());
    }

    FUi->lbNote->setText(note);
    FUi->lbNote->setVisible(!note.isEmpty());
    FitTable();
}

// Tall enough for every row, up to what a small screen holds; beyond that the table scrolls.
void TCompareForm::FitTable()
{
    QTableWidget *table = FUi->tblCompare;
    const int rows =
        table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + 2 * table->frameWidth();
    table->setMinimumHeight(std::min(rows, MaxTableHeight));
    adjustSize();
}

// The columns have their widths only now: a name or a set bonus too long for its cell wraps.
void TCompareForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    for (int row = FSlotsRow + 1; row < FUi->tblCompare->rowCount(); ++row)
        FUi->tblCompare->resizeRowToContents(row);
    FitTable();
}

} // namespace outfitter
