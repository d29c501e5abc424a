/*
 * Shows outfits as the columns of a table and lets the player choose one of them. Prepare lends
 * the catalogue; AddOutfit, called by the owner or by the file and clipboard handlers, appends to
 * FOutfits and has ShowColumns rebuild the whole table from it. The order there matters: row
 * heights depend on column widths, the table's height on the rows, and the buttons on where the
 * columns end up. Showing the dialog repeats those last steps with real widths. Outfit k sits in
 * table column k + 1, because column 0 holds the captions.
 */
#include "windows/CompareUnit.h"

#include "formats/OutfitCode.h"
#include "search/PreviewText.h"
#include "text/Cp1251.h"
#include "ui_CompareUnit.h"
#include "windows/Application.h"
#include "windows/FormLook.h"
#include "windows/HintHtml.h"

#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidgetItem>

#include <algorithm>

namespace outfitter {
namespace {

// Pixels. FitTable lets the table's minimum height grow with its rows up to this.
constexpr int MaxTableHeight = 640;
// Pixels. ShowColumns asks for 200 plus 170 per outfit but takes no less than this: two outfits
// come to 540 and get 680, four get 880.
constexpr int MinTableWidth = 680;

QString Utf8(const std::string &text) { return QString::fromStdString(text); }

// A data text on one line of the table, wrapped where the cell is too narrow; its tooltip keeps
// the text's own lines.
QTableWidgetItem *TextItem(const QString &text)
{
    // The replacement works on a copy, since QString::replace changes the string in place and the
    // tooltip still needs the line breaks.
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

// CustomizeWindowHint turns off the default title bar hints, so the title and the close button
// have to be asked for by name.
TCompareForm::TCompareForm(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      FUi(std::make_unique<Ui::TCompareForm>())
{
    FUi->setupUi(this);
    setFont(PixelFont(FormFontPixels));
    QTableWidget *table = FUi->tblCompare;
    table->verticalHeader()->hide();
    // Rows of the text's height, as a list's: every figure, slot and set bonus in one view.
    table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    table->setShowGrid(false);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FUi->lbNote->hide();
    // Indexed like FOutfits, so button k puts on outfit k. Entry 0 stays null because the worn
    // outfit has no button, and loops over the buttons therefore start at 1.
    FWearButtons.assign(MaxComparedOutfits, nullptr);
    QWidget *previous = table;
    // The buttons are made once and hidden; ShowColumns reveals those that have an outfit.
    // previous chains the tab order from the table through each button to btAddFile.
    for (std::size_t k = 1; k < MaxComparedOutfits; ++k) {
        auto *button = new QPushButton(QStringLiteral("Надеть"), FUi->pnWear);
        button->setObjectName(QStringLiteral("btWear%1").arg(k));
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, k] {
            // Set before accept() ends exec(), so that Chosen() and ChosenState() already hold
            // when the caller sees Accepted.
            FChosen = static_cast<int>(k);
            accept();
        });
        setTabOrder(previous, button);
        previous = button;
        FWearButtons[k] = button;
    }
    setTabOrder(previous, FUi->btAddFile);
    // Column widths can change while the dialog keeps its size, as when column 0 adapts to a
    // longer caption, so the buttons follow the header as well as the dialog's own resizing.
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this, &TCompareForm::PlaceWearButtons);
    connect(FUi->btAddFile, &QPushButton::clicked, this, [this] { RunHandler([this] { AddFileClick(); }); });
    connect(FUi->btPaste, &QPushButton::clicked, this, [this] { RunHandler([this] { PasteClick(); }); });
    connect(FUi->btClose, &QPushButton::clicked, this, &QDialog::reject);
    FUi->btClose->setFocus();
    CentreWhenShown(this, owner);
}

TCompareForm::~TCompareForm() = default;

QTableWidget *TCompareForm::Table() const { return FUi->tblCompare; }

QPushButton *TCompareForm::WearButton(int k) const
{
    return k > 0 && k < static_cast<int>(FWearButtons.size()) ? FWearButtons[static_cast<std::size_t>(k)] : nullptr;
}

void TCompareForm::Prepare(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                           const TPageMap &pages)
{
    FItems = &items;
    FSets = &sets;
    FPages = &pages;
}

bool TCompareForm::AddOutfit(const QString &caption, const TOutfitState &state, const QString &note)
{
    // Refused before Prepare too, since ShowColumns dereferences the catalogue and the set
    // records. Testing FItems is enough, as Prepare sets all three pointers together.
    if (FOutfits.size() >= MaxComparedOutfits || !FItems)
        return false;
    FOutfits.push_back({caption, state, note});
    ShowColumns();
    return true;
}

void TCompareForm::AddFileClick()
{
    QFileDialog dialog(this, QStringLiteral("Добавить комплект к сравнению"), FFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Комплекты (*.%1)").arg(QLatin1String(OutfitFileSuffix)), QStringLiteral("Все файлы (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    // Remembered before the file is read, so the next dialog opens in this folder even if the file
    // turns out to be unreadable.
    FFolder = QFileInfo(path).absolutePath();
    const TOutfitFileRead read = ReadOutfitFileAt(path.toStdString());
    // A read fault ends here with a message and no column. What OpenOutfit has to report does not
    // refuse the outfit: the column is added and the report becomes its note.
    if (read.Fault != TOutfitFileFault::None) {
        ShowMessageBox(QString::fromStdString(OutfitFileFaultText(read, QFileInfo(path).fileName().toStdString())));
        return;
    }
    const TOpenedOutfit opened = OpenOutfit(read.File, *FItems, *FPages);
    AddOutfit(QFileInfo(path).fileName(), opened.State, Utf8(OpenedOutfitReport(opened)));
}

void TCompareForm::PasteClick()
{
    const TOutfitTextRead read = ReadOutfitText(QGuiApplication::clipboard()->text().toStdString());
    if (!read.Fault.empty()) {
        ShowMessageBox(Utf8(read.Fault));
        return;
    }
    const TOpenedOutfit opened = OpenOutfit(read.File, *FItems, *FPages);
    // The caption takes the number of outfits before this one is added, which is the new column's
    // own index: with just the worn outfit shown, the pasted one is numbered 1.
    AddOutfit(QStringLiteral("Из буфера %1").arg(FOutfits.size()), opened.State, Utf8(OpenedOutfitReport(opened)));
}

void TCompareForm::ShowColumns()
{
    const std::vector<TArtifact> &items = *FItems;
    // The comparison answers by position, in the order of FOutfits: index c in Best, Values, Worn
    // and Totals below is one and the same outfit.
    std::vector<TComparedOutfit> outfits;
    for (const TColumn &column : FOutfits)
        outfits.push_back({column.State.Worn, BaseTexts(column.State.Base)});
    const TComparison comparison = CompareOutfits(outfits, items, *FSets);
    const int columns = static_cast<int>(FOutfits.size());
    // Wide enough that a name wraps to two lines at most with four columns.
    FUi->tblCompare->setMinimumWidth(std::max(MinTableWidth, 200 + 170 * columns));

    QTableWidget *table = FUi->tblCompare;
    // clear() drops the items and headings but keeps the table's dimensions, so the rows are
    // removed as well and addRow counts from 0 again.
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(columns + 1);
    QStringList headers{QString()};
    for (const TColumn &column : FOutfits)
        headers << (headers.size() == 1 ? QStringLiteral("Надето") : column.Caption);
    table->setHorizontalHeaderLabels(headers);
    // Resize modes apply to sections that exist, so they come after setColumnCount. The captions
    // take the width they need and the outfits share the rest equally.
    table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int c = 1; c <= columns; ++c)
        table->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    const auto addRow = [table] {
        table->insertRow(table->rowCount());
        return table->rowCount() - 1;
    };
    // Gives back the heading's row. FSlotsRow and FSetsRow keep it for the accessors, and
    // FSlotsRow also marks where the rows fitted to their text begin.
    const auto addSection = [table, &addRow, columns](const QString &caption) {
        const int row = addRow();
        auto *item = new QTableWidgetItem(caption);
        Bold(item);
        item->setBackground(table->palette().mid());
        table->setItem(row, 0, item);
        table->setSpan(row, 0, 1, columns + 1);
        return row;
    };

    // The best value of a row: a star, bold and the colour of a gain, so that neither colour nor
    // shape alone has to be seen.
    for (const TComparedRow &figure : comparison.Rows) {
        const int row = addRow();
        table->setItem(row, 0, new QTableWidgetItem(Utf8(figure.Caption)));
        for (int c = 0; c < columns; ++c) {
            const bool best = figure.Best[static_cast<std::size_t>(c)];
            const QString value = QString::number(figure.Values[static_cast<std::size_t>(c)]);
            QTableWidgetItem *item =
                NumberItem(best ? QString::fromUtf8(BestValueMark) + QLatin1Char(' ') + value : value);
            if (best) {
                item->setForeground(ToneColour(TTone::Helps));
                Bold(item);
                item->setToolTip(QStringLiteral("Лучшее значение"));
            }
            table->setItem(row, c + 1, item);
        }
    }
    // Equal figures get no row, so an empty list means that nothing differs; one line across the
    // table says so.
    if (comparison.Rows.empty()) {
        const int row = addRow();
        table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("Все показатели равны")));
        table->setSpan(row, 0, 1, columns + 1);
    }

