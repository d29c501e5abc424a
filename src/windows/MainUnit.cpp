#include "windows/MainUnit.h"

#include "outfit/OutfitRules.h"
#include "picture/JpegImage.h"
#include "search/Beaten.h"
#include "text/Cp1251.h"
#include "ui_MainUnit.h"
#include "windows/Application.h"
#include "windows/Artwork.h"
#include "windows/FormLook.h"
#include "windows/HelpUnit.h"
#include "windows/Image.h"
#include "windows/InfoUnit.h"
#include "windows/OneUse.h"
#include "windows/RingUnit.h"

#include <QAbstractItemView>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace outfitter {
namespace {

constexpr int ClientWidth = 769;
constexpr int ClientHeight = 553;

// A keystroke changes one or two read-outs; the others are left alone rather than written
// with the text they already show.
template <class TControl> void SetText(TControl *control, const QString &text)
{
    if (control->text() != text)
        control->setText(text);
}

// The control at an index, or null outside the table.
template <class TControl, std::size_t N> TControl *At(const std::array<TControl *, N> &controls, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? controls[index] : nullptr;
}

} // namespace

TMainForm::TMainForm(QWidget *parent) : TMainForm(std::make_shared<TCatalogue>(), parent) {}

// The catalogue is filled once, by FormCreate, and only read after that.
TMainForm::TMainForm(const std::shared_ptr<TCatalogue> &catalogue, QWidget *parent)
    : QWidget(parent), FUi(std::make_unique<Ui::TMainForm>()), FDocument(catalogue)
{
    FUi->setupUi(this);
    ShowArtwork(this);
    // The same captions name the hero in outfit files, summaries and the CLI.
    for (const std::string_view caption : RaceCaptions)
        FUi->cbxRace->addItem(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    for (const std::string_view caption : SexCaptions)
        FUi->cbxSex->addItem(QString::fromUtf8(caption.data(), static_cast<qsizetype>(caption.size())));
    // A single fixed border: without the fixed-size hint Windows draws a sizing frame, and Wine
    // then lets its window manager offer maximise and resize on a window that cannot change size.
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setFixedSize(ClientWidth, ClientHeight);
    setWindowIcon(WindowIcon());

    setFont(PixelFont(FormFontPixels));
    QFont bold = PixelFont(CaptionFontPixels);
    bold.setBold(true);
    for (QLabel *label : {FUi->Label2, FUi->lbAllArts, FUi->Label3, FUi->lbRepair, FUi->lbOneCombat, FUi->lbAllGold})
        label->setFont(bold);
    for (std::size_t k = 0; k < ResourceCount; ++k)
        ResourceLabel(k)->setFont(bold);
    for (QLabel *label : {FUi->Label1, FUi->Label2, FUi->Label3})
        label->adjustSize();

    PaintReadOnly(FUi->edLevel);
    for (std::size_t i = 0; i < StatCount; ++i)
        PaintReadOnly(TotalEdit(i));
    for (QComboBox *list : {FUi->cbxRace, FUi->cbxSex}) {
        SetEntryHeight(list, ListEntryHeight);
        list->view()->setAccessibleName(list->accessibleName());
    }

    FUi->imgHero->SetPicture(BuiltInDoll(), BuiltInDollDrawing());
    BindHandlers();
    CreateOutfitCommands();
    CreateKeyboardAccess();

    CentreWhenShown(this);

    // Through RunHandler like every handler, so that its error reaches the error box by the
    // same one route.
    RunHandler([this, &catalogue] { FormCreate(*catalogue); });
    // Whatever the load kept, failed or not; the grids paint the marks once shown.
    FBeatenBy = BeatenBy(Items(), &PageMap());
    FUi->pctlGearlist->SetActivePageIndex(0);
    FDocument.SetView(this);
    FDocument.ResetHistory();
    UpdateCommands();
}

TMainForm::~TMainForm() = default;

void TMainForm::BindHandlers()
{
    for (QComboBox *list : {FUi->cbxRace, FUi->cbxSex})
        connect(list, &QComboBox::activated, this, [this] { UserAction([this] { cbxRaceSexChange(); }); });
    // Typing is no undo step of its own (the edit keeps its own undo; see Step), so the edits
    // only run through RunHandler. An edit holds the core's base-text length (Qt's own limit of
    // 32,767 characters), far beyond any number a stat takes.
    for (std::size_t i = 0; i < StatCount; ++i) {
        BaseEdit(i)->setMaxLength(static_cast<int>(MaxBaseTextLength));
        connect(BaseEdit(i), &QLineEdit::textChanged, this, [this] { RunHandler([this] { edAttackChange(); }); });
    }
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        TImage *image = SlotImage(slot);
        connect(image, &TImage::MouseUp, this, [this, image](Qt::MouseButton button) {
            RunHandler([this, image, button] { imgHeroArtMouseUp(image, button); });
        });
    }
    connect(FUi->btHelp, &QPushButton::clicked, this, [this] { RunHandler([this] { btHelpClick(); }); });
}

