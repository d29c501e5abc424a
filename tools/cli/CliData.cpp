// The data set as a whole: export to JSON, build the binary files back from it, and check a
// data folder for everything that would trouble the program at start-up or later.

#include "CatalogueReader.h"
#include "CatalogueWriter.h"
#include "CliCommands.h"
#include "FileLayer.h"
#include "JpegLoader.h"
#include "JsonValue.h"
#include "OutfitRules.h"
#include "SetsReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <stdexcept>

namespace outfitter::cli {
namespace {

namespace fs = std::filesystem;

constexpr std::uint8_t MaxSlot = SlotCount - 1;
constexpr std::uint8_t MaxSet = SetNumberCount - 1;

// One index entry with its category file's rows, exactly as the file lays them out.
struct TCategoryData {
    std::string Caption;  // Windows-1251
    std::string FileName; // Windows-1251, backslashes as the data writes them
    std::vector<std::vector<TArtifact>> Rows;
};

// What ReadDataSet fills and DataSetJson prints. The build does not pass through it: PlanBuild
// goes from the JSON to file bytes directly.
struct TDataSet {
    std::vector<TCategoryData> Categories;
    std::vector<TSetBonus> Sets;
};

QString Quoted(const std::string &cp1251) { return QLatin1Char('"') + FromCp1251(cp1251) + QLatin1Char('"'); }

// ---------------------------------------------------------------- export

// The data set exactly as the files lay it out: the start-up load, with every row kept (empty
// ones too) through the row step.
class TDataSetReader : public ICataloguePages {
public:
    // Keeps a reference, so the data set must outlive the reader.
    explicit TDataSetReader(TDataSet &data) : FData(data) {}
    // The loader must fill this very vector, because CreateThumbnail looks its index up here.
    std::vector<TArtifact> &Items() { return FItems; }

    // The callbacks work on the newest category and its newest row. A page must therefore come
    // before its file name and rows, and a row before its thumbnails; back() on an empty vector is
    // undefined.
    void CreatePage(const std::string &caption) override { FData.Categories.push_back({caption, {}, {}}); }
    void CategoryFile(const std::string &name) override { FData.Categories.back().FileName = name; }
    void CreateRow(int, int) override { FData.Categories.back().Rows.emplace_back(); }
    void CreateThumbnail(int index, int, int) override
    {
        // Copies the record, so that the data set stays whole when the reader and its items are
        // gone.
        FData.Categories.back().Rows.back().push_back(FItems[static_cast<std::size_t>(index)]);
    }
    void FinishPage(int) override {}
    void ShowTotal(int) override {}

private:
    TDataSet &FData;
    std::vector<TArtifact> FItems;
};

// The reader serves twice: its vector receives the items, and its callbacks sort them into
// categories and rows. A failed load leaves as an exception, which RunExport turns into a message.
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
    // JsonQuote supplies the surrounding quotes as well as the escapes; the callers add none.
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
        // The cast gives one overload for every element type. Values 5, 0, 12 come out as [5, 0,
        // 12], and an empty list as [].
        out += QByteArray::number(static_cast<qint64>(v));
    }
    out += ']';
}

