/*
 * Converts a data set layout to the export JSON and back; texts are Windows-1251 in the layout and
 * UTF-8 in the JSON. Writing walks categories, rows and artifacts, then the sets. Reading parses
 * the whole document first, then wraps each object in a TSourceObject, which checks the field
 * names before a value is taken. The first fault ends the read with an EExportJsonError that names
 * its place, so a caller never gets half a layout. File names are checked one by one as entries
 * are read, and against each other once everything is in.
 */
#include "formats/ExportJson.h"

#include "catalogue/CatalogueReader.h"
#include "formats/JsonText.h"
#include "text/TextCodec.h"

#include <cstdio>
#include <limits>

namespace outfitter {

namespace {

// ---------------------------------------------------------------- writing

TOrderedJson ArtifactJson(const TArtifact &a)
{
    // These keys must match the list in ReadArtifact: reading refuses unknown and missing fields
    // alike, so a field added on one side only would make exports unreadable.
    return {{"name", Cp1251ToUtf8(a.Name)},
            {"slot", a.Slot},
            {"cost", a.Cost},
            {"repair", a.Repair},
            {"level", a.Level},
            {"durability", a.Durability},
            {"bonus", a.Bonus},
            {"set", a.SetIndex},
            {"description", Cp1251ToUtf8(a.Description)},
            {"other", Cp1251ToUtf8(a.Other)},
            {"image", Cp1251ToUtf8(a.ImagePath)}};
}

// ---------------------------------------------------------------- reading

[[noreturn]] void Fail(const std::string &where, const std::string &what)
{
    // The false marks a document that parsed but holds wrong content; ReadExportJson passes true
    // for text that is not JSON at all.
    throw EExportJsonError(where + ": " + what, false);
}

std::string TypeName(const TJson &v)
{
    switch (v.type()) {
    case TJson::value_t::null:
        return "null";
    case TJson::value_t::boolean:
        return "true or false";
    case TJson::value_t::string:
        return "a string";
    case TJson::value_t::array:
        return "an array";
    case TJson::value_t::object:
        return "an object";
    default:
        return v.is_number() ? "a number" : "nothing";
    }
}

// A number as the messages show it: whole ones exactly, others to 17 digits.
std::string Describe(const TJson &v)
{
    if (v.is_number_integer())
        return JsonToken(v);
    if (v.is_number_float()) {
        char text[32];
        // 17 significant digits tell any two doubles apart, and the longest such text, about 24
        // characters, fits the buffer.
        std::snprintf(text, sizeof text, "%.17g", v.get<double>());
        return text;
    }
    return TypeName(v);
}

std::string FieldWhere(const std::string &where, const std::string &key) { return where + ", field \"" + key + "\""; }

// The first character of utf8 that has no Windows-1251 byte, as the message names it.
std::string NonCp1251(const std::string &utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the character's length in UTF-8, so 0xE2 means 3 bytes. This relies
        // on utf8 being well formed.
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        const std::string one = utf8.substr(i, n);
        bool exact = false;
        Utf8ToCp1251(one, &exact);
        if (!exact) {
            // The mask drops the length bits of the lead byte, and each later byte adds 6 bits.
            // For E2 89 A4, n is 3 and the mask 0x0F: 2, then 0x89, then 0x2264, shown as U+2264.
            char32_t code = n == 1 ? lead : lead & (0x7F >> n);
            for (std::size_t k = 1; k < one.size(); ++k)
                code = code << 6 | (static_cast<unsigned char>(one[k]) & 0x3F);
            char hex[16];
            std::snprintf(hex, sizeof hex, "%04X", static_cast<unsigned>(code));
            return "the character \"" + one + "\" (U+" + hex + ") has no Windows-1251 code";
        }
        i += n;
    }
    // Reached when every character converts by itself although the whole text did not; the message
    // then names none.
    return "a character has no Windows-1251 code";
}

// A JSON object read field by field; every field must be there, and no other.
class TSourceObject {
public:
    TSourceObject(const TJson &value, const std::string &where, std::initializer_list<const char *> keys)
        : FObject(value), FWhere(where)
    {
        // The type is tested first because the loops below need an object. Unknown fields are
        // reported before missing ones, so a misspelt key is shown as it was written.
        if (!value.is_object())
            Fail(where, "expected an object, found " + TypeName(value));
        for (const auto &[key, member] : value.items()) {
            bool known = false;
            for (const char *k : keys)
                known = known || key == k;
            if (!known)
                Fail(where, "unknown field \"" + key + "\"");
        }
        for (const char *k : keys)
            if (!value.contains(k))
                Fail(where, std::string("field \"") + k + "\" is missing");
    }

