#pragma once

// The best-outfit search at 1,000, 10,000 and 100,000 artifacts with a level limit and a
// budget, beside the time LoadCatalogue takes to read the same catalogue.
void BenchBestOutfit();