// One artifact on one line, its fields in record order, so the file reads and diffs well.
void AppendArtifactJson(QByteArray &out, const TArtifact &a)
{
    // The keys written here must be the ones in ArtifactKeys. TSourceObject refuses an unknown or
    // a missing field, so a key changed in one place only would make an exported file impossible
    // to build.
    out += "{\"name\": ";
    AppendJsonText(out, a.Name);
    // The slot is a byte, but it is promoted to int here and so printed as a number, not as a
    // character.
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

// Lays the text out by hand to keep the key order fixed and each artifact on its own line. Line
// breaks and commas are written before an element, and each closing bracket depends on whether its
// list was empty.
QByteArray DataSetJson(const TDataSet &data)
{
    QByteArray out = "{\n  \"categories\": [";
    for (std::size_t i = 0; i < data.Categories.size(); ++i) {
        const TCategoryData &c = data.Categories[i];
        // The first entry gets only a line break and each later one a comma before it, so no comma
        // is left after the last.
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
            // An empty row becomes [] and is kept, so that the build gives the row back at its
            // place.
            out += row.empty() ? "]" : "\n        ]";
        }
        out += c.Rows.empty() ? "]\n    }" : "\n      ]\n    }";
    }
    // With no categories the opening bracket is closed on the same line, giving "categories": []
    // and the comma before the sets.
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

// ---------------------------------------------------------------- build

class EBuildError : public std::runtime_error {
public:
    // Carries its text as UTF-8, which RunBuild reads back with fromStdString. RunBuild catches
    // this type only, so a build step must throw it for its failure to be printed as a message.
    explicit EBuildError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

[[noreturn]] void Fail(const QString &where, const QString &what)
{
    // Not returning lets callers go on without an else: after a type check that calls Fail, the
    // value is known to have the right type.
    throw EBuildError(where + QStringLiteral(": ") + what);
}

QString JsonTypeName(const QJsonValue &v)
{
    // The wording completes "expected ..., found ...". The default case covers an undefined value,
    // which is what a lookup of an absent key gives.
    switch (v.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("true or false");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a string");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("nothing");
    }
}

QString FieldWhere(const QString &where, const QString &key)
{
    // Positions are built up from the outside in, for example: the document, field "categories".
    return where + QStringLiteral(", field \"%1\"").arg(key);
}

// A JSON object read field by field; every field must be there, and no other.
class TSourceObject {
public:
    TSourceObject(const QJsonValue &value, const QString &where, const QStringList &keys) : FWhere(where)
    {
        // The type comes first, because toObject() turns any other value into an empty object and
        // the message would then speak of a missing field.
        if (!value.isObject())
            Fail(where, QStringLiteral("expected an object, found %1").arg(JsonTypeName(value)));
        FObject = value.toObject();
        // Unknown fields are looked for before missing ones, so a misspelt "nmae" is itself
        // reported and not just the absence of "name". Once both loops pass, the object holds
        // exactly the given keys, and the getters can look them up without testing for presence.
        for (auto it = FObject.begin(); it != FObject.end(); ++it)
            if (!keys.contains(it.key()))
                Fail(where, QStringLiteral("unknown field \"%1\"").arg(it.key()));
        for (const QString &key : keys)
            if (!FObject.contains(key))
                Fail(where, QStringLiteral("field \"%1\" is missing").arg(key));
    }

    void SetWhere(const QString &where) { FWhere = where; }

    // For fields that are lists: the type is left for the caller to check, as PlanBuild does for
    // categories, rows and sets.
    QJsonValue Value(const QString &key) const { return FObject.value(key); }

    std::int32_t Int(const QString &key, std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                     std::int64_t high = std::numeric_limits<std::int32_t>::max(), const QString &range = {}) const
    {
        // A caller that narrows low or high should also pass range, the words that end the
        // message. With the defaults the limits are those of 32 bits, which IntOf has tested
        // already, so range is not used.
        return IntOf(FObject.value(key), FieldWhere(FWhere, key), low, high, range);
    }

    std::array<std::int32_t, 7> Ints7(const QString &key) const
    {
        const QJsonValue v = FObject.value(key);
        const QString where = FieldWhere(FWhere, key);
        // The length must be exactly 7, because the result is a fixed array and the loop below
        // reads every position. Items are numbered from 0 in the messages, so the last is item 6.
        if (!v.isArray() || v.toArray().size() != 7)
            Fail(where, QStringLiteral("expected an array of 7 whole numbers, found %1").arg(Describe(v)));
        std::array<std::int32_t, 7> out{};
        const QJsonArray array = v.toArray();
        for (int i = 0; i < 7; ++i)
            out[static_cast<std::size_t>(i)] = IntOf(array[i], where + QStringLiteral(", item %1").arg(i));
        return out;
    }

    // The text as Windows-1251 bytes; refuses a character that has no such byte.
    std::string Text(const QString &key) const
    {
        const QJsonValue v = FObject.value(key);
        const QString where = FieldWhere(FWhere, key);
        if (!v.isString())
            Fail(where, QStringLiteral("expected a string, found %1").arg(JsonTypeName(v)));
        const QString text = v.toString();
        bool ok = false;
        // The conversion only tells that some character failed. NonCp1251 then searches for which
        // one, so that work is done only on the way to an error.
        std::string bytes = ToCp1251(text, &ok);
        if (!ok)
            Fail(where, NonCp1251(text));
        return bytes;
    }

    static std::int32_t IntOf(const QJsonValue &v, const QString &where,
                              std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                              std::int64_t high = std::numeric_limits<std::int32_t>::max(), const QString &range = {})
    {
        const double d = v.toDouble();
        // JSON numbers arrive as doubles, which hold every 32-bit integer exactly. 7.0 passes as 7
        // and 1.5 is refused by the floor test. The limits are tested before the cast, because
        // converting a double that does not fit is undefined.
        if (!v.isDouble() || std::floor(d) != d || d < -2147483648.0 || d > 2147483647.0)
            Fail(where,
                 QStringLiteral("expected a whole number from -2147483648 to 2147483647, found %1").arg(Describe(v)));
        const auto n = static_cast<std::int64_t>(d);
        // The narrower limits of the field, with their own wording: 9 for a slot gives "9 is not a
        // slot code from 0 to 8".
        if (n < low || n > high)
            Fail(where, QStringLiteral("%1 is not %2").arg(n).arg(range));
        return static_cast<std::int32_t>(n);
    }

private:
    static QString Describe(const QJsonValue &v)
    {
        // 17 significant digits tell any two doubles apart, so a value just off a whole number
        // does not look whole in the message; 0.1 shows as 0.10000000000000001.
        if (v.isDouble())
            return QString::number(v.toDouble(), 'g', 17);
        return JsonTypeName(v);
    }

    static QString NonCp1251(const QString &text)
    {
        // Converts one character at a time and names the first that fails. The code is padded to
        // four digits, so é is shown as U+00E9.
        for (qsizetype i = 0; i < text.size(); ++i) {
            // A character above U+FFFF takes two QChars. U+1F600 is stored as D83D DE00: the pair
            // is joined into one code, and both halves are taken for the test and for the message.
            const char32_t code = text[i].isHighSurrogate() && i + 1 < text.size()
                                      ? QChar::surrogateToUcs4(text[i], text[i + 1])
                                      : text[i].unicode();
            const QString one = code > 0xFFFF ? text.mid(i, 2) : text.mid(i, 1);
            bool ok = false;
            ToCp1251(one, &ok);
            if (!ok)
                return QStringLiteral("the character \"%1\" (U+%2) has no Windows-1251 code")
                    .arg(one,
                         QString::number(static_cast<uint>(code), 16).toUpper().rightJustified(4, QLatin1Char('0')));
            // Steps over the second half of a pair, which would otherwise be tested as a character
            // by itself.
            if (code > 0xFFFF)
                ++i;
        }
        // Reached when each character converts alone although the whole text did not; the caller
        // still gets a reason.
        return QStringLiteral("a character has no Windows-1251 code");
    }

    QJsonObject FObject;
    QString FWhere;
};

// The fields an artifact must have, no more and no fewer. Their order does not matter to the
// source file; it only decides which of several missing fields is reported.
const QStringList ArtifactKeys = {
    QStringLiteral("name"),        QStringLiteral("slot"),       QStringLiteral("cost"),  QStringLiteral("repair"),
    QStringLiteral("level"),       QStringLiteral("durability"), QStringLiteral("bonus"), QStringLiteral("set"),
    QStringLiteral("description"), QStringLiteral("other"),      QStringLiteral("image"),
};

TArtifact ParseArtifact(const QJsonValue &value, QString where)
{
    // Checks the set of fields at once, before any value is read, so the reads below can fail only
    // on a value.
    TSourceObject o(value, where, ArtifactKeys);
    TArtifact a;
    // The name is read first because the later messages quote it; an error in the name itself has
    // only the position to go by.
    a.Name = o.Text(QStringLiteral("name"));
    // From here on the messages name the artifact too.
    o.SetWhere(where + QLatin1Char(' ') + Quoted(a.Name));
    // Int has tested the range, so the cast to a byte loses nothing. The limit also stands in the
    // text as 8 and has to change together with SlotCount.
    a.Slot =
        static_cast<std::uint8_t>(o.Int(QStringLiteral("slot"), 0, MaxSlot, QStringLiteral("a slot code from 0 to 8")));
    a.Cost = o.Ints7(QStringLiteral("cost"));
    // These numbers have no limits besides those of 32 bits, so negative values are accepted too.
    a.Repair = o.Int(QStringLiteral("repair"));
    a.Level = o.Int(QStringLiteral("level"));
    a.Durability = o.Int(QStringLiteral("durability"));
    a.Bonus = o.Ints7(QStringLiteral("bonus"));
    a.SetIndex =
        static_cast<std::uint8_t>(o.Int(QStringLiteral("set"), 0, MaxSet, QStringLiteral("a set number from 0 to 12")));
    a.Description = o.Text(QStringLiteral("description"));
    a.Other = o.Text(QStringLiteral("other"));
    a.ImagePath = o.Text(QStringLiteral("image"));
    return a;
}

// An index line can hold neither a line end nor the end-of-text byte: the index would read
// back as other lines than were written.
void RequireOneLine(const std::string &text, const QString &where)
{
    // The index gives each entry two lines, caption then file name. One extra line end in a
    // caption would shift every pair after it, turning captions into file names.
    if (text.find_first_of("\r\n\x1A") != std::string::npos)
        Fail(where, QStringLiteral("an index line cannot hold a line break or the character U+001A"));
}

// Why a category file name may not be written under the output folder, or empty when it may.
// The build writes only inside the folder that the user names.
QString UnsafeFileName(const std::string &name)
{
    if (name.empty())
        return QStringLiteral("the file name is empty");
    // Catches a leading separator of either kind and a drive letter, so both "\a" and "C:a" are
    // refused. The colon counts only as the second character after a letter.
    if (name.front() == '\\' || name.front() == '/' ||
        (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))))
        return QStringLiteral("an absolute file name would be written outside the output folder");
    // Walks the parts between separators, taking both kinds as such. Parts are compared whole:
    // "a\..\b" is refused even though it would lead back inside, while "a..b" is an ordinary name.
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("\\/", start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return QStringLiteral("a file name with \"..\" could be written outside the output folder");
        // Only the last part must name something: "a\" ends in an empty part and "a\." in a dot,
        // so both stand for a folder.
        if (end == std::string::npos)
            return part.empty() || part == "." ? QStringLiteral("the file name names a folder") : QString();
        start = end + 1;
    }
}