    FSlotsRow = addSection(QStringLiteral("Надето в слотах"));
    for (const TComparedSlot &slot : comparison.Slots) {
        const int row = addRow();
        auto *caption = new QTableWidgetItem(Utf8(SlotCaption(slot.Slot)));
        if (slot.Differs)
            Bold(caption);
        table->setItem(row, 0, caption);
        for (int c = 0; c < columns; ++c) {
            QTableWidgetItem *item = TextItem(ArtifactName(items, slot.Worn[static_cast<std::size_t>(c)]));
            if (slot.Differs)
                Bold(item);
            table->setItem(row, c + 1, item);
        }
    }

    FSetsRow = addSection(QStringLiteral("Бонусы комплектов"));
    // As many rows as the longest list of entries, and at least one to hold "нет". With 0, 3 and 1
    // entries there are three rows: the first outfit shows "нет" and then two blanks, the last its
    // entry and two blanks.
    std::size_t lines = 1;
    for (const TTotals &t : comparison.Totals)
        lines = std::max(lines, t.SetEntries.size());
    for (std::size_t i = 0; i < lines; ++i) {
        const int row = addRow();
        table->setItem(row, 0, new QTableWidgetItem());
        for (int c = 0; c < columns; ++c) {
            const std::vector<std::string> &sets = comparison.Totals[static_cast<std::size_t>(c)].SetEntries;
            table->setItem(row, c + 1,
                           i < sets.size() ? TextItem(FromCp1251Lines(sets[i]))
                                           : TextItem(sets.empty() && i == 0 ? QStringLiteral("нет") : QString()));
        }
    }

