/*
 * Times searches that carry a cap, a purchase limit or a range of levels, and prints each result
 * as a row of a Markdown table with its goal. A plain search runs first, and caps and minimums are
 * worked out from its totals, so they grow with the catalogue. BestMs then gives the least time of
 * several runs, and WorstCancelMs uses that time to place its cancels, so it has to run after it.
 * Runs share one convention: they take a cancel flag and return false when stopped by it.
 */
#include "bench/BenchBestLimits.h"

#include "bench/BenchBest.h"
#include "bench/BenchData.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/SetsReader.h"
#include "outfit/Totals.h"
#include "search/Optimiser.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using namespace outfitter;
using namespace outfitter::bench;
namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;

// The best of some runs, each stopped past limitMs (then infinity): the others' load on a
// shared machine only ever adds time.
template <typename Run> double BestMs(int runs, double limitMs, Run run)
{
    // 1e30 stands for infinity, and Shown and Ratio take anything above 1e29 as stopped.
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        std::atomic<bool> cancel = false, done = false;
        // The timer looks at done every 5 ms, so a short run doesn't wait for the whole limit. The
        // join may still wait for the last sleep, but ms has been read by then and leaves it out.
        std::thread timer([&] {
            const auto until = TClock::now() + std::chrono::duration<double, std::milli>(limitMs);
            while (!done && TClock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cancel = true;
        });
        const auto start = TClock::now();
        const bool finished = run(&cancel);
        const double ms = MsSince(start);
        done = true;
        timer.join();
        // One stopped run makes the whole result infinite, even if earlier runs finished in time.
        if (!finished)
            return 1e30;
        best = std::min(best, ms);
    }
    return best;
}

std::string Shown(double ms)
{
    char text[64];
    if (ms > 1e29)
        std::snprintf(text, sizeof text, "stopped");
    else
        std::snprintf(text, sizeof text, "%.2f ms", ms);
    return text;
}

// The quotient as text, 30 ms to 12 ms giving "2.50", or a dash when the first time is that of a
// stopped run.
std::string Ratio(double ms, double to)
{
    char text[64];
    if (ms > 1e29)
        return "-";
    std::snprintf(text, sizeof text, "%.2f", ms / to);
    return text;
}

// The worst time from setting the cancel flag to the answer, the flag set at ten points spread
// over a search that takes fullMs.
template <typename Run> double WorstCancelMs(double fullMs, Run run)
{
    double worst = 0;
    for (int point = 0; point < 10; ++point) {
        std::atomic<bool> cancel = false;
        TClock::time_point setAt = TClock::now();
        std::thread canceller([&] {
            // With fullMs 200 the flag is set after 0, 20, 40 and so on up to 180 ms, so the start
            // of the search is covered as well as its late stages.
            std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(fullMs * point / 10));
            setAt = TClock::now();
            cancel = true;
        });
        const bool stopped = !run(&cancel);
        const TClock::time_point answeredAt = TClock::now();
        // The other thread writes setAt, so it may be read only after this join.
        canceller.join();
        // A run that finished before it saw the flag has no answer to time and is passed over. If
        // none was stopped the result stays 0.
        if (stopped)
            worst = std::max(worst, std::chrono::duration<double, std::milli>(answeredAt - setAt).count());
    }
    return worst;
}

// Name is the text for the table. Query is copied for each run, which then fills in its own Cancel
// and, where needed, Top.
struct TLimitQuery {
    std::string Name;
    TBestQuery Query;
};