// A normal name shown as the data writes names.
QString AsData(std::string name)
{
    // The argument is a copy, so the map key it comes from stays unchanged.
    std::replace(name.begin(), name.end(), fs::path::preferred_separator, '\\');
    return FromCp1251(name);
}

// The name as a path relative to the output folder, for telling names apart.
std::string NormalName(const std::string &name)
{
    // Folds away "." parts and repeated separators, so different spellings of one path compare
    // equal. It works on the text alone and does not look at the disk.
    return fs::path(ResolveDataPath({}, name)).lexically_normal().string();
}

// PlanBuild fills Path and Bytes and leaves Temp empty. WriteAll sets Temp when the temporary file
// exists and clears it after the rename, so a filled Temp marks a file that undo has to remove.
struct TPlannedFile {
    std::string Path; // under the output folder
    std::string Bytes;
    std::string Temp; // the temporary file beside it, once written
};

// Checks the whole document and encodes every file in memory, touching no disk. The first problem
// ends it with an EBuildError, so WriteAll never starts on a document that is only partly good.
std::vector<TPlannedFile> PlanBuild(const QJsonDocument &doc, const std::string &outDir)
{
    const QString source = QStringLiteral("the document");
    // A document that is no object is passed on as an array, so that the usual type check refuses
    // it with the usual message.
    TSourceObject top(doc.isObject() ? QJsonValue(doc.object()) : QJsonValue(doc.array()), source,
                      {QStringLiteral("categories"), QStringLiteral("sets")});
    const QJsonValue categories = top.Value(QStringLiteral("categories"));
    const QJsonValue sets = top.Value(QStringLiteral("sets"));
    if (!categories.isArray())
        Fail(FieldWhere(source, QStringLiteral("categories")),
             QStringLiteral("expected an array, found %1").arg(JsonTypeName(categories)));
    if (!sets.isArray())
        Fail(FieldWhere(source, QStringLiteral("sets")),
             QStringLiteral("expected an array, found %1").arg(JsonTypeName(sets)));

    std::vector<TPlannedFile> files;
    std::vector<TIndexEntry> index;
    struct TNamed {
        std::size_t File; // position in files
        qsizetype Entry;  // the first index entry that names it
    };
    // Holds positions rather than pointers, because files grows and may move its elements.
    std::map<std::string, TNamed> byName; // by normal name
    const std::string indexName = NormalName(CatalogueIndexName);
    const std::string setsName = NormalName(SetsFileName);
    // Runs on through all categories without starting again: if the first file has 3 records, the
    // next file begins with record 3. RunCheck numbers records across files in the same way.
    int catalogueIndex = 0;
    const QJsonArray categoryArray = categories.toArray();
    for (qsizetype e = 0; e < categoryArray.size(); ++e) {
        const QString entryWhere = QStringLiteral("%1, entry %2").arg(QLatin1String(CatalogueIndexName)).arg(e);
        TSourceObject entry(categoryArray[e], entryWhere,
                            {QStringLiteral("caption"), QStringLiteral("file"), QStringLiteral("rows")});
        const std::string caption = entry.Text(QStringLiteral("caption"));
        // Both index texts are tested before use, since they are written into the index as they
        // stand.
        RequireOneLine(caption, FieldWhere(entryWhere, QStringLiteral("caption")));
        const std::string fileName = entry.Text(QStringLiteral("file"));
        RequireOneLine(fileName, FieldWhere(entryWhere, QStringLiteral("file")));
        // Must come before the name is joined to the output folder below, as the joined path is
        // where WriteAll will write.
        const QString unsafe = UnsafeFileName(fileName);
        if (!unsafe.isEmpty())
            Fail(FieldWhere(entryWhere, QStringLiteral("file")), Quoted(fileName) + QStringLiteral(": ") + unsafe);
        const std::string normal = NormalName(fileName);
        // The index and the set file are planned under these names at the end, so a category of
        // the same name would be written to the same path and replaced. Normal names are compared,
        // so another spelling is caught too.
        if (normal == indexName || normal == setsName)
            Fail(FieldWhere(entryWhere, QStringLiteral("file")),
                 Quoted(fileName) + QStringLiteral(" is the name of the index or of the set-bonus file"));

        const QJsonValue rowsValue = entry.Value(QStringLiteral("rows"));
        const QString fileWhere = FromCp1251(fileName);
        if (!rowsValue.isArray())
            Fail(FieldWhere(entryWhere, QStringLiteral("rows")),
                 QStringLiteral("expected an array of rows, found %1").arg(JsonTypeName(rowsValue)));
        std::vector<std::vector<TArtifact>> rows;
        const QJsonArray rowArray = rowsValue.toArray();
        // A row without records is kept as an empty row, so the layout survives the round trip
        // through JSON.
        for (qsizetype r = 0; r < rowArray.size(); ++r) {
            if (!rowArray[r].isArray())
                Fail(QStringLiteral("%1, row %2").arg(fileWhere).arg(r + 1),
                     QStringLiteral("expected an array of records, found %1").arg(JsonTypeName(rowArray[r])));
            auto &row = rows.emplace_back();
            const QJsonArray records = rowArray[r].toArray();
            // The record number counts from 0 across all files, while row and column count from 1
            // within this one. After four records in the first row, the second row starts with
            // "record 4 (row 2, column 1)".
            for (qsizetype c = 0; c < records.size(); ++c)
                row.push_back(ParseArtifact(records[c], QStringLiteral("%1, record %2 (row %3, column %4)")
                                                            .arg(fileWhere)
                                                            .arg(catalogueIndex++)
                                                            .arg(r + 1)
                                                            .arg(c + 1)));
        }
        // Encoded even when the file is already planned, because two entries for one file are
        // compared by their bytes.
        std::string bytes = EncodeCategory(rows);
        const auto known = byName.find(normal);
        if (known == byName.end()) {
            // files.size() is the position that the push_back on the next line fills, so the order
            // of the two lines matters.
            byName.emplace(normal, TNamed{files.size(), e});
            files.push_back({ResolveDataPath(outDir, fileName), std::move(bytes), {}});
        } else if (files[known->second.File].Bytes != bytes) {
            // Two entries may share a file (two tabs, one list), but only with the same records.
            Fail(FieldWhere(entryWhere, QStringLiteral("file")),
                 Quoted(fileName) + QStringLiteral(" is named by an earlier entry with other records"));
        }
        // Every entry goes into the index, also one that shares its file: two tabs with one list
        // give two index entries and one planned file.
        index.push_back({caption, fileName});
    }

    // Records keep the order of the source. Their grouping and the order of counts are not judged
    // here; that is the work of CheckSets.
    std::vector<TSetBonus> bonuses;
    const QJsonArray setArray = sets.toArray();
    for (qsizetype i = 0; i < setArray.size(); ++i) {
        const QString where = QStringLiteral("%1, record %2").arg(QLatin1String(SetsFileName)).arg(i);
        TSourceObject o(setArray[i], where, {QStringLiteral("set"), QStringLiteral("count"), QStringLiteral("text")});
        TSetBonus s;
        s.SetIndex = static_cast<std::uint8_t>(
            o.Int(QStringLiteral("set"), 0, MaxSet, QStringLiteral("a set number from 0 to 12")));
        s.Count = o.Int(QStringLiteral("count"));
        s.Text = o.Text(QStringLiteral("text"));
        // The text is in Windows-1251 by now, one byte a character, so its size is both the space
        // it takes and the count in the message.
        if (s.Text.size() > SetTextCapacity)
            Fail(FieldWhere(where, QStringLiteral("text")),
                 QStringLiteral("%1 characters, more than the %2 that a record holds")
                     .arg(s.Text.size())
                     .arg(SetTextCapacity));
        bonuses.push_back(std::move(s));
    }

    // A name that is also the folder of another could only be half written.
    for (const auto &[name, named] : byName) {
        // Searching from "a/" rather than from "a" matters: the map is sorted by bytes, and "a-b"
        // or "a.x" sorts between "a" and "a/b". The first key above "a/" starts with it exactly
        // when some file lies in that folder.
        const auto next = byName.upper_bound(name + fs::path::preferred_separator);
        if (next != byName.end() && next->first.rfind(name + fs::path::preferred_separator, 0) == 0)
            Fail(QStringLiteral("%1, entry %2, field \"file\"").arg(QLatin1String(CatalogueIndexName)).arg(named.Entry),
                 QStringLiteral("\"%1\" names a file and also the folder of \"%2\"")
                     .arg(AsData(name), AsData(next->first)));
    }

    // Both come after the categories, and WriteAll renames in this order, so the new index appears
    // only after the files it names.
    files.push_back({ResolveDataPath(outDir, CatalogueIndexName), EncodeIndex(index), {}});
    files.push_back({ResolveDataPath(outDir, SetsFileName), EncodeSets(bonuses), {}});
    return files;
}

