#pragma once
// One layer of partial outfits made over every gold total at once, when the gold totals within
// reach of the budget are few enough to number: a cell per set key and gold, holding its Top
// best as they come. The parents are taken by set key and rising gold, and each choice adds its
// gold to all of them, so the cells are written in order of memory and none is looked up. Then,
// per key by rising gold, a partial outfit goes when Top others of no more gold rank above it
// (as TCells::DropBeaten). Only without minimums and with exact sums; the survivors come out by
// set key and gold.

#include "search/optimiser/SearchFrontier.h"
#include "search/optimiser/SearchRest.h"

#include <cstddef>
#include <vector>

namespace outfitter::search {

enum class TDenseResult { Done, Cancelled, DoesNotFit };

// parents by set key and rising gold; room: the bytes the cells may take.
TDenseResult DenseLayer(TContext &context, const TRest &rest, const std::vector<TChoice> &choices,
                        const std::vector<TEntry> &parents, std::size_t room, std::vector<TEntry> &out);

} // namespace outfitter::search
