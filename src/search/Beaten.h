#pragma once
// "A better one exists": the artifacts that another artifact of the catalogue beats outright,
// so that a player never needs them. Computed once per catalogue: a sort per slot and a sweep
// that compares each artifact with the few that nothing beats, never every pair.

#include "catalogue/DataUnit.h"
#include "catalogue/PageMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace outfitter {

constexpr std::int32_t NotBeaten = -1;

// True when better beats worse. Both fit a slot of the doll, the same one (the two ring codes
// count as one: a ring goes into either ring slot); every hero who may wear worse may wear better
// (the sex markers: an unmarked artifact may be beaten only by an unmarked one, a women's one by
// an unmarked or a women's one); better belongs to worse's set, or worse belongs to none; their
// other properties are the same text, or neither has any (an Other text that is blank or a sex
// marker has none: a property may help or hurt, and no rule can weigh a free text). Then the
// figures: better needs no higher level, costs no more gold in total (GoldShare), no more repair
// and no more per combat (CombatCost), has every stat at least as high, and at least one of these
// figures strictly better. Two artifacts alike in all of it do not beat each other.
bool Beats(const TArtifact &better, const TArtifact &worse);

// For each artifact, the index of one artifact that beats it, or NotBeaten. Of all that beat it,
// the one named is the lowest index among those that nothing beats: the better one a hint names
// carries no mark of its own, and one always exists, since beating is transitive. With pages,
// only the artifacts placed on a page take part (a record cut short by a failed load neither is
// beaten nor beats).
std::vector<std::int32_t> BeatenBy(const std::vector<TArtifact> &items, const TPageMap *pages = nullptr);

// The hint's line for a beaten artifact, UTF-8: "Есть лучше: " and the better one's name; empty
// for one that is not beaten (or an index outside either list).
std::string BeatenHintLine(const std::vector<TArtifact> &items, const std::vector<std::int32_t> &beatenBy,
                           std::int32_t index);

} // namespace outfitter
