#pragma once
// The main window. Data flows one way through it:
//   FormCreate -> LoadCatalogue (pages and thumbnails through the ICataloguePages steps;
//                 each thumbnail's file header is read now, a page's two at a time once
//                 its records are read; its pixels when it is first painted)
//              -> LoadSets -> Recalculate
//   user action -> handler -> outfit state (FWorn, FRace, FSex) -> Recalculate
// Recalculate hands the state and the base-stat texts to ComputeTotals and writes the result
// into the read-outs; the window itself does no arithmetic and applies no data rule.

#include "CatalogueReader.h"
#include "HelpUnit.h"
#include "PictureChecks.h"
#include "SetsReader.h"
#include "ThumbnailGrid.h"
#include "Totals.h"
#include "ui_MainUnit.h"

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;

namespace outfitter {

class TImage;

class TMainForm : public QWidget, public ICataloguePages, public IThumbnailSource, private Ui::TMainForm {
    Q_OBJECT

public:
    // Builds every control from the layout and runs FormCreate; the window stays hidden.
    // An error leaving FormCreate is shown in the error box before this returns.
    explicit TMainForm(QWidget *parent = nullptr);

    // Stat index 0..6 to its base-stat edit and its read-only total edit.
    QLineEdit *BaseEdit(int stat) const;
    QLineEdit *TotalEdit(int stat) const;
    // Resource index 0..6 to its price label.
    QLabel *ResourceLabel(int resource) const;
    // Slot code 0..8 to its slot image; null for any other code.
    TImage *SlotImage(int slot) const;

    // Writes every read-out from the outfit, the catalogue, the set bonuses and the base stats.
    void Recalculate();
    // Wears the artifact (or NoArtifact) in the slot: stores it, then shows its thumbnail (or
    // the empty-slot picture) and the hint in the slot image, then recalculates. A picture
    // that fails to load leaves the new index stored and the image as it was.
    void PutInSlot(std::uint8_t slot, std::int32_t index, const QString &hint);
    void ClearSlot(std::uint8_t slot);

    // Event handlers, bound by the constructor (and the thumbnails' by CreatePage).
    void btHelpClick();
    void edAttackChange();
    void cbxRaceSexChange();
    void imgArtMouseUp(const TThumbnail &sender, Qt::MouseButton button);
    void imgHeroArtMouseUp(TImage *sender, Qt::MouseButton button);

    // The desktop's opener of the help file; tests put their own here.
    THelpOpener HelpOpener = OpenWithDesktop;

    const std::vector<TArtifact> &Items() const { return FItems; }
    int ItemCount() const { return static_cast<int>(FItems.size()); }
    const std::vector<TSetBonus> &Sets() const { return FSets; }
    int SetCount() const { return static_cast<int>(FSets.size()); }
    const TWorn &Worn() const { return FWorn; }
    std::uint8_t Race() const { return FRace; }
    std::uint8_t Sex() const { return FSex; }

    // The catalogue's page steps.
    void CreatePage(const std::string &caption) override;
    void CreateThumbnail(int index, int row, int column) override;
    void FinishPage(int count) override;
    void ShowTotal(int total) override;

    // The thumbnails' hints and pictures, by catalogue index.
    QString HintOf(int tag) const override;
    QImage PictureOf(int tag) const override;

private:
    void FormCreate();
    // Puts the loading page's thumbnails on its grid once all their headers were read, up to
    // the first that failed; then the load ends with that error.
    void SettlePage();
    void BindHandlers();
    // The artifact worn in the slot, or null for an empty slot.
    const TArtifact *WornArtifact(std::uint8_t slot) const;
    // The ring choice's modal result: TRingForm::UpperRing or TRingForm::LowerRing.
    int AskRingSlot();
    // The information dialog for one artifact, until the user closes it.
    void ShowInformation(const TArtifact &artifact);

    std::vector<TArtifact> FItems;
    std::vector<TSetBonus> FSets;
    TWorn FWorn{};
    std::uint8_t FRace = 0;
    std::uint8_t FSex = 0;
    std::array<std::int32_t, SetNumberCount> FSetWorn{};

    // The page being filled while the catalogue loads, its caption as read, and its
    // thumbnails whose headers are being read.
    struct TPendingThumbnail {
        int Tag;
        QPoint Place;
    };
    TThumbnailGrid *FLoadingPage = nullptr;
    QString FLoadingCaption;
    std::vector<TPendingThumbnail> FPending;
    std::optional<TPictureChecks> FChecks;
    // The memo's entries as last written, so that a keystroke that changes none of them
    // leaves the memo alone.
    std::vector<std::string> FOtherShown;
};

} // namespace outfitter
