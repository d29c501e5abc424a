/*
 * Measures how long BeatenBy takes beside the load it would lengthen. Three catalogues are
 * generated in memory, then each in turn is written to a temporary folder, loaded back and marked,
 * so the marks are timed on records as the loader delivers them. The printed row relates the two
 * times; the folder is removed before the next catalogue is written.
 */
#include "bench/BenchBeaten.h"

#include "bench/BenchData.h"
#include "catalogue/Catalogue.h"
#include "search/Beaten.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace outfitter;
using namespace outfitter::bench;
namespace fs = std::filesystem;

namespace {

// Keeps the fastest run, since other load on the machine only adds time. With runs at 0 the
// starting 1e30 comes back.
double BestMs(int runs, const std::function<void()> &run)
{
    using TClock = std::chrono::steady_clock;
    double best = 1e30;
    for (int i = 0; i < runs; ++i) {
        const auto start = TClock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(TClock::now() - start).count());
    }
    return best;
}

// Dearer artifacts of higher levels give more, with noise; most stats 0; one in ten marked for
// one sex, one in twenty of a set, one in fifty with a property of its own.
std::vector<TArtifact> GameLike(int count)
{
    // The fixed seed repeats the same catalogue on every run. All fields draw from this one
    // sequence, so adding or reordering a pick changes every later value.
    std::mt19937 rng(11);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<TArtifact> items(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        TArtifact &a = items[static_cast<std::size_t>(n)];
        a.Name = "Artifact " + std::to_string(n);
        a.Slot = static_cast<std::uint8_t>(n % SlotCount);
        a.Level = pick(1, 20);
        // Ranges from 1 to 30 and ties price, repair and stats together: power 12 gives 600 to
        // 1800 gold when not free, repair 60 to 240 and stats up to 4.
        const int power = a.Level + pick(0, 10);
        a.Cost[0] = pick(0, 9) == 0 ? 0 : power * pick(50, 150);
        a.Repair = power * pick(5, 20);
        a.Durability = pick(10, 70);
        for (auto &b : a.Bonus)
            b = pick(0, 2) == 0 ? pick(-1, power / 3) : 0;
        const int marker = pick(0, 19);
        // The property is drawn only when neither sex marker was, so it falls on one in fifty of
        // the rest.
        a.Other = marker == 0 ? "FONLY" : marker == 1 ? "MONLY" : pick(0, 49) == 0 ? "Resists fire" : "";
        a.SetIndex = static_cast<std::uint8_t>(pick(0, 19) == 0 ? pick(1, 12) : 0);
    }
    return items;
}

// Every figure drawn on its own: level, gold, repair, durability and all seven stats.
std::vector<TArtifact> Drawn(int count)
{
    std::mt19937 rng(13);
    const auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    std::vector<TArtifact> items(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        TArtifact &a = items[static_cast<std::size_t>(n)];
        a.Name = "Artifact " + std::to_string(n);
        a.Slot = static_cast<std::uint8_t>(n % SlotCount);
        a.Level = pick(1, 20);
        a.Cost[0] = pick(100, 5000);
        a.Repair = pick(10, 500);
        a.Durability = pick(10, 70);
        for (auto &b : a.Bonus)
            b = pick(-2, 8);
    }
    return items;
}

} // namespace

void BenchBeaten()
{
    constexpr int Count = 100000;
    // The process id keeps benches running at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("outfitter-bench-beaten-" + std::to_string(::getpid()));
    std::printf("| Beaten marks, %d artifacts | Load | Marks | / load | Beaten |\n|---|---:|---:|---:|---:|\n", Count);
    std::vector<TArtifact> startUp;
    for (int n = 0; n < Count; ++n)
        startUp.push_back(GeneratedArtifact(n));
    const std::pair<const char *, std::vector<TArtifact>> catalogues[] = {
        {"the start-up table's", std::move(startUp)},
        {"spread like a game's", GameLike(Count)},
        {"every figure drawn", Drawn(Count)},
    };
    for (const auto &[name, items] : catalogues) {
        fs::create_directories(dir);
        WriteCatalogue(dir, items, Categories(Count));
        // The records as start-up reads them, page map included; its thumbnails and Sets.dat
        // would only make the load, and so the ratio's floor, longer.
        TCatalogue loaded;
        const double loadMs = BestMs(5, [&] {
            // Emptied inside the timed run so that each load starts from nothing; the last one
            // loaded is what the marks below work on.
            loaded = TCatalogue();
            LoadWholeCatalogue(loaded, false, dir.string());
        });
        std::vector<std::int32_t> by;
        const double marksMs = BestMs(5, [&] { by = BeatenBy(loaded.Items, &loaded.Pages); });
        const auto beaten = std::count_if(by.begin(), by.end(), [](std::int32_t b) { return b != NotBeaten; });
        std::printf("| %s | %.1f ms | %.2f ms | %.1f%% | %lld |\n", name, loadMs, marksMs, 100.0 * marksMs / loadMs,
                    static_cast<long long>(beaten));
        std::fflush(stdout);
        std::error_code ec;
        // With the error code passed, a folder that cannot be removed does not throw and end the
        // bench.
        fs::remove_all(dir, ec);
    }
    // Only printed for the reader to compare with the / load column; no result is checked against
    // it.
    std::printf("Goal: the marks add at most 10%% to the load.\n");
}
