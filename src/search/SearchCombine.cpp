// The two halves of the search meeting, and the depth-first search that stands in for a half
// too large to keep.

#include "search/SearchFrontier.h"
#include "search/SearchRest.h"

#include <algorithm>
#include <map>

namespace outfitter::search {
namespace {

// The prefix lists may take this many indexes in all; past it, the partial outfits of a key
// are walked from the best down instead.
constexpr std::size_t MaxPrefixIndexes = 8000000;

// Higher score first, then less gold, then less combat. The index settles full ties, so two
// different entries never compare equal and the unstable std::sort still gives one fixed order.
bool Precedes(const TEntry &x, std::int32_t xAt, const TEntry &y, std::int32_t yAt)
{
    if (x.Score != y.Score)
        return x.Score > y.Score;
    if (x.Gold != y.Gold)
        return x.Gold < y.Gold;
    if (x.Combat != y.Combat)
        return x.Combat < y.Combat;
    return xAt < yAt;
}

// The partial outfits of the second half with one set key: by rising gold with the Top best of
// each prefix (best first), when there are no minimums and sums are exact; otherwise from the
// best down, to be walked until the bound stops.
struct TKeyGroup {
    TSetKey Key = 0;
    // Bounds the whole group: if even this score cannot reach the threshold, Combine skips every
    // member.
    std::int64_t BestScore = 0;
    std::vector<std::int32_t> Members; // by rising gold, or best first
    // Golds[n] belongs to Members[n] and never falls as n grows; without a budget each one is 0.
    std::vector<std::int64_t> Golds;   // with the prefix lists
    // Row n starts at n * Top and ranks Members[0] to Members[n]; with Top 3, row 4 starts at 12.
    std::vector<std::int32_t> Prefix;  // Top per position, -1 where fewer
};

std::vector<TKeyGroup> KeyGroups(const TFrontier &second, const TLimits &limits, bool prefixLists)
{
    std::map<TSetKey, std::size_t> index;
    std::vector<TKeyGroup> groups;
    for (std::size_t i = 0; i < second.Entries.size(); ++i) {
        const TEntry &e = second.Entries[i];
        // The map holds positions, not pointers, because groups may move its elements as it grows.
        // groups.size() is read before the push, so a new key gets the position the push then
        // fills.
        const auto [it, fresh] = index.try_emplace(e.Key, groups.size());
        if (fresh)
            groups.push_back({e.Key, e.Score, {}, {}, {}});
        TKeyGroup &g = groups[it->second];
        g.Members.push_back(static_cast<std::int32_t>(i));
        g.BestScore = std::max(g.BestScore, e.Score);
    }
    const auto top = static_cast<std::size_t>(limits.Top);
    const auto rank = [&](std::int32_t x, std::int32_t y) {
        return Precedes(second.Entries[static_cast<std::size_t>(x)], x, second.Entries[static_cast<std::size_t>(y)], y);
    };
    for (TKeyGroup &g : groups) {
        if (!prefixLists) {
            std::sort(g.Members.begin(), g.Members.end(), rank);
            continue;
        }
        // Without a budget the comparison is false throughout, so the stable sort leaves the
        // members in entry order.
        std::stable_sort(g.Members.begin(), g.Members.end(), [&](std::int32_t x, std::int32_t y) {
            return limits.Budget &&
                   second.Entries[static_cast<std::size_t>(x)].Gold < second.Entries[static_cast<std::size_t>(y)].Gold;
        });
        std::vector<std::int32_t> best;
        for (std::int32_t i : g.Members) {
            g.Golds.push_back(limits.Budget ? second.Entries[static_cast<std::size_t>(i)].Gold : 0);
            // best stays ranked and at most Top long; a member worse than all of a full list goes
            // in last and is dropped again at once. With Top 2 and scores 5, 9, 7 the rows are (0,
            // -1), (1, 0) and (1, 2).
            best.insert(std::upper_bound(best.begin(), best.end(), i, rank), i);
            if (best.size() > top)
                best.pop_back();
            g.Prefix.insert(g.Prefix.end(), best.begin(), best.end());
            // Pads the row to exactly Top places, since Combine finds rows by multiplication.
            g.Prefix.resize(g.Prefix.size() + top - best.size(), -1);
        }
    }
    return groups;
}

// Offers the outfit made of entry x of first and entry y of second.
void OfferPair(TContext &context, const TFrontier &first, std::size_t x, const TFrontier &second, std::size_t y,
               std::int64_t setScore, std::vector<int> &choiceOfGroup)
{
    const TEntry &a = first.Entries[x];
    const TEntry &b = second.Entries[y];
    // Both halves write into the same buffer, and together they must cover every group: a -1 left
    // in it would index outside Choices below.
    first.ChoicesOf(x, choiceOfGroup);
    second.ChoicesOf(y, choiceOfGroup);
    TFound found;
    found.Score = a.Score + b.Score + setScore;
    found.Gold = a.Gold + b.Gold;
    found.Combat = a.Combat + b.Combat;
    for (std::size_t g = 0; g < context.Space.Groups.size(); ++g) {
        const TGroup &group = context.Space.Groups[g];
        const TChoice &c = group.Choices[static_cast<std::size_t>(choiceOfGroup[g])];
        for (int k = 0; k < group.Size; ++k)
            found.Worn[static_cast<std::size_t>(group.Slots[static_cast<std::size_t>(k)])] =
                c.Index[static_cast<std::size_t>(k)];
    }
    context.Top.Offer(found);
}

} // namespace

// Pairs each entry of first with the key groups of second and offers the pairs that pass the
// limits. False means it was cancelled, with the outfits found so far already offered.
bool Combine(TContext &context, const TFrontier &first, const TFrontier &second)
{
    const TLimits &limits = context.Space.Limits;
    const auto statCount = static_cast<std::size_t>(limits.Stats);
    // Prefix lists rank by score, gold and combat and know nothing of stat minimums, so a minimum
    // could rule out all of a row while a lower member would pass. With Top 100, up to 80000
    // entries keep within the size limit.
    const bool prefixLists = statCount == 0 && limits.ExactGold && limits.ExactCombat &&
                             second.Entries.size() * static_cast<std::size_t>(limits.Top) <= MaxPrefixIndexes;
    const std::vector<TKeyGroup> groups = KeyGroups(second, limits, prefixLists);
    const auto top = static_cast<std::size_t>(limits.Top);
    std::vector<int> choiceOfGroup(context.Space.Groups.size(), -1);
    // The first half by key, so that the set values of each pair of keys are looked up once.
    std::vector<std::int32_t> order(first.Entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
        return first.Entries[static_cast<std::size_t>(x)].Key < first.Entries[static_cast<std::size_t>(y)].Key;
    });
    std::vector<const TSetValue *> values(groups.size());
    // Must differ from every real key, as values holds null pointers until the first lookup.
    TSetKey valuesOf = ~TSetKey{0};
    for (std::size_t n = 0; n < order.size(); ++n) {
        if ((n & 255) == 0 && context.Cancelled())
            return false;
        const auto x = static_cast<std::size_t>(order[n]);
        const TEntry &a = first.Entries[x];
        if (a.Key != valuesOf) {
            // These pointers are used after further Add and Value calls, so the references Value
            // returns have to stay valid while others are looked up.
            for (std::size_t g = 0; g < groups.size(); ++g)
                values[g] = &context.Sets.Value(context.Sets.Add(a.Key, groups[g].Key));
            valuesOf = a.Key;
        }
        const std::int64_t *aStats = first.Stats.data() + x * statCount;
        // The gold left for the second half. Without a budget it is 0, which matches the zeros in
        // Golds, so the whole group fits.
        const std::int64_t room = limits.Budget ? *limits.Budget - a.Gold : 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const TKeyGroup &group = groups[g];
            const TSetValue &value = *values[g];
            // Goes on to the next group rather than stopping, because groups are not in score
            // order and each has its own set value.
            if (!context.Reaches(a.Score + group.BestScore + value.Score))
                continue;
            if (prefixLists) {
                // Counts the members that can be afforded: for golds 10, 20, 20, 35 and room 20,
                // fit is 3 and row 2 is read. A fit of 0 has no row, hence the test in the loop.
                const auto fit = static_cast<std::size_t>(
                    std::upper_bound(group.Golds.begin(), group.Golds.end(), room) - group.Golds.begin());
                // Top candidates are enough: a and the set value add the same amounts to each
                // member of the group, so their ranking stays as it is.
                for (std::size_t k = 0; fit > 0 && k < top; ++k) {
                    const std::int32_t y = group.Prefix[(fit - 1) * top + k];
                    if (y < 0 ||
                        !context.Reaches(a.Score + second.Entries[static_cast<std::size_t>(y)].Score + value.Score))
                        break;
                    OfferPair(context, first, x, second, static_cast<std::size_t>(y), value.Score, choiceOfGroup);
                }
                continue;
            }
            for (std::int32_t y : group.Members) {
                const TEntry &b = second.Entries[static_cast<std::size_t>(y)];
                // Members run best first here, so no later one can reach either. Gold follows no
                // such order, so a member too dear is only skipped.
                if (!context.Reaches(a.Score + b.Score + value.Score))
                    break;
                if (limits.Budget && b.Gold > room)
                    continue;
                // A capped sum meets its minimum whatever the other half holds.
                const std::int64_t *bStats = second.Stats.data() + static_cast<std::size_t>(y) * statCount;
                // Stat sums are indexed by position j among the limits, Wide by the stat itself.
                // Sums of 4 and 5 with a set bonus of 2 meet a minimum of 11 exactly.
                bool meets = true;
                for (std::size_t j = 0; j < statCount && meets; ++j)
                    meets =
                        aStats[j] >= first.Caps[j] || bStats[j] >= second.Caps[j] ||
                        aStats[j] + bStats[j] + value.Wide[static_cast<std::size_t>(limits.Stat[j])] >= limits.Need[j];
                if (meets)
                    OfferPair(context, first, x, second, static_cast<std::size_t>(y), value.Score, choiceOfGroup);
            }
        }
    }
    return true;
}

