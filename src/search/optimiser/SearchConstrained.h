#pragma once
// The search for queries with caps, set constraints, a locked ring or a purchase limit (Spend),
// which the two halves of SearchFrontier.h do not take: depth first over the groups (the ring
// pairs, then slots 2 to 8), each partial outfit dropped when its bound cannot reach the Top-th
// best found so far, or when the rest can no longer meet a minimum, a set constraint, the budget
// or the purchase limit. First every slot drops the records that Top others dominate whatever the
// rest holds (Dominates). The bound adds to the partial outfit the most each free group could add
// to every stat, each capped stat cut at its cap, and the most the set bonuses could still add
// (TSetModel::ScoreBound), less what wearing the pieces a set constraint still needs costs the
// rest at the least. A capped stat of positive weight is also bounded through mixes of its total
// and its cap, each with a set bound weighed alike, and a purchase limit or a budget through
// prices of the gold (the most of bonuses less price x gold per group, plus price x the gold
// still allowed); the least of them is taken. A bound that only ties the Top-th best goes on to
// the overshoot, the gold, the cost of a combat and the worn vector before it gives up. Exact
// like the other; the cancel flag is read every few thousand steps.

#include "search/Optimiser.h"
#include "search/optimiser/SearchSets.h"
#include "search/optimiser/SearchSpace.h"

#include <vector>

namespace outfitter::search {

// slots: SlotChoices of the query; ringLocks: the locked rings (one or two), which every ring
// pair must hold.
TBestOutfits ConstrainedBest(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, TSetModel &model,
                             const TSlotChoices &slots, const TBestQuery &query,
                             const std::vector<std::int32_t> &ringLocks);

// The same at each level limit from `from` to from + levels - 1 (the query's own level limit the
// highest, its slots' choices those of that level), the picks, their bounds and the set tables
// prepared once: the levels are searched from the lowest, each starting from the best of the
// level below and looking only at the outfits with a record of its own level (the others rank
// below those). thinning: ConstrainedThinning of the query. An empty row where that level has no
// outfit (why is not worked out).
std::vector<TBestOutfits> ConstrainedByLevel(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                                             TSetModel &model, const TSlotChoices &slots, const TBestQuery &query,
                                             const std::vector<std::int32_t> &ringLocks,
                                             const std::vector<std::int32_t> &thinning, std::int32_t from,
                                             std::size_t levels);

// For each record, the lowest level limit from which Top others of its slot (a ring: of the
// rings) that can be worn there dominate it, as the search's own thinning sees them, whatever
// the rest holds: INT32_MAX where fewer do, INT32_MIN for the records the query's free slots
// never take. A record whose limit is above its own level can be among the best outfits at some
// level limit up to the query's: FindBestByLevel's candidates.
std::vector<std::int32_t> ConstrainedThinning(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                                              const TBestQuery &q);

// Whether some outfit of the slots' choices costs at most the query's Spend to buy.
bool SpendReachable(const std::vector<TArtifact> &items, const TSlotChoices &slots, const TBestQuery &query);

} // namespace outfitter::search
