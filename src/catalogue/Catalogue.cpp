/*
 * Fills one TCatalogue, passing its own Pages as the sink that LoadCatalogue reports to while
 * reading.
 */
#include "catalogue/Catalogue.h"

namespace outfitter {

void LoadWholeCatalogue(TCatalogue &catalogue, bool withSets, const std::string &dataDir)
{
    LoadCatalogue(catalogue.Items, &catalogue.Pages, dataDir);
    if (withSets)
        LoadSets(catalogue.Sets, dataDir);
}

} // namespace outfitter