// The queries that go through the depth-first search (a cap, a purchase limit), at level 12
// within a budget of 20,000: the attack capped at two thirds of what the best outfit without a
// cap reaches, with a set constraint too, two caps, and half the budget to spend with every
// third artifact owned.
std::vector<TLimitQuery> LimitQueries(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets)
{
    TBestQuery base;
    base.MaxLevel = 12;
    base.Budget = 20000;
    const TBestOutfits plain = FindBestOutfits(items, sets, base);
    // Everything below is scaled from the first outfit found here, so the plain query has to have
    // an answer.
    const TTotals t = ComputeTotals(plain.Outfits.at(0).Worn, items, sets, {});
    std::vector<TLimitQuery> queries;
    TBestQuery q = base;
    // Multiplying before dividing keeps the integer result useful: a total of 20 gives 40 / 3 =
    // 13. The floor of 1 covers totals of 1 or less.
    q.Cap[0] = std::max(1, t.StatsWithSets[0] * 2 / 3);
    queries.push_back({"--cap 0=" + std::to_string(*q.Cap[0]), q});
    TBestQuery noSets = q;
    noSets.CountSets = false;
    queries.push_back({"--cap 0=" + std::to_string(*q.Cap[0]) + " --no-sets", noSets});
    TBestQuery withSet = q;
    withSet.SetAtLeast[1] = 2;
    queries.push_back({"--cap 0=" + std::to_string(*q.Cap[0]) + " --set 1>=2", withSet});
    TBestQuery two = q;
    two.Cap[4] = std::max(1, t.StatsWithSets[4] / 2);
    queries.push_back({"--cap 0=" + std::to_string(*q.Cap[0]) + " --cap 4=" + std::to_string(*two.Cap[4]), two});
    // Starts from base, not q, so this query has a purchase limit but no cap.
    TBestQuery spend = base;
    spend.Spend = 10000;
    // One flag for each item, in the order of items: of 114 artifacts, numbers 0, 3, 6 up to 111
    // are owned, 38 in all.
    spend.Owned.assign(items.size(), false);
    for (std::size_t i = 0; i < items.size(); i += 3)
        spend.Owned[i] = true;
    queries.push_back({"--spend 10000 (a third owned)", spend});
    return queries;
}

