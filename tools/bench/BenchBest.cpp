#include "bench/BenchBest.h"

#include "bench/BenchData.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueReader.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/SetsReader.h"
#include "search/Optimiser.h"
#include "text/TextCodec.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace outfitter;
using namespace outfitter::bench;
namespace fs = std::filesystem;

namespace {

// The set bonuses of the benches, shaped like the demo's: sets 1 to 3 in every slot with a
// bonus at 3 and 6 pieces and the full set, sets 4 to 11 in four or five slots with bonuses at
// 2 and 4 pieces, set 12 with its exact tiers.
std::vector<TSetBonus> SetRecords()
{
    std::vector<TSetBonus> sets;
    const auto add = [&](int set, int count, const char *text) {
        sets.push_back({static_cast<std::uint8_t>(set), count, Utf8ToCp1251(text)});
    };
    for (int s = 1; s <= 3; ++s) {
        add(s, 3, "Удача +1, Атака +1");
        add(s, 6, "Удача +1, Инициатива +2, Атака +1");
        add(s, 9, "Полный комплект: Атака +4, Защита +2, Удача +2, Инициатива +3");
    }
    const char *pairs[] = {"Инициатива +1", "Атака +1", "Сила магии +1", "Защита +1",
                           "Удача +1",      "Атака +2", "Знания +1",     "Мораль +1"};
    for (int s = 4; s <= 11; ++s) {
        add(s, 2, pairs[s - 4]);
        add(s, 4, "Атака +3, Защита +2; шаги не слышны");
    }
    add(12, 2, "Мораль +1");
    add(12, 3, "Мораль +1, Удача +1");
    add(12, 5, "Мораль +3, Удача +2");
    return sets;
}

// The slots a set's pieces go into: every slot for sets 1 to 3, four or five for the others.
bool SetHasSlot(int set, int slot) { return set <= 3 || (slot * 7 + set * 3) % 9 < 4 + set % 2; }

// Prices, levels and bonuses spread like a real game's: dearer artifacts of higher levels give
// more, with noise, so that no slot's choices are sorted by a single number. About one in
// twenty belongs to a set, in one of its slots.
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
        if (pick(0, 19) == 0) {
            const int set = pick(1, 12);
            if (SetHasSlot(set, a.Slot))
                a.SetIndex = static_cast<std::uint8_t>(set);
        }
        a.ImagePath = "Images\\a" + std::to_string(n) + ".jpg";
    }
    return items;
}

// Nine slots of artifacts whose attack is their gold cost, 1,000 to 100,000: every outfit is
// as good as its price, so no artifact beats another and only the budget decides. With sets,
// every fifth artifact is a piece of a set with a piece in its slot.
std::vector<TArtifact> Adversarial(int count, bool sets)
{
    std::mt19937 rng(static_cast<unsigned>(count));
    std::uniform_int_distribution<int> gold(1000, 100000);
    std::vector<TArtifact> items(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        TArtifact &a = items[static_cast<std::size_t>(n)];
        a.Slot = static_cast<std::uint8_t>(n % SlotCount);
        a.Cost[0] = gold(rng);
        a.Bonus[0] = a.Cost[0];
        a.Durability = 10 + n % 60;
        if (sets && n % 5 == 0) {
            for (int set = 1 + n / 5 % 12, tries = 0; tries < 12; set = set % 12 + 1, ++tries)
                if (SetHasSlot(set, a.Slot)) {
                    a.SetIndex = static_cast<std::uint8_t>(set);
                    break;
                }
        }
    }
    return items;
}

// The harder family: the same nine slots, but each artifact of one of five sets or of none, and
// set records that give attack at 2, 3 and 5 pieces in amounts that rival the artifacts'.
std::vector<TArtifact> RivalSets(int count)
{
    std::vector<TArtifact> items = Adversarial(count, false);
    for (std::size_t n = 0; n < items.size(); ++n)
        items[n].SetIndex = static_cast<std::uint8_t>(n / SlotCount % 6);
    return items;
}