namespace {

struct TDepthFirst {
    TContext &Context;
    std::vector<int> Groups;          // in the order they are filled
    // Rests[d] covers the groups after depth d, not the one being filled there.
    std::vector<const TRest *> Rests; // what each depth leaves open
    std::vector<int> ChoiceOfGroup;
    std::size_t Steps = 0;
    bool Stopped = false;

    void Fill(std::size_t depth, std::int64_t score, std::int64_t gold, TSetKey key, const TStatSums &stats)
    {
        // Polls for cancelling once in 1024 calls. Stopped then ends the loops at every depth, so
        // the whole recursion unwinds.
        if (Stopped || ((++Steps & 1023) == 0 && Context.Cancelled())) {
            Stopped = true;
            return;
        }
        if (depth == Groups.size()) {
            Context.Offer(ChoiceOfGroup);
            return;
        }
        const auto g = static_cast<std::size_t>(Groups[depth]);
        const auto &choices = Context.Space.Groups[g].Choices;
        for (std::size_t c = 0; c < choices.size() && !Stopped; ++c) {
            const TChoice &choice = choices[c];
            // A copy for each choice, so that siblings all start from the sums of the parent.
            TStatSums next = stats;
            for (int j = 0; j < Context.Space.Limits.Stats; ++j)
                next[static_cast<std::size_t>(j)] += choice.Stats[static_cast<std::size_t>(j)];
            const TSetKey nextKey = Context.Sets.Add(key, choice.Pieces);
            // The threshold is read afresh for each choice, so an outfit offered deeper down
            // tightens the test for the siblings that follow.
            if (!Rests[depth]->Admits(Context, score + choice.Score, gold + choice.Gold, nextKey, next.data(),
                                      Context.Threshold()))
                continue;
            ChoiceOfGroup[g] = static_cast<int>(c);
            Fill(depth + 1, score + choice.Score, gold + choice.Gold, nextKey, next);
        }
        // Marks the group as open again before the caller tries its next choice.
        ChoiceOfGroup[g] = -1;
    }
};

} // namespace

