// build: the binary data files made from the JSON that export writes, checked field by field
// and written whole or not at all.

#include "catalogue/CatalogueReader.h"
#include "catalogue/CatalogueWriter.h"
#include "catalogue/FileLayer.h"
#include "catalogue/SetsReader.h"
#include "cli/CliCommands.h"
#include "formats/FileWriter.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <stdexcept>

namespace outfitter::cli {
namespace {

namespace fs = std::filesystem;

class EBuildError : public std::runtime_error {
public:
    explicit EBuildError(const QString &message) : std::runtime_error(message.toStdString()) {}
};

[[noreturn]] void Fail(const QString &where, const QString &what)
{
    throw EBuildError(where + QStringLiteral(": ") + what);
}

QString JsonTypeName(const QJsonValue &v)
{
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
    return where + QStringLiteral(", field \"%1\"").arg(key);
}

// A JSON object read field by field; every field must be there, and no other.
class TSourceObject {
public:
    TSourceObject(const QJsonValue &value, const QString &where, const QStringList &keys) : FWhere(where)
    {
        if (!value.isObject())
            Fail(where, QStringLiteral("expected an object, found %1").arg(JsonTypeName(value)));
        FObject = value.toObject();
        for (auto it = FObject.begin(); it != FObject.end(); ++it)
            if (!keys.contains(it.key()))
                Fail(where, QStringLiteral("unknown field \"%1\"").arg(it.key()));
        for (const QString &key : keys)
            if (!FObject.contains(key))
                Fail(where, QStringLiteral("field \"%1\" is missing").arg(key));
    }

    void SetWhere(const QString &where) { FWhere = where; }

    QJsonValue Value(const QString &key) const { return FObject.value(key); }

    std::int32_t Int(const QString &key, std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                     std::int64_t high = std::numeric_limits<std::int32_t>::max(), const QString &range = {}) const
    {
        return IntOf(FObject.value(key), FieldWhere(FWhere, key), low, high, range);
    }

    std::array<std::int32_t, 7> Ints7(const QString &key) const
    {
        const QJsonValue v = FObject.value(key);
        const QString where = FieldWhere(FWhere, key);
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
        if (!v.isDouble() || std::floor(d) != d || d < -2147483648.0 || d > 2147483647.0)
            Fail(where,
                 QStringLiteral("expected a whole number from -2147483648 to 2147483647, found %1").arg(Describe(v)));
        const auto n = static_cast<std::int64_t>(d);
        if (n < low || n > high)
            Fail(where, QStringLiteral("%1 is not %2").arg(n).arg(range));
        return static_cast<std::int32_t>(n);
    }

private:
    static QString Describe(const QJsonValue &v)
    {
        if (v.isDouble())
            return QString::number(v.toDouble(), 'g', 17);
        return JsonTypeName(v);
    }

    static QString NonCp1251(const QString &text)
    {
        for (qsizetype i = 0; i < text.size(); ++i) {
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
            if (code > 0xFFFF)
                ++i;
        }
        return QStringLiteral("a character has no Windows-1251 code");
    }

    QJsonObject FObject;
    QString FWhere;
};

const QStringList ArtifactKeys = {
    QStringLiteral("name"),        QStringLiteral("slot"),       QStringLiteral("cost"),  QStringLiteral("repair"),
    QStringLiteral("level"),       QStringLiteral("durability"), QStringLiteral("bonus"), QStringLiteral("set"),
    QStringLiteral("description"), QStringLiteral("other"),      QStringLiteral("image"),
};

TArtifact ParseArtifact(const QJsonValue &value, QString where)
{
    TSourceObject o(value, where, ArtifactKeys);
    TArtifact a;
    a.Name = o.Text(QStringLiteral("name"));
    // From here on the messages name the artifact too.
    o.SetWhere(where + QLatin1Char(' ') + Quoted(a.Name));
    a.Slot =
        static_cast<std::uint8_t>(o.Int(QStringLiteral("slot"), 0, MaxSlot, QStringLiteral("a slot code from 0 to 8")));
    a.Cost = o.Ints7(QStringLiteral("cost"));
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
    if (text.find_first_of("\r\n\x1A") != std::string::npos)
        Fail(where, QStringLiteral("an index line cannot hold a line break or the character U+001A"));
}

// Why a category file name may not be written under the output folder, or empty when it may.
// The build writes only inside the folder that the user names.
QString UnsafeFileName(const std::string &name)
{
    if (name.empty())
        return QStringLiteral("the file name is empty");
    if (name.front() == '\\' || name.front() == '/' ||
        (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))))
        return QStringLiteral("an absolute file name would be written outside the output folder");
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = name.find_first_of("\\/", start);
        const std::string part = name.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (part == "..")
            return QStringLiteral("a file name with \"..\" could be written outside the output folder");
        if (end == std::string::npos)
            return part.empty() || part == "." ? QStringLiteral("the file name names a folder") : QString();
        start = end + 1;
    }
}

// A normal name shown as the data writes names.
QString AsData(std::string name)
{
    std::replace(name.begin(), name.end(), fsys::Separator, '\\');
    return FromCp1251(name);
}

