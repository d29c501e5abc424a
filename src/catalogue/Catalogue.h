#pragma once
// The catalogue as one value: the artifacts in load order, the set-bonus records of Sets.dat and
// the page map the load laid out. Loaded once at start-up (or once per command in the CLI), then
// shared read-only by everything that looks things up: the outfit document, the dialogs, the
// CLI's commands and the bench.

#include "catalogue/CatalogueReader.h"
#include "catalogue/DataUnit.h"
#include "catalogue/PageMap.h"
#include "catalogue/SetsReader.h"

#include <string>
#include <vector>

namespace outfitter {

struct TCatalogue {
    std::vector<TArtifact> Items;
    std::vector<TSetBonus> Sets;
    TPageMap Pages; // each artifact's page, and the captions as read
};

// Loads as start-up does: the catalogue with its page map, then (when asked) Sets.dat. The
// first failure throws and leaves the catalogue as far as it got. dataDir as for LoadCatalogue.
void LoadWholeCatalogue(TCatalogue &catalogue, bool withSets = true, const std::string &dataDir = {});

} // namespace outfitter
