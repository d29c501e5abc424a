#pragma once
// Undo and redo over whole outfit states: each user action leaves one state behind, undo steps
// back to the one before it and redo forward again. A new step after an undo drops the steps
// that were undone, as every editor does.

#include "OutfitState.h"

#include <cstddef>
#include <vector>

namespace outfitter {

class TOutfitHistory {
public:
    explicit TOutfitHistory(TOutfitState initial = {});

    // The state the history stands at: the last recorded, undone or redone.
    const TOutfitState &Current() const { return FStates[FAt]; }

    // Records the state after an action as one step; an action that changed nothing is no step.
    void Record(const TOutfitState &after);
    // Forgets every step and starts again from this state.
    void Reset(const TOutfitState &state);

    bool CanUndo() const { return FAt > 0; }
    bool CanRedo() const { return FAt + 1 < FStates.size(); }
    // Step back or forward; each returns the state to show. Without a step there, Current().
    const TOutfitState &Undo();
    const TOutfitState &Redo();

    // Steps beyond this many are forgotten from the oldest end.
    static constexpr std::size_t Depth = 1000;

private:
    std::vector<TOutfitState> FStates;
    std::size_t FAt = 0;
};

} // namespace outfitter
