#pragma once
// The set bonuses as the search sees them. Which set-bonus texts the memo shows depends on
// nothing but how many pieces of each set are worn, and only up to a point: past the highest
// count any record of a set names, one more piece changes no test. So a partial outfit carries
// a key, four bits per set that has records whose test can change, holding its pieces of that
// set up to that cap; two partial outfits with the same key earn the same bonuses whatever is
// added to both. The value of a key (its amounts, its share of the score) comes from the same
// walk over the records that the totals make, and is kept once computed.

#include "catalogue/DataUnit.h"
#include "catalogue/SetsReader.h"
#include "outfit/SetAmounts.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace outfitter::search {

using TSetKey = std::uint64_t;

// Keys hold small counts in a few low bits each, so that most differ in a few bits alone: they
// are mixed before the table takes them, or many fall into one bucket of a table of a prime size.
struct TSetKeyHash {
    std::size_t operator()(TSetKey key) const
    {
        key ^= key >> 31;
        key *= 0x7FB5D329728EA185ULL;
        key ^= key >> 27;
        key *= 0x81DADEF4BC2DD44DULL;
        return static_cast<std::size_t>(key ^ (key >> 33));
    }
};

struct TSetValue {
    std::int64_t Score = 0; // sum over the stats of weight x the clamped set amount
    TWideStats Wide{};      // the amounts summed wide, as the stats with sets add them
};

class TSetModel {
public:
    // counted: the set bonuses count at all (off: their values are nothing). track: per set
    // number, pieces the key must tell apart up to at least that many (a set constraint's).
    using TTrack = std::array<std::uint8_t, SetNumberCount>;
    TSetModel(const std::vector<TSetBonus> &sets, const std::array<std::int32_t, StatCount> &weights, bool counted,
              const TTrack &track = {});

    // The key's class of a record's set number: -1 when its pieces change nothing.
    int ClassOf(std::uint8_t setIndex) const { return setIndex < SetNumberCount ? FClassOf[setIndex] : -1; }
    // One more piece of a class (-1: none), kept at its cap.
    TSetKey AddPiece(TSetKey key, int cls) const
    {
        if (cls < 0)
            return key;
        const int shift = 4 * cls;
        return ((key >> shift) & 15) < FCap[static_cast<std::size_t>(cls)] ? key + (TSetKey{1} << shift) : key;
    }
    // pieces: counts per class, not capped
    TSetKey Add(TSetKey key, TSetKey pieces) const
    {
        while (pieces != 0) {
            const int cls = __builtin_ctzll(pieces) / 4;
            const int shift = 4 * cls;
            const TSetKey have = (key >> shift) & 15;
            const TSetKey sum = std::min<TSetKey>(have + ((pieces >> shift) & 15), FCap[static_cast<std::size_t>(cls)]);
            key += (sum - have) << shift;
            pieces &= ~(TSetKey{15} << shift);
        }
        return key;
    }
    bool Counted() const { return FCounted; }
    int Classes() const { return FClasses; }
    // The most any key's score can be away from 0, before the scale.
    std::int64_t ScoreMagnitude() const { return FClampFree ? FMagnitude : FLooseBound; }
    // Every score and bound the model gives multiplied by this (the search's ranking key, see
    // SearchSpace.h); set before any is asked for.
    void Scale(std::int64_t scale) { FScale = scale; }

    const TSetValue &Value(TSetKey key);

    // The set score any key reachable from key can have when at most `pieces` more pieces come,
    // at most room[c] of class c, bounded from above. The room goes into a table made once.
    using TRoom = std::array<std::uint8_t, SetNumberCount>;
    int BoundTable(int pieces, const TRoom &room);
    std::int64_t ScoreBound(TSetKey key, int table);
    // The most of each stat the set amounts (summed wide) of any key reachable from key as
    // ScoreBound reaches it can give.
    const TWideStats &StatBound(TSetKey key, int table);
    // StatBound's bound of one stat for each number of pieces from 0 to `pieces` (at most 9) still
    // to come, at most room[c] of class c (past `pieces`, the bound at `pieces`); made anew on each
    // call.
    std::array<std::int64_t, 10> StatBounds(TSetKey key, int pieces, const TRoom &room, int stat) const;
    // Whether some record of the class gives the stat at some count of pieces.
    bool Gives(int cls, int stat) const;
    // Bounds of any key's wide amount of a stat.
    std::int64_t WideHigh(int stat) const { return FWideHigh[stat]; }
    std::int64_t WideLow(int stat) const { return FWideLow[stat]; }

private:
    struct TRecord {
        int Set = -1;           // set number 0..12
        std::int32_t Count = 0; // as the file says
        bool FullSet = false;
        TWideStats Amounts{};
        std::int64_t Score = 0; // weight x amounts, unclamped
    };
    bool Applies(const TRecord &r, int have) const;

    const std::array<std::int32_t, StatCount> FWeights;
    const bool FCounted;
    std::vector<TRecord> FRecords;
    std::array<int, SetNumberCount> FClassOf{};
    std::array<int, SetNumberCount> FSetOfClass{};
    std::array<std::uint64_t, SetNumberCount> FCap{};
    int FClasses = 0;
    bool FClampFree = true; // no sum of amounts can leave 32 bits, so a key's score is a plain sum
    std::int64_t FLooseBound = 0;
    std::int64_t FMagnitude = 0; // the sum of the records' scores' magnitudes
    std::int64_t FScale = 1;
    std::int64_t FAlways = 0; // the positive scores of records whose test never changes
    std::array<std::array<std::int64_t, 10>, SetNumberCount> FGain{};   // per class and count
    std::array<std::array<TWideStats, 10>, SetNumberCount> FStatGain{}; // the same, per stat
    TWideStats FAlwaysStat{};
    TWideStats FWideHigh{}, FWideLow{};
    std::unordered_map<TSetKey, TSetValue, TSetKeyHash> FValues;
    struct TBoundTable {
        int Pieces = 0;
        TRoom Room{};
        std::unordered_map<TSetKey, std::int64_t, TSetKeyHash> Bounds;
        std::unordered_map<TSetKey, TWideStats, TSetKeyHash> StatBounds;
    };
    std::vector<TBoundTable> FBounds; // one per way of calling, a handful
    // How many more pieces class c may take in table t when it holds `now`.
    int Room(const TBoundTable &t, int c, int now) const;
    int FLastTable = -1; // the last bound asked for, asked again for most choices
    TSetKey FLastKey = 0;
    std::int64_t FLastBound = 0;
    int FLastStatTable = -1;
    TSetKey FLastStatKey = 0;
    const TWideStats *FLastStatBound = nullptr;
};

} // namespace outfitter::search
