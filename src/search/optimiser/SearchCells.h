#pragma once
// One layer of partial outfits as it is made: each goes into the cell of its state (set key and
// capped stats) and gold (all golds share one cell when no budget binds), which keeps the Top
// best of that cell as they come; DropBeaten then removes those that Top partial outfits of the
// same state and less gold beat.

#include "search/optimiser/SearchFrontier.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace outfitter::search {

class TCells {
public:
    TCells(const TLimits &limits, std::size_t statCount);

    void Start();
    // False when cancelled (read while the whole layer is rehashed or compacted): the cells then
    // take only Start.
    bool Insert(const TContext &context, const TEntry &entry, const std::int64_t *stats);
    // How much memory the layer takes so far, in bytes.
    std::size_t Bytes() const;
    // How many partial outfits it holds so far.
    std::size_t Live() const { return FLive; }
    // False when cancelled.
    bool DropBeaten(const TContext &context);
    // The partial outfits kept, in the order they were made; then Start. False when cancelled.
    bool Survivors(const TContext &context, std::vector<TEntry> &entries, std::vector<std::int64_t> &stats);

private:
    using TStateKey = std::array<std::int64_t, StatCount + 1>;
    struct TStateHash {
        std::size_t operator()(const TStateKey &k) const;
    };
    struct TNode {
        TEntry Entry;
        std::int32_t Next = -1;
        std::int32_t Cell = -1; // -1: dropped
    };
    struct TCell {
        std::int32_t State = 0;
        std::int64_t Gold = 0;
        std::int32_t Head = -1;
        std::int32_t Size = 0;
    };
    struct TSlot {
        std::int64_t Gold = 0;
        std::int32_t State = -1; // -1: free
        std::int32_t Cell = -1;
    };

    std::int32_t StateOf(TSetKey key, const std::int64_t *stats);
    // -1 when cancelled.
    std::int32_t CellOf(const TContext &context, std::int32_t state, std::int64_t gold);
    bool Precedes(const TEntry &x, const TEntry &y) const;
    bool Compact(const TContext &context);

    const TLimits &FLimits;
    const std::size_t FStatCount;
    const bool FExact;
    std::vector<TNode> FNodes;
    std::vector<std::int64_t> FStats; // FStatCount per node
    std::vector<TCell> FCells;
    std::vector<TSlot> FSlots; // open addressing over (state, gold)
    std::unordered_map<TStateKey, std::int32_t, TStateHash> FStates;
    TStateKey FLastKey{};
    std::int32_t FLastState = -1;
    std::size_t FLive = 0;
};

} // namespace outfitter::search
