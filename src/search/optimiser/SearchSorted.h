#pragma once
// One layer of partial outfits made by sorting, where no stat has a minimum, sums are exact and a
// budget binds: the parents come by set key and rising gold (Settle), so the children of the
// parents of one key with one choice share a set key and come by rising gold too. The children of
// each key are made together, merged into gold and rank order, and swept once: a child goes when
// Top others of its gold rank above it (the Top of a cell of TCells) or Top others of no more gold
// do (TCells::DropBeaten). Nothing is looked up per child, and the survivors come out by set key
// and gold, as Settle leaves a layer.

#include "search/optimiser/SearchFrontier.h"
#include "search/optimiser/SearchRest.h"

#include <cstddef>
#include <vector>

namespace outfitter::search {

enum class TSortedResult { Done, Cancelled, TooLarge, DoesNotApply };

// room: the bytes the layer may take, with its copy in Settle and its history.
TSortedResult SortedLayer(TContext &context, const TRest &rest, const std::vector<TChoice> &choices,
                          const std::vector<TEntry> &parents, std::size_t room, std::vector<TEntry> &out);

} // namespace outfitter::search
