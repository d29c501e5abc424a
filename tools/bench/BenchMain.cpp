// outfitter-bench [CATEGORIES [PER_CATEGORY]]: writes a generated data set into a temporary
// folder, then measures what start-up and a keystroke cost on it:
//   - the floor: reading every data and thumbnail byte, and decoding every thumbnail;
//   - LoadCatalogue alone, and the whole main window's creation (pages, thumbnails, pictures);
//   - one ComputeTotals with nine slots worn, averaged over many runs;
//   - the best-outfit search on catalogues of its own (BenchBest.cpp).

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Application.h"
#include "BenchBest.h"
#include "CatalogueReader.h"
#include "CatalogueWriter.h"
#include "JpegLoader.h"
#include "JpegWriter.h"
#include "MainUnit.h"
#include "SetsReader.h"
#include "Totals.h"

using namespace outfitter;
namespace fs = std::filesystem;

namespace {

using TClock = std::chrono::steady_clock;

double MsSince(TClock::time_point start)
{
    return std::chrono::duration<double, std::milli>(TClock::now() - start).count();
}

void WriteFile(const fs::path &path, const std::string &bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Thumbnail(int seed)
{
    TRgbImage image;
    image.Width = image.Height = 50;
    image.Pixels.resize(50 * 50 * 3);
    for (std::size_t i = 0; i < image.Pixels.size(); ++i)
        image.Pixels[i] = static_cast<unsigned char>((i * 7 + static_cast<std::size_t>(seed) * 31) & 0xFF);
    return EncodeJpeg(image, 90);
}

void WriteDataSet(const fs::path &dir, int categories, int perCategory)
{
    std::vector<TIndexEntry> index;
    int n = 0;
    for (int c = 0; c < categories; ++c) {
        std::vector<std::vector<TArtifact>> rows(static_cast<std::size_t>((perCategory + 11) / 12));
        for (int i = 0; i < perCategory; ++i, ++n) {
            TArtifact a;
            a.Name = "Artifact " + std::to_string(n);
            a.Slot = static_cast<std::uint8_t>(n % SlotCount);
            a.Cost = {100 + n % 900, n % 3, 0, n % 2, 0, 0, 0};
            a.Repair = 10 + n % 50;
            a.Level = 1 + n % 20;
            a.Durability = 10 + n % 60;
            a.Bonus = {n % 3, n % 2, 0, 0, -(n % 2), 0, 1};
            a.SetIndex = static_cast<std::uint8_t>(n % SetNumberCount);
            a.Description = "A generated artifact for measuring.";
            a.ImagePath = "Images\\a" + std::to_string(n) + ".jpg";
            WriteFile(dir / ("Images/a" + std::to_string(n) + ".jpgs"), Thumbnail(n));
            rows[static_cast<std::size_t>(i / 12)].push_back(a);
        }
        const std::string file = "Data\\c" + std::to_string(c) + ".dat";
        WriteFile(dir / ("Data/c" + std::to_string(c) + ".dat"), EncodeCategory(rows));
        index.push_back({"Category " + std::to_string(c), file});
    }
    WriteFile(dir / "Gearlist.dat", EncodeIndex(index));
    std::vector<TSetBonus> sets;
    for (int s = 1; s < SetNumberCount; ++s)
        for (int count = 2; count <= 9; count += 3)
            sets.push_back({static_cast<std::uint8_t>(s), count, "Bonus of set " + std::to_string(s)});
    WriteFile(dir / "Sets.dat", EncodeSets(sets));
}

} // namespace

int main(int argc, char **argv)
{
    const int categories = argc > 1 ? std::max(1, std::atoi(argv[1])) : 40;
    const int perCategory = argc > 2 ? std::max(1, std::atoi(argv[2])) : 125;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    const fs::path dir = fs::temp_directory_path() / ("outfitter-bench-" + std::to_string(::getpid()));
    WriteDataSet(dir, categories, perCategory);
    fs::current_path(dir);
    std::printf("%d artifacts in %d categories\n", categories * perCategory, categories);

    auto t = TClock::now();
    std::size_t bytes = 0;
    for (const auto &entry : fs::recursive_directory_iterator("."))
        if (entry.is_regular_file())
            bytes += ReadPictureFile(entry.path().string()).size();
    std::printf("read every file (%zu KiB):        %8.1f ms\n", bytes / 1024, MsSince(t));

    std::vector<TArtifact> items;
    t = TClock::now();
    LoadCatalogue(items, nullptr);
    std::printf("LoadCatalogue, no pages:          %8.1f ms\n", MsSince(t));

    t = TClock::now();
    for (const auto &a : items)
        LoadJpegFile(ThumbnailPath(a), {}, 50);
    std::printf("decode every thumbnail:           %8.1f ms\n", MsSince(t));

    std::vector<TSetBonus> sets;
    LoadSets(sets);
    TWorn worn;
    for (int s = 0; s < SlotCount; ++s)
        worn[static_cast<std::size_t>(s)] = s * 9 + s;
    const TBaseTexts base = {"1", "2", "3", "4", "5", "6", "7"};
    constexpr int Runs = 100000;
    std::int64_t sink = 0;
    t = TClock::now();
    for (int i = 0; i < Runs; ++i)
        sink += ComputeTotals(worn, items, sets, base).GoldTotal;
    std::printf("ComputeTotals, nine worn:         %8.2f us (checksum %lld)\n", MsSince(t) * 1000.0 / Runs,
                static_cast<long long>(sink));

    TApplication app(argc, argv);
    t = TClock::now();
    {
        TMainForm form;
        std::printf("main window creation (start-up): %8.1f ms\n", MsSince(t));
        t = TClock::now();
        for (int i = 0; i < 1000; ++i)
            form.Recalculate();
        std::printf("Recalculate, window read-outs:    %8.2f us\n", MsSince(t) * 1000.0 / 1000);
    }
    std::error_code ec;
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(dir, ec);

    BenchBestOutfit();
    return 0;
}