void BenchLimitQueries(const std::vector<int> &counts)
{
    // The process id keeps two benches running at once out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("outfitter-bench-limits-" + std::to_string(::getpid()));
    std::printf("| Artifacts | Load | Query | Top 1 | Top 5 | / load | Worst cancel | Goal |\n"
                "|---:|---:|---|---:|---:|---:|---:|---|\n");
    for (int count : counts) {
        fs::create_directories(dir);
        // 114 / 250 is 0, and WriteCatalogue divides by the number of categories, hence at least
        // 1. 10,000 artifacts give 40.
        WriteCatalogue(dir, RealisticCatalogue(count), std::max(1, count / 250));
        std::ofstream(dir / SetsFileName, std::ios::binary) << EncodeSets(RealisticSetRecords());
        TCatalogue loaded;
        // Each run loads into a fresh catalogue, and the last one loaded is what the searches
        // below use. The load takes no notice of the flag and always counts as finished.
        const double loadMs = BestMs(9, 1e9, [&](const std::atomic<bool> *) {
            loaded = TCatalogue();
            LoadWholeCatalogue(loaded, true, dir.string());
            return true;
        });
        const std::vector<TArtifact> &items = loaded.Items;
        const std::vector<TSetBonus> &sets = loaded.Sets;
        for (TLimitQuery &lq : LimitQueries(items, sets)) {
            const auto search = [&](int top) {
                // top is copied because the returned lambda outlives the call that made it. The
                // rest is held by reference and lives through the loop's pass.
                return [&, top](const std::atomic<bool> *cancel) {
                    TBestQuery q = lq.Query;
                    q.Top = top;
                    q.Cancel = cancel;
                    return FindBestOutfits(items, sets, q).Error != TBestError::Cancelled;
                };
            };
            const double one = BestMs(3, 10000, search(1));
            const double five = BestMs(3, 10000, search(5));
            // A stopped search has the time 1e30, so the cancels are then spread over the 10 s
            // limit instead.
            const double cancel = WorstCancelMs(std::min(five, 10000.0), search(5));
            // The smallest catalogue is held to a fixed 100 ms, the larger ones to twice their own
            // load time.
            const bool demo = count < 1000;
            const bool met = (demo ? one <= 100 && five <= 100 : five <= 2 * loadMs) && cancel <= 100;
            std::printf("| %d | %.1f ms | %s | %s | %s | %s | %.1f ms | %s, cancel <= 100 ms: %s |\n", count, loadMs,
                        lq.Name.c_str(), Shown(one).c_str(), Shown(five).c_str(), Ratio(five, loadMs).c_str(), cancel,
                        demo ? "each <= 100 ms" : "top 5 <= 2 x load", met ? "met" : "NOT met");
            std::fflush(stdout);
        }
        // With an error code a failed removal doesn't throw and end the bench.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

// The best by level 1 to 20 beside one search at level 20 (budget 20,000, every weight 1, sets
// counted): plain, with two minimums, and capped.
void BenchLevels(int count)
{
    const std::vector<TArtifact> items = RealisticCatalogue(count);
    const std::vector<TSetBonus> sets = RealisticSetRecords();
    TBestQuery plain;
    plain.Budget = 20000;
    plain.MaxLevel = 20;
    const TTotals t = ComputeTotals(FindBestOutfits(items, sets, plain).Outfits.at(0).Worn, items, sets, {});
    std::vector<TLimitQuery> queries(3);
    queries[0] = {"budget 20,000", plain};
    queries[1] = {"and two minimums", plain};
    // Two more than the plain best reaches, so that outfit no longer qualifies and the search has
    // to find another.
    queries[1].Query.Minimum[0] = t.StatsWithSets[0] + 2;
    queries[1].Query.Minimum[1] = t.StatsWithSets[1] + 2;
    queries[2] = {"and a cap on attack", plain};
    queries[2].Query.Cap[0] = std::max(1, t.StatsWithSets[0] * 2 / 3);
    for (TLimitQuery &lq : queries) {
        const double oneMs = BestMs(9, 10000, [&](const std::atomic<bool> *cancel) {
            TBestQuery q = lq.Query;
            q.Cancel = cancel;
            return FindBestOutfits(items, sets, q).Error != TBestError::Cancelled;
        });
        const auto levels = [&](const std::atomic<bool> *cancel) {
            TBestQuery q = lq.Query;
            q.Cancel = cancel;
            const std::vector<TLevelRow> rows = FindBestByLevel(items, sets, q, 1, 20);
            // Finished means a row for each of the 20 levels and a last row that wasn't cancelled.
            // A shorter list counts as stopped.
            return rows.size() == 20 && rows.back().Best.Error != TBestError::Cancelled;
        };
        const double allMs = BestMs(9, 30000, levels);
        const double cancel = WorstCancelMs(std::min(allMs, 30000.0), levels);
        std::printf("| %d | %s | %s | %s | %s | %.1f ms | <= 3, cancel <= 100 ms: %s |\n", count, lq.Name.c_str(),
                    Shown(oneMs).c_str(), Shown(allMs).c_str(), Ratio(allMs, oneMs).c_str(), cancel,
                    allMs <= 3 * oneMs && cancel <= 100 ? "met" : "NOT met");
        std::fflush(stdout);
    }
}

} // namespace

void BenchBestLimits()
{
    std::printf("Best outfit with a cap or a purchase limit, realistic catalogues (level <= 12, budget 20,000, every "
                "weight 1), best of 3, each stopped past 10 s:\n\n");
    BenchLimitQueries({114, 1000, 10000});
    // The blank line ends the table, so the next heading isn't read as one of its rows.
    std::printf("\n");
    BenchBestLevels();
}

void BenchBestLevels()
{
    std::printf("Best by level, realistic catalogues, best of 9, each stopped past 30 s:\n\n"
                "| Artifacts | Query | One search (level 20) | Levels 1-20 | / one | Worst cancel | Goal |\n"
                "|---:|---|---:|---:|---:|---:|---|\n");
    BenchLevels(1000);
    BenchLevels(10000);
}
