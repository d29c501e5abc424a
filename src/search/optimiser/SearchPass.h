#pragma once
// The groups of one pass of the search. A pass looks for the outfits that score at least some
// threshold; a choice whose own score, with the most the other slots could add within the gold
// left (the relaxation of SearchBounds.h), or while adding what a stat minimum still lacks, and
// the most the set bonuses could give, falls short of it cannot be part of one, nor can a
// choice that no rest lifts to a stat minimum (the set amounts at their most), nor one
// that no rest brings within the budget. What is left is thinned out by DropBeaten, and the
// rings are paired.

#include "search/optimiser/SearchBounds.h"
#include "search/optimiser/SearchFrontier.h"
#include "search/optimiser/SearchSpace.h"

#include <array>
#include <initializer_list>
#include <optional>
#include <vector>

namespace outfitter::search {

class TPasses {
public:
    TPasses(const TSlotChoices &slots, TSetModel &sets);

    // The most any outfit could score; nothing when no outfit is within the budget.
    std::optional<std::int64_t> RootBound();
    // An outfit within the limits found greedily, slot by slot the choice of most score that
    // leaves the budget and every minimum within reach; nothing when that fails.
    std::optional<TFound> Greedy();
    // The groups for the outfits that score at least threshold. False when some slot is left
    // without a choice, so that no such outfit exists. pruned: the highest bound of a choice
    // left out for falling short of the threshold. False too once cancel is set (read every few
    // thousand choices).
    bool SpaceFor(std::int64_t threshold, TSpace &space, std::int64_t &pruned, const std::atomic<bool> *cancel);

private:
    // What some slots can add, for the choices of the others.
    struct TOthers {
        TScoreEnvelope Envelope;
        std::array<TScoreEnvelope, StatCount> StatEnvelopes{}; // as TRest's
        std::vector<TWideScore> MostAtPrices;                  // as TRest's, at FPrices
        int SetTable = 0;
        TStatSums MaxStat{};
        std::array<std::optional<std::int64_t>, SetNumberCount + 1> SetBounds{}; // no piece, one of a class
    };
    TOthers Others(std::initializer_list<int> left);
    // The most an outfit with this choice could score; nothing when no such outfit is within the
    // budget and meets every minimum.
    std::optional<std::int64_t> Bound(const TChoice &c, TOthers &others);
    // Whether a ring pair holds every locked ring.
    bool HoldsRingLocks(const TChoice &upper, const TChoice &lower) const;

    const TSlotChoices &FSlots;
    TSetModel &FSets;
    std::array<THull, SlotCount> FHulls;                                       // per slot
    std::array<std::array<THull, StatCount>, SlotCount> FStatHulls;            // per slot and stat
    std::vector<TStatPrices> FPrices;                                          // with two minimums or more
    std::array<std::vector<TWideScore>, SlotCount> FMostAtPrices;              // per slot
    std::array<std::array<std::uint8_t, SetNumberCount>, SlotCount> FPieces{}; // the most pieces of each class
    std::array<TStatSums, SlotCount> FMaxStat{};
    // Per slot, the choices that some outfit within the limits can hold, with their bounds: a
    // pass takes those that reach its threshold.
    std::array<std::vector<std::pair<std::int64_t, const TChoice *>>, SlotCount> FRanked;
    std::array<TOthers, SlotCount> FBesides; // every slot but one
    TOthers FBesideRings;                    // slots 2 to 8
    TOthers FAll;
};

} // namespace outfitter::search