    void SetWhere(const std::string &where) { FWhere = where; }
    // The constructor has made sure that each listed key is present, so at() cannot throw for
    // those; ask only for keys from that list.
    const TJson &Value(const char *key) const { return FObject.at(key); }
    std::string Where(const char *key) const { return FieldWhere(FWhere, key); }

    // The text in range completes the message "9 is not a slot code from 0 to 8". With the default
    // bounds that test cannot fail, so range may stay empty.
    std::int32_t Int(const char *key, std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                     std::int64_t high = std::numeric_limits<std::int32_t>::max(), const char *range = "") const
    {
        return IntOf(Value(key), Where(key), low, high, range);
    }

    std::array<std::int32_t, 7> Ints7(const char *key) const
    {
        const TJson &v = Value(key);
        // The size is checked before the loop, which reads exactly 7 items. Items are numbered
        // from 0 in messages, so the last is item 6.
        if (!v.is_array() || v.size() != 7)
            Fail(Where(key), "expected an array of 7 whole numbers, found " + Describe(v));
        std::array<std::int32_t, 7> out{};
        for (std::size_t i = 0; i < 7; ++i)
            out[i] = IntOf(v[i], Where(key) + ", item " + std::to_string(i));
        return out;
    }

    // The text as Windows-1251 bytes; refuses a character that has no such byte.
    std::string Text(const char *key) const
    {
        const TJson &v = Value(key);
        if (!v.is_string())
            Fail(Where(key), "expected a string, found " + TypeName(v));
        const auto &utf8 = v.get_ref<const std::string &>();
        bool exact = false;
        std::string bytes = Utf8ToCp1251(utf8, &exact);
        if (!exact)
            Fail(Where(key), NonCp1251(utf8));
        return bytes;
    }