// The name as a path relative to the output folder, for telling names apart.
std::string NormalName(const std::string &name)
{
    return fsys::StringOf(fsys::PathOf(ResolveDataPath({}, name)).lexically_normal());
}

std::vector<TFileToWrite> PlanBuild(const QJsonDocument &doc, const std::string &outDir)
{
    const QString source = QStringLiteral("the document");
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

    std::vector<TFileToWrite> files;
    std::vector<TIndexEntry> index;
    struct TNamed {
        std::size_t File; // position in files
        qsizetype Entry;  // the first index entry that names it
    };
    std::map<std::string, TNamed> byName; // by normal name
    const std::string indexName = NormalName(CatalogueIndexName);
    const std::string setsName = NormalName(SetsFileName);
    int catalogueIndex = 0;
    const QJsonArray categoryArray = categories.toArray();
    for (qsizetype e = 0; e < categoryArray.size(); ++e) {
        const QString entryWhere = QStringLiteral("%1, entry %2").arg(QLatin1String(CatalogueIndexName)).arg(e);
        TSourceObject entry(categoryArray[e], entryWhere,
                            {QStringLiteral("caption"), QStringLiteral("file"), QStringLiteral("rows")});
        const std::string caption = entry.Text(QStringLiteral("caption"));
        RequireOneLine(caption, FieldWhere(entryWhere, QStringLiteral("caption")));
        const std::string fileName = entry.Text(QStringLiteral("file"));
        RequireOneLine(fileName, FieldWhere(entryWhere, QStringLiteral("file")));
        const QString unsafe = UnsafeFileName(fileName);
        if (!unsafe.isEmpty())
            Fail(FieldWhere(entryWhere, QStringLiteral("file")), Quoted(fileName) + QStringLiteral(": ") + unsafe);
        const std::string normal = NormalName(fileName);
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
        for (qsizetype r = 0; r < rowArray.size(); ++r) {
            if (!rowArray[r].isArray())
                Fail(QStringLiteral("%1, row %2").arg(fileWhere).arg(r + 1),
                     QStringLiteral("expected an array of records, found %1").arg(JsonTypeName(rowArray[r])));
            auto &row = rows.emplace_back();
            const QJsonArray records = rowArray[r].toArray();
            for (qsizetype c = 0; c < records.size(); ++c)
                row.push_back(ParseArtifact(records[c], QStringLiteral("%1, record %2 (row %3, column %4)")
                                                            .arg(fileWhere)
                                                            .arg(catalogueIndex++)
                                                            .arg(r + 1)
                                                            .arg(c + 1)));
        }
        std::string bytes = EncodeCategory(rows);
        const auto known = byName.find(normal);
        if (known == byName.end()) {
            byName.emplace(normal, TNamed{files.size(), e});
            files.push_back({ResolveDataPath(outDir, fileName), std::move(bytes)});
        } else if (files[known->second.File].Bytes != bytes) {
            // Two entries may share a file (two tabs, one list), but only with the same records.
            Fail(FieldWhere(entryWhere, QStringLiteral("file")),
                 Quoted(fileName) + QStringLiteral(" is named by an earlier entry with other records"));
        }
        index.push_back({caption, fileName});
    }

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
        if (s.Text.size() > SetTextCapacity)
            Fail(FieldWhere(where, QStringLiteral("text")),
                 QStringLiteral("%1 characters, more than the %2 that a record holds")
                     .arg(s.Text.size())
                     .arg(SetTextCapacity));
        bonuses.push_back(std::move(s));
    }

    // A name that is also the folder of another could only be half written.
    for (const auto &[name, named] : byName) {
        const auto next = byName.upper_bound(name + fsys::Separator);
        if (next != byName.end() && next->first.rfind(name + fsys::Separator, 0) == 0)
            Fail(QStringLiteral("%1, entry %2, field \"file\"").arg(QLatin1String(CatalogueIndexName)).arg(named.Entry),
                 QStringLiteral("\"%1\" names a file and also the folder of \"%2\"")
                     .arg(AsData(name), AsData(next->first)));
    }

    files.push_back({ResolveDataPath(outDir, CatalogueIndexName), EncodeIndex(index)});
    files.push_back({ResolveDataPath(outDir, SetsFileName), EncodeSets(bonuses)});
    return files;
}

} // namespace

int RunBuild(TCliArgs args)
{
    if (args.Rest.size() != 2)
        return UsageError(QStringLiteral("build needs SOURCE.json and OUTDIR"));
    const QString sourceName = args.Rest[0];
    const std::string outDir = args.Rest[1].toStdString();
    const std::optional<QByteArray> read = ReadWholeFile(sourceName);
    if (!read)
        return ExitLoadFailed;
    const QByteArray &text = *read;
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
        WriteFilesWhole(PlanBuild(doc, outDir));
    } catch (const EBuildError &e) {
        PrintError(QStringLiteral("outfitter-cli: %1: %2").arg(sourceName, QString::fromStdString(e.what())));
        return ExitLoadFailed;
    } catch (const EWriteError &e) {
        // A path's bytes and the OS's words, both in the locale's encoding.
        PrintError(QStringLiteral("outfitter-cli: %1: %2").arg(sourceName, QString::fromUtf8(e.what())));
        return ExitLoadFailed;
    }
    return ExitOk;
}

} // namespace outfitter::cli