    QStringList notes;
    for (const TColumn &column : FOutfits)
        if (!column.Note.isEmpty())
            notes << QStringLiteral("«%1»: %2").arg(column.Caption, column.Note.trimmed());
    FUi->lbNote->setText(notes.join(QLatin1Char('\n')));
    FUi->lbNote->setVisible(!notes.isEmpty());
    // With three outfits, buttons 1 and 2 show and button 3 stays hidden.
    for (std::size_t k = 1; k < FWearButtons.size(); ++k)
        FWearButtons[k]->setVisible(static_cast<int>(k) < columns);
    const bool room = FOutfits.size() < MaxComparedOutfits;
    FUi->btAddFile->setEnabled(room);
    FUi->btPaste->setEnabled(room);
    // Until the dialog is shown its columns lack their final widths and wrapping would be measured
    // wrongly, so showEvent does this the first time. The figure rows above keep the default
    // height, their text being short.
    if (isVisible())
        for (int row = FSlotsRow + 1; row < table->rowCount(); ++row)
            table->resizeRowToContents(row);
    FitTable();
    PlaceWearButtons();
}

// Tall enough for every row, up to what a small screen holds; beyond that the table scrolls.
void TCompareForm::FitTable()
{
    QTableWidget *table = FUi->tblCompare;
    // length() is the sum of the current row heights, so rows must be fitted to their text before
    // this runs. The frame counts twice, for top and bottom.
    const int rows =
        table->horizontalHeader()->sizeHint().height() + table->verticalHeader()->length() + 2 * table->frameWidth();
    table->setMinimumHeight(std::min(rows, MaxTableHeight));
    adjustSize();
}

// Each "Надеть" under its column, as wide as the column less a small margin.
void TCompareForm::PlaceWearButtons()
{
    const QTableWidget *table = FUi->tblCompare;
    const QHeaderView *header = table->horizontalHeader();
    // The left edge of the table's viewport in pnWear's coordinates, which holds while both have
    // the same parent. With table and panel at 12 and the viewport 1 inside the table, left is 1,
    // and a column at 200 gets its button at 205.
    const int left = table->geometry().left() - FUi->pnWear->geometry().left() + table->viewport()->geometry().left();
    for (std::size_t k = 1; k < FWearButtons.size(); ++k) {
        const int column = static_cast<int>(k) + 1;
        // There are more buttons than columns until the table is full. With two outfits
        // columnCount() is 3: button 1 goes under column 2, while button 2 would need column 3 and
        // is skipped, being hidden.
        if (column >= table->columnCount())
            continue;
        const int x = left + header->sectionViewportPosition(column);
        const int width = header->sectionSize(column);
        // Four pixels are left free on each side and two above and below: a column 170 wide gets a
        // button of 162. A very narrow column still gets one of 40.
        FWearButtons[k]->setGeometry(x + 4, 2, std::max(width - 8, 40), FUi->pnWear->height() - 4);
    }
}

// The columns have their widths only now: a name or a set bonus too long for its cell wraps.
void TCompareForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    for (int row = FSlotsRow + 1; row < FUi->tblCompare->rowCount(); ++row)
        FUi->tblCompare->resizeRowToContents(row);
    FitTable();
    PlaceWearButtons();
}

void TCompareForm::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    PlaceWearButtons();
}

} // namespace outfitter