QString SystemError(const QString &what, const std::string &path, int err)
{
    // The error number is a parameter because errno may change with the next call; callers pick it
    // up right after the failure. All three texts go in with one arg call, so a "%" in a path is
    // not taken for a placeholder.
    return QStringLiteral("%1 %2: %3")
        .arg(what, QFile::decodeName(path.c_str()), QString::fromLocal8Bit(std::strerror(err)));
}

// Writes bytes to a new temporary file beside path; returns its name.
std::string WriteTemporary(const std::string &path, const std::string &bytes, mode_t mode)
{
    // Lying in the same folder keeps the later rename within one file system, which rename()
    // requires. mkstemp replaces the X characters in this string, so temp then holds the real
    // name.
    std::string temp = path + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw EBuildError(SystemError(QStringLiteral("cannot create a temporary file beside"), path, errno));
    std::size_t done = 0;
    int err = 0;
    // write() may take only a part: if 4096 of 10000 bytes go out, the next turn continues at
    // 4096. A call interrupted by a signal is simply repeated, and any other error ends the loop.
    while (done < bytes.size() && err == 0) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno != EINTR)
            err = errno;
        else if (n > 0)
            done += static_cast<std::size_t>(n);
    }
    // mkstemp creates the file for its owner only; this gives it the mode the caller worked out.
    if (err == 0 && ::fchmod(fd, mode) != 0)
        err = errno;
    // The bytes should reach the disk before the rename gives them the final name, or a crash
    // could leave that name on an incomplete file.
    if (err == 0 && ::fsync(fd) != 0)
        err = errno;
    // Closes on every path, also after an error, and can itself report a late write error. The
    // first error is the one kept.
    if (::close(fd) != 0 && err == 0)
        err = errno;
    // The file is removed here because the caller learns its name only on success, so undo could
    // not find it.
    if (err != 0) {
        ::unlink(temp.c_str());
        throw EBuildError(SystemError(QStringLiteral("cannot write"), temp, err));
    }
    return temp;
}

