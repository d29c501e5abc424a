#pragma once
// The export JSON: a data set exactly as its files lay it out (every index entry with its
// category file's rows, empty rows too, and the set-bonus records), as UTF-8 JSON that
// `outfitter-cli export` writes, `build` turns back into the same files byte for byte, and the
// demo's picture tool reads. One module for all three, so they cannot drift apart.
//
//   {"categories": [{"caption": "...", "file": "Data\\Rings.dat", "rows": [[{artifact}, ...], []]}],
//    "sets": [{"set": 1, "count": 3, "text": "..."}]}

#include "catalogue/DataUnit.h"
#include "catalogue/SetsReader.h"
#include "formats/FileWriter.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace outfitter {

// One index entry with its category file's records, row by row. Texts are Windows-1251.
struct TCategoryLayout {
    std::string Caption;
    std::string FileName; // backslashes as the data writes them
    std::vector<std::vector<TArtifact>> Rows;
};

struct TDataSetLayout {
    std::vector<TCategoryLayout> Categories;
    std::vector<TSetBonus> Sets;
};

// The data set in dataDir through the start-up load (its errors are thrown as they come).
TDataSetLayout ReadDataSetLayout(const std::string &dataDir);

// The export JSON: two blanks a level, one artifact or set record a line, fields in record
// order, so that the file reads and diffs well.
std::string WriteExportJson(const TDataSetLayout &data);

// A source that build refuses: where, field by field, and why. Syntax() tells a text that is
// no JSON ("line 7, column 3: why") from one that is JSON but no data set ("PLACE: why").
class EExportJsonError : public std::runtime_error {
public:
    EExportJsonError(const std::string &message, bool syntax) : std::runtime_error(message), FSyntax(syntax) {}
    bool Syntax() const { return FSyntax; }

private:
    bool FSyntax;
};

// The data set in an export JSON, every field checked: every field there and no other, whole
// numbers in range, texts with a Windows-1251 form, index lines on one line, category file
// names that stay inside the output folder and name each file once.
TDataSetLayout ReadExportJson(std::string_view text);

// Why a category file name may not be written under the output folder, or an empty text when
// it may: an absolute name, a ".." part, or a name that names a folder.
std::string UnsafeFileName(const std::string &name);

// Refuses (as ReadExportJson does) category file names that clash: the index's or Sets.dat's
// name, one file named twice with other records, a name that is also another's folder.
void CheckDataSetFileNames(const TDataSetLayout &data);

// The files that build writes into outDir: each category file once, the index, Sets.dat.
std::vector<TFileToWrite> DataSetFiles(const TDataSetLayout &data, const std::string &outDir);

} // namespace outfitter
