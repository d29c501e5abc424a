/*
 * Checks that the history steps through whole outfit states, compared by value, and that its depth
 * is limited.
 */
#include "outfit/OutfitHistory.h"

#include <gtest/gtest.h>

using namespace outfitter;

namespace {

TOutfitState Wearing(int slot, std::int32_t index, TOutfitState from = {})
{
    from.Worn[slot] = index;
    return from;
}

TEST(OutfitHistoryTest, UndoAndRedoWalkTheStepsAndANewStepDropsTheUndone)
{
    const TOutfitState s0;
    const TOutfitState s1 = Wearing(2, 7, s0);
    TOutfitState s2 = s1;
    s2.Sex = 1;
    s2.Worn[2] = -1; // a sex change with what it took off, one step
    TOutfitState s3 = s2;
    s3.Base[0] = "$1F";

    TOutfitHistory h(s0);
    EXPECT_FALSE(h.CanUndo());
    h.Record(s1);
    h.Record(s1); // nothing changed: no step
    h.Record(s2);
    h.Record(s3);
    EXPECT_EQ(h.Undo(), s2);
    EXPECT_EQ(h.Undo(), s1);
    EXPECT_EQ(h.Undo(), s0);
    EXPECT_FALSE(h.CanUndo());
    // With nothing left to undo, the call returns the current state unchanged.
    EXPECT_EQ(h.Undo(), s0);
    EXPECT_EQ(h.Redo(), s1);
    EXPECT_EQ(h.Redo(), s2);
    EXPECT_TRUE(h.CanRedo());

    // Recorded at s2 while s3 could still be redone, so s3 is lost and the Redo below stays on the
    // new state.
    const TOutfitState other = Wearing(8, 3, s2);
    h.Record(other);
    EXPECT_FALSE(h.CanRedo());
    EXPECT_EQ(h.Redo(), other);
    EXPECT_EQ(h.Undo(), s2);
}

TEST(OutfitHistoryTest, TheOldestStepsGoFirstBeyondTheDepth)
{
    TOutfitHistory h;
    for (std::size_t i = 1; i <= TOutfitHistory::Depth + 5; ++i)
        h.Record(Wearing(0, static_cast<std::int32_t>(i)));
    std::size_t undone = 0;
    while (h.CanUndo()) {
        h.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, TOutfitHistory::Depth);
    // The newest state wears index Depth + 5, so Depth undos end at 5; the five oldest steps are
    // gone.
    EXPECT_EQ(h.Current().Worn[0], 5);
}

} // namespace
