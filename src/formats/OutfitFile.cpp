/*
 * Stores a worn outfit as JSON and restores it against the current catalogue. OutfitFileOf copies
 * the state into a TOutfitFile with names and page captions, which WriteOutfitFile lays out as
 * text. In the other direction ReadFileBounded fetches the bytes, ReadOutfitFile checks them, and
 * OpenOutfit finds each entry in the catalogue and dresses the result. Texts are UTF-8 in the file
 * but Windows-1251 in the catalogue, so names are converted at that border. Failures travel as a
 * fault with its details and become Russian messages only at the end.
 */
#include "formats/OutfitFile.h"

#include "catalogue/FileLayer.h"
#include "catalogue/FileSys.h"
#include "formats/JsonText.h"
#include "text/TextCodec.h"

namespace outfitter {
namespace {

// An artifact without a page gets an empty caption. Saving and matching both go through here, so
// such an artifact still agrees with its own entry.
std::string PageCaptionOf(std::int32_t index, const TPageMap &pages)
{
    const int page = pages.PageOf(index);
    return page < 0 ? std::string() : Cp1251ToUtf8(pages.Caption(page));
}

// A whole-number member within [low, high] (2 and 2.0 alike), or nothing.
std::optional<std::int64_t> IntegerIn(const TJson &object, const char *key, std::int64_t low, std::int64_t high)
{
    // A missing member, one that is no whole number and one out of range all give nothing; callers
    // treat the three alike.
    const auto it = object.find(key);
    if (it == object.end())
        return std::nullopt;
    const std::optional<std::int64_t> n = WholeNumber(*it);
    if (!n || *n < low || *n > high)
        return std::nullopt;
    return n;
}

// Points into the JSON object instead of copying, so the result is good only while that object
// lives unchanged. Null means missing or not a string.
const std::string *StringMember(const TJson &object, const char *key)
{
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string *>() : nullptr;
}

// Fills entry only when all four members are present and valid, and leaves it as it was otherwise.
bool ReadEntry(const TJson &v, TOutfitEntry &entry)
{
    if (!v.is_object())
        return false;
    const auto slot = IntegerIn(v, "slot", 0, SlotCount - 1);
    const auto index = IntegerIn(v, "index", -1, INT32_MAX);
    const std::string *name = StringMember(v, "name");
    const std::string *page = StringMember(v, "page");
    if (!slot || !index || !name || !page)
        return false;
    entry = {static_cast<int>(*slot), static_cast<std::int32_t>(*index), *name, *page};
    return true;
}

// Only the fault and the version are set; ReadFileBounded adds the size or the reason itself.
TOutfitFileRead Fault(TOutfitFileFault fault, std::int64_t version = 0)
{
    TOutfitFileRead read;
    read.Fault = fault;
    read.Version = version;
    return read;
}

} // namespace

TOutfitFile OutfitFileOf(const TOutfitState &state, const std::vector<TArtifact> &items, const TPageMap &pages)
{
    TOutfitFile file;
    file.Race = state.Race;
    file.Sex = state.Sex;
    // Text that is not valid UTF-8 can't go into the file and is saved as empty. The rest is cut
    // by the same function that the reader applies.
    for (std::size_t i = 0; i < StatCount; ++i)
        file.Base[i] = IsValidUtf8(state.Base[i]) ? CutBaseText(state.Base[i]) : std::string();
    for (std::size_t slot = 0; slot < SlotCount; ++slot) {
        const std::int32_t index = state.Worn[slot];
        // An empty slot, or an index with no artifact behind it, leaves no entry, so Worn can be
        // shorter than the number of slots.
        if (const TArtifact *a = ArtifactAt(items, index))
            file.Worn.push_back({static_cast<int>(slot), index, Cp1251ToUtf8(a->Name), PageCaptionOf(index, pages)});
    }
    return file;
}

std::string WriteOutfitFile(const TOutfitState &state, const std::vector<TArtifact> &items, const TPageMap &pages)
{
    return WriteOutfitFile(OutfitFileOf(state, items, pages));
}

std::string WriteOutfitFile(const TOutfitFile &file)
{
    TOrderedJson base = TOrderedJson::array();
    for (const std::string &text : file.Base)
        base.push_back(text);
    TOrderedJson worn = TOrderedJson::array();
    // The list of key and value pairs becomes one JSON object for each artifact, in this order of
    // keys.
    for (const TOutfitEntry &entry : file.Worn)
        worn.push_back({{"slot", entry.Slot}, {"index", entry.Index}, {"name", entry.Name}, {"page", entry.Page}});
    const TOrderedJson doc = {{"outfitter", "outfit"}, {"version", OutfitFileVersion}, {"race", file.Race},
                              {"sex", file.Sex},       {"base", std::move(base)},      {"worn", std::move(worn)}};
    // The documented layout: the head on the first line, the base texts on the second, then one
    // line for each worn artifact; the tokens are the library's, only the line breaks are ours.
    std::string out;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        // Only these two members begin a new line; the others follow on the first line after a
        // comma and a space.
        const bool ownLine = it.key() == "base" || it.key() == "worn";
        out += it == doc.begin() ? "{" : ownLine ? ",\n " : ", ";
        out += JsonToken(TOrderedJson(it.key())) + ": ";
        if (it.key() != "worn") {
            out += OneLineJson(*it);
            continue;
        }
        out += '[';
        // The line break stands before each element and not after it, so an outfit with nothing
        // worn comes out as a plain [].
        for (std::size_t i = 0; i < it->size(); ++i)
            out += (i ? ",\n  " : "\n  ") + OneLineJson((*it)[i]);
        out += ']';
    }
    return out + "}\n";
}

