// export: the data set exactly as the files lay it out, as JSON that build turns back into the
// same files.

#include "catalogue/CatalogueReader.h"
#include "catalogue/SetsReader.h"
#include "cli/CliCommands.h"
#include "formats/JsonValue.h"

#include <cstdio>

namespace outfitter::cli {
namespace {

// One index entry with its category file's rows, exactly as the file lays them out.
struct TCategoryData {
    std::string Caption;  // Windows-1251
    std::string FileName; // Windows-1251, backslashes as the data writes them
    std::vector<std::vector<TArtifact>> Rows;
};

struct TDataSet {
    std::vector<TCategoryData> Categories;
    std::vector<TSetBonus> Sets;
};

// The data set exactly as the files lay it out: the start-up load, with every row kept (empty
// ones too) through the row step.
class TDataSetReader : public ICataloguePages {
public:
    explicit TDataSetReader(TDataSet &data) : FData(data) {}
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
    TDataSet &FData;
    std::vector<TArtifact> FItems;
};

TDataSet ReadDataSet(const std::string &dataDir)
{
    TDataSet data;
    TDataSetReader reader(data);
    LoadCatalogue(reader.Items(), &reader, dataDir);
    LoadSets(data.Sets, dataDir);
    return data;
}

void AppendJsonString(QByteArray &out, const QString &text)
{
    out += QByteArray::fromStdString(JsonQuote(text.toStdString()));
}

void AppendJsonText(QByteArray &out, const std::string &cp1251) { AppendJsonString(out, FromCp1251(cp1251)); }

template <typename TValues> void AppendJsonInts(QByteArray &out, const TValues &values)
{
    out += '[';
    bool first = true;
    for (const auto v : values) {
        if (!first)
            out += ", ";
        first = false;
        out += QByteArray::number(static_cast<qint64>(v));
    }
    out += ']';
}

// One artifact on one line, its fields in record order, so the file reads and diffs well.
void AppendArtifactJson(QByteArray &out, const TArtifact &a)
{
    out += "{\"name\": ";
    AppendJsonText(out, a.Name);
    out += ", \"slot\": " + QByteArray::number(a.Slot) + ", \"cost\": ";
    AppendJsonInts(out, a.Cost);
    out += ", \"repair\": " + QByteArray::number(a.Repair);
    out += ", \"level\": " + QByteArray::number(a.Level);
    out += ", \"durability\": " + QByteArray::number(a.Durability) + ", \"bonus\": ";
    AppendJsonInts(out, a.Bonus);
    out += ", \"set\": " + QByteArray::number(a.SetIndex) + ", \"description\": ";
    AppendJsonText(out, a.Description);
    out += ", \"other\": ";
    AppendJsonText(out, a.Other);
    out += ", \"image\": ";
    AppendJsonText(out, a.ImagePath);
    out += '}';
}

QByteArray DataSetJson(const TDataSet &data)
{
    QByteArray out = "{\n  \"categories\": [";
    for (std::size_t i = 0; i < data.Categories.size(); ++i) {
        const TCategoryData &c = data.Categories[i];
        out += i == 0 ? "\n" : ",\n";
        out += "    {\n      \"caption\": ";
        AppendJsonText(out, c.Caption);
        out += ",\n      \"file\": ";
        AppendJsonText(out, c.FileName);
        out += ",\n      \"rows\": [";
        for (std::size_t r = 0; r < c.Rows.size(); ++r) {
            out += r == 0 ? "\n        [" : ",\n        [";
            const auto &row = c.Rows[r];
            for (std::size_t k = 0; k < row.size(); ++k) {
                out += k == 0 ? "\n          " : ",\n          ";
                AppendArtifactJson(out, row[k]);
            }
            out += row.empty() ? "]" : "\n        ]";
        }
        out += c.Rows.empty() ? "]\n    }" : "\n      ]\n    }";
    }
    out += data.Categories.empty() ? "],\n" : "\n  ],\n";
    out += "  \"sets\": [";
    for (std::size_t i = 0; i < data.Sets.size(); ++i) {
        const TSetBonus &s = data.Sets[i];
        out += i == 0 ? "\n    " : ",\n    ";
        out += "{\"set\": " + QByteArray::number(s.SetIndex) + ", \"count\": " + QByteArray::number(s.Count) +
               ", \"text\": ";
        AppendJsonText(out, s.Text);
        out += '}';
    }
    out += data.Sets.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

} // namespace

int RunExport(TCliArgs args)
{
    QString output;
    while (!args.Rest.isEmpty()) {
        const QString arg = args.Rest.takeFirst();
        if (arg == QStringLiteral("-o") && !args.Rest.isEmpty() && output.isEmpty())
            output = args.Rest.takeFirst();
        else
            return UsageError(QStringLiteral("export: unexpected argument \"%1\"").arg(arg));
    }
    TDataSet data;
    try {
        data = ReadDataSet(DataDirOf(args));
    } catch (const std::exception &e) {
        PrintError(ErrorText(e));
        return ExitLoadFailed;
    }
    const QByteArray json = DataSetJson(data);
    if (output.isEmpty()) {
        std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
        return std::fflush(stdout) == 0 ? ExitOk : ExitLoadFailed;
    }
    return WriteWholeFile(output, std::string_view(json.constData(), static_cast<std::size_t>(json.size())))
               ? ExitOk
               : ExitLoadFailed;
}

} // namespace outfitter::cli