// All files go to temporary names first; only when every one of them is written are they
// renamed into place, so a full disk or a refused folder leaves the output folder as it was.
// (Renaming within a folder hardly fails; if it does, the files before it are in place.)
void WriteAll(std::vector<TPlannedFile> &files)
{
    // Kept with parents before their children, which undo relies on.
    std::vector<fs::path> madeFolders; // created here, removed again on failure
    // Removes the temporaries still waiting, then the new folders from the deepest up, since a
    // folder can go only after what lies in it. Errors are ignored, because the first failure is
    // the one worth reporting.
    auto undo = [&] {
        for (auto &f : files)
            if (!f.Temp.empty())
                ::unlink(f.Temp.c_str());
        std::error_code ec;
        for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it)
            fs::remove(*it, ec); // only succeeds on an empty folder
    };
    try {
        // Renaming a file onto a folder fails, and that would show only when other files may
        // already be in place, so it is tested before anything is created.
        for (const auto &f : files) {
            std::error_code ec;
            if (fs::is_directory(f.Path, ec))
                throw EBuildError(QStringLiteral("%1 is a folder").arg(QFile::decodeName(f.Path.c_str())));
        }
        for (const auto &f : files) {
            const fs::path folder = fs::path(f.Path).parent_path();
            std::vector<fs::path> missing;
            std::error_code ec;
            // Climbs until a folder exists, the relative path runs out or the root is reached,
            // which is its own parent. With "out" present, the folder "out/a/b" yields "out/a/b"
            // and then "out/a".
            for (fs::path p = folder; !p.empty() && !fs::exists(p, ec); p = p.parent_path()) {
                missing.push_back(p);
                if (p == p.parent_path())
                    break;
            }
            // create_directories also returns false when there was nothing to create, so only a
            // set error code counts as failure.
            if (!missing.empty() && !fs::create_directories(folder, ec) && ec)
                throw EBuildError(SystemError(QStringLiteral("cannot create the folder"), folder.string(), ec.value()));
            // Inserted in reverse, so "out/a" comes before "out/a/b". A later file in the same
            // folder finds nothing missing, so no folder is noted twice.
            madeFolders.insert(madeFolders.end(), missing.rbegin(), missing.rend());
        }
        // The mask can be read only by setting it, so it is put back at once. New files then get
        // the usual mode: with a mask of 022, 0666 becomes 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        for (auto &f : files)
            f.Temp = WriteTemporary(f.Path, f.Bytes, 0666 & ~mask);
    } catch (...) {
        // Catches everything, not just EBuildError, so temporaries go away after any exception; it
        // is then passed on unchanged.
        undo();
        throw;
    }
    for (auto &f : files) {
        if (::rename(f.Temp.c_str(), f.Path.c_str()) != 0) {
            // Saved before undo, whose own system calls may overwrite errno.
            const int err = errno;
            undo();
            throw EBuildError(SystemError(QStringLiteral("cannot rename into place"), f.Path, err));
        }
        // The temporary name no longer exists, so undo must not try it if a later rename fails.
        // Files already in place stay, and so do their folders, which are not empty.
        f.Temp.clear();
    }
}

