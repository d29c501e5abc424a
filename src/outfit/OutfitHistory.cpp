/*
 * Holds whole outfit states in a list with an index at the current one; recording after an undo
 * cuts off the states ahead of the index, and a step past either end leaves it in place.
 */
#include "OutfitHistory.h"

namespace outfitter {

TOutfitHistory::TOutfitHistory(TOutfitState initial) { Reset(initial); }

void TOutfitHistory::Reset(const TOutfitState &state)
{
    FStates.assign(1, state);
    FAt = 0;
}

void TOutfitHistory::Record(const TOutfitState &after)
{
    if (after == Current())
        return;
    FStates.resize(FAt + 1);
    FStates.push_back(after);
    if (FStates.size() > Depth + 1)
        FStates.erase(FStates.begin());
    FAt = FStates.size() - 1;
}

const TOutfitState &TOutfitHistory::Undo()
{
    if (CanUndo())
        --FAt;
    return Current();
}

const TOutfitState &TOutfitHistory::Redo()
{
    if (CanRedo())
        ++FAt;
    return Current();
}

} // namespace outfitter
