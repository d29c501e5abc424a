#pragma once

// The best-outfit search where a cap or a purchase limit sends it depth first, at the demo's size,
// 1,000 and 10,000 artifacts beside the catalogue's load, and the best by level 1 to 20 beside one
// search; each with how soon a cancel answers and its goal.
void BenchBestLimits();

// Only the best by level, at 1,000 and 10,000 artifacts.
void BenchBestLevels();
