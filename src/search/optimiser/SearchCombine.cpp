// The two halves of the search meeting, and the depth-first search that stands in for a half
// too large to keep.

#include "search/optimiser/SearchFrontier.h"
#include "search/optimiser/SearchRest.h"

#include <algorithm>
#include <map>
#include <utility>

namespace outfitter::search {
namespace {

// The prefix lists may take this many indexes in all; past it, the partial outfits of a key
// are walked from the best down instead.
constexpr std::size_t MaxPrefixIndexes = 8000000;
// A last layer met child by child takes at most this many runs (their sort reads no cancel flag).
constexpr std::size_t MaxRuns = std::size_t{1} << 18;

bool Precedes(const TEntry &x, const TEntry &y) { return RanksBefore(x, y, &TEntry::Seq); }

// The partial outfits of the second half with one set key: by rising gold with the Top best of
// each prefix (best first), when there are no minimums and sums are exact; otherwise from the
// best down, to be walked until the bound stops.
struct TKeyGroup {
    TSetKey Key = 0;
    std::int64_t BestScore = 0;
    std::vector<std::int32_t> Members; // by rising gold, or best first
    std::vector<std::int64_t> Golds;   // with the prefix lists
    std::vector<std::int32_t> Prefix;  // Top per position, -1 where fewer
    std::vector<std::int64_t> Most;    // walked from the best down: each stat's most from each member on
};

std::vector<TKeyGroup> KeyGroups(TContext &context, const TFrontier &second, const TLimits &limits, bool prefixLists)
{
    std::map<TSetKey, std::size_t> index;
    std::vector<TKeyGroup> groups;
    std::size_t last = 0;
    for (std::size_t i = 0; i < second.Entries.size(); ++i) {
        const TEntry &e = second.Entries[i];
        // By key already, mostly (Settle): the key before is looked up only when it changes.
        if (groups.empty() || groups[last].Key != e.Key) {
            const auto [it, fresh] = index.try_emplace(e.Key, groups.size());
            if (fresh)
                groups.push_back({e.Key, e.Score, {}, {}, {}, {}});
            last = it->second;
        }
        TKeyGroup &g = groups[last];
        g.Members.push_back(static_cast<std::int32_t>(i));
        g.BestScore = std::max(g.BestScore, e.Score);
    }
    const auto top = static_cast<std::size_t>(limits.Top);
    const auto rank = [&](std::int32_t x, std::int32_t y) {
        return Precedes(second.Entries[static_cast<std::size_t>(x)], second.Entries[static_cast<std::size_t>(y)]);
    };
    for (TKeyGroup &g : groups) {
        if (context.Cancelled())
            return {};
        if (!prefixLists) {
            std::sort(g.Members.begin(), g.Members.end(), rank);
            const auto statCount = static_cast<std::size_t>(limits.Stats);
            g.Most.resize(g.Members.size() * statCount);
            for (std::size_t k = g.Members.size(); k-- > 0;)
                for (std::size_t j = 0; j < statCount; ++j) {
                    const std::int64_t own = second.Stats[static_cast<std::size_t>(g.Members[k]) * statCount + j];
                    g.Most[k * statCount + j] =
                        k + 1 == g.Members.size() ? own : std::max(own, g.Most[(k + 1) * statCount + j]);
                }
            continue;
        }
        std::stable_sort(g.Members.begin(), g.Members.end(), [&](std::int32_t x, std::int32_t y) {
            return limits.Budget &&
                   second.Entries[static_cast<std::size_t>(x)].Gold < second.Entries[static_cast<std::size_t>(y)].Gold;
        });
        std::vector<std::int32_t> best;
        for (std::int32_t i : g.Members) {
            g.Golds.push_back(limits.Budget ? second.Entries[static_cast<std::size_t>(i)].Gold : 0);
            best.insert(std::upper_bound(best.begin(), best.end(), i, rank), i);
            if (best.size() > top)
                best.pop_back();
            g.Prefix.insert(g.Prefix.end(), best.begin(), best.end());
            g.Prefix.resize(g.Prefix.size() + top - best.size(), -1);
        }
    }
    return groups;
}

// Offers the outfit made of a partial outfit with sums a, whose choices choiceOfGroup holds,
// and entry y of second.
void OfferWith(TContext &context, const TEntry &a, const TFrontier &second, std::size_t y, std::int64_t setScore,
               std::vector<int> &choiceOfGroup)
{
    const TEntry &b = second.Entries[y];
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

// Offers the outfit made of entry x of first and entry y of second.
void OfferPair(TContext &context, const TFrontier &first, std::size_t x, const TFrontier &second, std::size_t y,
               std::int64_t setScore, std::vector<int> &choiceOfGroup)
{
    first.ChoicesOf(x, choiceOfGroup);
    OfferWith(context, first.Entries[x], second, y, setScore, choiceOfGroup);
}

__extension__ using TWide = __int128;

// The first half by key, so that the set values of each pair of keys are looked up once.
std::vector<std::int32_t> ByKey(const TFrontier &first)
{
    std::vector<std::int32_t> order(first.Entries.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = static_cast<std::int32_t>(i);
    // A finished layer comes by key already (Settle): then no sort holds up a cancel.
    if (std::is_sorted(first.Entries.begin(), first.Entries.end(),
                       [](const TEntry &x, const TEntry &y) { return x.Key < y.Key; }))
        return order;
    std::stable_sort(order.begin(), order.end(), [&](std::int32_t x, std::int32_t y) {
        return first.Entries[static_cast<std::size_t>(x)].Key < first.Entries[static_cast<std::size_t>(y)].Key;
    });
    return order;
}

// A bound for each pair of keys, from the price of gold p / q in the relaxation of the whole
// outfit: q x score - p x gold is at most M for the partial outfits of each side, and the two
// golds add up to at most the budget, so the two scores add up to at most
// (p x budget + M(first) + M(second)) / q. It leaves out the pairs whose set bonuses fall short
// where the score follows the gold closely, which the best score of a key alone cannot.
struct TPairBound {
    std::pair<std::int64_t, std::int64_t> Price{0, 1};
    std::vector<TWide> GroupMargin;  // the highest margin of each group of the second half
    std::vector<std::size_t> ByBest; // the groups by their best score, highest first
    std::int64_t MostSets = 0;       // the most the set bonuses give any outfit

    TWide Margin(const TEntry &e) const { return TWide{Price.second} * e.Score - TWide{Price.first} * e.Gold; }
};

TPairBound PairBound(TContext &context, const TFrontier &second, const std::vector<TKeyGroup> &groups)
{
    TPairBound bound;
    std::vector<int> all(context.Space.Groups.size());
    for (std::size_t g = 0; g < all.size(); ++g)
        all[g] = static_cast<int>(g);
    const TRest &whole = RestOf(context, all);
    if (context.Space.Limits.Budget)
        bound.Price = whole.Envelope.SlopeAt(*context.Space.Limits.Budget);
    bound.MostSets = context.Sets.ScoreBound(0, whole.SetTable);
    bound.ByBest.resize(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        bound.ByBest[g] = g;
    std::sort(bound.ByBest.begin(), bound.ByBest.end(),
              [&](std::size_t x, std::size_t y) { return groups[x].BestScore > groups[y].BestScore; });
    bound.GroupMargin.resize(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        bound.GroupMargin[g] = bound.Margin(second.Entries[static_cast<std::size_t>(groups[g].Members.front())]);
        for (std::int32_t y : groups[g].Members)
            bound.GroupMargin[g] =
                std::max(bound.GroupMargin[g], bound.Margin(second.Entries[static_cast<std::size_t>(y)]));
    }
    return bound;
}

// For partial outfits of one key, whose margins and scores are at most keyMargin and keyBest,
// the groups of the second half that pass the bound of the pair, by the most they could add,
// highest first; with the set value and that most of each group. mostSets: the most the set
// bonuses give the key with any group.
void GroupsFor(TContext &context, TSetKey key, TWide keyMargin, std::int64_t keyBest, std::int64_t mostSets,
               const std::vector<TKeyGroup> &groups, const TPairBound &bound, std::vector<const TSetValue *> &values,
               std::vector<std::int64_t> &groupBound, std::vector<std::size_t> &byBound)
{
    const TLimits &limits = context.Space.Limits;
    byBound.clear();
    // The groups by their best score, highest first: past the first whose best with this key's
    // and the most any set bonus gives falls short, every group does, and no set value is looked up.
    for (const std::size_t g : bound.ByBest) {
        if (!context.Reaches(keyBest + groups[g].BestScore + mostSets))
            break;
        values[g] = &context.Sets.Value(context.Sets.Add(key, groups[g].Key));
        groupBound[g] = groups[g].BestScore + values[g]->Score;
        if (limits.Budget) {
            // The bound can lie far below every score (a large budget at a steep price),
            // beyond 64 bits: it is cut to where it still leaves out the same.
            constexpr TWide Far = TWide{1} << 62;
            const TWide pair = std::clamp<TWide>(
                (TWide{bound.Price.first} * *limits.Budget + keyMargin + bound.GroupMargin[g]) / bound.Price.second,
                -Far, Far);
            if (!context.Reaches(static_cast<std::int64_t>(pair) + values[g]->Score))
                continue;
        }
        byBound.push_back(g);
    }
    std::sort(byBound.begin(), byBound.end(),
              [&](std::size_t x, std::size_t y) { return groupBound[x] > groupBound[y]; });
}

// The same for the key of the first half's partial outfits order[n..] share.
void GroupsForKey(TContext &context, const TFrontier &first, const std::vector<std::int32_t> &order, std::size_t n,
                  const std::vector<TKeyGroup> &groups, const TPairBound &bound, std::vector<const TSetValue *> &values,
                  std::vector<std::int64_t> &groupBound, std::vector<std::size_t> &byBound)
{
    const TEntry &a = first.Entries[static_cast<std::size_t>(order[n])];
    TWide keyMargin = bound.Margin(a);
    std::int64_t keyBest = a.Score;
    for (std::size_t k = n + 1; k < order.size() && first.Entries[static_cast<std::size_t>(order[k])].Key == a.Key;
         ++k) {
        const TEntry &e = first.Entries[static_cast<std::size_t>(order[k])];
        keyMargin = std::max(keyMargin, bound.Margin(e));
        keyBest = std::max(keyBest, e.Score);
    }
    GroupsFor(context, a.Key, keyMargin, keyBest, bound.MostSets, groups, bound, values, groupBound, byBound);
}

// Reads the cancel flag once every few thousand steps of the meeting: one entry of the first half
// may walk groups of millions, and each new key of it looks up a set value for every group.
class TPoll {
public:
    explicit TPoll(const TContext &context) : FContext(context) {}

    // Counts steps; true when cancelled.
    bool Stop(std::size_t steps = 1)
    {
        FSteps += steps;
        if (FSteps < StepsPerPoll)
            return false;
        FSteps = 0;
        return FContext.Cancelled();
    }

private:
    static constexpr std::size_t StepsPerPoll = 4096;
    const TContext &FContext;
    std::size_t FSteps = 0;
};

// The outfits of entry x of the first half with the members of one group of the second, each
// member walked a step of poll. False when cancelled.
bool OfferGroup(TContext &context, const TFrontier &first, std::size_t x, const TFrontier &second,
                const TKeyGroup &group, const TSetValue &value, bool prefixLists, std::vector<int> &choiceOfGroup,
                TPoll &poll)
{
    const TLimits &limits = context.Space.Limits;
    const auto statCount = static_cast<std::size_t>(limits.Stats);
    const auto top = static_cast<std::size_t>(limits.Top);
    const TEntry &a = first.Entries[x];
    const std::int64_t room = limits.Budget ? *limits.Budget - a.Gold : 0;
    if (prefixLists) {
        const auto fit = static_cast<std::size_t>(std::upper_bound(group.Golds.begin(), group.Golds.end(), room) -
                                                  group.Golds.begin());
        for (std::size_t k = 0; fit > 0 && k < top; ++k) {
            const std::int32_t y = group.Prefix[(fit - 1) * top + k];
            if (y < 0 || !context.Reaches(a.Score + second.Entries[static_cast<std::size_t>(y)].Score + value.Score))
                break;
            OfferPair(context, first, x, second, static_cast<std::size_t>(y), value.Score, choiceOfGroup);
        }
        return true;
    }
    const std::int64_t *aStats = first.Stats.data() + x * statCount;
    // Whether some member from the k-th on may meet every minimum with x.
    const auto reachable = [&](std::size_t k) {
        for (std::size_t j = 0; j < statCount; ++j) {
            const std::int64_t most = group.Most[k * statCount + j];
            if (aStats[j] < first.Caps[j] && most < second.Caps[j] &&
                aStats[j] + most + value.Wide[static_cast<std::size_t>(limits.Stat[j])] < limits.Need[j])
                return false;
        }
        return true;
    };
    for (std::size_t k = 0; k < group.Members.size(); ++k) {
        if (poll.Stop())
            return false;
        const std::int32_t y = group.Members[k];
        const TEntry &b = second.Entries[static_cast<std::size_t>(y)];
        if (!context.Reaches(a.Score + b.Score + value.Score))
            break;
        if ((k & 7) == 0 && !reachable(k))
            break;
        if (limits.Budget && b.Gold > room)
            continue;
        // A capped sum meets its minimum whatever the other half holds.
        const std::int64_t *bStats = second.Stats.data() + static_cast<std::size_t>(y) * statCount;
        bool meets = true;
        for (std::size_t j = 0; j < statCount && meets; ++j)
            meets = aStats[j] >= first.Caps[j] || bStats[j] >= second.Caps[j] ||
                    aStats[j] + bStats[j] + value.Wide[static_cast<std::size_t>(limits.Stat[j])] >= limits.Need[j];
        if (meets)
            OfferPair(context, first, x, second, static_cast<std::size_t>(y), value.Score, choiceOfGroup);
    }
    return true;
}

} // namespace

bool Combine(TContext &context, const TFrontier &first, const TFrontier &second)
{
    const TLimits &limits = context.Space.Limits;
    const bool prefixLists = limits.Stats == 0 && limits.ExactGold && limits.ExactCombat &&
                             second.Entries.size() * static_cast<std::size_t>(limits.Top) <= MaxPrefixIndexes;
    const std::vector<TKeyGroup> groups = KeyGroups(context, second, limits, prefixLists);
    if (context.Cancelled())
        return false;
    std::vector<int> choiceOfGroup(context.Space.Groups.size(), -1);
    const std::vector<std::int32_t> order = ByKey(first);
    const TPairBound bound = PairBound(context, second, groups);
    std::vector<const TSetValue *> values(groups.size());
    std::vector<std::size_t> byBound;
    std::vector<std::int64_t> groupBound(groups.size());
    TSetKey valuesOf = ~TSetKey{0};
    TPoll poll(context);
    for (std::size_t n = 0; n < order.size(); ++n) {
        if (poll.Stop())
            return false;
        const auto x = static_cast<std::size_t>(order[n]);
        const TEntry &a = first.Entries[x];
        if (a.Key != valuesOf) {
            if (poll.Stop(groups.size()))
                return false;
            GroupsForKey(context, first, order, n, groups, bound, values, groupBound, byBound);
            valuesOf = a.Key;
        }
        for (const std::size_t g : byBound) {
            if (!context.Reaches(a.Score + groupBound[g]))
                break; // and so do the groups after it
            if (poll.Stop() ||
                !OfferGroup(context, first, x, second, groups[g], *values[g], prefixLists, choiceOfGroup, poll))
                return false;
        }
    }
    return true;
}

bool MeetsChildByChild(const TContext &context, const TFrontier *complete)
{
    const TLimits &limits = context.Space.Limits;
    return limits.Budget && limits.Stats == 0 && limits.ExactGold && limits.ExactCombat &&
           (!complete || complete->Entries.size() * static_cast<std::size_t>(limits.Top) <= MaxPrefixIndexes);
}

TBuildResult CombineLast(TContext &context, const TFrontier &partial, const TFrontier &complete,
                         const std::vector<int> &others)
{
    const TLimits &limits = context.Space.Limits;
    const std::int64_t budget = *limits.Budget;
    const int last = partial.Pending.front();
    const auto &choices = context.Space.Groups[static_cast<std::size_t>(last)].Choices;
    const std::vector<TEntry> &parents = partial.Entries;
    // The children of the parents of one key with one choice share a key: a run per key of the
    // parents and choice, with the most score and margin of its children, the runs of each key
    // of the children together.
    struct TRun {
        TSetKey Key = 0;
        std::size_t Begin = 0, End = 0, Choice = 0;
        std::int64_t Best = 0;
        TWide Margin = 0;
    };
    std::size_t parentKeys = 0;
    for (std::size_t p = 0; p < parents.size(); ++p)
        parentKeys += p == 0 || parents[p].Key != parents[p - 1].Key;
    if (parentKeys * choices.size() > MaxRuns ||
        parentKeys * choices.size() * sizeof(TRun) + context.HeldBytes > context.MaxBytes)
        return TBuildResult::TooLarge;
    const TRest &rest = RestOf(context, others);
    const std::vector<TKeyGroup> groups = KeyGroups(context, complete, limits, true);
    if (context.Cancelled())
        return TBuildResult::Cancelled;
    const TPairBound bound = PairBound(context, complete, groups);
    std::vector<TRun> runs;
    runs.reserve(parentKeys * choices.size());
    for (std::size_t b = 0; b < parents.size();) {
        if (context.Cancelled())
            return TBuildResult::Cancelled;
        std::size_t e = b;
        std::int64_t best = parents[b].Score;
        TWide margin = bound.Margin(parents[b]);
        for (; e < parents.size() && parents[e].Key == parents[b].Key; ++e) {
            best = std::max(best, parents[e].Score);
            margin = std::max(margin, bound.Margin(parents[e]));
        }
        for (std::size_t c = 0; c < choices.size(); ++c) {
            const TChoice &choice = choices[c];
            runs.push_back(
                {context.Sets.Add(parents[b].Key, choice.Pieces), b, e, c, best + choice.Score,
                 margin + TWide{bound.Price.second} * choice.Score - TWide{bound.Price.first} * choice.Gold});
        }
        b = e;
    }
    std::stable_sort(runs.begin(), runs.end(), [](const TRun &x, const TRun &y) { return x.Key < y.Key; });
    // Parents by rising gold within a key (Settle): past the budget, so are the later ones.
    const bool byGold = std::is_sorted(parents.begin(), parents.end(), [](const TEntry &x, const TEntry &y) {
        return x.Key != y.Key ? x.Key < y.Key : x.Gold < y.Gold;
    });
    const std::int64_t high = budget - rest.Envelope.MinGold();
    const auto top = static_cast<std::size_t>(limits.Top);
    std::vector<int> choiceOfGroup(context.Space.Groups.size(), -1);
    std::vector<const TSetValue *> values(groups.size());
    std::vector<std::size_t> byBound;
    std::vector<std::int64_t> groupBound(groups.size());
    TPoll poll(context);
    for (auto r = runs.begin(); r != runs.end();) {
        auto end = r;
        std::int64_t best = r->Best;
        TWide margin = r->Margin;
        for (; end != runs.end() && end->Key == r->Key; ++end) {
            best = std::max(best, end->Best);
            margin = std::max(margin, end->Margin);
        }
        // The groups of complete for this key, once some child of it passes its own bound: many
        // keys have none, and each group's set value is a lookup.
        bool grouped = false;
        const std::int64_t sets = context.Sets.ScoreBound(r->Key, rest.SetTable);
        for (; r != end; ++r) {
            const TChoice &c = choices[r->Choice];
            for (std::size_t p = r->Begin; p < r->End && !(grouped && byBound.empty()); ++p) {
                if (poll.Stop())
                    return TBuildResult::Cancelled;
                const TEntry &parent = parents[p];
                TEntry child;
                child.Gold = parent.Gold + c.Gold;
                if (child.Gold > high) {
                    if (byGold)
                        break;
                    continue;
                }
                child.Score = parent.Score + c.Score;
                // The bound the child would be kept by in its layer, then the pairs' as Combine's.
                if (!context.Reaches(child.Score + *rest.Envelope.At(budget - child.Gold) + sets))
                    continue;
                if (!grouped) {
                    if (poll.Stop(groups.size()))
                        return TBuildResult::Cancelled;
                    // The most the set bonuses give this key with what complete can add.
                    GroupsFor(context, r->Key, margin, best, sets, groups, bound, values, groupBound, byBound);
                    grouped = true;
                }
                child.Combat = parent.Combat + c.Combat;
                bool traced = false;
                for (const std::size_t g : byBound) {
                    if (!context.Reaches(child.Score + groupBound[g]))
                        break; // and so do the groups after it
                    const TKeyGroup &group = groups[g];
                    const auto fit = static_cast<std::size_t>(
                        std::upper_bound(group.Golds.begin(), group.Golds.end(), budget - child.Gold) -
                        group.Golds.begin());
                    for (std::size_t k = 0; fit > 0 && k < top; ++k) {
                        const std::int32_t y = group.Prefix[(fit - 1) * top + k];
                        if (y < 0 ||
                            !context.Reaches(child.Score + complete.Entries[static_cast<std::size_t>(y)].Score +
                                             values[g]->Score))
                            break;
                        if (!traced) {
                            partial.ChoicesOf(p, choiceOfGroup);
                            choiceOfGroup[static_cast<std::size_t>(last)] = static_cast<int>(r->Choice);
                            traced = true;
                        }
                        OfferWith(context, child, complete, static_cast<std::size_t>(y), values[g]->Score,
                                  choiceOfGroup);
                    }
                }
            }
        }
    }
    return TBuildResult::Done;
}

namespace {

struct TDepthFirst {
    TContext &Context;
    std::vector<int> Groups;          // in the order they are filled
    std::vector<const TRest *> Rests; // what each depth leaves open
    std::vector<int> ChoiceOfGroup;
    std::size_t Steps = 0;
    bool Stopped = false;

    void Fill(std::size_t depth, std::int64_t score, std::int64_t gold, TSetKey key, const TStatSums &stats)
    {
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
            TStatSums next = stats;
            for (int j = 0; j < Context.Space.Limits.Stats; ++j)
                next[static_cast<std::size_t>(j)] += choice.Stats[static_cast<std::size_t>(j)];
            const TSetKey nextKey = Context.Sets.Add(key, choice.Pieces);
            if (!Rests[depth]->Admits(Context, score + choice.Score, gold + choice.Gold, nextKey, next.data(),
                                      Context.Threshold()))
                continue;
            ChoiceOfGroup[g] = static_cast<int>(c);
            Fill(depth + 1, score + choice.Score, gold + choice.Gold, nextKey, next);
        }
        ChoiceOfGroup[g] = -1;
    }
};

} // namespace

bool SearchDepthFirst(TContext &context, const TFrontier &frontier, const std::vector<int> &others)
{
    TDepthFirst search{context, frontier.Pending, {}, std::vector<int>(context.Space.Groups.size(), -1)};
    search.Groups.insert(search.Groups.end(), others.begin(), others.end());
    for (std::size_t d = 0; d < search.Groups.size(); ++d)
        search.Rests.push_back(
            &RestOf(context,
                    std::vector<int>(search.Groups.begin() + static_cast<std::ptrdiff_t>(d) + 1, search.Groups.end())));
    const auto statCount = static_cast<std::size_t>(context.Space.Limits.Stats);
    for (std::size_t e = 0; e < frontier.Entries.size() && !search.Stopped; ++e) {
        frontier.ChoicesOf(e, search.ChoiceOfGroup);
        const TEntry &entry = frontier.Entries[e];
        TStatSums stats{};
        std::copy_n(frontier.Stats.begin() + static_cast<std::ptrdiff_t>(e * statCount), statCount, stats.begin());
        search.Fill(0, entry.Score, entry.Gold, entry.Key, stats);
    }
    return !search.Stopped;
}

} // namespace outfitter::search

namespace outfitter::search {
namespace {

// The partial outfits begin..end of a frontier as a frontier of their own, their Seq renumbered
// in the same order from 0 as the next layer expects.
TFrontier RunOf(const TFrontier &partial, std::size_t begin, std::size_t end)
{
    const auto statCount = partial.Caps.size();
    TFrontier run;
    run.Groups = partial.Groups;
    run.Pending = partial.Pending;
    run.History = partial.History;
    if (!run.History.empty())
        run.History.back().assign(partial.History.back().begin() + static_cast<std::ptrdiff_t>(begin),
                                  partial.History.back().begin() + static_cast<std::ptrdiff_t>(end));
    run.Entries.assign(partial.Entries.begin() + static_cast<std::ptrdiff_t>(begin),
                       partial.Entries.begin() + static_cast<std::ptrdiff_t>(end));
    run.Stats.assign(partial.Stats.begin() + static_cast<std::ptrdiff_t>(begin * statCount),
                     partial.Stats.begin() + static_cast<std::ptrdiff_t>(end * statCount));
    run.Caps = partial.Caps;
    std::vector<std::int32_t> bySeq(run.Entries.size());
    for (std::size_t i = 0; i < bySeq.size(); ++i)
        bySeq[i] = static_cast<std::int32_t>(i);
    std::sort(bySeq.begin(), bySeq.end(), [&](std::int32_t x, std::int32_t y) {
        return run.Entries[static_cast<std::size_t>(x)].Seq < run.Entries[static_cast<std::size_t>(y)].Seq;
    });
    for (std::size_t rank = 0; rank < bySeq.size(); ++rank)
        run.Entries[static_cast<std::size_t>(bySeq[rank])].Seq = static_cast<std::int64_t>(rank);
    return run;
}

bool CombineRun(TContext &context, const TFrontier &partial, std::size_t begin, std::size_t end,
                const TFrontier &complete, const std::vector<int> &others)
{
    TFrontier run = RunOf(partial, begin, end);
    switch (ExtendFrontier(context, others, run)) {
    case TBuildResult::Cancelled:
        return false;
    case TBuildResult::Done:
        return Combine(context, run, complete);
    case TBuildResult::TooLarge:
        break;
    }
    // The run holds the last layer that fitted: its partial outfits go on in runs of their own.
    if (end - begin == 1 && run.Groups.size() == partial.Groups.size())
        return SearchDepthFirst(context, run, others);
    return CombineInRuns(context, run, complete, others);
}

} // namespace

bool CombineInRuns(TContext &context, const TFrontier &partial, const TFrontier &complete,
                   const std::vector<int> &others)
{
    const std::size_t held = context.HeldBytes;
    context.HeldBytes = held + partial.Bytes();
    // All of them did not fit: halves first, each split further while it does not fit.
    const std::size_t size = partial.Entries.size(), middle = size / 2;
    const bool done = size < 2 ? CombineRun(context, partial, 0, size, complete, others)
                               : CombineRun(context, partial, 0, middle, complete, others) &&
                                     CombineRun(context, partial, middle, size, complete, others);
    context.HeldBytes = held;
    return done;
}

} // namespace outfitter::search
