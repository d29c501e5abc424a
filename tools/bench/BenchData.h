#pragma once
// The generated data sets that outfitter-bench measures: catalogues of any size whose
// thumbnails are drawn like real ones.

#include "catalogue/DataUnit.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace outfitter::bench {

// Milliseconds of the steady clock since start.
inline double MsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct TDataSet {
    std::filesystem::path Dir;
    std::vector<std::string> Thumbnails; // paths as the data names them, in load order
};

// Artifact n of a generated catalogue: spread over the nine slots and the thirteen set numbers,
// with costs, levels and bonuses that vary with n. The same n gives the same artifact.
TArtifact GeneratedArtifact(int n);

// The distinct thumbnails, as JPEG files side x side, that the artifacts' files copy in turn.
std::vector<std::string> DrawThumbnails(int side);

// How many categories a catalogue of this size is spread over: 125 artifacts or more each,
// at most 80.
int Categories(int artifacts);

// Writes Gearlist.dat and the category files of these artifacts under dir: the catalogue spread
// evenly over this many categories, in rows of 12.
void WriteCatalogue(const std::filesystem::path &dir, const std::vector<TArtifact> &items, int categories);

// Writes Gearlist.dat, the category files (rows of 12), Sets.dat and one thumbnail file per
// artifact under dir.
TDataSet WriteDataSet(const std::filesystem::path &dir, int artifacts, int categories,
                      const std::vector<std::string> &pictures);

} // namespace outfitter::bench
