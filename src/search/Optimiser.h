#pragma once
// The best outfits under a level limit, a gold budget, stat minimums and the sex rule: the K
// outfits with the highest score, the score being the sum over the stats of weight x (the worn
// records' bonuses + the set amounts the totals count, SetStats), in 64 bits. Ties go to the
// smaller gold total, then the smaller per-combat cost, then the smaller vector of worn indexes
// (-1 smallest); two outfits that differ only by the two rings swapped are one, the one with the
// smaller vector. Exact: see optimiser/SearchFrontier.h for how, and the brute force in the tests.
// With caps, a capped stat's term is weight x (min(total, cap) - base) instead, and ties go
// first to the smaller overshoot (the sum over the capped stats of how far each total passes
// its cap); set constraints and locks only narrow the outfits ranked.

#include "catalogue/DataUnit.h"
#include "catalogue/SetsReader.h"
#include "outfit/OutfitRules.h"
#include "outfit/Totals.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <vector>

namespace outfitter {

// Weights beyond this would let a score leave 64 bits: 9 bonuses and one set amount of 32 bits
// each, seven stats.
inline constexpr std::int32_t MaxWeight = 1000000;
inline constexpr int MaxTop = 100;

struct TBestQuery {
    std::optional<std::int32_t> MaxLevel; // every worn record's Level at most this
    std::optional<std::int64_t> Budget;   // the gold total at most this (any sign)
    // What the outfit costs to buy, PurchaseGold with Owned, at most this (any sign); Budget
    // still bounds the whole outfit's gold total, and both may be given.
    std::optional<std::int64_t> Spend;
    // The records the hero already has (shorter than the catalogue means false for the rest):
    // they cost nothing to buy. Only Spend looks at it.
    std::vector<bool> Owned;
    std::uint8_t Sex = SexMan;
    std::array<std::int32_t, StatCount> Weights = {1, 1, 1, 1, 1, 1, 1};
    // A slot that holds a value keeps that record (-1: stays empty); the others are free. A kept
    // record is worn whatever Candidates says.
    std::array<std::optional<std::int32_t>, SlotCount> Keep{};
    // The set bonuses count in the score and the minimums; off, only the worn records' bonuses do.
    bool CountSets = true;
    // The hero's own stats, as ReadBaseStat reads the texts; only the minimums look at them.
    std::array<std::int32_t, StatCount> Base{};
    // Only outfits whose stats with set bonuses (without them when CountSets is off) reach these.
    std::array<std::optional<std::int32_t>, StatCount> Minimum{};
    int Top = 1; // how many outfits, 1..MaxTop
    // Set constraints by set number 1..12: at least SetAtLeast[S] pieces of set S (0: none asked);
    // some set with at least AnySet pieces (0: none asked); no piece of a set with NoSet[S].
    std::array<std::uint8_t, SetNumberCount> SetAtLeast{};
    int AnySet = 0;
    std::array<bool, SetNumberCount> NoSet{};
    // Records worn in whatever slot they fit (a ring in one ring slot, the other still free),
    // like kept ones whatever Candidates says.
    std::vector<std::int32_t> Locks;
    // The stat's total, as the minimums read it, counts at most this in the score.
    std::array<std::optional<std::int32_t>, StatCount> Cap{};
    // Which records the free slots may take (empty: every one); shorter than the catalogue means
    // false for the rest.
    std::vector<bool> Candidates;
    // Set from another thread to stop the search; it then answers Cancelled within a tenth of a
    // second.
    const std::atomic<bool> *Cancel = nullptr;
    // What the search may hold at once; past it, it goes on a run of partial outfits at a time
    // (depth first at the last), slower but within it.
    std::size_t MaxBytes = std::size_t{176} << 20;
};

enum class TBestError {
    None,
    WeightOutOfRange,     // a weight outside -MaxWeight..MaxWeight
    TopOutOfRange,        // Top outside 1..MaxTop
    KeptOutside,          // a kept index outside -1..catalogue size - 1
    KeptWrongSlot,        // the kept record does not go into that slot
    KeptForbidden,        // the hero's sex may not wear the kept record
    KeptAboveLevel,       // the kept record needs a higher level than the limit
    NothingWithinBudget,  // no outfit (with the kept records) has a gold total within the budget
    NothingMeetsMinimums, // some do, but none of them reaches every minimum
    LocksConflict,        // the locked and kept records cannot all be worn at once
    NothingMeetsSets,     // no outfit the other limits allow meets the set constraints
    Cancelled,            // Cancel was set
    NothingWithinSpend,   // no outfit the other limits allow costs at most Spend to buy
};

struct TRankedOutfit {
    TWorn Worn = EmptyWorn();
    std::int64_t Score = 0;

    bool operator==(const TRankedOutfit &) const = default;
};

struct TBestOutfits {
    TBestError Error = TBestError::None;
    int ErrorSlot = -1;                 // the slot a Kept... error is about
    std::int32_t ErrorIndex = -1;       // the kept or locked record it is about
    std::vector<TRankedOutfit> Outfits; // best first; fewer than Top when fewer exist
};

// The score of an outfit as the search counts it. Indexes outside the catalogue count as empty
// slots, as in the totals; sets are only looked at when countSets is on.
std::int64_t OutfitScore(const TWorn &worn, const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                         const std::array<std::int32_t, StatCount> &weights, bool countSets);

// Whether the hero owns the record (owned shorter than the catalogue: false for the rest).
inline bool IsOwned(const std::vector<bool> &owned, std::int32_t index)
{
    return index >= 0 && static_cast<std::size_t>(index) < owned.size() && owned[static_cast<std::size_t>(index)];
}

// The gold total of the records in `indexes` the hero does not own (each record's GoldShare,
// clamped into 32 bits as the gold total is): what buying them costs. Indexes outside the
// catalogue cost nothing.
std::int64_t PurchaseGold(const std::vector<std::int32_t> &indexes, const std::vector<TArtifact> &items,
                          const std::vector<bool> &owned);

TBestOutfits FindBestOutfits(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                             const TBestQuery &query);

// The score and overshoot of an outfit as a query with caps ranks it (without caps, OutfitScore
// and 0).
struct TCappedScore {
    std::int64_t Score = 0;
    std::int64_t Overshoot = 0;
};
TCappedScore CappedScore(const TWorn &worn, const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                         const TBestQuery &query);

// The best outfits at each level limit from `from` to `to` (at most MaxLevels of them), the
// query's own level limit set aside: each row as FindBestOutfits with that limit.
inline constexpr int MaxLevels = 100;
struct TLevelRow {
    std::int32_t Level = 0;
    TBestOutfits Best;
};
std::vector<TLevelRow> FindBestByLevel(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                                       const TBestQuery &query, std::int32_t from, std::int32_t to);

} // namespace outfitter
