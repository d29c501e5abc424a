#pragma once

#include "catalogue/DataUnit.h"
#include "catalogue/SetsReader.h"

#include <vector>

// The best-outfit search: at 1,000, 10,000 and 100,000 artifacts with a level limit and a
// budget, items only and with set bonuses and two minimums, beside the time LoadCatalogue and
// LoadSets take to read the same data; then the adversarial family at 45, 90, 180 and 360
// artifacts, each run in a process of its own (RunAdversarial) for its peak memory, the family
// with rival set records, the best by level, every weight 0 or many equal scores, and how soon
// a cancel answers; each figure beside its goal.
void BenchBestOutfit();

// One search of the adversarial family; prints the milliseconds, the peak resident memory in
// KiB and the best score.
// rival: the family with rival sets instead.
int RunAdversarial(int count, bool sets, int top, bool rival);

// The realistic catalogue of this size alone.
void BenchCatalogue(int count);

// Every weight 0, minimums alone, many equal scores: at the demo's size and at 10,000 artifacts
// (also part of BenchBestOutfit).
void BenchEqualScores();

// How soon a cancelled search of the adversarial family answers (also part of BenchBestOutfit).
void BenchCancel();

// The realistic catalogue of this size and its set records, for the other benches of the search.
std::vector<outfitter::TArtifact> RealisticCatalogue(int count);
std::vector<outfitter::TSetBonus> RealisticSetRecords();