// ---------------------------------------------------------------- check

class TChecker {
public:
    explicit TChecker(std::string dataDir) : FDataDir(std::move(dataDir)) {}

    // Each part notes its problems and lets the next one run, so one pass shows as much as it can.
    // Call it once for each checker, because the problems and the counts add up.
    void Run()
    {
        CheckCatalogue();
        CheckSets();
        CheckPicturesOfTheDoll();
    }

    const QStringList &Problems() const { return FProblems; }
    int Categories() const { return FCategories; }
    int Artifacts() const { return FArtifacts; }
    int SetRecords() const { return FSetRecords; }

private:
    void Report(const QString &line) { FProblems.append(line); }

    // The error that loading this picture gives, as the program would show it; empty when it
    // loads. Pictures that several records share are decoded once.
    QString PictureError(const std::string &name)
    {
        // Failures are remembered as well as successes: a broken picture is tried once, yet each
        // record that uses it gets its own line in the report.
        const auto known = FPictures.find(name);
        if (known != FPictures.end())
            return known->second;
        QString error;
        try {
            LoadJpegFile(name, FDataDir);
        } catch (const std::exception &e) {
            error = ErrorText(e);
        }
        // An empty text is stored for a picture that loads, so later lookups can tell "tried and
        // fine" from "not tried yet".
        FPictures.emplace(name, error);
        return error;
    }

    void CheckCatalogue()
    {
        // All lines are read before any is judged, because the tests below need to know how many
        // there are.
        std::vector<std::string> lines;
        try {
            TTextReader index(ResolveDataPath(FDataDir, CatalogueIndexName));
            while (!index.Eof())
                lines.push_back(index.ReadLn());
        } catch (const std::exception &e) {
            Report(QStringLiteral("%1: %2").arg(QLatin1String(CatalogueIndexName), ErrorText(e)));
            // Without a complete index no category is looked at, but Run still goes on to the sets
            // and the doll pictures.
            return;
        }
        // Rounds up, so a caption without its partner still counts: 5 lines make 3 entries, and
        // entry 2 has only a caption. An odd number also means at least one line, so lines.back()
        // exists in the message.
        const std::size_t entries = (lines.size() + 1) / 2;
        if (lines.size() % 2 != 0)
            Report(QStringLiteral("%1: entry %2 %3: %4 lines, an odd number: the last caption has no file name%5")
                       .arg(QLatin1String(CatalogueIndexName))
                       .arg(entries - 1)
                       .arg(Quoted(lines.back()))
                       .arg(lines.size())
                       .arg(lines.back().empty() ? QStringLiteral(" (the index ends with an empty line)") : QString()));
        for (std::size_t e = 0; e < entries; ++e) {
            const std::string &caption = lines[2 * e];
            // The last entry of an odd index has no second line; it gets an empty name and takes
            // the same way out as an empty line would.
            const std::string fileName = 2 * e + 1 < lines.size() ? lines[2 * e + 1] : std::string();
            // Counted before the name is tested, so an entry without a file is still part of the
            // total.
            ++FCategories;
            if (fileName.empty()) {
                // A line that is not there at all was reported above as an odd number of lines;
                // only a line that exists and is empty is reported here.
                if (2 * e + 1 < lines.size())
                    Report(QStringLiteral("%1: entry %2 %3: %4")
                               .arg(QLatin1String(CatalogueIndexName))
                               .arg(e)
                               .arg(Quoted(caption))
                               .arg(e + 1 == entries && caption.empty()
                                        ? QStringLiteral("an empty last entry (the index ends with empty lines)")
                                        : QStringLiteral("the file name is empty")));
                continue;
            }
            CheckCategory(fileName);
        }
    }

    // The start-up reader of one category file; each record is checked as it completes. A
    // record that a failure cuts short is named with what was read of it.
    class TRecordChecker : public ICataloguePages {
    public:
        TRecordChecker(TChecker &checker, const QString &file) : FChecker(checker), FFile(file) {}
        // Filled by LoadCategory and read again after a failure, when its last element may be the
        // record that was cut short.
        std::vector<TArtifact> Items;
        void CreatePage(const std::string &) override {}
        std::size_t Checked() const { return FChecked; }
        void CreateThumbnail(int index, int, int) override
        {
            ++FChecked;
            // index is the place within this file, while FArtifacts counts across all files and
            // gives the number shown in the report.
            FChecker.CheckArtifact(FFile, FChecker.FArtifacts++, Items[static_cast<std::size_t>(index)]);
        }
        void FinishPage(int) override {}
        void ShowTotal(int) override {}

