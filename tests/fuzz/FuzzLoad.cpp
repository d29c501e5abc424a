// The whole start-up load through the page interface: the input holds Gearlist.dat, two
// category files and Sets.dat, split at "\n--\n". The catalogue loads first; the set bonuses
// only when it succeeded, as at start-up.

#include "catalogue/FileLayer.h"
#include "catalogue/SetsReader.h"
#include "fuzz/FuzzSupport.h"

using namespace outfitter;
using namespace outfitter::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::string_view> files = SplitInput(data, size, 4);
    WriteFile(CatalogueIndexName, files[0]);
    WriteFile("A.dat", files[1]);
    WriteFile("B.dat", files[2]);
    WriteFile(SetsFileName, files[3]);

    if (LoadCheckedCatalogue() != TLoadOutcome::Loaded)
        return 0;
    std::vector<TSetBonus> sets;
    try {
        LoadSets(sets, DataFolder());
    } catch (const EInOutError &) {
    }
    Check(sets.size() == (files[3].size() + SetRecordSize - 1) / SetRecordSize, "every set-bonus record is kept");
    return 0;
}
