#pragma once
// Small builders of data sets for tests: artifacts, categories, the index, Sets.dat and
// tiny JPEG pictures, written with the same encoders that the CLI's build command uses.

#include "catalogue/CatalogueWriter.h"
#include "catalogue/DataUnit.h"
#include "catalogue/SetsReader.h"
#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace outfitter::test {

// An artifact with the given name (Windows-1251 bytes), slot and picture path; other fields
// zero or empty, ready to be changed by the test.
TArtifact MakeArtifact(const std::string &name, int slot = 2, const std::string &imagePath = {});

struct TCategory {
    std::string Caption;
    std::string FileName;
    std::vector<std::vector<TArtifact>> Rows;
};

// Writes Gearlist.dat and every category file under folder.
void WriteCatalogue(const TTempFolder &folder, const std::vector<TCategory> &categories);
void WriteSets(const TTempFolder &folder, const std::vector<TSetBonus> &sets);

// A small solid-colour JPEG.
std::string TinyJpeg(int width = 8, int height = 8, unsigned char r = 200, unsigned char g = 60, unsigned char b = 40);
// Writes the thumbnail (ImagePath + "s") and full picture of every artifact that has an
// ImagePath.
void WritePictures(const TTempFolder &folder, const std::vector<TCategory> &categories);

// UTF-8 in the test's source to the Windows-1251 bytes the data holds.
std::string Cp1251(const std::string &utf8);

} // namespace outfitter::test
