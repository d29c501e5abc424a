// The data set between its files and the export JSON: read through the start-up load, its
// category file names checked, and the files that build writes.

#include "catalogue/CatalogueReader.h"
#include "catalogue/CatalogueWriter.h"
#include "formats/ExportJson.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

namespace outfitter {
namespace {

namespace fs = std::filesystem;

// The data set exactly as the files lay it out: the start-up load, with every row kept (empty
// ones too) through the row step.
class TLayoutReader : public ICataloguePages {
public:
    explicit TLayoutReader(TDataSetLayout &data) : FData(data) {}
    std::vector<TArtifact> &Items() { return FItems; }

    void CreatePage(const std::string &caption) override { FData.Categories.push_back({caption, {}, {}}); }
    void CategoryFile(const std::string &name) override { FData.Categories.back().FileName = name; }
    void CreateRow(int, int) override { FData.Categories.back().Rows.emplace_back(); }
    void CreateThumbnail(int index, int, int) override
    {
        // Moved: the load never reads a record again once it is placed, and a catalogue near
        // its ceiling would otherwise be held twice.
        FData.Categories.back().Rows.back().push_back(std::move(FItems[static_cast<std::size_t>(index)]));
    }
    void FinishPage(int) override {}
    void ShowTotal(int) override {}

private:
    TDataSetLayout &FData;
    std::vector<TArtifact> FItems;
};

// The name as a path relative to the output folder, for telling names apart.
std::string NormalName(const std::string &name)
{
    return fs::path(ResolveDataPath({}, name)).lexically_normal().string();
}

// A normal name shown as the data writes names.
std::string AsData(std::string name)
{
    std::replace(name.begin(), name.end(), fs::path::preferred_separator, '\\');
    return Cp1251ToUtf8(name);
}

[[noreturn]] void FailFile(std::size_t entry, const std::string &what)
{
    throw EExportJsonError(
        std::string(CatalogueIndexName) + ", entry " + std::to_string(entry) + ", field \"file\": " + what, false);
}

} // namespace

TDataSetLayout ReadDataSetLayout(const std::string &dataDir)
{
    TDataSetLayout data;
    TLayoutReader reader(data);
    LoadCatalogue(reader.Items(), &reader, dataDir);
    LoadSets(data.Sets, dataDir);
    return data;
}

std::string UnsafeFileName(const std::string &name)
{
    if (name.empty())
        return "the file name is empty";
    if (name.front() == '\\' || name.front() == '/' ||
        (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))))
        return "an absolute file name would be written outside the output folder";
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("\\/", start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return "a file name with \"..\" could be written outside the output folder";
        if (end == std::string::npos)
            return part.empty() || part == "." ? "the file name names a folder" : std::string();
        start = end + 1;
    }
}

void CheckDataSetFileNames(const TDataSetLayout &data)
{
    const std::string indexName = NormalName(CatalogueIndexName);
    const std::string setsName = NormalName(SetsFileName);
    struct TNamed {
        std::size_t Entry; // the first entry that names it
        std::string Bytes; // its file's bytes
    };
    std::map<std::string, TNamed> byName; // by normal name
    for (std::size_t e = 0; e < data.Categories.size(); ++e) {
        const TCategoryLayout &c = data.Categories[e];
        const std::string quoted = "\"" + Cp1251ToUtf8(c.FileName) + "\"";
        const std::string normal = NormalName(c.FileName);
        if (normal == indexName || normal == setsName)
            FailFile(e, quoted + " is the name of the index or of the set-bonus file");
        std::string bytes = EncodeCategory(c.Rows);
        const auto known = byName.find(normal);
        if (known == byName.end())
            byName.emplace(normal, TNamed{e, std::move(bytes)});
        else if (known->second.Bytes != bytes)
            // Two entries may share a file (two tabs, one list), but only with the same records.
            FailFile(e, quoted + " is named by an earlier entry with other records");
    }
    // A name that is also the folder of another could only be half written.
    for (const auto &[name, named] : byName) {
        const std::string folder = name + fs::path::preferred_separator;
        const auto next = byName.upper_bound(folder);
        if (next != byName.end() && next->first.rfind(folder, 0) == 0)
            FailFile(named.Entry,
                     "\"" + AsData(name) + "\" names a file and also the folder of \"" + AsData(next->first) + "\"");
    }
}

std::vector<TFileToWrite> DataSetFiles(const TDataSetLayout &data, const std::string &outDir)
{
    std::vector<TFileToWrite> files;
    std::vector<TIndexEntry> index;
    std::set<std::string> written; // normal names
    for (const TCategoryLayout &c : data.Categories) {
        if (written.insert(NormalName(c.FileName)).second)
            files.push_back({ResolveDataPath(outDir, c.FileName), EncodeCategory(c.Rows)});
        index.push_back({c.Caption, c.FileName});
    }
    files.push_back({ResolveDataPath(outDir, CatalogueIndexName), EncodeIndex(index)});
    files.push_back({ResolveDataPath(outDir, SetsFileName), EncodeSets(data.Sets)});
    return files;
}

} // namespace outfitter
