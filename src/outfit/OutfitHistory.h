#pragma once
// Undo and redo over whole states: each user action leaves one state behind, undo steps back to
// the one before it and redo forward again. A new step after an undo drops the steps that were
// undone, as every editor does. A template, so that the window can keep what it showed (the
// doll's picture) beside each outfit state; TState needs a SameOutfit(a, b) overload.

#include "outfit/OutfitState.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace outfitter {

inline bool SameOutfit(const TOutfitState &a, const TOutfitState &b) { return a == b; }

template <class TState> class TStepHistory {
public:
    explicit TStepHistory(TState initial = {}) { Reset(std::move(initial)); }

    // The state the history stands at: the last recorded, undone or redone.
    const TState &Current() const { return FStates[FAt]; }

    // Records the state after an action as one step; an action that changed nothing is no step.
    void Record(TState after)
    {
        if (SameOutfit(after, Current()))
            return;
        FStates.resize(FAt + 1);
        FStates.push_back(std::move(after));
        if (FStates.size() > Depth + 1)
            FStates.erase(FStates.begin());
        FAt = FStates.size() - 1;
    }
    // Forgets every step and starts again from this state.
    void Reset(TState state)
    {
        FStates.assign(1, std::move(state));
        FAt = 0;
    }

    bool CanUndo() const { return FAt > 0; }
    bool CanRedo() const { return FAt + 1 < FStates.size(); }
    // Step back or forward; each returns the state to show. Without a step there, Current().
    const TState &Undo()
    {
        if (CanUndo())
            --FAt;
        return Current();
    }
    const TState &Redo()
    {
        if (CanRedo())
            ++FAt;
        return Current();
    }

    // Steps beyond this many are forgotten from the oldest end.
    static constexpr std::size_t Depth = 1000;

private:
    std::vector<TState> FStates;
    std::size_t FAt = 0;
};

using TOutfitHistory = TStepHistory<TOutfitState>;

} // namespace outfitter
