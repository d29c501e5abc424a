/*
 * Times FindUpgrades against loading the same catalogue from disk and prints one Markdown row per
 * size. Each round writes generated artifacts and set texts into a temporary folder, loads them
 * back, picks a worn outfit and then times two queries. Both use the same TUpgradeQuery, so the
 * unrestricted one has to run before Owned and Spend are filled in. The folder carries the process
 * id, so two benches running at once do not share it, and it is removed after each size.
 */
#include "bench/BenchUpgrades.h"

#include "bench/BenchData.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/SetsReader.h"
#include "search/Upgrades.h"
#include "text/TextCodec.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace outfitter;
namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;

// Three tiers for each set, at 2, 4 and 6 pieces, each text with stat amounts to read.
std::vector<TSetBonus> Sets()
{
    std::vector<TSetBonus> sets;
    // Starts at 1 because set 0 means no set. Set 3, for example, gets +2, +4 and +6 in its first
    // amount and +1, +2 and +3 in its last.
    for (std::size_t s = 1; s < SetNumberCount; ++s)
        for (int count = 2; count <= 6; count += 2)
            sets.push_back({static_cast<std::uint8_t>(s), count,
                            Utf8ToCp1251("Комплект " + std::to_string(s) + ": Атака +" + std::to_string(count) +
                                         ", Удача +1, Инициатива +" + std::to_string(count / 2))});
    return sets;
}

// The best of some runs: on a shared machine the others' load only ever adds time.
template <typename Run> double BestMs(int runs, Run run)
{
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = TClock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(TClock::now() - start).count());
    }
    return best;
}

} // namespace

void BenchUpgrades()
{
    const fs::path dir = fs::temp_directory_path() / ("outfitter-bench-upgrades-" + std::to_string(::getpid()));
    std::printf("What to buy next, 100 rows, beside loading the catalogue (best of 5):\n\n"
                "| Artifacts | Load | Upgrades | / load | Owned and --spend | / load | Rows (pairs) |\n"
                "|---:|---:|---:|---:|---:|---:|---:|\n");
    for (int count : {1000, 10000, 100000}) {
        fs::create_directories(dir);
        std::vector<TArtifact> items;
        for (int n = 0; n < count; ++n)
            items.push_back(bench::GeneratedArtifact(n));
        bench::WriteCatalogue(dir, items, std::max(1, count / 250));
        // The stream is a temporary, so the file is closed at the end of this statement, before
        // the load below reads it.
        std::ofstream(dir / SetsFileName, std::ios::binary) << EncodeSets(Sets());
        TCatalogue loaded;
        const double loadMs = BestMs(5, [&] {
            // Each run loads into an empty catalogue. Freeing the previous run's data falls inside
            // the timed part.
            loaded = TCatalogue();
            LoadWholeCatalogue(loaded, true, dir.string());
        });
        // The first artifact of each slot worn, a piece of set 0 (no set) where one comes early.
        TUpgradeQuery query;
        for (std::size_t i = 0; i < loaded.Items.size(); ++i) {
            const std::uint8_t slot = loaded.Items[i].Slot;
            if (query.Worn[slot] == NoArtifact && (slot > 0 || i > 0))
                query.Worn[slot] = static_cast<std::int32_t>(i);
        }
        query.Worn[0] = 0;
        TUpgrades all;
        const double allMs = BestMs(5, [&] { all = FindUpgrades(loaded.Items, loaded.Sets, query); });
        // One flag per loaded record, false at first; the loop then marks 0, 3, 6 and so on, 334
        // of 1,000.
        query.Owned.resize(loaded.Items.size());
        for (std::size_t i = 0; i < query.Owned.size(); i += 3)
            query.Owned[i] = true;
        query.Spend = 1200;
        TUpgrades limited;
        const double limitedMs = BestMs(5, [&] { limited = FindUpgrades(loaded.Items, loaded.Sets, query); });
        const auto pairs =
            std::count_if(all.Rows.begin(), all.Rows.end(), [](const TUpgrade &u) { return u.Buy.size() == 2; });
        std::printf("| %d | %.1f ms | %.2f ms | %.2f | %.2f ms | %.2f | %zu (%td) |\n", count, loadMs, allMs,
                    allMs / loadMs, limitedMs, limitedMs / loadMs, all.Rows.size(), pairs);
        std::fflush(stdout);
        // With an error code a failed removal does not throw, and the remaining sizes are still
        // measured.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}
