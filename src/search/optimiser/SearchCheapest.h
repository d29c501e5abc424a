#pragma once
// The search for queries where every weight is 0. Every outfit then scores the same and only the
// tie-breaks rank: the smaller gold total, the smaller cost of a combat, the smaller worn vector;
// the best outfits are the cheapest that the limits admit. Best first over the slots in worn
// order (the upper ring, the lower ring, slots 2 to 8): a partial outfit waits in a queue by its
// key so far plus the least its open slots must still cost to meet every minimum, and among equal
// keys by its worn vector so far (the open slots taken as empty, below every record). That least
// comes from tables, per slot from the last, per pair of stats with a minimum and per count of
// set pieces still to come, of the cheapest way to add given amounts of both, less what that
// many pieces' bonuses could give at the most; so no outfit ranks before a partial outfit it
// completes, and the outfits leave the queue complete in the search's own order: the first Top
// that the limits admit are the best. A slot's records are grouped by their stats and set
// pieces, each group cheapest first and cut after its Top-th (those before beat the rest for
// every rest); a partial outfit's children, one per group, enter the queue one at a time in its
// order, and a child leaving the queue brings the next of its group. Exact; it gives up when what it
// holds passes a few megabytes (or half the memory the query allows), where the bound leaves too
// much open, and the search by two halves takes over.

#include "search/Optimiser.h"
#include "search/optimiser/SearchFrontier.h"
#include "search/optimiser/SearchSets.h"
#include "search/optimiser/SearchSpace.h"

namespace outfitter::search {

enum class TCheapestResult { Done, Cancelled, TooLarge };

// Whether the query's outfits rank by the tie-breaks alone, which CheapestOutfits takes: every
// weight 0 and the tie-breaks folded into the choices' keys (FoldTieBreaks).
bool RanksByTieBreaks(const TSlotChoices &slots, const TBestQuery &query);

// Offers the best outfits to top, which admits only those that meet the set constraints and hold
// the locked rings (slots.RingLocks). On TooLarge top holds some of the best, and no others.
TCheapestResult CheapestOutfits(const TSlotChoices &slots, TSetModel &sets, const TBestQuery &query, TTopList &top);

} // namespace outfitter::search
