#pragma once
// The main window: the view of one outfit document (outfit/OutfitDocument) over the catalogue
// (catalogue/Catalogue), both values of the core. The window holds neither's data: it shows the
// document and forwards input to it.
//   FormCreate -> TCatalogueLoad (MainCatalogue.cpp: pages and thumbnails through the
//                 ICataloguePages steps; each thumbnail's file header is read now, a page's two
//                 at a time once its records are read; its pixels when it is first painted)
//              -> LoadSets -> Recalculate
//   user action -> UserAction (RunHandler: an error reaches the error box) -> Step ->
//                  TOutfitDocument::Act (one undo step) -> handler -> the document's edits ->
//                  one Refresh, which is Recalculate
// Recalculate writes the document's totals (ComputeTotals) into the read-outs; the window itself
// does no arithmetic and applies no data rule. Undo and redo show a whole kept step
// (ShowStep); opening a file shows a whole state (ShowOutfit) inside one action.
// The outfit file, the matching, the history, the find query and the summary are core rules;
// the find bar (TFindBar) owns its search and is only opened from here.
// A key on a thumbnail or a slot is the click it stands for, through the same handler.
// The class is written in seven files: MainUnit.cpp (start-up, the read-outs, the handlers
// and the undo step that wraps them), MainCatalogue.cpp (the pages as they load),
// MainOutfit.cpp (the "Комплект" menu: its commands, undo and redo, showing a whole state),
// MainPreview.cpp (what a click would change, on every hint; where each total comes from; the
// worn outfit beside an outfit file), MainAccess.cpp (the Tab order, the doll's keys, the
// names a screen reader reads), MainClipboard.cpp (outfit codes in and out of the clipboard) and
// MainOwned.cpp (the player's own artifacts: their marks, Insert, their list and its file).

#include "catalogue/Catalogue.h"
#include "formats/OutfitFile.h"
#include "formats/OwnedFile.h"
#include "outfit/OutfitDocument.h"
#include "outfit/OutfitState.h"
#include "outfit/Totals.h"
#include "search/Preview.h"
#include "windows/HelpUnit.h"
#include "windows/Image.h"
#include "windows/ThumbnailGrid.h"

#include <QImage>
#include <QKeySequence>
#include <QList>
#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;

namespace Ui {
class TMainForm;
}

namespace outfitter {

class TCatalogueLoad;
class TDollKeys;
class TFindBar;
class TImage;

// What the window showed beside an outfit state: the pictures and hints, kept with each undo
// step so that undo brings back the very screen (the built-in doll before any choice, slots that
// never showed the empty-slot picture, a picture whose file failed) without reading a file again.
struct TShownPictures {
    QImage Doll;
    TSharpPicture DollDrawing; // the built-in doll's, for a screen with more pixels
    std::array<QImage, SlotCount> Slots;
    std::array<QString, SlotCount> Hints;
};
using TDocument = TOutfitDocument<TShownPictures>;

class TMainForm : public QWidget, private TDocument::IView, private IThumbnailSource {
    Q_OBJECT

public:
    // Builds every control from the layout and runs FormCreate; the window stays hidden.
    // An error leaving FormCreate is shown in the error box before this returns.
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    // Stat index 0..6 to its base-stat edit and its read-only total edit.
    QLineEdit *BaseEdit(int stat) const;
    QLineEdit *TotalEdit(int stat) const;
    // Resource index 0..6 to its price label.
    QLabel *ResourceLabel(int resource) const;
    // Slot code 0..8 to its slot image; null for any other code.
    TImage *SlotImage(int slot) const;

    // Writes every read-out from the document's totals: the outfit, the catalogue, the set
    // bonuses and the base stats. The document calls it once per action (Refresh).
    void Recalculate();
    // Wears the artifact (or NoArtifact) in the slot: stores it in the document, then shows its
    // thumbnail (or the empty-slot picture) and the hint in the slot image, then recalculates
    // (inside an action, once at its end). A picture that fails to load leaves the new index
    // stored and the image as it was.
    void PutInSlot(std::uint8_t slot, std::int32_t index, const QString &hint);
    void ClearSlot(std::uint8_t slot);

    // The desktop's opener of the help file; tests put their own here.
    THelpOpener HelpOpener = OpenWithDesktop;
    // The "Комплект" menu (button and right click on the doll).
    QMenu *OutfitMenu() const { return FOutfitMenu; }
    TFindBar *FindBar() const { return FFindBar; }