// The kind is checked before the version, and the version before the other members. A file from a
// later version may lack or rename those, and it should be reported as newer and not as broken.
TOutfitFileRead ReadOutfitFile(std::string_view bytes)
{
    const std::optional<TJson> json = ParseJson(bytes);
    if (!json)
        return Fault(TOutfitFileFault::Broken);
    if (!json->is_object())
        return Fault(TOutfitFileFault::Foreign);
    const std::string *kind = StringMember(*json, "outfitter");
    if (!kind || *kind != "outfit")
        return Fault(TOutfitFileFault::Foreign);
    // A version of 0, a negative one or none at all makes the file broken, as it already claims to
    // be an outfit.
    const auto version = IntegerIn(*json, "version", 1, INT64_MAX);
    if (!version)
        return Fault(TOutfitFileFault::Broken);
    if (*version > OutfitFileVersion)
        return Fault(TOutfitFileFault::Newer, *version);

    TOutfitFileRead read;
    read.Version = *version;
    const auto race = IntegerIn(*json, "race", 0, RaceCount - 1);
    const auto sex = IntegerIn(*json, "sex", 0, 1);
    const auto base = json->find("base");
    const auto worn = json->find("worn");
    // The exact number of base texts is required here because the loop below indexes the array up
    // to StatCount without another check.
    if (!race || !sex || base == json->end() || !base->is_array() || base->size() != StatCount || worn == json->end() ||
        !worn->is_array())
        return Fault(TOutfitFileFault::Broken, read.Version);
    read.File.Race = static_cast<std::uint8_t>(*race);
    read.File.Sex = static_cast<std::uint8_t>(*sex);
    for (std::size_t i = 0; i < StatCount; ++i) {
        if (!(*base)[i].is_string())
            return Fault(TOutfitFileFault::Broken, read.Version);
        read.File.Base[i] = CutBaseText((*base)[i].get_ref<const std::string &>());
    }
    for (const TJson &v : *worn) {
        TOutfitEntry entry;
        // One bad entry refuses the whole file; no outfit is returned with that entry silently
        // left out.
        if (!ReadEntry(v, entry))
            return Fault(TOutfitFileFault::Broken, read.Version);
        read.File.Worn.push_back(std::move(entry));
    }
    return read;
}

