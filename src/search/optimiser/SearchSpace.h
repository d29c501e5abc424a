#pragma once
// What the search chooses from: the groups of slots (each single slot from 2 to 8, and the two
// rings as one group of pairs), each with its choices, the empty slot among them unless a slot is
// kept. Every choice carries the sums it adds to an outfit: score (weight x bonus), gold share,
// per-combat cost, the stats that have a minimum and its set pieces. A choice is left out when
// at least Top others of its group beat it whatever the rest of the outfit holds (see Beats).

#include "search/Optimiser.h"
#include "search/optimiser/SearchSets.h"

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace outfitter::search {

// The search's order of outfits, whole or partial: the higher score first, then the smaller gold
// total, then the smaller cost of a combat, then the smaller tie (the order of the worn vectors).
template <class T, class TTie> bool RanksBefore(const T &x, const T &y, TTie T::*tie)
{
    if (x.Score != y.Score)
        return x.Score > y.Score;
    if (x.Gold != y.Gold)
        return x.Gold < y.Gold;
    if (x.Combat != y.Combat)
        return x.Combat < y.Combat;
    return x.*tie < y.*tie;
}

// The same order among partial outfits of one gold total, which hold no gold of their own.
template <class T> bool RanksBeforeAtOneGold(const T &x, const T &y)
{
    if (x.Score != y.Score)
        return x.Score > y.Score;
    if (x.Combat != y.Combat)
        return x.Combat < y.Combat;
    return x.Seq < y.Seq;
}

constexpr std::int64_t Int32Max = 2147483647;
constexpr std::int64_t Int32Min = -Int32Max - 1;

using TStatSums = std::array<std::int64_t, StatCount>;

struct TChoice {
    std::int64_t Score = 0;
    std::int64_t Gold = 0;
    std::int64_t Combat = 0;
    TStatSums Stats{};                                         // the stats with a minimum, in the order of TLimits
    TSetKey Pieces = 0;                                        // pieces per set class, not capped
    std::array<std::int32_t, 2> Index{NoArtifact, NoArtifact}; // per slot of the group
};

// The upper hull of a group's choices, gold against score (SearchBounds.h).
using THull = std::vector<std::pair<std::int64_t, std::int64_t>>;

struct TGroup {
    std::array<int, 2> Slots{-1, -1}; // one slot, or 0 and 1
    int Size = 1;                     // how many slots
    std::vector<TChoice> Choices;     // in the order of their worn indexes
    THull Hull;
};

// What decides whether one partial outfit beats another for every way of filling the rest.
struct TLimits {
    std::optional<std::int64_t> Budget;         // the raw gold sum at most this (the clamp is worked in)
    bool ExactGold = true;                      // no outfit's gold sum leaves 32 bits, so the clamp is
    bool ExactCombat = true;                    // the identity and a smaller sum is a smaller total
    int Stats = 0;                              // how many stats have a minimum
    std::array<int, StatCount> Stat{};          // which ones
    std::array<std::int64_t, StatCount> Need{}; // what items and set amounts must reach
    int Top = 1;
};

struct TSpace {
    TBestError Error = TBestError::None;
    int ErrorSlot = -1;
    std::vector<TGroup> Groups; // rings first, then slots 2 to 8: the order of the worn vector
    TLimits Limits;
};

// The choices of every slot, each ring slot on its own, before any is left out: the stats with
// a minimum cut where every rest meets it. The limits say whether sums can clamp.
struct TSlotChoices {
    TBestError Error = TBestError::None;
    int ErrorSlot = -1;
    TLimits Limits;
    std::array<std::vector<TChoice>, SlotCount> Slots; // the empty slot first, or the kept record alone
    std::array<TStatSums, SlotCount> LeastStat{};      // the least of each stat with a minimum per slot
    TStatSums PairCap{};                               // where a ring pair's stats are cut
    bool Mirrored = true;                              // both ring slots free
    std::vector<std::int32_t> RingLocks;               // one or two rings every ring pair holds
    // The ranking key the choices' Score holds: score x ScoreScale - gold x GoldScale - cost of a
    // combat (FoldTieBreaks), or the score alone (1, 0).
    std::int64_t ScoreScale = 1;
    std::int64_t GoldScale = 0;
};
TSlotChoices SlotChoices(const std::vector<TArtifact> &items, const TBestQuery &query, const TSetModel &sets);
// The set piece counts the set model keeps apart: those a set constraint asks for, and with
// "any set at K" every set's count up to K.
TSetModel::TTrack TrackOf(const TBestQuery &query);

// Folds the tie-breaks into the score where the sums are exact and the product fits: each
// choice's Score becomes score x A - gold x B - cost of a combat, with B above the range of the
// outfits' combat costs and A above what B x gold and the cost can vary by, and the set model
// scales its scores by A. Outfits then rank by that key alone as by score, gold and cost in
// turn, so that ties in the score no longer leave the bounds nothing to cut: with every weight 0
// the search looks for the cheapest outfit and bounds its gold. Nothing changes where it does
// not fit.
void FoldTieBreaks(TSlotChoices &slots, TSetModel &sets);
// The score of an outfit whose key and sums these are, back from the folded key.
inline std::int64_t UnfoldedScore(const TSlotChoices &slots, std::int64_t key, std::int64_t gold, std::int64_t combat)
{
    if (slots.ScoreScale == 1 && slots.GoldScale == 0)
        return key;
    return (key + gold * slots.GoldScale + combat) / slots.ScoreScale;
}

// The kept records' gold shares and per-combat costs, each summed as a magnitude: with the most
// of every slot, whether the sums of an outfit stay exact in 32 bits.
std::pair<std::int64_t, std::int64_t> KeptMagnitudes(const std::vector<TArtifact> &items, const TBestQuery &query);

// The two ring choices as one, with the pair's stats cut.
TChoice PairOf(const TChoice &upper, const TChoice &lower, const TSlotChoices &slots);

// The choices that fewer than Top others of them beat for every rest, in worn order; none once
// cancel is set (read every few thousand checks).
std::vector<TChoice> Unbeaten(std::vector<const TChoice *> choices, const TLimits &limits,
                              const std::atomic<bool> *cancel = nullptr);

// x ranks above y however the same rest completes both, given that a budget admits x whenever
// it admits y. worn: -1, 0, 1 as x's worn indexes compare with y's.
template <typename T> bool Beats(const T &x, const T &y, int worn, const TLimits &limits)
{
    if (x.Score != y.Score)
        return x.Score > y.Score;
    if (x.Gold != y.Gold) {
        if (x.Gold > y.Gold)
            return false;
        if (limits.ExactGold)
            return true;
        // Both gold totals may clamp to the same value: the later keys must not favour y.
    }
    if (x.Combat != y.Combat) {
        if (x.Combat > y.Combat)
            return false;
        if (limits.ExactCombat)
            return true;
    }
    return worn < 0;
}

} // namespace outfitter::search
