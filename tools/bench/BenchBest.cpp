#include "bench/BenchBest.h"

#include "bench/BenchData.h"
#include "catalogue/CatalogueReader.h"
#include "search/Optimiser.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <vector>

using namespace outfitter;
using namespace outfitter::bench;
namespace fs = std::filesystem;

namespace {

// Prices, levels and bonuses spread like a real game's: dearer artifacts of higher levels give
// more, with noise, so that no slot's choices are sorted by a single number.
std::vector<TArtifact> Catalogue(int count)
{
    std::mt19937 rng(7);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<TArtifact> items(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        TArtifact &a = items[static_cast<std::size_t>(n)];
        a.Name = "Artifact " + std::to_string(n);
        a.Slot = static_cast<std::uint8_t>(n % SlotCount);
        a.Level = pick(1, 20);
        const int power = a.Level + pick(0, 10);
        a.Cost[0] = pick(0, 9) == 0 ? 0 : power * pick(50, 150);
        if (pick(0, 4) == 0)
            a.Cost[static_cast<std::size_t>(pick(1, 6))] = pick(1, 3);
        a.Repair = power * pick(5, 20);
        a.Durability = pick(10, 70);
        for (auto &b : a.Bonus)
            b = pick(0, 2) == 0 ? pick(-1, power / 3) : 0;
        const int marker = pick(0, 19);
        a.Other = marker == 0 ? "FONLY" : marker == 1 ? "MONLY" : "";
        a.ImagePath = "Images\\a" + std::to_string(n) + ".jpg";
    }
    return items;
}

template <typename Run> double MedianMs(int runs, Run run)
{
    using TClock = std::chrono::steady_clock;
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = TClock::now();
        run();
        ms.push_back(std::chrono::duration<double, std::milli>(TClock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

} // namespace

void BenchBestOutfit()
{
    const fs::path dir = fs::temp_directory_path() / ("outfitter-bench-best-" + std::to_string(::getpid()));
    for (int count : {1000, 10000, 100000}) {
        fs::create_directories(dir);
        // 250 artifacts a category.
        WriteCatalogue(dir, Catalogue(count), std::max(1, count / 250));
        std::vector<TArtifact> items;
        const double loadMs = MedianMs(3, [&] {
            items.clear();
            LoadCatalogue(items, nullptr, dir.string());
        });

        TBestQuery query;
        query.MaxLevel = 12;
        query.Budget = 20000;
        TBestOutfit best;
        const double bestMs = MedianMs(5, [&] { best = FindBestOutfit(items, query); });
        std::printf("best outfit, %6d artifacts:     %8.2f ms (score %lld; LoadCatalogue %.1f ms, ratio %.2f)\n", count,
                    bestMs, static_cast<long long>(best.Score), loadMs, bestMs / loadMs);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}