// On failure returns nothing and describes the fault in read; on success read is left alone.
// errorCode is set only when opening or reading failed, not when the file is too large.
std::optional<std::string> ReadFileBounded(const std::string &path, std::int64_t maxSize, TOutfitFileRead &read,
                                           int *errorCode)
{
    std::string bytes;
    try {
        TOsFile file(path);
        // Checked before the buffer is allocated, so a huge file costs no memory.
        if (file.Size() > maxSize) {
            read = Fault(TOutfitFileFault::TooLarge);
            read.Size = file.Size();
            return std::nullopt;
        }
        // One byte more than the size: a file that grew since it was opened is noticed.
        bytes.resize(static_cast<std::size_t>(file.Size()) + 1);
        // Shrinks the buffer to the bytes actually read, as a file can also come out shorter than
        // it was.
        bytes.resize(file.ReadSome(bytes.data(), bytes.size()));
        // A file exactly at the limit passes the first check; if it has grown since, the extra
        // byte brings the count to maxSize + 1 and it is refused here.
        if (static_cast<std::int64_t>(bytes.size()) > maxSize) {
            read = Fault(TOutfitFileFault::TooLarge);
            read.Size = static_cast<std::int64_t>(bytes.size());
            return std::nullopt;
        }
    } catch (const EInOutError &e) {
        if (errorCode)
            *errorCode = e.ErrorCode();
        // The error numbers are the OS's own, and so are their words, after the common causes
        // in Russian.
        if (fsys::RefusedAsNoFile(path, e.ErrorCode())) {
            read = Fault(TOutfitFileFault::NotAFile);
            return std::nullopt;
        }
        read = Fault(TOutfitFileFault::Unreadable);
        // Codes from 1 to just below ReadBeyondEndCode are worded by ReasonText; for the rest the
        // exception's own message is used.
        read.Reason =
            e.ErrorCode() > 0 && e.ErrorCode() < ReadBeyondEndCode ? fsys::ReasonText(e.ErrorCode()) : e.what();
        return std::nullopt;
    }
    return bytes;
}

// When no bytes came back, read already holds the fault that ReadFileBounded put there.
TOutfitFileRead ReadOutfitFileAt(const std::string &path)
{
    TOutfitFileRead read;
    const std::optional<std::string> bytes = ReadFileBounded(path, MaxOutfitFileSize, read);
    return bytes ? ReadOutfitFile(*bytes) : read;
}

// The message without the closing remark about the worn outfit, which OutfitFileFaultText adds.
// Empty when there is no fault.
std::string OutfitFileProblem(const TOutfitFileRead &read, const std::string &fileName)
{
    const std::string quoted = "«" + fileName + "»";
    switch (read.Fault) {
    case TOutfitFileFault::None:
        return {};
    case TOutfitFileFault::Broken:
        return "Файл " + quoted + " повреждён: прочитать комплект из него нельзя.";
    case TOutfitFileFault::Foreign:
        return "Файл " + quoted + " — не файл комплекта.";
    case TOutfitFileFault::Newer:
        // A version of INT64_MAX is not printed; the message then names only the version this
        // program reads.
        return "Файл " + quoted + " записан более новой версией программы (" +
               (read.Version < INT64_MAX ? "версия файла " + std::to_string(read.Version) + ", " : std::string()) +
               "эта программа читает версию " + std::to_string(OutfitFileVersion) + ").";
    case TOutfitFileFault::Unreadable:
        return "Не удалось прочитать файл " + quoted + ": " + read.Reason + ".";
    case TOutfitFileFault::NotAFile:
        return quoted + " — не обычный файл: комплект из него не прочитать.";
    case TOutfitFileFault::TooLarge:
        return "Файл " + quoted + " слишком велик для файла комплекта: " + std::to_string(read.Size) +
               " байт, а файл комплекта бывает не больше " + std::to_string(MaxOutfitFileSize) + " байт (1 МиБ).";
    }
    return {};
}