std::vector<TSetBonus> RivalSetRecords()
{
    std::vector<TSetBonus> records;
    for (int set = 1; set <= 5; ++set)
        for (const auto &[count, text] : {std::pair{2, "Атака +40000"}, {3, "Атака +90000"}, {5, "Атака +200000"}})
            records.push_back({static_cast<std::uint8_t>(set), count, Utf8ToCp1251(text)});
    return records;
}

// The best of some runs: on a shared machine the others' load only ever adds time.
template <typename Run> double BestMs(int runs, Run run)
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

long long Score(const TBestOutfits &r) { return r.Outfits.empty() ? -1 : static_cast<long long>(r.Outfits[0].Score); }

// The realistic catalogues: the search with items only, then with set bonuses and two
// minimums (attack and defence a little above what the best outfit without them has), beside
// the time loading the catalogue value takes (LoadWholeCatalogue).
void BenchCatalogues(const std::vector<int> &counts)
{
    const fs::path dir = fs::temp_directory_path() / ("outfitter-bench-best-" + std::to_string(::getpid()));
    std::printf("| Artifacts | Load | Items only | / load | Sets, two minimums | / load | Sets, minimums, top 5 | "
                "/ load | Goal: top 5 <= 2 |\n|---:|---:|---:|---:|---:|---:|---:|---:|---|\n");
    for (int count : counts) {
        fs::create_directories(dir);
        // 250 artifacts a category.
        WriteCatalogue(dir, Catalogue(count), std::max(1, count / 250));
        std::ofstream(dir / SetsFileName, std::ios::binary) << EncodeSets(SetRecords());
        // Loaded as start-up loads it: the one catalogue value, page map included.
        TCatalogue loaded;
        const double loadMs = BestMs(9, [&] {
            loaded = TCatalogue();
            LoadWholeCatalogue(loaded, true, dir.string());
        });
        const std::vector<TArtifact> &items = loaded.Items;
        const std::vector<TSetBonus> &sets = loaded.Sets;

        TBestQuery query;
        query.MaxLevel = 12;
        query.Budget = 20000;
        query.CountSets = false;
        TBestOutfits plain;
        const double plainMs = BestMs(9, [&] { plain = FindBestOutfits(items, sets, query); });
        query.CountSets = true;
        const TTotals t = ComputeTotals(plain.Outfits.at(0).Worn, items, sets, {});
        query.Minimum[0] = t.StatsWithSets[0] + 2;
        query.Minimum[1] = t.StatsWithSets[1] + 2;
        TBestOutfits withSets;
        const double setsMs = BestMs(9, [&] { withSets = FindBestOutfits(items, sets, query); });
        query.Top = 5;
        TBestOutfits five;
        const double fiveMs = BestMs(9, [&] { five = FindBestOutfits(items, sets, query); });
        std::printf("| %d | %.1f ms | %.2f ms | %.2f | %.2f ms | %.2f | %.2f ms | %.2f | %s |\n", count, loadMs,
                    plainMs, plainMs / loadMs, setsMs, setsMs / loadMs, fiveMs, fiveMs / loadMs,
                    fiveMs <= 2 * loadMs ? "met" : "NOT met");
        std::printf("|   | scores: | %lld |  | %lld (attack >= %d, defence >= %d) |  | %zu outfits |  |\n",
                    Score(plain), Score(withSets), *query.Minimum[0], *query.Minimum[1], five.Outfits.size());
        if (count <= 10000) {
            // The best by level, 1 to 20, beside one search at level 20, sets counted, no minimums.
            TBestQuery levels;
            levels.Budget = 20000;
            levels.MaxLevel = 20;
            const double oneMs = BestMs(5, [&] { FindBestOutfits(items, sets, levels); });
            const double allMs = BestMs(5, [&] { FindBestByLevel(items, sets, levels, 1, 20); });
            std::printf("|   | levels 1-20: | %.1f ms | %.2f x one search (%.1f ms) | goal <= 3: %s |  |  |  |  |\n",
                        allMs, allMs / oneMs, oneMs, allMs <= 3 * oneMs ? "met" : "NOT met");
        }
        std::fflush(stdout);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

// The best of three runs of a search, each cancelled past limitMs (then infinity).
double LimitedMs(const std::vector<TArtifact> &items, const std::vector<TSetBonus> &sets, TBestQuery query, int limitMs)
{
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        std::atomic<bool> cancel = false, done = false;
        query.Cancel = &cancel;
        std::thread timer([&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
            while (!done && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            cancel = true;
        });
        TBestOutfits r;
        const double ms = BestMs(1, [&] { r = FindBestOutfits(items, sets, query); });
        done = true;
        timer.join();
        if (r.Error == TBestError::Cancelled)
            return 1e30;
        best = std::min(best, ms);
    }
    return best;
}

// Queries that give the bounds nothing to work with: every weight 0 (the cheapest outfits win),
// with minimums alone deciding, or a weight on one stat that most artifacts lack, so that many
// outfits score the same; at the demo's size and at 10,000 artifacts, beside the load.
void BenchTies(const std::vector<int> &counts)
{
    const fs::path dir = fs::temp_directory_path() / ("outfitter-bench-ties-" + std::to_string(::getpid()));
    std::printf("| Artifacts | Load | Query | Top 5 | / load | Top 100 | / load | Goal |\n"
                "|---:|---:|---|---:|---:|---:|---:|---|\n");
    for (int count : counts) {
        fs::create_directories(dir);
        WriteCatalogue(dir, Catalogue(count), std::max(1, count / 250));
        std::ofstream(dir / SetsFileName, std::ios::binary) << EncodeSets(SetRecords());
        TCatalogue loaded;
        const double loadMs = BestMs(9, [&] {
            loaded = TCatalogue();
            LoadWholeCatalogue(loaded, true, dir.string());
        });
        const std::vector<TArtifact> &items = loaded.Items;
        const std::vector<TSetBonus> &sets = loaded.Sets;
        // Minimums on attack and luck that the best outfit by every weight 1 just reaches.
        const TBestOutfits plain = FindBestOutfits(items, sets, TBestQuery{});
        const TTotals t = ComputeTotals(plain.Outfits.at(0).Worn, items, sets, {});
        struct TTiesQuery {
            const char *Name;
            TBestQuery Query;
        };
        std::vector<TTiesQuery> queries(3);
        queries[0].Name = "every weight 0";
        queries[0].Query.Weights = {};
        queries[1].Name = "every weight 0, minimums on attack and luck";
        queries[1].Query.Weights = {};
        queries[1].Query.Minimum[0] = t.StatsWithSets[0];
        queries[1].Query.Minimum[4] = t.StatsWithSets[4];
        queries[2].Name = "weight 1 on luck alone";
        queries[2].Query.Weights = {0, 0, 0, 0, 1, 0, 0};
        for (TTiesQuery &tq : queries) {
            std::array<double, 2> ms{};
            for (std::size_t k = 0; k < 2; ++k) {
                tq.Query.Top = k == 0 ? 5 : 100;
                ms[k] = LimitedMs(items, sets, tq.Query, 10000);
            }
            const bool demo = count < 1000;
            const bool met = demo ? ms[0] <= 100 && ms[1] <= 100 : ms[0] <= 2 * loadMs && ms[1] <= 10 * loadMs;
            const auto shown = [&](double v) {
                char text[64];
                if (v > 1e29)
                    std::snprintf(text, sizeof text, "over 10 s | -");
                else
                    std::snprintf(text, sizeof text, "%.2f ms | %.2f", v, v / loadMs);
                return std::string(text);
            };
            std::printf("| %d | %.1f ms | %s | %s | %s | %s: %s |\n", count, loadMs, tq.Name, shown(ms[0]).c_str(),
                        shown(ms[1]).c_str(), demo ? "each <= 100 ms" : "top 5 <= 2, top 100 <= 10",
                        met ? "met" : "NOT met");
            std::fflush(stdout);
        }
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
}

// Every weight 0 and a minimum on attack that no outfit of the rival-sets family reaches, though
// the set bonuses seem to: proving that nothing fits, at 360 and 720 artifacts; and one that
// some outfits reach.
void BenchRivalNothing()
{
    std::printf("\n| Artifacts | Query | Top 5 | Top 100 | Goal |\n|---:|---|---:|---:|---|\n");
    struct TRow {
        int Count, Least;
        const char *What;
    };
    for (const TRow &row :
         {TRow{360, 800000, "nothing fits"}, {720, 800000, "nothing fits"}, {360, 500000, "some fit"}}) {
        const auto [count, least, what] = row;
        const std::vector<TArtifact> items = RivalSets(count);
        const std::vector<TSetBonus> records = RivalSetRecords();
        TBestQuery query;
        query.Budget = 250000;
        query.Weights = {};
        query.Minimum[0] = least;
        std::array<double, 2> ms{};
        for (std::size_t k = 0; k < 2; ++k) {
            query.Top = k == 0 ? 5 : 100;
            ms[k] = LimitedMs(items, records, query, 10000);
        }
        const auto shown = [](double v) {
            char text[32];
            std::snprintf(text, sizeof text, v > 1e29 ? "over 10 s" : "%.2f ms", v);
            return std::string(text);
        };
        std::printf("| %d | rival sets, every weight 0, attack >= %d (%s) | %s | %s | each <= 1 s: %s |\n", count,
                    least, what, shown(ms[0]).c_str(), shown(ms[1]).c_str(),
                    ms[0] <= 1000 && ms[1] <= 1000 ? "met" : "NOT met");
        std::fflush(stdout);
    }
}

} // namespace

void BenchCatalogue(int count) { BenchCatalogues({count}); }

void BenchEqualScores()
{
    BenchTies({114, 10000});
    BenchRivalNothing();
}

int RunAdversarial(int count, bool sets, int top, bool rival)
{
    const std::vector<TArtifact> items = rival ? RivalSets(count) : Adversarial(count, sets);
    const std::vector<TSetBonus> records = !sets ? std::vector<TSetBonus>{} : rival ? RivalSetRecords() : SetRecords();
    TBestQuery query;
    query.Budget = 250000;
    query.Weights = {1, 0, 0, 0, 0, 0, 0};
    query.Top = top;
    TBestOutfits best;
    const double ms = BestMs(1, [&] { best = FindBestOutfits(items, records, query); });
    // The high-water mark of this process's own memory: getrusage's would keep the parent's
    // across the exec.
    long peakKiB = 0;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            peakKiB = std::atol(line.c_str() + 6);
    std::printf("%.1f %ld %lld\n", ms, peakKiB, Score(best));
    return 0;
}

// The worst time from setting the cancel flag to the answer, the flag set at twenty points
// spread over each search of the adversarial family at 180 and 360 artifacts.
void BenchCancel()
{
    using TClock = std::chrono::steady_clock;
    std::printf(
        "\nCancel, the adversarial family: the worst time from setting the flag to the answer, the flag set "
        "at 20 points spread over the search:\n\n| Artifacts | Sets | Search | Worst answer | Goal: <= 100 ms |\n"
        "|---:|---|---:|---:|---|\n");
    for (int count : {180, 360})
        for (bool sets : {false, true}) {
            const std::vector<TArtifact> items = Adversarial(count, sets);
            const std::vector<TSetBonus> records = sets ? SetRecords() : std::vector<TSetBonus>{};
            TBestQuery query;
            query.Budget = 250000;
            query.Weights = {1, 0, 0, 0, 0, 0, 0};
            const double fullMs = BestMs(1, [&] { FindBestOutfits(items, records, query); });
            double worstMs = 0;
            for (int point = 0; point < 20; ++point) {
                std::atomic<bool> cancel = false;
                query.Cancel = &cancel;
                TClock::time_point setAt = TClock::now();
                std::thread canceller([&] {
                    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(fullMs * point / 20));
                    setAt = TClock::now();
                    cancel = true;
                });
                const bool stopped = FindBestOutfits(items, records, query).Error == TBestError::Cancelled;
                const TClock::time_point answeredAt = TClock::now();
                canceller.join();
                if (stopped)
                    worstMs = std::max(worstMs, std::chrono::duration<double, std::milli>(answeredAt - setAt).count());
            }
            std::printf("| %d | %s | %.0f ms | %.1f ms | %s |\n", count, sets ? "yes" : "no", fullMs, worstMs,
                        worstMs <= 100 ? "met" : "NOT met");
            std::fflush(stdout);
        }
}

void BenchBestOutfit()
{
    std::printf("Best outfit, realistic catalogues (level <= 12, budget 20,000, every weight 1), best of 9:\n\n");
    BenchCatalogues({1000, 10000, 100000});
    std::printf("\nBest outfit, the adversarial family (attack = gold cost, 1,000..100,000, budget 250,000, weight 1 "
                "on attack), one run each in a process of its own; time, the process's peak resident memory:\n\n"
                "| Artifacts | Items only | Peak | With sets | Peak | With sets, top 5 | Peak | Goal |\n"
                "|---:|---:|---:|---:|---:|---:|---:|---|\n");
    const QString program = QCoreApplication::applicationFilePath();
    // A search past its time limit is stopped and shown as such.
    const auto family = [&](bool rival, const std::vector<std::pair<bool, int>> &columns, int limitMs) {
        for (int count : {45, 90, 180, 360, 720}) {
            std::printf("| %d", count);
            // Each search within 1 s and 256 MiB up to 360 artifacts, within 3 s at 720.
            const double goalMs = count <= 360 ? 1000 : 3000;
            bool met = true;
            for (const auto &[sets, top] : columns) {
                QProcess child;
                child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                child.start(program, {QStringLiteral("--adversarial"), QString::number(count), QString::number(sets),
                                      QString::number(top), QString::number(rival)});
                double ms = 0;
                long rss = 0;
                long long score = 0;
                if (!child.waitForFinished(limitMs)) {
                    child.kill();
                    child.waitForFinished(-1);
                    std::printf(" | over %d s | -", limitMs / 1000);
                    met = false;
                } else if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld %lld", &ms, &rss, &score) !=
                           3) {
                    std::printf(" | failed | -");
                    met = false;
                } else {
                    std::printf(" | %.0f ms (score %lld) | %.0f MiB", ms, score, static_cast<double>(rss) / 1024.0);
                    met = met && ms <= goalMs && rss <= 256 * 1024;
                }
                std::fflush(stdout);
            }
            std::printf(" | <= %.0f s, 256 MiB: %s |\n", goalMs / 1000, met ? "met" : "NOT met");
        }
    };
    family(false, {{false, 1}, {true, 1}, {true, 5}}, 20000);
    std::printf("\nBest outfit, the family with rival sets (the same, each artifact of one of five sets or none, set "
                "records giving attack +40,000, +90,000 and +200,000 at 2, 3 and 5 pieces):\n\n"
                "| Artifacts | Items only | Peak | With sets | Peak | With sets, top 5 | Peak | Goal |\n"
                "|---:|---:|---:|---:|---:|---:|---:|---|\n");
    family(true, {{false, 1}, {true, 1}, {true, 5}}, 20000);
    std::printf("\nBest outfit, every weight 0, minimums alone, equal scores (best of 3, each stopped past 10 s):\n\n");
    BenchTies({114, 10000});
    BenchRivalNothing();
    BenchCancel();
}

std::vector<TArtifact> RealisticCatalogue(int count) { return Catalogue(count); }

std::vector<TSetBonus> RealisticSetRecords() { return SetRecords(); }
