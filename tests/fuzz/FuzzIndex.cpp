// The catalogue index: any bytes as Gearlist.dat, over two fixed category files, one whole
// and one cut short. The page steps must stay in order and agree with the records.

#include "catalogue/CatalogueWriter.h"
#include "fuzz/FuzzSupport.h"

using namespace outfitter;
using namespace outfitter::fuzz;

namespace {

void WriteCategories()
{
    TArtifact helm;
    helm.Name = "Helm";
    helm.Slot = 2;
    helm.ImagePath = "Images\\helm.jpg";
    TArtifact ring = helm;
    ring.Name = "Ring";
    ring.Slot = 0;
    const std::string whole = EncodeCategory({{helm, ring}, {}, {helm}});
    WriteFile("A.dat", whole);
    WriteFile("B.dat", whole.substr(0, whole.size() - 7));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const bool ready = (WriteCategories(), true);
    (void)ready;
    WriteFile(CatalogueIndexName, std::string_view(reinterpret_cast<const char *>(data), size));

    LoadCheckedCatalogue();
    return 0;
}
