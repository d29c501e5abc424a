#pragma once
// The search for queries where every weight is 0. Every outfit then scores the same and only the
// tie-breaks rank: the smaller gold total, the smaller cost of a combat, the smaller worn vector;
// the best outfits are the cheapest that the limits admit. Best first over the slots in worn
// order (the upper ring, the lower ring, slots 2 to 8): a partial outfit waits in a queue by its
// key so far plus the least its open slots must still cost to meet every minimum, and among equal
// keys by its worn vector so far (the open slots taken as empty, below every record). That least
// comes from tables, per slot from the last and per pair of stats with a minimum, of the cheapest
// way to add a given amount of both, the most the set bonuses could still give counted as given;
// so no outfit ranks before a partial outfit it completes, and the outfits leave the queue
// complete in the search's own order: the first Top that the limits admit are the best. Each
// slot first drops the records that Top others beat for every rest (Unbeaten), and its records
// are grouped by their stats and set pieces, each group cheapest first: a partial outfit makes
// one child per group, and a child leaving the queue brings its next sibling. Exact; it gives up
// when the queue would outgrow its share of the memory, and the search by two halves takes over.

#include "search/Optimiser.h"
#include "search/optimiser/SearchFrontier.h"
#include "search/optimiser/SearchSets.h"
#include "search/optimiser/SearchSpace.h"

namespace outfitter::search {

enum class TCheapestResult { Done, Cancelled, TooLarge };

// Whether the query's outfits rank by the tie-breaks alone, which CheapestOutfits takes: every
// weight 0 and the tie-breaks folded into the choices' keys (FoldTieBreaks).
bool RanksByTieBreaks(const TSlotChoices &slots, const TBestQuery &query);

// Offers the best outfits to top, whose admission holds the set constraints and the locked rings
// (slots.RingLocks pairs only). On TooLarge top holds some of the best, in order, and no others.
TCheapestResult CheapestOutfits(const TSlotChoices &slots, TSetModel &sets, const TBestQuery &query, TTopList &top);

} // namespace outfitter::search