    // The outfit as one value: race, sex, the nine slots, the base-stat texts as typed.
    TOutfitState OutfitState() const;
    // Its outfit code; empty for an outfit too large for one.
    QString OutfitCode() const;
    // Shows a whole state and records it as one undo step.
    void SetOutfit(const TOutfitState &state);
    // Takes everything off and puts the nine indexes on through the rules of a click (the sex
    // test, the artifact's own slot, a ring in the ring slot given), as one undo step. Race,
    // sex and base texts stay.
    void ApplyOutfit(const TWorn &worn);

    // The player's own artifacts (formats/OwnedFile), kept from now on in the list at path: read
    // at once, written on every change. A list that can't be read is told once and shows no
    // marks; it stays as it was, and nothing is written over it until the program starts again.
    void KeepOwnedIn(const QString &path);
    // By catalogue index: true for the player's own.
    const std::vector<bool> &Owned() const { return FOwned; }
    bool IsOwned(int index) const override;
    // Marks the artifacts as owned or not, writes the list and shows the marks.
    void SetOwned(const std::vector<std::int32_t> &indexes, bool owned);

    // The catalogue as loaded at start-up, and the parts of it the dialogs and tests read.
    const TCatalogue &Catalogue() const { return FDocument.Catalogue(); }
    const std::vector<TArtifact> &Items() const { return Catalogue().Items; }
    int ItemCount() const { return static_cast<int>(Items().size()); }
    const std::vector<TSetBonus> &Sets() const { return Catalogue().Sets; }
    int SetCount() const { return static_cast<int>(Sets().size()); }
    const TPageMap &PageMap() const { return Catalogue().Pages; }
    const TWorn &Worn() const { return FDocument.State().Worn; }
    std::uint8_t Race() const { return FDocument.State().Race; }
    std::uint8_t Sex() const { return FDocument.State().Sex; }

signals:
    // After every recalculation: once per user action that may change a read-out.
    void Recalculated();

public:
    // A thumbnail's and a filled slot's tooltip: the hint as the catalogue gives it, and below
    // it, while "Сравнивать с надетым" is on, what a left click would change. Empty for a slot
    // with no hint. The same text wherever a hint is shown, the keyboard's included.
    QString ThumbnailToolTip(int index) const;
    QString SlotToolTip(int slot) const;
    bool CompareWorn() const { return FCompareWorn; }
    // Where a read-out's figure comes from, as its tooltip shows it: a stat total (TotalEdit),
    // the required level or the gold total; empty for any other control.
    QString SourcesToolTip(const QWidget *readOut) const;

private:
    // After the outfit changed: the hint on screen, if any, says what is true now.
    void RefreshShownHint();
    friend class TCatalogueLoad;

    TMainForm(const std::shared_ptr<TCatalogue> &catalogue, QWidget *parent);

    void FormCreate(TCatalogue &catalogue);
    // Reads the catalogue into its value and builds a tab page of thumbnails for each of its
    // pages, through a TCatalogueLoad that lives only as long (MainCatalogue.cpp).
    void LoadPages(TCatalogue &catalogue);
    void BindHandlers();
    // Binds a catalogue page's thumbnails to imgArtMouseUp, as BindHandlers binds the rest.
    void BindThumbnails(TThumbnailGrid *page);
    // Runs a user action through RunHandler, so that an error leaving it reaches the error box,
    // and as one undo step (Step).
    void UserAction(const std::function<void()> &action);
    // Runs an action through the document as one undo step with one recalculation: what was
    // typed into a base-stat edit before it becomes a step of its own, and the state after it is
    // recorded even when it fails. Then the menu's undo and redo.
    void Step(const std::function<void()> &action);

    // The document's view.
    TShownPictures Memo() const override;
    TBaseInput TypedBase() const override;
    void ShowStep(const TDocument::TStep &step) override;
    void Refresh() override { Recalculate(); }

    // Event handlers.
    void btHelpClick();
    void edAttackChange();
    void cbxRaceSexChange();
    void imgArtMouseUp(const TThumbnail &sender, Qt::MouseButton button);
    void imgHeroArtMouseUp(TImage *sender, Qt::MouseButton button);

    // The artifact worn in the slot, or null for an empty slot.
    const TArtifact *WornArtifact(std::uint8_t slot) const;
    // The ring choice's modal result: TRingForm::UpperRing or TRingForm::LowerRing.
    int AskRingSlot();
    // The information dialog for one artifact, until the user closes it.
    void ShowInformation(const TArtifact &artifact);