std::string OutfitFileFaultText(const TOutfitFileRead &read, const std::string &fileName)
{
    const std::string problem = OutfitFileProblem(read, fileName);
    return problem.empty() ? problem : problem + " Надетое не изменилось.";
}

// Finds the entry's artifact in three passes, from the strictest to the loosest, or returns -1.
// Suppose "Щит" stands at 5 on page A and at 9 on page B, and the entry's index now belongs to
// something else: page B gives 9, and an unknown page gives 5.
std::int32_t MatchOutfitEntry(const TOutfitEntry &entry, const std::vector<TArtifact> &items, const TPageMap &pages)
{
    const std::string name = Utf8ToCp1251(entry.Name);
    // Compared as Windows-1251: a name with a character the catalogue can't hold matches nothing.
    if (Cp1251ToUtf8(name) != entry.Name)
        return -1;
    const auto sameName = [&](std::size_t i) { return items[i].Name == name; };
    const auto samePage = [&](std::size_t i) {
        return PageCaptionOf(static_cast<std::int32_t>(i), pages) == entry.Page;
    };
    // The saved index goes first because it alone tells apart artifacts with the same name and
    // page. ArtifactAt has to be asked before the two comparisons, which index the catalogue
    // unchecked.
    if (ArtifactAt(items, entry.Index) && sameName(static_cast<std::size_t>(entry.Index)) &&
        samePage(static_cast<std::size_t>(entry.Index)))
        return entry.Index;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (sameName(i) && samePage(i))
            return static_cast<std::int32_t>(i);
    // The page may have been renamed or the artifact moved, so the first one with the right name
    // is accepted.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (sameName(i))
            return static_cast<std::int32_t>(i);
    return -1;
}

// Builds the new state without touching the current one. Whatever can't be worn is reported by
// name and does not stop the rest.
TOpenedOutfit OpenOutfit(const TOutfitFile &file, const std::vector<TArtifact> &items, const TPageMap &pages)
{
    TOpenedOutfit opened;
    opened.State.Race = file.Race;
    opened.State.Sex = file.Sex;
    opened.State.Base = file.Base;
    std::vector<TWearRequest> requests;
    for (const TOutfitEntry &entry : file.Worn) {
        const std::int32_t index = MatchOutfitEntry(entry, items, pages);
        if (index < 0)
            opened.Missing.push_back(entry.Name);
        else
            requests.push_back({entry.Slot, index});
    }
    // The requests keep the file's order and go through the dressing rules, so a file can't put on
    // what those rules refuse. The sex is the file's own, the same that the new state gets.
    const TDressResult dressed = DressByClicks(requests, file.Sex, items);
    opened.State.Worn = dressed.Worn;
    for (std::int32_t index : dressed.Refused)
        opened.Refused.push_back(Cp1251ToUtf8(items[static_cast<std::size_t>(index)].Name));
    // Artifacts that the catalogue has but that can't be worn join the missing ones and appear
    // under the same heading.
    for (std::int32_t index : dressed.Unwearable)
        opened.Missing.push_back(Cp1251ToUtf8(items[static_cast<std::size_t>(index)].Name));
    return opened;
}

// Returns an empty string when everything was put on, so the caller can tell from it whether there
// is anything to show.
std::string OpenedOutfitReport(const TOpenedOutfit &opened)
{
    std::string text;
    const auto list = [&text](const char *heading, const std::vector<std::string> &names) {
        if (names.empty())
            return;
        // Each section ends with a line break, so one more before the next leaves an empty line
        // between the two.
        text += text.empty() ? "" : "\n";
        text += heading;
        for (const std::string &name : names)
            text += "\n    " + name;
        text += "\n";
    };
    list("Нет в каталоге:", opened.Missing);
    list("Не подходит по полу:", opened.Refused);
    if (text.empty())
        return text;
    return "Комплект открыт, но надето не всё.\n\n" + text;
}

} // namespace outfitter
