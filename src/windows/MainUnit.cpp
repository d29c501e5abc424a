#include "MainUnit.h"

#include "Application.h"
#include "Artwork.h"
#include "BestUnit.h"
#include "Cp1251.h"
#include "HelpUnit.h"
#include "FormLook.h"
#include "FindBar.h"
#include "Image.h"
#include "InfoUnit.h"
#include "JpegImage.h"
#include "JpegLoader.h"
#include "OutfitFile.h"
#include "OutfitRules.h"
#include "OutfitSummary.h"
#include "RingUnit.h"

#include <QAction>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMenu>
#include <QPointer>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QUrl>

#include <algorithm>
#include <optional>

namespace outfitter {
namespace {

constexpr int ClientWidth = 769;
constexpr int ClientHeight = 553;
// A page position from the grid; the cell number comes from a data file, so a huge one
// lands far outside the page instead of overflowing an int.
int OnPage(std::int64_t edge)
{
    return static_cast<int>(std::clamp<std::int64_t>(edge, -100000, 100000));
}

// A dialog created with the main window as owner for one use and released when the scope
// ends, an error included. Should anything release it while its modal loop runs, the
// pointer learns of it and the dialog is not released twice.
template <class TDialog> class TOneUse {
public:
    explicit TOneUse(QWidget *owner) : FDialog(new TDialog(owner)) {}
    ~TOneUse() { delete FDialog.data(); }
    TOneUse(const TOneUse &) = delete;
    TOneUse &operator=(const TOneUse &) = delete;
    TDialog *operator->() const { return FDialog.data(); }

private:
    QPointer<TDialog> FDialog;
};

// A keystroke changes one or two read-outs; the others are left alone rather than written
// with the text they already show.
template <class TControl> void SetText(TControl *control, const QString &text)
{
    if (control->text() != text)
        control->setText(text);
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : QWidget(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowIcon(WindowIcon());

    // The platform sans at 11 pixels stands in for the 8-point system font, bold 13 pixels
    // for its bold 10-point captions: that bitmap font is a Windows one, and pixel sizes keep
    // the layout's text heights.
    QFont normal = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    normal.setPixelSize(11);
    setFont(normal);
    QFont bold = normal;
    bold.setBold(true);
    bold.setPixelSize(13);
    for (QLabel *label : {Label2, lbAllArts, Label3, lbRepair, lbOneCombat, lbAllGold})
        label->setFont(bold);
    for (int k = 0; k < ResourceCount; ++k)
        ResourceLabel(k)->setFont(bold);
    for (QLabel *label : {Label1, Label2, Label3})
        label->adjustSize();

    PaintReadOnly(edLevel);
    for (int i = 0; i < StatCount; ++i)
        PaintReadOnly(TotalEdit(i));
    for (QComboBox *list : {cbxRace, cbxSex})
        SetEntryHeight(list, ListEntryHeight);

    imgHero->SetPicture(BuiltInDoll());
    BindHandlers();
    CreateOutfitCommands();

    CentreWhenShown(this);

    try {
        FormCreate();
    } catch (const std::exception &error) {
        ShowErrorBox(error);
    }
    pctlGearlist->SetActivePageIndex(0);
    FHistory.Reset(Shown());
    UpdateCommands();
}

void TMainForm::BindHandlers()
{
    // Each handler runs through RunHandler, so an error leaving it reaches the error box.
    for (QComboBox *list : {cbxRace, cbxSex})
        connect(list, &QComboBox::activated, this,
                [this] { RunHandler([this] { Step([this] { cbxRaceSexChange(); }); }); });
    // A base-stat edit keeps Qt's limit of 32,767 characters, far beyond any number a stat takes.
    for (int i = 0; i < StatCount; ++i)
        connect(BaseEdit(i), &QLineEdit::textChanged, this, [this] { RunHandler([this] { edAttackChange(); }); });
    for (int slot = 0; slot < SlotCount; ++slot) {
        TImage *image = SlotImage(slot);
        connect(image, &TImage::MouseUp, this, [this, image](Qt::MouseButton button) {
            RunHandler([this, image, button] { Step([this, image, button] { imgHeroArtMouseUp(image, button); }); });
        });
    }
    connect(btHelp, &QPushButton::clicked, this, [this] { RunHandler([this] { btHelpClick(); }); });
}

void TMainForm::FormCreate()
{
    // Selecting from code runs no handler: only the lists' activated signal is bound.
    cbxRace->setCurrentIndex(0);
    cbxSex->setCurrentIndex(0);
    FRace = 0;
    FSex = 0;
    FWorn.fill(NoArtifact);
    {
        FChecks.emplace();
        const struct TDone {
            std::optional<TPictureChecks> &Checks;
            ~TDone() { Checks.reset(); }
        } done{FChecks};
        try {
            LoadCatalogue(FItems, this);
        } catch (...) {
            // Whatever stopped the load mid-page, a thumbnail before that point whose header
            // failed stops it first, and its error is the one shown.
            SettlePage();
            throw;
        }
    }
    LoadSets(FSets);
    Recalculate();
}

QLineEdit *TMainForm::BaseEdit(int stat) const
{
    switch (stat) {
    case 0:
        return edAttack;
    case 1:
        return edDefence;
    case 2:
        return edPower;
    case 3:
        return edKnowledge;
    case 4:
        return edLuck;
    case 5:
        return edMorale;
    case 6:
        return edIni;
    default:
        return nullptr;
    }
}

QLineEdit *TMainForm::TotalEdit(int stat) const
{
    switch (stat) {
    case 0:
        return edAttack_;
    case 1:
        return edDefence_;
    case 2:
        return edPower_;
    case 3:
        return edKnowledge_;
    case 4:
        return edLuck_;
    case 5:
        return edMorale_;
    case 6:
        return edIni_;
    default:
        return nullptr;
    }
}

QLabel *TMainForm::ResourceLabel(int resource) const
{
    switch (resource) {
    case 0:
        return lbGold;
    case 1:
        return lbWood;
    case 2:
        return lbOre;
    case 3:
        return lbMercury;
    case 4:
        return lbSulphur;
    case 5:
        return lbCrystal;
    case 6:
        return lbGem;
    default:
        return nullptr;
    }
}

TImage *TMainForm::SlotImage(int slot) const
{
    switch (slot) {
    case 0:
        return imgRing1;
    case 1:
        return imgRing2;
    case 2:
        return imgHead;
    case 3:
        return imgNeckle;
    case 4:
        return imgBack;
    case 5:
        return imgBody;
    case 6:
        return imgRight;
    case 7:
        return imgLeft;
    case 8:
        return imgShoes;
    default:
        return nullptr;
    }
}

void TMainForm::Recalculate()
{
    TBaseTexts texts;
    for (int i = 0; i < StatCount; ++i)
        texts[static_cast<std::size_t>(i)] = ToCp1251(BaseEdit(i)->text());
    const TTotals totals = ComputeTotals(FWorn, FItems, FSets, texts);
    FSetWorn = totals.SetWorn;

    SetText(edLevel, QString::number(totals.Level));
    for (int i = 0; i < StatCount; ++i)
        SetText(TotalEdit(i), QString::number(totals.Stats[static_cast<std::size_t>(i)]));
    for (int k = 0; k < ResourceCount; ++k)
        SetText(ResourceLabel(k), QString::number(totals.Resources[static_cast<std::size_t>(k)]));
    SetText(lbRepair, QString::number(totals.Repair));
    SetText(lbOneCombat, QString::number(totals.Combat));
    SetText(lbAllGold, QString::number(totals.GoldTotal));

    if (totals.Other != FOtherShown) {
        QStringList lines;
        for (const std::string &entry : totals.Other)
            lines << FromCp1251Lines(entry);
        mmOther->setPlainText(lines.join(QLatin1Char('\n')));
        FOtherShown = totals.Other;
    }
}

void TMainForm::PutInSlot(std::uint8_t slot, std::int32_t index, const QString &hint)
{
    TImage *image = SlotImage(slot);
    if (!image)
        return;
    const TArtifact *worn = index >= 0 && index < ItemCount() ? &FItems[static_cast<std::size_t>(index)] : nullptr;
    FWorn[slot] = worn ? index : NoArtifact;
    image->SetPicture(LoadJpegImage(SlotPicture(worn), ThumbnailSize));
    image->SetHint(hint);
    Recalculate();
}

void TMainForm::ClearSlot(std::uint8_t slot)
{
    PutInSlot(slot, NoArtifact, QString());
    Recalculate();
}

// Runs on every keystroke in any of the seven base-stat edits.
void TMainForm::edAttackChange() { Recalculate(); }

void TMainForm::cbxRaceSexChange()
{
    // The new choice is kept even when its doll can't be shown: the totals don't depend on it,
    // and the next change reads both lists afresh.
    FRace = static_cast<std::uint8_t>(std::clamp(cbxRace->currentIndex(), 0, RaceCount - 1));
    FSex = static_cast<std::uint8_t>(std::clamp(cbxSex->currentIndex(), 0, 1));
    imgHero->SetPicture(LoadJpegImage(DollPicture(FRace, FSex)));
    for (std::uint8_t slot = 0; slot < SlotCount; ++slot) {
        const TArtifact *worn = WornArtifact(slot);
        if (worn && IsForbidden(worn->Other, FSex))
            ClearSlot(slot);
    }
}

void TMainForm::imgArtMouseUp(const TThumbnail &sender, Qt::MouseButton button)
{
    const int index = sender.Tag();
    if (index < 0 || index >= ItemCount())
        return;
    const TArtifact &artifact = FItems[static_cast<std::size_t>(index)];
    // Before the button is looked at: a forbidden artifact can't even be looked at from its
    // thumbnail, and a refusal changes nothing, so nothing is recalculated either.
    if (IsForbidden(artifact.Other, FSex)) {
        ShowMessageBox(FromCp1251(RefusalText(artifact.Other)));
        return;
    }
    if (button == Qt::LeftButton) {
        if (std::optional<std::uint8_t> slot = TargetSlot(artifact)) {
            if (IsRingSlot(*slot))
                slot = RingSlotFromResult(AskRingSlot());
            PutInSlot(*slot, index, sender.Hint());
        }
    } else if (button == Qt::RightButton) {
        ShowInformation(artifact);
    }
    Recalculate();
}

void TMainForm::imgHeroArtMouseUp(TImage *sender, Qt::MouseButton button)
{
    const int slot = sender->Tag();
    if (slot < 0 || slot >= SlotCount)
        return;
    if (button == Qt::LeftButton) {
        ClearSlot(static_cast<std::uint8_t>(slot));
    } else if (button == Qt::RightButton) {
        if (const TArtifact *worn = WornArtifact(static_cast<std::uint8_t>(slot)))
            ShowInformation(*worn);
    }
    Recalculate();
}

const TArtifact *TMainForm::WornArtifact(std::uint8_t slot) const
{
    const std::int32_t index = slot < SlotCount ? FWorn[slot] : NoArtifact;
    return index >= 0 && index < ItemCount() ? &FItems[static_cast<std::size_t>(index)] : nullptr;
}

int TMainForm::AskRingSlot()
{
    TOneUse<TRingForm> dialog(this);
    return dialog->exec();
}

void TMainForm::ShowInformation(const TArtifact &artifact)
{
    TOneUse<TInfoForm> dialog(this);
    // A picture that fails throws here: the dialog is released unseen.
    dialog->ShowArtifact(artifact);
    dialog->exec();
}

void TMainForm::btHelpClick() { ShowHelp(this, HelpOpener); }

void TMainForm::CreatePage(const std::string &caption)
{
    FPageMap.CreatePage(caption);
    FLoadingCaption = FromCp1251(caption);
    FLoadingPage = new TThumbnailGrid(*this);
    pctlGearlist->AddPage(FLoadingCaption, FLoadingPage);
    connect(FLoadingPage, &TThumbnailGrid::MouseUp, this, [this](const TThumbnail &thumbnail, Qt::MouseButton button) {
        RunHandler(
            [this, thumbnail, button] { Step([this, thumbnail, button] { imgArtMouseUp(thumbnail, button); }); });
    });
}

void TMainForm::CreateThumbnail(int index, int row, int column)
{
    const TArtifact &artifact = FItems.at(static_cast<std::size_t>(index));
    FPending.push_back({index, row, column});
    // Only the file and its header are read at start-up, which is where a load can fail; the
    // grid decodes the pixels when it first paints the thumbnail.
    FChecks->Add(ThumbnailPath(artifact), ThumbnailSize);
}

// Checking each header in turn would have stopped at the first that failed, leaving that
// thumbnail on its page without a picture and nothing after it: neither thumbnails nor
// records, whose reading ran ahead meanwhile.
void TMainForm::SettlePage()
{
    std::exception_ptr error;
    const int failed = FChecks->Settle(error);
    const std::size_t kept = failed < 0 ? FPending.size() : static_cast<std::size_t>(failed) + 1;
    for (std::size_t i = 0; i < kept; ++i) {
        const TPendingThumbnail &t = FPending[i];
        FPageMap.CreateThumbnail(t.Tag, t.Row, t.Column);
        FThumbnailRects.resize(std::max(FThumbnailRects.size(), static_cast<std::size_t>(t.Tag) + 1));
        const QRect place(OnPage(ThumbnailLeft(t.Column)), OnPage(ThumbnailTop(t.Row)), ThumbnailSize, ThumbnailSize);
        FThumbnailRects[static_cast<std::size_t>(t.Tag)] = place;
        FLoadingPage->Add(t.Tag, place.topLeft(), static_cast<int>(i) != failed);
    }
    const int lastTag = kept > 0 ? FPending[kept - 1].Tag : -1;
    FPending.clear();
    if (failed >= 0) {
        FItems.resize(static_cast<std::size_t>(lastTag) + 1);
        std::rethrow_exception(error);
    }
}

void TMainForm::FinishPage(int count)
{
    SettlePage();
    pctlGearlist->SetPageCaption(pctlGearlist->PageCount() - 1, FLoadingCaption + QStringLiteral(" (%1)").arg(count));
}

void TMainForm::ShowTotal(int total) { lbAllArts->setText(QString::number(total)); }

QString TMainForm::HintOf(int tag) const { return FromCp1251(ThumbnailHint(FItems.at(static_cast<std::size_t>(tag)))); }

QImage TMainForm::PictureOf(int tag) const
{
    return LoadJpegImage(ThumbnailPath(FItems.at(static_cast<std::size_t>(tag))), ThumbnailSize);
}

// ---- the "Комплект" menu: outfit files, undo, take all off, find ----

void TMainForm::CreateOutfitCommands()
{
    FOutfitMenu = new QMenu(this);
    FOutfitMenu->setObjectName(QStringLiteral("mnOutfit"));
    btOutfit->setMenu(FOutfitMenu);
    AddOutfitCommand(QStringLiteral("Сохранить комплект…"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
                     [this] { SaveOutfitClick(); });
    AddOutfitCommand(QStringLiteral("Открыть комплект…"), {QKeySequence(Qt::CTRL | Qt::Key_O)},
                     [this] { OpenOutfitClick(); });
    AddOutfitCommand(QStringLiteral("Копировать как текст"), {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)},
                     [this] { CopyAsTextClick(); });
    AddOutfitSeparator();
    FUndoAction =
        AddOutfitCommand(QStringLiteral("Отменить"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { UndoClick(); });
    FRedoAction = AddOutfitCommand(QStringLiteral("Вернуть"),
                                   {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
                                   [this] { RedoClick(); });
    AddOutfitSeparator();
    AddOutfitCommand(QStringLiteral("Снять всё"), {QKeySequence(Qt::CTRL | Qt::Key_Delete)},
                     [this] { TakeAllOffClick(); });
    AddOutfitSeparator();
    AddOutfitCommand(QStringLiteral("Найти"), {QKeySequence(Qt::CTRL | Qt::Key_F)}, [this] { FindClick(); });
    AddOutfitCommand(QStringLiteral("Подобрать комплект…"), {QKeySequence(Qt::CTRL | Qt::Key_B)},
                     [this] { BestClick(); });

    // The doll outside the nine slots: the slots lie above it and take their own clicks.
    connect(imgHero, &TImage::MouseUp, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton)
            FOutfitMenu->popup(QCursor::pos());
    });
    // Typing in a base-stat edit keeps the edit's own undo; the outfit's undo learns of it when
    // the next command comes (see Step).
    for (int i = 0; i < StatCount; ++i)
        connect(BaseEdit(i), &QLineEdit::textChanged, this, &TMainForm::UpdateCommands);

    FFindBar = new TFindBar(this);
    const QRect catalogue = pctlGearlist->geometry();
    FFindBar->setGeometry(catalogue.left() + 2, catalogue.bottom() - 30, catalogue.width() - 4, 28);
    FFindBar->hide();
    connect(FFindBar, &TFindBar::QueryEdited, this, [this] { RunHandler([this] { FindQueryChanged(); }); });
    connect(FFindBar, &TFindBar::NextRequested, this, [this] { RunHandler([this] { FindNext(true); }); });
    connect(FFindBar, &TFindBar::PreviousRequested, this, [this] { RunHandler([this] { FindNext(false); }); });
    connect(FFindBar, &TFindBar::CloseRequested, this, [this] { RunHandler([this] { FindClose(); }); });
    // Active only while the bar is open, so that without it F3 and Esc stay what they were.
    const auto findKey = [this](QKeySequence key, std::function<void()> handler) {
        auto *shortcut = new QShortcut(key, this);
        shortcut->setEnabled(false);
        connect(shortcut, &QShortcut::activated, this, [handler] { RunHandler(handler); });
        connect(shortcut, &QShortcut::activatedAmbiguously, this, [handler] { RunHandler(handler); });
        return shortcut;
    };
    FFindKeys = {
        findKey(QKeySequence(Qt::Key_F3), [this] { FindNext(true); }),
        findKey(QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { FindNext(false); }),
        findKey(QKeySequence(Qt::Key_Escape), [this] { FindClose(); }),
    };
}

QAction *TMainForm::AddOutfitCommand(const QString &text, const QList<QKeySequence> &keys,
                                     std::function<void()> handler)
{
    auto *action = new QAction(text, this);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [handler = std::move(handler)] { RunHandler(handler); });
    FOutfitMenu->addAction(action);
    addAction(action); // the shortcut works with the menu closed
    return action;
}

void TMainForm::AddOutfitSeparator() { FOutfitMenu->addSeparator(); }

TOutfitState TMainForm::OutfitState() const
{
    TOutfitState state;
    state.Race = FRace;
    state.Sex = FSex;
    state.Worn = FWorn;
    for (int i = 0; i < StatCount; ++i)
        state.Base[static_cast<std::size_t>(i)] = BaseEdit(i)->text().toStdString();
    return state;
}

TShownOutfit TMainForm::Shown() const
{
    TShownOutfit shown{OutfitState(), imgHero->Picture(), {}, {}};
    for (int slot = 0; slot < SlotCount; ++slot) {
        shown.Slots[static_cast<std::size_t>(slot)] = SlotImage(slot)->Picture();
        shown.Hints[static_cast<std::size_t>(slot)] = SlotImage(slot)->Hint();
    }
    return shown;
}

void TMainForm::Step(const std::function<void()> &action)
{
    FHistory.Record(Shown());
    try {
        action();
    } catch (...) {
        FHistory.Record(Shown());
        UpdateCommands();
        throw;
    }
    FHistory.Record(Shown());
    UpdateCommands();
}

void TMainForm::ShowOutfit(const TOutfitState &state)
{
    // The lists' selection set from code runs no handler; the doll is shown as a change would.
    if (state.Race != FRace || state.Sex != FSex) {
        FRace = static_cast<std::uint8_t>(std::clamp<int>(state.Race, 0, RaceCount - 1));
        FSex = static_cast<std::uint8_t>(std::clamp<int>(state.Sex, 0, 1));
        cbxRace->setCurrentIndex(FRace);
        cbxSex->setCurrentIndex(FSex);
        imgHero->SetPicture(LoadJpegImage(DollPicture(FRace, FSex)));
    }
    ShowBaseTexts(state.Base);
    for (std::uint8_t slot = 0; slot < SlotCount; ++slot) {
        const std::int32_t index = state.Worn[slot];
        if (FWorn[slot] == index)
            continue;
        const bool known = index >= 0 && index < ItemCount();
        PutInSlot(slot, index, known ? FromCp1251(ThumbnailHint(FItems[static_cast<std::size_t>(index)])) : QString());
    }
    Recalculate();
}

// Quietly: the one recalculation comes when the whole state is shown.
void TMainForm::ShowBaseTexts(const TBaseInput &base)
{
    for (int i = 0; i < StatCount; ++i) {
        const QString text = QString::fromStdString(base[static_cast<std::size_t>(i)]);
        if (BaseEdit(i)->text() != text) {
            const QSignalBlocker quiet(BaseEdit(i));
            BaseEdit(i)->setText(text);
        }
    }
}

void TMainForm::ShowOutfit(const TShownOutfit &shown)
{
    const TOutfitState &state = shown.State;
    FRace = state.Race;
    FSex = state.Sex;
    cbxRace->setCurrentIndex(FRace);
    cbxSex->setCurrentIndex(FSex);
    // Pictures are shared, not copied: handing back the same one costs nothing.
    if (shown.Doll.cacheKey() != imgHero->Picture().cacheKey())
        imgHero->SetPicture(shown.Doll);
    ShowBaseTexts(state.Base);
    FWorn = state.Worn;
    for (int slot = 0; slot < SlotCount; ++slot) {
        TImage *image = SlotImage(slot);
        if (shown.Slots[static_cast<std::size_t>(slot)].cacheKey() != image->Picture().cacheKey())
            image->SetPicture(shown.Slots[static_cast<std::size_t>(slot)]);
        image->SetHint(shown.Hints[static_cast<std::size_t>(slot)]);
    }
    Recalculate();
}

void TMainForm::SetOutfit(const TOutfitState &state)
{
    Step([this, &state] { ShowOutfit(state); });
}

TDressResult TMainForm::ApplyOutfit(const TWorn &worn)
{
    const TDressResult dressed = DressByClicks(WearRequests(worn), FSex, FItems);
    TOutfitState next = OutfitState();
    next.Worn = dressed.Worn;
    SetOutfit(next);
    return dressed;
}

void TMainForm::UpdateCommands()
{
    if (!FUndoAction)
        return;
    // Text typed into a base-stat edit since the last step is a step waiting to be recorded.
    const bool typed = OutfitState() != FHistory.Current().State;
    FUndoAction->setEnabled(FHistory.CanUndo() || typed);
    FRedoAction->setEnabled(FHistory.CanRedo() && !typed);
}

void TMainForm::UndoClick()
{
    FHistory.Record(Shown());
    if (FHistory.CanUndo()) {
        ShowOutfit(FHistory.Undo());
    }
    UpdateCommands();
}

void TMainForm::RedoClick()
{
    FHistory.Record(Shown());
    if (FHistory.CanRedo()) {
        ShowOutfit(FHistory.Redo());
    }
    UpdateCommands();
}

void TMainForm::TakeAllOffClick()
{
    Step([this] {
        for (std::uint8_t slot = 0; slot < SlotCount; ++slot)
            if (FWorn[slot] != NoArtifact)
                ClearSlot(slot);
    });
}

void TMainForm::BestClick()
{
    TOneUse<TBestForm> dialog(this);
    // The level a worn outfit needs does not depend on the base stats.
    dialog->Prepare(FItems, FWorn, FSex, ComputeTotals(FWorn, FItems, FSets, TBaseTexts{}).Level);
    if (dialog->exec() != QDialog::Accepted)
        return;
    const TWorn best = dialog->Result();
    ApplyOutfit(best);
}

void TMainForm::SaveOutfitClick()
{
    QFileDialog dialog(this, QStringLiteral("Сохранить комплект"), FOutfitFolder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Комплекты (*.%1)").arg(QLatin1String(OutfitFileSuffix)));
    dialog.setDefaultSuffix(QLatin1String(OutfitFileSuffix));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    FOutfitFolder = QFileInfo(path).absolutePath();
    const std::string text = WriteOutfitFile(OutfitState(), FItems, FPageMap);
    // A temporary file renamed into place: a failed write never leaves half a file behind.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !file.commit())
        ShowMessageBox(QStringLiteral("Не удалось записать файл «%1»: %2").arg(path, file.errorString()));
}

void TMainForm::OpenOutfitClick()
{
    QFileDialog dialog(this, QStringLiteral("Открыть комплект"), FOutfitFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(
        {QStringLiteral("Комплекты (*.%1)").arg(QLatin1String(OutfitFileSuffix)), QStringLiteral("Все файлы (*)")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().first();
    FOutfitFolder = QFileInfo(path).absolutePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMessageBox(QStringLiteral("Не удалось прочитать файл «%1»: %2").arg(path, file.errorString()));
        return;
    }
    const QByteArray bytes = file.readAll();
    const TOutfitFileRead read =
        ReadOutfitFile(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (read.Fault != TOutfitFileFault::None) {
        ShowMessageBox(QString::fromStdString(OutfitFileFaultText(read, QFileInfo(path).fileName().toStdString())));
        return;
    }
    const TOpenedOutfit opened = OpenOutfit(read.File, FItems, FPageMap);
    SetOutfit(opened.State);
    const std::string report = OpenedOutfitReport(opened);
    if (!report.empty())
        ShowMessageBox(QString::fromStdString(report));
}

void TMainForm::CopyAsTextClick()
{
    QGuiApplication::clipboard()->setText(QString::fromStdString(OutfitSummary(OutfitState(), FItems, FSets)));
}

TFindShade *TMainForm::Shade(int page)
{
    if (FShades.size() != static_cast<std::size_t>(pctlGearlist->PageCount()))
        FShades.resize(static_cast<std::size_t>(pctlGearlist->PageCount()), nullptr);
    TFindShade *&shade = FShades[static_cast<std::size_t>(page)];
    if (!shade) {
        shade = new TFindShade(pctlGearlist->Page(page));
        shade->show();
    }
    shade->setGeometry(pctlGearlist->Page(page)->rect());
    shade->raise();
    return shade;
}

void TMainForm::FindClick()
{
    if (!FFindBar->isVisible()) {
        FPageBeforeFind = pctlGearlist->ActivePageIndex();
        FFocusBeforeFind = QApplication::focusWidget();
        FFindBar->show();
        FFindBar->raise();
        for (QShortcut *key : FFindKeys)
            key->setEnabled(true);
        FindQueryChanged();
    }
    FFindBar->FocusQuery();
}

void TMainForm::FindQueryChanged()
{
    const TQuery query = ParseQuery(ToCp1251(FFindBar->Query()));
    FFound = query.Terms.empty() ? TFound() : FindInCatalogue(query, FItems, FPageMap);
    if (!std::binary_search(FFound.Matches.begin(), FFound.Matches.end(), FFindMarked))
        FFindMarked = -1;
    ShowFound();
}

void TMainForm::ShowFound()
{
    const bool active = !FFindBar->Query().trimmed().isEmpty() && FFindBar->isVisible();
    std::vector<std::vector<QRect>> dimmed(static_cast<std::size_t>(pctlGearlist->PageCount()));
    std::vector<bool> hasMatch(dimmed.size(), false);
    for (std::size_t i = 0; active && i < FThumbnailRects.size(); ++i) {
        const int page = FPageMap.PageOf(static_cast<std::int32_t>(i));
        if (page < 0 || static_cast<std::size_t>(page) >= dimmed.size())
            continue;
        if (std::binary_search(FFound.Matches.begin(), FFound.Matches.end(), static_cast<std::int32_t>(i)))
            hasMatch[static_cast<std::size_t>(page)] = true;
        else
            dimmed[static_cast<std::size_t>(page)].push_back(FThumbnailRects[i]);
    }
    const int markedPage = FFindMarked >= 0 ? FPageMap.PageOf(FFindMarked) : -1;
    for (int page = 0; page < pctlGearlist->PageCount(); ++page) {
        const QRect marked = page == markedPage ? FThumbnailRects[static_cast<std::size_t>(FFindMarked)] : QRect();
        if (active || page < static_cast<int>(FShades.size()))
            Shade(page)->SetShade(std::move(dimmed[static_cast<std::size_t>(page)]), marked);
        pctlGearlist->SetTabMarked(page, active && !hasMatch[static_cast<std::size_t>(page)]);
    }
    if (!active) {
        FFindBar->SetCount(QString());
        return;
    }
    const auto count = static_cast<qsizetype>(FFound.Matches.size());
    if (count == 0) {
        FFindBar->SetCount(QStringLiteral("Ничего не найдено"));
        return;
    }
    const auto at = std::find(FFound.Matches.begin(), FFound.Matches.end(), FFindMarked);
    const QString which = at == FFound.Matches.end()
                              ? QStringLiteral("Найдено: %1").arg(count)
                              : QStringLiteral("%1 из %2").arg(at - FFound.Matches.begin() + 1).arg(count);
    FFindBar->SetCount(which + QStringLiteral(", вкладок: %1").arg(FFound.Pages.size()));
}

void TMainForm::FindNext(bool forward)
{
    if (!FFindBar->isVisible() || FFound.Matches.empty())
        return;
    const std::vector<std::int32_t> &m = FFound.Matches;
    if (forward) {
        const auto next = std::upper_bound(m.begin(), m.end(), FFindMarked);
        FFindMarked = next == m.end() ? m.front() : *next;
    } else {
        const auto next = std::lower_bound(m.begin(), m.end(), FFindMarked < 0 ? m.front() : FFindMarked);
        FFindMarked = next == m.begin() ? m.back() : *(next - 1);
    }
    pctlGearlist->SetActivePageIndex(FPageMap.PageOf(FFindMarked));
    ShowFound();
}

void TMainForm::FindClose()
{
    if (!FFindBar->isVisible())
        return;
    FFindBar->hide();
    for (QShortcut *key : FFindKeys)
        key->setEnabled(false);
    FFindMarked = -1;
    ShowFound();
    pctlGearlist->SetActivePageIndex(FPageBeforeFind);
    if (FFocusBeforeFind)
        FFocusBeforeFind->setFocus(Qt::OtherFocusReason);
}

} // namespace outfitter
