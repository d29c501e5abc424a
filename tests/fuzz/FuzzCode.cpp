// Outfit codes: any text, read as the window's paste and the CLI's --code read it, and any
// payload behind a well-formed prefix. A code that reads gives an outfit file that writes, reads
// back the same and codes again to the same outfit; every fault has its text.

#include "formats/OutfitCode.h"
#include "fuzz/FuzzSupport.h"
#include "text/TextCodec.h"

#include <utility>

using namespace outfitter;
using namespace outfitter::fuzz;

namespace {

void CheckRead(const TOutfitCodeRead &read)
{
    if (read.Fault != TOutfitCodeFault::None) {
        Check(read.File == TOutfitFile(), "a code that fails gives nothing");
        const std::string text = OutfitCodeFaultText(read);
        Check(!text.empty() && IsValidUtf8(text), "every fault has its text, in UTF-8");
        return;
    }
    for (const std::string &text : read.File.Base)
        Check(IsValidUtf8(text) && CutBaseText(text) == text, "base texts are UTF-8 within the edit's length");
    for (const TOutfitEntry &entry : read.File.Worn)
        Check(entry.Slot >= 0 && std::cmp_less(entry.Slot, SlotCount) && entry.Index >= -1 && IsValidUtf8(entry.Name) &&
                  IsValidUtf8(entry.Page),
              "entries name a slot, an index and UTF-8 texts");
    const TOutfitFileRead file = ReadOutfitFile(WriteOutfitFile(read.File));
    Check(file.Fault == TOutfitFileFault::None && file.File == read.File, "the outfit file of a code reads back");
    const std::optional<std::string> again = WriteOutfitCode(read.File);
    Check(again.has_value(), "what a code held codes again");
    Check(ReadOutfitCode(*again).File == read.File, "and reads back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    // The first byte chooses: the text as a code, as the clipboard, or the rest as a payload.
    if (bytes.empty())
        return 0;
    const std::string_view rest = bytes.substr(1);
    switch (static_cast<unsigned char>(bytes.front()) % 3) {
    case 0:
        CheckRead(ReadOutfitCode(rest));
        break;
    case 1: {
        const TOutfitTextRead read = ReadOutfitText(rest);
        Check(read.Fault.empty() || read.File == TOutfitFile(), "a text that fails gives nothing");
        Check(IsValidUtf8(read.Fault), "its fault text is UTF-8");
        break;
    }
    default:
        CheckRead(ReadOutfitCode(OutfitCodeOfPayload(rest)));
        break;
    }
    return 0;
}
