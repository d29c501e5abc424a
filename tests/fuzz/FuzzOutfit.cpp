// Outfit files: any bytes, read as the window and the CLI read them. A file that reads must
// open against a small catalogue, and writing what opened and reading it back must give the
// same outfit; every fault has its text.

#include "formats/OutfitFile.h"
#include "fuzz/FuzzSupport.h"
#include "text/TextCodec.h"

#include <utility>

using namespace outfitter;
using namespace outfitter::fuzz;

namespace {

// Four records on two pages. Records 0 and 3 share a name but differ in page and slot, so a name
// alone does not identify a record.
struct TCatalogue {
    std::vector<TArtifact> Items;
    TPageMap Pages;

    TCatalogue()
    {
        // The catalogue holds Windows-1251 texts while this source is UTF-8, hence the conversion.
        const auto artifact = [](const char *utf8, std::uint8_t slot, const char *other) {
            TArtifact a;
            a.Name = Utf8ToCp1251(utf8);
            a.Slot = slot;
            a.Other = other;
            a.Durability = 10;
            return a;
        };
        Items = {artifact("Кольцо силы", 0, ""), artifact("Кольцо охотника", 0, "FONLY"),
                 artifact("Шлем охотника", 2, ""), artifact("Кольцо силы", 2, "MONLY")};
        // The page steps are made by hand in the order a load makes them. Thumbnail numbers are
        // positions in Items and run on across pages (0, 1, then 2, 3), while columns start again
        // at 1; each page finishes with its own count of 2.
        Pages.CreatePage(Utf8ToCp1251("Кольца"));
        Pages.CategoryFile("rings.dat");
        Pages.CreateThumbnail(0, 1, 1);
        Pages.CreateThumbnail(1, 1, 2);
        Pages.FinishPage(2);
        Pages.CreatePage(Utf8ToCp1251("Доспехи"));
        Pages.CategoryFile("armour.dat");
        Pages.CreateThumbnail(2, 1, 1);
        Pages.CreateThumbnail(3, 1, 2);
        Pages.FinishPage(2);
    }
};

} // namespace

// Takes the bytes through read, open, write, read and open again, and compares the two opened
// outfits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // Built on the first input and shared by all later ones; being const, it carries nothing from
    // one input to the next.
    static const TCatalogue catalogue;
    const TOutfitFileRead read = ReadOutfitFile(std::string_view(reinterpret_cast<const char *>(data), size));
    if (read.Fault != TOutfitFileFault::None) {
        Check(!OutfitFileFaultText(read, "f.outfit").empty(), "every fault has its text");
        return 0;
    }
    Check(read.Version == OutfitFileVersion, "a file that reads is of this version");
    for (const std::string &text : read.File.Base)
        Check(IsValidUtf8(text) && CutBaseText(text) == text, "base texts are UTF-8 within the edit's length");
    // The slot is signed, so it is tested for below zero and then compared by std::cmp_less, which
    // does not convert it to unsigned.
    for (const TOutfitEntry &entry : read.File.Worn)
        Check(entry.Slot >= 0 && std::cmp_less(entry.Slot, SlotCount) && entry.Index >= -1,
              "entries name a slot and an index");
    // Opening may leave out entries that are missing or refused, so from here on the opened state
    // is the reference and not the file's contents.
    const TOpenedOutfit opened = OpenOutfit(read.File, catalogue.Items, catalogue.Pages);
    Check(opened.State.Race < RaceCount && opened.State.Sex < 2, "race and sex are in range");
    const std::string written = WriteOutfitFile(opened.State, catalogue.Items, catalogue.Pages);
    const TOutfitFileRead again = ReadOutfitFile(written);
    Check(again.Fault == TOutfitFileFault::None, "what was written reads");
    const TOpenedOutfit reopened = OpenOutfit(again.File, catalogue.Items, catalogue.Pages);
    Check(reopened.State == opened.State, "what was written opens as the same outfit");
    // The file was written from records of this same catalogue, so nothing in it may be missing or
    // refused the second time.
    Check(reopened.Missing.empty() && reopened.Refused.empty(), "what was written finds everything it names");
    return 0;
}
