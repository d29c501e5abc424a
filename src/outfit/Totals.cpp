#include "outfit/Totals.h"

#include "outfit/Prices.h"
#include "outfit/SetAmounts.h"

#include <array>
#include <limits>
#include <vector>

namespace outfitter {
namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool IsBlankOrControl(char c) { return static_cast<unsigned char>(c) <= 32; }

// Empty once the characters of codes 0..32 at both ends are removed.
bool IsBlankText(const std::string &text)
{
    for (char c : text)
        if (!IsBlankOrControl(c))
            return false;
    return true;
}

} // namespace

std::int32_t ReadBaseStat(const std::string &text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    bool hex = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    } else if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
        hex = true;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        hex = true;
        i += 2;
    }
    if (i >= text.size())
        return 0;
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::int64_t{std::numeric_limits<std::int32_t>::max()};
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = hex ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
        if (d < 0)
            return 0;
        value = value * (hex ? 16 : 10) + d;
        if (value > limit)
            return 0;
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

namespace {

// The worn artifacts' sums, wide enough for any catalogue: the stats from the base texts up,
// the resources, the repair and the per-combat cost; and the artifacts themselves, in slot order.
struct TWornSums {
    std::array<std::int64_t, StatCount> Stats{};
    std::array<std::int64_t, ResourceCount> Resources{};
    std::int64_t Repair = 0;
    std::int64_t Combat = 0;
    std::vector<const TArtifact *> Items;
};

// Adds up the worn artifacts; the required level and the pieces of each set go straight to t.
TWornSums SumWorn(const TWorn &worn, const std::vector<TArtifact> &items, const TBaseTexts &baseTexts, TTotals &t)
{
    TWornSums sums;
    for (std::size_t i = 0; i < StatCount; ++i)
        sums.Stats[i] = ReadBaseStat(baseTexts[i]);
    for (std::int32_t index : worn) {
        const TArtifact *piece = ArtifactAt(items, index);
        if (!piece)
            continue;
        const TArtifact &a = *piece;
        sums.Items.push_back(&a);
        if (a.SetIndex < SetNumberCount)
            ++t.SetWorn[a.SetIndex];
        for (std::size_t i = 0; i < StatCount; ++i)
            sums.Stats[i] += a.Bonus[i];
        if (a.Level > t.Level)
            t.Level = a.Level;
        const auto share = ResourceShare(a);
        for (std::size_t i = 0; i < ResourceCount; ++i)
            sums.Resources[i] += share[i];
        sums.Repair += a.Repair;
        sums.Combat += CombatCost(a);
    }
    return sums;
}

// The sums as the read-outs show them, each clamped to 32 bits; the gold total from the
// unclamped resources.
void ClampSums(const TWornSums &sums, TTotals &t)
{
    std::int64_t gold = 0;
    for (std::size_t i = 0; i < ResourceCount; ++i)
        gold += sums.Resources[i] * ResourcePrices[i];
    for (std::size_t i = 0; i < StatCount; ++i)
        t.Stats[i] = ClampToInt32(sums.Stats[i]);
    for (std::size_t i = 0; i < ResourceCount; ++i)
        t.Resources[i] = ClampToInt32(sums.Resources[i]);
    t.Repair = ClampToInt32(sums.Repair);
    t.Combat = ClampToInt32(sums.Combat);
    t.GoldTotal = ClampToInt32(gold);
}

// The memo's entries (t.Other), each marked when it is a set bonus's text: the full-set
// replacement removes whatever entries precede it, an item's text too when no bonus came before.
std::vector<bool> FillMemo(const std::vector<const TArtifact *> &wornItems, const std::vector<TSetBonus> &sets,
                           TTotals &t)
{
    auto &list = t.Other;
    std::vector<bool> fromSet;
    const auto append = [&](const std::string &entry, bool isSet) {
        list.push_back(entry);
        fromSet.push_back(isSet);
        list.emplace_back(MemoSeparator);
        fromSet.push_back(false);
    };
    const auto removeLast = [&] {
        list.pop_back();
        fromSet.pop_back();
    };
    for (const TArtifact *a : wornItems) {
        const std::string &o = a->Other;
        if (IsBlankText(o) || o == FemaleOnlyMarker || o == MaleOnlyMarker)
            continue;
        append(o, false);
    }
    for (const TSetBonus &r : sets) {
        // A record for a set number above 12 lies outside the format and never applies.
        if (r.SetIndex >= SetNumberCount)
            continue;
        const std::int32_t have = t.SetWorn[r.SetIndex];
        if (have < r.Count)
            continue;
        if (IsFullSetRecord(r)) {
            // The full set takes the place of the bonus just before it: its text and separator.
            for (int k = 0; k < 2 && !list.empty(); ++k)
                removeLast();
        }
        if (r.SetIndex == ExactCountSet && r.Count != have)
            continue;
        append(r.Text, true);
    }
    if (!list.empty())
        removeLast();
    return fromSet;
}

// The set bonuses' entries and the stat amounts their texts name, added to the stats.
void AddSetBonuses(const std::vector<bool> &fromSet, const std::array<std::int64_t, StatCount> &stats, TTotals &t)
{
    TWideStats setSums{};
    for (std::size_t k = 0; k < t.Other.size(); ++k)
        if (fromSet[k]) {
            t.SetEntries.push_back(t.Other[k]);
            AddSetEntryAmounts(t.Other[k], setSums);
        }
    for (std::size_t i = 0; i < StatCount; ++i) {
        t.SetStats[i] = ClampToInt32(setSums[i]);
        t.StatsWithSets[i] = ClampToInt32(stats[i] + setSums[i]);
    }
}

} // namespace

TTotals ComputeTotals(const TWorn &worn, const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets,
                      const TBaseTexts &baseTexts)
{
    TTotals t;
    const TWornSums sums = SumWorn(worn, items, baseTexts, t);
    ClampSums(sums, t);
    const std::vector<bool> fromSet = FillMemo(sums.Items, sets, t);
    AddSetBonuses(fromSet, sums.Stats, t);
    return t;
}

} // namespace outfitter
