#pragma once
// Shared by the fuzz targets: a private data folder per process, and a page sink that checks
// the order and the numbers of the page steps against the records the load appended.

#include "catalogue/CatalogueReader.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace outfitter::fuzz {

// Stops the process the way libFuzzer records a finding, with the broken rule on stderr.
[[noreturn]] void Fail(const char *rule);
inline void Check(bool ok, const char *rule)
{
    if (!ok)
        Fail(rule);
}

// A folder of this process's own (in memory where the system offers it); each input
// overwrites the same few file names in it.
const std::string &DataFolder();
void WriteFile(const std::string &name, std::string_view bytes);

// Thrown by the sink when the data names a file outside the data folder: the input is
// skipped, since what lies there is the machine's, not the fuzzer's.
struct TOutsideDataFolder {};

class TCheckedPages : public ICataloguePages {
public:
    explicit TCheckedPages(const std::vector<TArtifact> &items) : FItems(items) {}

    void CreatePage(const std::string &caption) override;
    void CategoryFile(const std::string &name) override;
    void CreateRow(int row, int count) override;
    void CreateThumbnail(int index, int row, int column) override;
    void FinishPage(int count) override;
    void ShowTotal(int total) override;

    // After the load: whether it ended as it should, having thrown or not.
    void CheckEnd(bool threw) const;

    int Thumbnails = 0;

private:
    const std::vector<TArtifact> &FItems;
    bool FPageOpen = false;
    bool FTotalShown = false;
    std::size_t FPageFirst = 0;
    int FRow = 0;
};

// Loads the catalogue of the data folder through TCheckedPages and checks how it ended.
enum class TLoadOutcome { Loaded, Failed, Skipped };
TLoadOutcome LoadCheckedCatalogue();

// The input split at every "\n--\n" into at most count parts; missing parts are empty.
std::vector<std::string_view> SplitInput(const std::uint8_t *data, std::size_t size, std::size_t count);

} // namespace outfitter::fuzz
