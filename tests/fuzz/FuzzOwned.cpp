// Lists of owned artifacts: any bytes, read as the window and the CLI read them. A list that
// reads must match against a small catalogue, and writing what matched (with what did not) and
// reading it back must give the same marks; every fault has its text.

#include "formats/OwnedFile.h"
#include "fuzz/FuzzSupport.h"
#include "text/TextCodec.h"

using namespace outfitter;
using namespace outfitter::fuzz;

namespace {

struct TFuzzCatalogue : TCatalogue {
    TFuzzCatalogue()
    {
        const auto artifact = [](const char *utf8, std::uint8_t slot) {
            TArtifact a;
            a.Name = Utf8ToCp1251(utf8);
            a.Slot = slot;
            return a;
        };
        Items = {artifact("Кольцо силы", 0), artifact("Шлем охотника", 2), artifact("Кольцо силы", 2)};
        Pages.CreatePage(Utf8ToCp1251("Кольца"));
        Pages.CategoryFile("rings.dat");
        Pages.CreateThumbnail(0, 1, 1);
        Pages.FinishPage(1);
        Pages.CreatePage(Utf8ToCp1251("Доспехи"));
        Pages.CategoryFile("armour.dat");
        Pages.CreateThumbnail(1, 1, 1);
        Pages.CreateThumbnail(2, 1, 2);
        Pages.FinishPage(2);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const TFuzzCatalogue catalogue;
    const TOwnedFileRead read = ParseOwnedFile(std::string_view(reinterpret_cast<const char *>(data), size));
    if (read.Fault != TOutfitFileFault::None) {
        Check(read.Entries.empty(), "a list that does not read gives no entries");
        return 0;
    }
    Check(read.Version == OwnedFileVersion, "a list that reads is of this version");
    const TOwnedList list = MatchOwnedEntries(read.Entries, catalogue);
    Check(list.Owned.size() == catalogue.Items.size(), "one mark per record");
    const std::string written = OwnedFileText(OwnedEntriesOf(list.Owned, catalogue, list.Unmatched));
    const TOwnedFileRead again = ParseOwnedFile(written);
    Check(again.Fault == TOutfitFileFault::None, "what was written reads");
    const TOwnedList rematched = MatchOwnedEntries(again.Entries, catalogue);
    Check(rematched.Owned == list.Owned, "what was written gives the same marks");
    Check(rematched.Unmatched == list.Unmatched, "what matched nothing is kept as it was");
    return 0;
}