// Completes each partial outfit of the frontier by trying the choices of its pending groups, then
// of others. Returns false when cancelled.
bool SearchDepthFirst(TContext &context, const TFrontier &frontier, const std::vector<int> &others)
{
    TDepthFirst search{context, frontier.Pending, {}, std::vector<int>(context.Space.Groups.size(), -1)};
    search.Groups.insert(search.Groups.end(), others.begin(), others.end());
    // For groups 4, 2, 6 the rests are made of (2, 6), (6) and nothing. Their addresses are kept,
    // so what RestOf returns must outlive the search.
    for (std::size_t d = 0; d < search.Groups.size(); ++d)
        search.Rests.push_back(
            &RestOf(context,
                    std::vector<int>(search.Groups.begin() + static_cast<std::ptrdiff_t>(d) + 1, search.Groups.end())));
    const auto statCount = static_cast<std::size_t>(context.Space.Limits.Stats);
    for (std::size_t e = 0; e < frontier.Entries.size() && !search.Stopped; ++e) {
        frontier.ChoicesOf(e, search.ChoiceOfGroup);
        const TEntry &entry = frontier.Entries[e];
        TStatSums stats{};
        // The entry's sums are one row of statCount values in a flat array; places past statCount
        // stay 0.
        std::copy_n(frontier.Stats.begin() + static_cast<std::ptrdiff_t>(e * statCount), statCount, stats.begin());
        search.Fill(0, entry.Score, entry.Gold, entry.Key, stats);
    }
    return !search.Stopped;
}

} // namespace outfitter::search