    private:
        TChecker &FChecker;
        QString FFile;
        std::size_t FChecked = 0;
    };

    void CheckCategory(const std::string &fileName)
    {
        const QString file = FromCp1251(fileName);
        TRecordChecker records(*this, file);
        try {
            // Uses the callbacks of the checker, so records are tested while the file is being
            // read and those before a damaged one get their report too.
            LoadCategory(records.Items, &records, ResolveDataPath(FDataDir, fileName));
        } catch (const std::exception &e) {
            // Every record but one cut short has been checked; that one is counted in Items.
            if (records.Items.size() > records.Checked())
                Report(QStringLiteral("%1: record %2 %3: %4")
                           .arg(file)
                           .arg(FArtifacts++)
                           .arg(Quoted(records.Items.back().Name), ErrorText(e)));
            else
                Report(QStringLiteral("%1: %2").arg(file, ErrorText(e)));
        }
    }

    void CheckArtifact(const QString &file, int index, const TArtifact &a)
    {
        const QString where = QStringLiteral("%1: record %2 %3").arg(file).arg(index).arg(Quoted(a.Name));
        // No problem ends the check of a record, so a bad slot, a bad set and both pictures can
        // each give a line.
        if (a.Slot > MaxSlot)
            Report(QStringLiteral("%1: slot %2 is above 8").arg(where).arg(a.Slot));
        if (a.SetIndex > MaxSet)
            Report(QStringLiteral("%1: set %2 is above 12").arg(where).arg(a.SetIndex));
        // The thumbnail path is worked out from the record, while the full picture's path is
        // stored in it, so each may fail without the other.
        const QString thumbnail = PictureError(ThumbnailPath(a));
        if (!thumbnail.isEmpty())
            Report(QStringLiteral("%1: thumbnail: %2").arg(where, thumbnail));
        const QString full = PictureError(a.ImagePath);
        if (!full.isEmpty())
            Report(QStringLiteral("%1: picture: %2").arg(where, full));
    }

    void CheckSets()
    {
        const QString file = QLatin1String(SetsFileName);
        // Raw records are kept beside the decoded ones, because the length byte is judged as it
        // stands in the file.
        std::vector<std::array<char, SetRecordSize>> records;
        try {
            TRecordReader reader(ResolveDataPath(FDataDir, SetsFileName), SetRecordSize);
            while (!reader.Eof()) {
                // The record joins the list only after a complete read, so a short one at the end
                // is reported but not decoded.
                std::array<char, SetRecordSize> record{};
                reader.Read(record.data());
                records.push_back(record);
            }
        } catch (const std::exception &e) {
            // Does not return: the records read before the failure are still checked. Their number
            // is also the index of the record that failed, as counting starts at 0.
            Report(QStringLiteral("%1: record %2: %3").arg(file).arg(records.size()).arg(ErrorText(e)));
        }
        FSetRecords = static_cast<int>(records.size());

        std::vector<TSetBonus> sets;
        for (const auto &record : records)
            sets.push_back(DecodeSetRecord(record.data()));
        // One place for each value a byte can have, holding the last record seen of that set, or
        // -1 for none.
        std::array<int, 256> lastOfSet;
        lastOfSet.fill(-1);
        for (std::size_t i = 0; i < sets.size(); ++i) {
            const TSetBonus &s = sets[i];
            // The name table is used only for a set number within range; a higher one is shown as
            // a number instead of reading past the table.
            const QString where = QStringLiteral("%1: record %2 %3 (count %4)")
                                      .arg(file)
                                      .arg(i)
                                      .arg(s.SetIndex <= MaxSet ? Quoted(std::string(SetNames[s.SetIndex]))
                                                                : QStringLiteral("set %1").arg(s.SetIndex))
                                      .arg(s.Count);
            // Taken as unsigned, because a plain char may be signed and a length of 255 would then
            // read as -1 and pass the test.
            const auto length = static_cast<unsigned char>(records[i][8]);
            if (length > SetTextCapacity)
                Report(QStringLiteral("%1: text length %2 is above 251").arg(where).arg(length));
            if (s.SetIndex > MaxSet) {
                Report(QStringLiteral("%1: set %2 is above 12").arg(where).arg(s.SetIndex));
                // The rules on order below do not apply to a set that does not exist, and
                // lastOfSet keeps no note of it.
                continue;
            }
            const TSetBonus *previous = i > 0 ? &sets[i - 1] : nullptr;
            // The neighbour decides, not the set's last record. With sets 4, 4, 5, 4, record 3
            // follows a 5 while lastOfSet gives 1 for set 4, so it is reported as apart from
            // record 1. The first record of a set has neither and passes.
            const bool follows = previous && previous->SetIndex == s.SetIndex;
            const int last = lastOfSet[s.SetIndex];
            if (last >= 0 && !follows)
                Report(QStringLiteral("%1: not together with the other records of its set (record %2 comes earlier)")
                           .arg(where)
                           .arg(last));
            else if (follows && s.Count < previous->Count)
                Report(QStringLiteral("%1: count below that of the record before it (%2)")
                           .arg(where)
                           .arg(previous->Count));
            // For sets 1 to 3 the full-set bonus replaces the bonus just before it on the list.
            if (s.SetIndex >= 1 && s.SetIndex <= 3 && s.Count == SlotCount && !(follows && previous->Count < s.Count))
                Report(QStringLiteral("%1: the full-set record must come right after its set's record with the next "
                                      "lower count")
                           .arg(where));
            // Noted only after the tests, which need the position of the earlier record.
            lastOfSet[s.SetIndex] = static_cast<int>(i);
        }
    }

