// Sets.dat: any bytes, read by the set-bonus reader and by the record layout written out
// again here. A short last record is kept, zero-filled, and the load fails after it.

#include "catalogue/FileLayer.h"
#include "catalogue/SetsReader.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>
#include <cstring>

using namespace outfitter;
using namespace outfitter::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    WriteFile(SetsFileName, std::string_view(reinterpret_cast<const char *>(data), size));
    std::vector<TSetBonus> sets;
    bool threw = false;
    try {
        LoadSets(sets, DataFolder());
    } catch (const EInOutError &e) {
        Check(std::strcmp(e.what(), "Read beyond end of file") == 0, "Sets.dat fails only by running out of bytes");
        threw = true;
    }
    Check(threw == (size % SetRecordSize != 0), "only a short last record fails");
    Check(sets.size() == (size + SetRecordSize - 1) / SetRecordSize, "every record, a short last one too, is kept");
    for (std::size_t i = 0; i < sets.size(); ++i) {
        std::uint8_t record[SetRecordSize] = {};
        std::memcpy(record, data + i * SetRecordSize, std::min(SetRecordSize, size - i * SetRecordSize));
        const std::int32_t count = DecodeInt32(reinterpret_cast<const char *>(record + 4));
        const std::string text(reinterpret_cast<const char *>(record + 9),
                               std::min<std::size_t>(record[8], SetTextCapacity));
        Check(sets[i].SetIndex == record[0] && sets[i].Count == count && sets[i].Text == text,
              "a record holds its set number, count and text");
    }
    return 0;
}
