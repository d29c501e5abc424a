// The export JSON that build reads: any bytes. A source is refused only with EExportJsonError;
// one that reads is written again as build's own export, which reads back to the same text,
// and gives its files.

#include "formats/ExportJson.h"
#include "fuzz/FuzzSupport.h"

using namespace outfitter;
using namespace outfitter::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    TDataSetLayout layout;
    try {
        layout = ReadExportJson(std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const EExportJsonError &e) {
        Check(*e.what() != '\0', "a refusal says why");
        return 0;
    }
    const std::string written = WriteExportJson(layout);
    TDataSetLayout again;
    try {
        again = ReadExportJson(written);
    } catch (const EExportJsonError &) {
        Fail("an export of a source that read reads back");
    }
    Check(WriteExportJson(again) == written, "an export read back writes the same text");
    const std::vector<TFileToWrite> files = DataSetFiles(layout, "out");
    Check(files.size() >= 2 && files.size() <= layout.Categories.size() + 2, "each file once, the index, Sets.dat");
    return 0;
}