void TMainForm::BindThumbnails(TThumbnailGrid *page)
{
    connect(page, &TThumbnailGrid::MouseUp, this, [this](const TThumbnail &thumbnail, Qt::MouseButton button) {
        RunHandler([this, thumbnail, button] { imgArtMouseUp(thumbnail, button); });
    });
}

void TMainForm::UserAction(const std::function<void()> &action)
{
    RunHandler([this, &action] { Step(action); });
}

void TMainForm::Step(const std::function<void()> &action)
{
    try {
        FDocument.Act(action);
    } catch (...) {
        UpdateCommands();
        throw;
    }
    UpdateCommands();
}

TShownPictures TMainForm::Memo() const
{
    TShownPictures shown{FUi->imgHero->Picture(), FUi->imgHero->Sharp(), {}, {}};
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        shown.Slots[slot] = SlotImage(slot)->Picture();
        shown.Hints[slot] = SlotImage(slot)->Hint();
    }
    return shown;
}

TBaseInput TMainForm::TypedBase() const
{
    TBaseInput typed;
    for (std::size_t i = 0; i < StatCount; ++i)
        typed[i] = BaseEdit(i)->text().toStdString();
    return typed;
}

void TMainForm::FormCreate(TCatalogue &catalogue)
{
    // Selecting from code runs no handler: only the lists' activated signal is bound.
    FUi->cbxRace->setCurrentIndex(0);
    FUi->cbxSex->setCurrentIndex(0);
    FDocument.SetBase(TypedBase());
    LoadPages(catalogue);
    LoadSets(catalogue.Sets);
    Recalculate();
}

QLineEdit *TMainForm::BaseEdit(int stat) const
{
    const std::array edits{FUi->edAttack, FUi->edDefence, FUi->edPower, FUi->edKnowledge,
                           FUi->edLuck,   FUi->edMorale,  FUi->edIni};
    return At(edits, stat);
}

QLineEdit *TMainForm::TotalEdit(int stat) const
{
    const std::array edits{FUi->edAttack_, FUi->edDefence_, FUi->edPower_, FUi->edKnowledge_,
                           FUi->edLuck_,   FUi->edMorale_,  FUi->edIni_};
    return At(edits, stat);
}

QLabel *TMainForm::ResourceLabel(int resource) const
{
    const std::array labels{FUi->lbGold,    FUi->lbWood,    FUi->lbOre, FUi->lbMercury,
                            FUi->lbSulphur, FUi->lbCrystal, FUi->lbGem};
    return At(labels, resource);
}

TImage *TMainForm::SlotImage(int slot) const
{
    const std::array images{FUi->imgRing1, FUi->imgRing2, FUi->imgHead, FUi->imgNeckle, FUi->imgBack,
                            FUi->imgBody,  FUi->imgRight, FUi->imgLeft, FUi->imgShoes};
    return At(images, slot);
}

