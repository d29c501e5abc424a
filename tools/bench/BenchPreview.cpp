#include "bench/BenchPreview.h"

#include "bench/BenchData.h"
#include "search/Preview.h"
#include "search/PreviewText.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

using namespace outfitter;

namespace {

using TClock = std::chrono::steady_clock;

// Artifacts spread over the nine slots and the thirteen set numbers, as the start-up bench's.
std::vector<TArtifact> Catalogue(int count)
{
    std::vector<TArtifact> items;
    items.reserve(static_cast<std::size_t>(count));
    for (int n = 0; n < count; ++n) {
        items.push_back(bench::GeneratedArtifact(n));
        items.back().Other = n % 20 == 0 ? "FONLY" : "";
    }
    return items;
}

// Three tiers for each set, each text with stat amounts to read, as real data writes them.
std::vector<TSetBonus> Sets()
{
    std::vector<TSetBonus> sets;
    for (std::size_t s = 1; s < SetNumberCount; ++s)
        for (int count = 3; count <= 9; count += 3)
            sets.push_back({static_cast<std::uint8_t>(s), count,
                            Utf8ToCp1251("Комплект " + std::to_string(s) + ": Атака +" + std::to_string(count / 3) +
                                         ", Удача +1, Инициатива +" + std::to_string(count / 3))});
    return sets;
}

} // namespace

void BenchPreview()
{
    const std::vector<TSetBonus> sets = Sets();
    for (int count : {1000, 10000, 100000}) {
        const std::vector<TArtifact> items = Catalogue(count);
        // Nine pieces of set 1, one per slot: the full set's bonus is shown, and most clicks break it.
        TWorn worn = EmptyWorn();
        for (int n = 0; n < count; ++n)
            if (n % SetNumberCount == 1 && worn[n % SlotCount] == NoArtifact)
                worn[n % SlotCount] = n;
        TBaseTexts base;
        base.fill("3");
        const TPreviewOutfit outfit{items, sets, worn, SexMan, base};

        std::vector<double> us;
        std::size_t lines = 0;
        // Indexes spread over the whole catalogue by a prime stride, whatever its size.
        for (int round = 0; round < 3; ++round)
            for (std::int64_t i = 0; i < 5000; ++i) {
                const auto index = static_cast<std::int32_t>(i * 7919 % count);
                const auto start = TClock::now();
                lines += PreviewLines(PreviewClick(outfit, index), items, false).size();
                us.push_back(std::chrono::duration<double, std::micro>(TClock::now() - start).count());
            }
        std::sort(us.begin(), us.end());
        std::printf("preview of a click, %6d artifacts: median %.2f us, 99%% %.2f us, most %.2f us over %zu hints "
                    "(%zu lines); the hint may take 50 us\n",
                    count, us[us.size() / 2], us[us.size() * 99 / 100], us.back(), us.size(), lines);
    }
}
