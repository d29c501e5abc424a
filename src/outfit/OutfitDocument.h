#pragma once
// The outfit being edited, apart from any window: one TOutfitState (race, sex, the base-stat
// texts, the nine worn artifacts) over the shared read-only catalogue, with the undo history
// beside it. The window is its view: it shows the state and forwards input.
//
// Every user action changes the document through Act: the state before is recorded (text typed
// since the last action becomes a step of its own), the action runs, the state after is recorded
// as one undo step, and then the view is refreshed exactly once, however many slots the action
// changed. Change is the same without the undo step (a keystroke in a base-stat edit; a slot
// filled from code). Inside an action a change only marks; the one refresh comes at the end.
//
// A template over what the view keeps beside each step (the window: the pictures it showed, so
// that undo brings back the very screen without reading a file again), as TStepHistory is.

#include "catalogue/Catalogue.h"
#include "outfit/OutfitHistory.h"
#include "outfit/OutfitState.h"
#include "outfit/Totals.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace outfitter {

template <class TMemo> class TOutfitDocument {
public:
    // One undo step: the state and what the view showed with it. Two steps are one outfit when
    // their states are equal, whatever the view showed.
    struct TStep {
        TOutfitState State;
        TMemo Memo;
        friend bool SameOutfit(const TStep &a, const TStep &b) { return a.State == b.State; }
    };

    class IView {
    public:
        virtual ~IView() = default;
        // What the view shows beyond the state, kept with each step.
        virtual TMemo Memo() const = 0;
        // The base-stat texts as the view holds them: typing is no step of its own, so each
        // action starts from what the edits show.
        virtual TBaseInput TypedBase() const = 0;
        // Shows a step the history kept (undo, redo), before the one refresh that follows.
        virtual void ShowStep(const TStep &step) = 0;
        // Recalculates and writes every read-out: once per action or change.
        virtual void Refresh() = 0;
    };

    explicit TOutfitDocument(std::shared_ptr<const TCatalogue> catalogue) : FCatalogue(std::move(catalogue)) {}

    void SetView(IView *view) { FView = view; }
    const TCatalogue &Catalogue() const { return *FCatalogue; }
    const TOutfitState &State() const { return FState; }

    // The edits an action or a change makes. Each only stores: the refresh comes at the end of
    // the action or change around it.
    void SetRaceSex(std::uint8_t race, std::uint8_t sex)
    {
        FState.Race = race;
        FState.Sex = sex;
    }
    void SetBase(const TBaseInput &base) { FState.Base = base; }
    void Wear(std::uint8_t slot, std::int32_t index)
    {
        if (slot < SlotCount)
            FState.Worn[slot] = ArtifactAt(FCatalogue->Items, index) ? index : NoArtifact;
    }

    // Runs change, then refreshes the view once; inside an action, at the action's end. An
    // error leaving change refreshes too, so that the read-outs show what was stored before it.
    void Change(const std::function<void()> &change)
    {
        ++FDepth;
        try {
            change();
        } catch (...) {
            EndChange();
            throw;
        }
        EndChange();
    }

    // One user action: one undo step, one refresh. The state after is recorded even when the
    // action fails, so that undo can step back over what it did before the error.
    void Act(const std::function<void()> &action)
    {
        TakeTyped();
        Record();
        try {
            Change(action);
        } catch (...) {
            Record();
            throw;
        }
        Record();
    }

    // Undo and redo: the text typed since the last action is a step first; then the step before
    // (or after) is shown, with one refresh. Nothing to undo or redo refreshes nothing.
    void Undo() { Travel(&TStepHistory<TStep>::CanUndo, &TStepHistory<TStep>::Undo); }
    void Redo() { Travel(&TStepHistory<TStep>::CanRedo, &TStepHistory<TStep>::Redo); }
    bool CanUndo() const { return FHistory.CanUndo() || Typed(); }
    bool CanRedo() const { return FHistory.CanRedo() && !Typed(); }

    // Forgets every step and starts again from the state as it stands, the view's base texts
    // taken in (after start-up).
    void ResetHistory()
    {
        TakeTyped();
        FHistory.Reset(Snapshot());
    }

    // The totals of the state as it stands.
    TTotals Totals() const
    {
        return ComputeTotals(FState.Worn, FCatalogue->Items, FCatalogue->Sets, BaseTexts(FState.Base));
    }

private:
    // Text typed into a base-stat edit since the last step: a step waiting to be recorded.
    bool Typed() const
    {
        TOutfitState typed = FState;
        if (FView)
            typed.Base = FView->TypedBase();
        return typed != FHistory.Current().State;
    }
    void TakeTyped()
    {
        if (FView)
            FState.Base = FView->TypedBase();
    }
    void EndChange()
    {
        if (--FDepth == 0 && FView)
            FView->Refresh();
    }
    TStep Snapshot() const { return {FState, FView ? FView->Memo() : TMemo{}}; }
    void Record() { FHistory.Record(Snapshot()); }

    void Travel(bool (TStepHistory<TStep>::*can)() const, const TStep &(TStepHistory<TStep>::*go)())
    {
        TakeTyped();
        Record();
        if (!(FHistory.*can)())
            return;
        const TStep &step = (FHistory.*go)();
        Change([this, &step] {
            FState = step.State;
            if (FView)
                FView->ShowStep(step);
        });
    }

    std::shared_ptr<const TCatalogue> FCatalogue;
    TOutfitState FState;
    TStepHistory<TStep> FHistory;
    IView *FView = nullptr;
    int FDepth = 0;
};

} // namespace outfitter