    static std::int32_t IntOf(const TJson &v, const std::string &where,
                              std::int64_t low = std::numeric_limits<std::int32_t>::min(),
                              std::int64_t high = std::numeric_limits<std::int32_t>::max(), const char *range = "")
    {
        const std::optional<std::int64_t> n = WholeNumber(v);
        // Checked in 64 bits before narrowing: 3000000000 is a whole number but would not survive
        // the cast, so it is refused here. The caller's own bounds come after, with their own
        // message.
        if (!n || *n < std::numeric_limits<std::int32_t>::min() || *n > std::numeric_limits<std::int32_t>::max())
            Fail(where, "expected a whole number from -2147483648 to 2147483647, found " + Describe(v));
        if (*n < low || *n > high)
            Fail(where, std::to_string(*n) + " is not " + range);
        return static_cast<std::int32_t>(*n);
    }

private:
    // Held by reference, so the parsed document must outlive this object. FWhere is a copy, since
    // SetWhere replaces it.
    const TJson &FObject;
    std::string FWhere;
};

TArtifact ReadArtifact(const TJson &value, const std::string &where)
{
    TSourceObject o(
        value, where,
        {"name", "slot", "cost", "repair", "level", "durability", "bonus", "set", "description", "other", "image"});
    TArtifact a;
    // Read first, wherever it stands in the JSON, because later messages quote it. A fault in the
    // name itself is reported by position alone.
    a.Name = o.Text("name");
    // From here on the messages name the artifact too.
    o.SetWhere(where + " \"" + Cp1251ToUtf8(a.Name) + "\"");
    // The bounds make the cast to one byte lossless; without them 256 would become slot 0.
    a.Slot = static_cast<std::uint8_t>(o.Int("slot", 0, SlotCount - 1, "a slot code from 0 to 8"));
    a.Cost = o.Ints7("cost");
    a.Repair = o.Int("repair");
    a.Level = o.Int("level");
    a.Durability = o.Int("durability");
    a.Bonus = o.Ints7("bonus");
    a.SetIndex = static_cast<std::uint8_t>(o.Int("set", 0, SetNumberCount - 1, "a set number from 0 to 12"));
    a.Description = o.Text("description");
    a.Other = o.Text("other");
    a.ImagePath = o.Text("image");
    return a;
}

// An index line can hold neither a line end nor the end-of-text byte: the index would read
// back as other lines than were written.
void RequireOneLine(const std::string &text, const std::string &where)
{
    if (text.find_first_of("\r\n\x1A") != std::string::npos)
        Fail(where, "an index line cannot hold a line break or the character U+001A");
}

// Returns a reference into the parsed document, not a copy. The text in expected is the first half
// of the message, as in "expected an array of rows, found null".
const TJson &ArrayField(const TSourceObject &o, const char *key, const char *expected)
{
    const TJson &v = o.Value(key);
    if (!v.is_array())
        Fail(o.Where(key), std::string(expected) + ", found " + TypeName(v));
    return v;
}

// "line L, column C" of a byte offset, the column in characters.
std::string PlaceOf(std::string_view text, std::size_t offset)
{
    // An offset past the end is clamped, so such an error is placed just after the last character.
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    std::size_t line = 1, column = 1;
    for (char c : before)
        line += c == '\n';
    for (std::size_t i = lineStart; i < before.size(); ++i)
        column += (static_cast<unsigned char>(before[i]) & 0xC0) != 0x80;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

} // namespace

std::string WriteExportJson(const TDataSetLayout &data)
{
    TJsonLines out;
    out.Begin('{');
    out.Begin('[', "categories");
    for (const TCategoryLayout &c : data.Categories) {
        out.Begin('{');
        out.Value(Cp1251ToUtf8(c.Caption), "caption");
        out.Value(Cp1251ToUtf8(c.FileName), "file");
        out.Begin('[', "rows");
        // An empty row is still opened and closed, so the rows after it keep their numbers when
        // read back.
        for (const auto &row : c.Rows) {
            out.Begin('[');
            for (const TArtifact &a : row)
                out.Value(ArtifactJson(a));
            out.End();
        }
        out.End();
        out.End();
    }
    out.End();
    out.Begin('[', "sets");
    for (const TSetBonus &s : data.Sets)
        out.Value({{"set", s.SetIndex}, {"count", s.Count}, {"text", Cp1251ToUtf8(s.Text)}});
    out.End();
    out.End();
    return std::move(out.Text());
}

TDataSetLayout ReadExportJson(std::string_view text)
{
    TJsonError error;
    // The TSourceObject values and array references below all point into doc, so it has to live
    // until the function returns.
    const std::optional<TJson> doc = ParseJson(text, &error);
    if (!doc)
        throw EExportJsonError(
            (error.Offset == std::string::npos ? std::string() : PlaceOf(text, error.Offset) + ": ") + error.Message,
            true);
    const std::string source = "the document";
    const TSourceObject top(*doc, source, {"categories", "sets"});
    // Both arrays are checked before any entry is read, so a wrong type for "sets" is reported
    // ahead of faults inside the categories.
    const TJson &categories = ArrayField(top, "categories", "expected an array");
    const TJson &sets = ArrayField(top, "sets", "expected an array");

    TDataSetLayout data;
    // Runs on across all category files: if the first holds 3 records, the second file's first one
    // is record 3. Rows and columns in the same message count from 1 and start again.
    int catalogueIndex = 0;
    for (std::size_t e = 0; e < categories.size(); ++e) {
        const std::string entryWhere = std::string(CatalogueIndexName) + ", entry " + std::to_string(e);
        const TSourceObject entry(categories[e], entryWhere, {"caption", "file", "rows"});
        TCategoryLayout &c = data.Categories.emplace_back();
        c.Caption = entry.Text("caption");
        RequireOneLine(c.Caption, entry.Where("caption"));
        c.FileName = entry.Text("file");
        RequireOneLine(c.FileName, entry.Where("file"));
        if (const std::string unsafe = UnsafeFileName(c.FileName); !unsafe.empty())
            Fail(entry.Where("file"), "\"" + Cp1251ToUtf8(c.FileName) + "\": " + unsafe);
        const TJson &rows = ArrayField(entry, "rows", "expected an array of rows");
        // Faults in the rows are reported under the category file's own name, no longer under its
        // index entry.
        const std::string fileWhere = Cp1251ToUtf8(c.FileName);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (!rows[r].is_array())
                Fail(fileWhere + ", row " + std::to_string(r + 1),
                     "expected an array of records, found " + TypeName(rows[r]));
            auto &row = c.Rows.emplace_back();
            for (std::size_t k = 0; k < rows[r].size(); ++k)
                row.push_back(ReadArtifact(rows[r][k], fileWhere + ", record " + std::to_string(catalogueIndex++) +
                                                           " (row " + std::to_string(r + 1) + ", column " +
                                                           std::to_string(k + 1) + ")"));
        }
    }
    for (std::size_t i = 0; i < sets.size(); ++i) {
        const std::string where = std::string(SetsFileName) + ", record " + std::to_string(i);
        const TSourceObject o(sets[i], where, {"set", "count", "text"});
        TSetBonus s;
        s.SetIndex = static_cast<std::uint8_t>(o.Int("set", 0, SetNumberCount - 1, "a set number from 0 to 12"));
        s.Count = o.Int("count");
        s.Text = o.Text("text");
        // Text is already Windows-1251 here, one byte per character, so size() counts both. 252
        // characters are refused, whereas DecodeSetRecord would cut an overlong length.
        if (s.Text.size() > SetTextCapacity)
            Fail(o.Where("text"), std::to_string(s.Text.size()) + " characters, more than the " +
                                      std::to_string(SetTextCapacity) + " that a record holds");
        data.Sets.push_back(std::move(s));
    }
    // Has to come last: it compares the entries' names and encoded records with each other, so it
    // needs every category complete.
    CheckDataSetFileNames(data);
    return data;
}

} // namespace outfitter
