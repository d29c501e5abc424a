/*
 * Turns the player's marks on catalogue records into JSON text and back again. A save goes from
 * one bool per record to entries, then to text, then to disk; a load goes from size-limited bytes
 * through parsing to matching against the current catalogue. Faults travel as values inside the
 * read results, and ReadOwnedFile turns them into one Russian sentence. Entries that match no
 * record come back as Unmatched, and they survive the next save only if the caller hands them over
 * again as kept.
 */
#include "formats/OwnedFile.h"

#include "catalogue/FileSys.h"
#include "formats/FileWriter.h"
#include "formats/JsonText.h"
#include "text/TextCodec.h"

#include <filesystem>

namespace outfitter {
namespace {

// The result points into the JSON object itself, so it must not outlive that object. A missing key
// and a value that is no string both give null.
const std::string *StringMember(const TJson &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string *>() : nullptr;
}

std::optional<std::int64_t> WholeMember(const TJson &object, const char *key)
{
    const auto it = object.find(key);
    return it == object.end() ? std::nullopt : WholeNumber(*it);
}

// Version stays 0 when the fault was found before a usable version number had been read.
TOwnedFileRead Fault(TOutfitFileFault fault, std::int64_t version = 0)
{
    TOwnedFileRead read;
    read.Fault = fault;
    read.Version = version;
    return read;
}

std::string OwnedFileProblem(const TOwnedFileRead &read, const std::string &fileName)
{
    const std::string quoted = "«" + fileName + "»";
    switch (read.Fault) {
    case TOutfitFileFault::None:
        return {};
    case TOutfitFileFault::Broken:
        return "Список моих артефактов " + quoted + " повреждён.";
    case TOutfitFileFault::Foreign:
        return "Файл " + quoted + " — не список моих артефактов.";
    // INT64_MAX can stand for any larger number, so the sentence then leaves the file's version
    // out instead of stating a wrong one.
    case TOutfitFileFault::Newer:
        return "Список моих артефактов " + quoted + " записан более новой версией программы (" +
               (read.Version < INT64_MAX ? "версия файла " + std::to_string(read.Version) + ", " : std::string()) +
               "эта программа читает версию " + std::to_string(OwnedFileVersion) + ").";
    case TOutfitFileFault::Unreadable:
        return "Не удалось прочитать список моих артефактов " + quoted + ": " + read.Reason + ".";
    case TOutfitFileFault::NotAFile:
        return quoted + " — не обычный файл: список моих артефактов из него не прочитать.";
    case TOutfitFileFault::TooLarge:
        return "Файл " + quoted + " слишком велик для списка моих артефактов: " + std::to_string(read.Size) +
               " байт, а список бывает не больше " + std::to_string(MaxOwnedFileSize) + " байт (16 МиБ).";
    }
    return {};
}

} // namespace

std::vector<TOwnedEntry> OwnedEntriesOf(const std::vector<bool> &owned, const TCatalogue &catalogue,
                                        const std::vector<TOwnedEntry> &kept)
{
    std::vector<TOwnedEntry> entries;
    // The two sizes may differ: with five marks and three records only marks 0 to 2 are looked at,
    // and with fewer marks than records the rest count as not owned.
    const std::size_t count = std::min(owned.size(), catalogue.Items.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!owned[i])
            continue;
        const auto index = static_cast<std::int32_t>(i);
        // A negative page means that the record is on no page; its entry gets an empty caption,
        // since Caption needs a real page.
        const int page = catalogue.Pages.PageOf(index);
        entries.push_back({index, Cp1251ToUtf8(catalogue.Items[i].Name),
                           page < 0 ? std::string() : Cp1251ToUtf8(catalogue.Pages.Caption(page))});
    }
    // The kept entries are added without a check for duplicates. A repeated entry does no harm on
    // reading, because it sets the same mark twice.
    entries.insert(entries.end(), kept.begin(), kept.end());
    return entries;
}

std::string OwnedFileText(const std::vector<TOwnedEntry> &entries)
{
    // The head on the first line, then one line for each artifact, as an outfit file is laid out.
    std::string out =
        "{\"outfitter\": \"owned\", \"version\": " + std::to_string(OwnedFileVersion) + ",\n \"items\": [";
    // The separator goes before each entry but the first, so no comma trails the last one; an
    // empty list gives "items": [] and still parses.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const TOrderedJson item = {{"index", entries[i].Index}, {"name", entries[i].Name}, {"page", entries[i].Page}};
        out += (i ? ",\n  " : "\n  ") + OneLineJson(item);
    }
    return out + "]}\n";
}