    // The thumbnails' hints, names and pictures, by catalogue index.
    QString HintOf(int tag) const override;
    QString NameOf(int tag) const override;
    QImage PictureOf(int tag, int minSide) const override;
    QString ToolTipOf(int tag) const override { return ThumbnailToolTip(tag); }
    // A slot picture's pixels a side: more than the slot's on a screen that has more.
    int SlotPictureSide() const;

    // The window by keyboard and for a screen reader (MainAccess.cpp): the doll's keys, the
    // grids and the doll at the end of the Tab order, the slots named as they are dressed.
    void CreateKeyboardAccess();
    void JoinTabOrder(TThumbnailGrid *page);
    void NameSlot(std::uint8_t slot);

    // The "Комплект" menu. A command joins it in one place: its text, its shortcuts (shown in
    // the menu and active in the whole window) and its handler, which runs through RunHandler.
    void CreateOutfitCommands();
    QAction *AddOutfitCommand(const QString &text, const QList<QKeySequence> &keys, std::function<void()> handler);
    void SaveOutfitClick();
    void OpenOutfitClick();
    void CopyAsTextClick();
    // The clipboard's outfit codes (MainClipboard.cpp).
    void CreateClipboardCommands();
    void CopyCodeClick();
    void PasteOutfitClick();
    void UndoClick();
    void RedoClick();
    void TakeAllOffClick();
    // The best outfit for a level, a budget and stat weights, put on as one undo step.
    void BestClick();
    // Asks for an outfit file and reads it; nothing once a box has said why it can't be read.
    std::optional<TOpenedOutfit> AskOutfitFile(const QString &caption, QString &path);

    // The owned marks (MainOwned.cpp): "Отметить надетое как моё", "Мои артефакты…" and Insert
    // on the focused thumbnail or slot, which marks its artifact or takes the mark off.
    void CreateOwnedCommands();
    void MarkWornOwnedClick();
    void OwnedListClick();
    void ToggleOwnedKey();
    // Writes the list, unless it could not be read; a failure is told and the marks stay.
    void SaveOwned();
    // Shows the marks as they are: the thumbnails, a hint on screen, the find bar's matches.
    void ShowOwned();
    // The hint with a line saying the artifact is the player's own, when it is.
    QString OwnedHint(const QString &hint, int index) const;

    // What a click would change, and where each total comes from (MainPreview.cpp).
    void CreatePreviewCommands();
    void CompareWornClick();
    // "Сравнить с комплектом…": an outfit file beside the worn outfit, put on as one undo step.
    void CompareClick();
    // The tooltips of the slots and of the read-outs that have sources, each built when the
    // mouse rests on it: a keystroke recalculates without building nine tooltips.
    bool eventFilter(QObject *watched, QEvent *event) override;
    TPreviewOutfit PreviewOutfit() const;
    TBaseTexts ShownBaseTexts() const;
    // Undo and redo as far as the history and a base-stat edit's pending text allow.
    void UpdateCommands();
    // Shows the state: the lists and a new doll, the base-stat edits, PutInSlot for each slot
    // that changes. Records nothing; the recalculation is the action's.
    void ShowOutfit(const TOutfitState &state);
    void ShowBaseTexts(const TBaseInput &base);

    std::unique_ptr<Ui::TMainForm> FUi;
    // The outfit and its undo history over the catalogue: the model this window shows.
    TDocument FDocument;
    // The memo's entries as last written, so that a keystroke that changes none of them
    // leaves the memo alone.
    std::vector<std::string> FOtherShown;
    bool FCompareWorn = true;
    QAction *FCompareWornAction = nullptr;

    QMenu *FOutfitMenu = nullptr;
    QAction *FUndoAction = nullptr;
    QAction *FRedoAction = nullptr;
    TFindBar *FFindBar = nullptr;
    TDollKeys *FDollKeys = nullptr;
    QWidget *FLastGrid = nullptr; // the last page's grid in the Tab order, before the doll

    std::vector<bool> FOwned;            // by catalogue index
    std::vector<TOwnedEntry> FOwnedKept; // list entries that name no record of this catalogue
    QString FOwnedPath;                  // empty: the marks are not kept
    bool FOwnedWritable = false;         // false after a list that could not be read
};

} // namespace outfitter