void TMainForm::Recalculate()
{
    const TTotals totals = FDocument.Totals();

    SetText(FUi->edLevel, QString::number(totals.Level));
    for (std::size_t i = 0; i < StatCount; ++i)
        SetText(TotalEdit(i), QString::number(totals.Stats[i]));
    for (std::size_t k = 0; k < ResourceCount; ++k)
        SetText(ResourceLabel(k), QString::number(totals.Resources[k]));
    SetText(FUi->lbRepair, QString::number(totals.Repair));
    SetText(FUi->lbOneCombat, QString::number(totals.Combat));
    SetText(FUi->lbAllGold, QString::number(totals.GoldTotal));

    if (totals.Other != FOtherShown) {
        QStringList lines;
        for (const std::string &entry : totals.Other)
            lines << FromCp1251Lines(entry);
        FUi->mmOther->setPlainText(lines.join(QLatin1Char('\n')));
        FOtherShown = totals.Other;
    }
    emit Recalculated();
    RefreshShownHint();
}

void TMainForm::PutInSlot(std::uint8_t slot, std::int32_t index, const QString &hint)
{
    TImage *image = SlotImage(slot);
    if (!image)
        return;
    FDocument.Change([&] {
        FDocument.Wear(slot, index);
        NameSlot(slot);
        image->SetPicture(LoadJpegImage(SlotPicture(WornArtifact(slot)), SlotPictureSide()));
        image->SetHint(hint);
    });
}

void TMainForm::ClearSlot(std::uint8_t slot) { PutInSlot(slot, NoArtifact, QString()); }

// Runs on every keystroke in any of the seven base-stat edits: no undo step (the edit keeps its
// own undo), one recalculation.
void TMainForm::edAttackChange()
{
    FDocument.Change([this] { FDocument.SetBase(TypedBase()); });
}

void TMainForm::cbxRaceSexChange()
{
    // The new choice is kept even when its doll can't be shown: the totals don't depend on it,
    // and the next change reads both lists afresh.
    FDocument.SetRaceSex(RaceNumber(FUi->cbxRace->currentIndex()), SexNumber(FUi->cbxSex->currentIndex()));
    FUi->imgHero->SetPicture(LoadJpegImage(DollPicture(Race(), Sex())));
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        const TArtifact *worn = WornArtifact(slot);
        if (worn && IsForbidden(worn->Other, Sex()))
            ClearSlot(slot);
    }
}

// A thumbnail's click. The right button only shows the information: it is no step and changes
// no read-out. A refusal changes nothing either. Any other button is one step with one
// recalculation, whether or not it wears anything.
void TMainForm::imgArtMouseUp(const TThumbnail &sender, Qt::MouseButton button)
{
    const int index = sender.Tag();
    const TArtifact *clicked = ArtifactAt(Items(), index);
    if (!clicked)
        return;
    const TArtifact &artifact = *clicked;
    // Before the button is looked at: a forbidden artifact can't even be looked at from its
    // thumbnail.
    if (IsForbidden(artifact.Other, Sex())) {
        ShowMessageBox(FromCp1251(RefusalText(artifact.Other)));
        return;
    }
    if (button == Qt::RightButton) {
        ShowInformation(artifact);
        return;
    }
    Step([&] {
        if (button != Qt::LeftButton)
            return;
        if (std::optional<std::uint8_t> slot = TargetSlot(artifact)) {
            if (IsRingSlot(*slot))
                slot = RingSlotFromResult(AskRingSlot());
            PutInSlot(*slot, index, sender.Hint());
        }
    });
}

// A slot's click: the left button takes off as one step, the right one shows the information.
void TMainForm::imgHeroArtMouseUp(TImage *sender, Qt::MouseButton button)
{
    const int slot = sender->Tag();
    if (slot < 0 || std::cmp_greater_equal(slot, SlotCount))
        return;
    if (button == Qt::RightButton) {
        if (const TArtifact *worn = WornArtifact(static_cast<std::uint8_t>(slot)))
            ShowInformation(*worn);
        return;
    }
    Step([&] {
        if (button == Qt::LeftButton)
            ClearSlot(static_cast<std::uint8_t>(slot));
    });
}

const TArtifact *TMainForm::WornArtifact(std::uint8_t slot) const
{
    const std::int32_t index = slot < SlotCount ? Worn()[slot] : NoArtifact;
    return ArtifactAt(Items(), index);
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

} // namespace outfitter