// The order of the checks decides which fault is reported. The kind comes first, so another
// program's JSON is Foreign whatever its version; the version comes before the items, so a file of
// version 2 without an items array is Newer, not Broken.
TOwnedFileRead ParseOwnedFile(std::string_view bytes)
{
    const std::optional<TJson> json = ParseJson(bytes);
    if (!json)
        return Fault(TOutfitFileFault::Broken);
    // JSON that is not an object, such as a bare array, has no kind and so ends up as Foreign.
    const std::string *kind = json->is_object() ? StringMember(*json, "outfitter") : nullptr;
    if (!kind || *kind != "owned")
        return Fault(TOutfitFileFault::Foreign);
    const std::optional<std::int64_t> version = WholeMember(*json, "version");
    if (!version || *version < 1)
        return Fault(TOutfitFileFault::Broken);
    if (*version > OwnedFileVersion)
        return Fault(TOutfitFileFault::Newer, *version);
    const auto items = json->find("items");
    if (items == json->end() || !items->is_array())
        return Fault(TOutfitFileFault::Broken, *version);
    TOwnedFileRead read;
    read.Version = *version;
    for (const TJson &v : *items) {
        const std::optional<std::int64_t> index = v.is_object() ? WholeMember(v, "index") : std::nullopt;
        const std::string *name = v.is_object() ? StringMember(v, "name") : nullptr;
        const std::string *page = v.is_object() ? StringMember(v, "page") : nullptr;
        // The upper bound keeps the cast to 32 bits below exact, and -1 is allowed as the index of
        // an entry that has none. One bad entry rejects the whole list, so no half-read list is
        // ever returned.
        if (!index || *index < -1 || *index > INT32_MAX || !name || !page)
            return Fault(TOutfitFileFault::Broken, *version);
        read.Entries.push_back({static_cast<std::int32_t>(*index), *name, *page});
    }
    return read;
}

TOwnedList MatchOwnedEntries(const std::vector<TOwnedEntry> &entries, const TCatalogue &catalogue)
{
    TOwnedList list;
    list.Owned.assign(catalogue.Items.size(), false);
    for (const TOwnedEntry &entry : entries) {
        // The leading 0 only fills the Slot field, as an owned artifact sits in no slot. Two
        // entries may lead to the same record, which is then simply marked once.
        const std::int32_t index =
            MatchOutfitEntry({0, entry.Index, entry.Name, entry.Page}, catalogue.Items, catalogue.Pages);
        if (index < 0)
            list.Unmatched.push_back(entry);
        else
            list.Owned[static_cast<std::size_t>(index)] = true;
    }
    return list;
}

TOwnedList ReadOwnedFile(const std::string &path, const TCatalogue &catalogue, const std::string &fileName)
{
    TOutfitFileRead bounded;
    int errorCode = 0;
    const std::optional<std::string> bytes = ReadFileBounded(path, MaxOwnedFileSize, bounded, &errorCode);
    TOwnedFileRead read;
    if (bytes) {
        read = ParseOwnedFile(*bytes);
    } else {
        read.Fault = bounded.Fault;
        read.Size = bounded.Size;
        read.Reason = bounded.Reason;
        // The error number starts at 0 and is tested before CauseOf, so an unreadable file for
        // which no OS error was given is not taken for an absent one.
        read.Absent = bounded.Fault == TOutfitFileFault::Unreadable && errorCode != 0 &&
                      fsys::CauseOf(errorCode) == TSystemCause::NotFound;
    }
    if (read.Fault != TOutfitFileFault::None) {
        // Even after a fault Owned has one place per record, so a caller can index it by catalogue
        // index without looking at Fault first.
        TOwnedList list;
        list.Owned.assign(catalogue.Items.size(), false);
        list.Fault = read.Fault;
        list.Absent = read.Absent;
        list.Message = OwnedFileProblem(read, fileName.empty() ? path : fileName);
        return list;
    }
    return MatchOwnedEntries(read.Entries, catalogue);
}

void WriteOwnedFile(const std::string &path, const std::vector<bool> &owned, const TCatalogue &catalogue,
                    const std::vector<TOwnedEntry> &kept)
{
    // The whole text is built in memory before the writer is called, so a failure while building
    // it leaves the file on disk as it was.
    WriteFilesWhole({{path, OwnedFileText(OwnedEntriesOf(owned, catalogue, kept))}});
}

} // namespace outfitter