    void CheckPicturesOfTheDoll()
    {
        // Listed by race number, the same number that DollPicture gets. The names are UTF-8 and
        // serve only the message.
        static const char *const Races[RaceCount] = {"Рыцарь", "Некромант",   "Маг",  "Эльф",
                                                     "Варвар", "Темный эльф", "Демон"};
        for (int race = 0; race < RaceCount; ++race)
            for (const std::uint8_t sex : {SexMan, SexWoman}) {
                // Goes through the same store of results as the catalogue pictures, so a file
                // already tried there is not decoded again.
                const std::string name = DollPicture(race, sex);
                const QString error = PictureError(name);
                if (!error.isEmpty())
                    Report(QStringLiteral("%1: doll picture (%2, %3): %4")
                               .arg(FromCp1251(name), QString::fromUtf8(Races[race]),
                                    sex == SexWoman ? QStringLiteral("Женщина") : QStringLiteral("Мужчина"), error));
            }
        const QString error = PictureError(EmptySlotPicture);
        if (!error.isEmpty())
            Report(QStringLiteral("%1: empty-slot picture: %2").arg(QLatin1String(EmptySlotPicture), error));
    }

    std::string FDataDir;
    QStringList FProblems;
    // Picture name to error text, where an empty text means that it loaded.
    std::map<std::string, QString> FPictures;
    int FCategories = 0;
    // Both the total and the number of the next record, so a record cut short must advance it as
    // well.
    int FArtifacts = 0;
    int FSetRecords = 0;
};

} // namespace

int RunExport(TCliArgs args)
{
    QString output;
    while (!args.Rest.isEmpty()) {
        const QString arg = args.Rest.takeFirst();
        // Needs a value after -o and accepts the option once. A lone -o at the end, or a second
        // one, falls through to the usage error.
        if (arg == QStringLiteral("-o") && !args.Rest.isEmpty() && output.isEmpty())
            output = args.Rest.takeFirst();
        else
            return UsageError(QStringLiteral("export: unexpected argument \"%1\"").arg(arg));
    }
    TDataSet data;
    try {
        // Loading comes before the output is opened, so data that fails to load leaves an existing
        // output file as it was.
        data = ReadDataSet(DataDirOf(args));
    } catch (const std::exception &e) {
        PrintError(ErrorText(e));
        return ExitLoadFailed;
    }
    const QByteArray json = DataSetJson(data);
    if (output.isEmpty()) {
        // The bytes may still sit in the stream's buffer after this call; the flush pushes them
        // out, and its result decides the exit code, so a full disk is not taken for success.
        std::fwrite(json.constData(), 1, static_cast<std::size_t>(json.size()), stdout);
        return std::fflush(stdout) == 0 ? ExitOk : ExitLoadFailed;
    }
    // QSaveFile writes beside the target and replaces it only in commit(). If an earlier step
    // fails, commit is not called and the old file stays.
    QSaveFile file(output);
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        PrintError(QStringLiteral("outfitter-cli: cannot write %1: %2").arg(output, file.errorString()));
        return ExitLoadFailed;
    }
    return ExitOk;
}

int RunBuild(TCliArgs args)
{
    if (args.Rest.size() != 2)
        return UsageError(QStringLiteral("build needs SOURCE.json and OUTDIR"));
    const QString sourceName = args.Rest[0];
    // WriteAll works with system calls, which need the name as the bytes of the file system.
    const std::string outDir = QFile::encodeName(args.Rest[1]).toStdString();
    QFile source(sourceName);
    if (!source.open(QIODevice::ReadOnly)) {
        PrintError(QStringLiteral("outfitter-cli: cannot read %1: %2").arg(sourceName, source.errorString()));
        return ExitLoadFailed;
    }
    const QByteArray text = source.readAll();
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const QByteArray before = text.left(parseError.offset);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        PrintError(QStringLiteral("outfitter-cli: %1, line %2, column %3: %4")
                       .arg(sourceName)
                       .arg(before.count('\n') + 1)
                       .arg(QString::fromUtf8(before.mid(lineStart)).size() + 1)
                       .arg(parseError.errorString()));
        return ExitLoadFailed;
    }
    try {
        // The plan is complete before the first write, so a refused document creates nothing, not
        // even the output folder.
        std::vector<TPlannedFile> files = PlanBuild(doc, outDir);
        WriteAll(files);
    } catch (const EBuildError &e) {
        PrintError(QStringLiteral("outfitter-cli: %1: %2").arg(sourceName, QString::fromStdString(e.what())));
        return ExitLoadFailed;
    }
    return ExitOk;
}

int RunCheck(TCliArgs args)
{
    if (!args.Rest.isEmpty())
        return UsageError(QStringLiteral("check: unexpected argument \"%1\"").arg(args.Rest.first()));
    TChecker checker(DataDirOf(args));
    checker.Run();
    // The problems are this command's report and go to stdout; the exit code tells a script that
    // there were some.
    for (const QString &line : checker.Problems())
        PrintText(line + QLatin1Char('\n'));
    if (!checker.Problems().isEmpty()) {
        PrintText(QStringLiteral("%1 problem(s) found.\n").arg(checker.Problems().size()));
        return ExitLoadFailed;
    }
    // Reached only with an empty list of problems, which is why it can say that all pictures load.
    PrintText(QStringLiteral("No problems: %1 categories, %2 artifacts, %3 set-bonus records, all pictures load.\n")
                  .arg(checker.Categories())
                  .arg(checker.Artifacts())
                  .arg(checker.SetRecords()));
    return ExitOk;
}

} // namespace outfitter::cli
