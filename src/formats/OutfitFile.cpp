#include "formats/OutfitFile.h"

#include "formats/JsonValue.h"
#include "text/TextCodec.h"

namespace outfitter {
namespace {

std::string PageCaptionOf(std::int32_t index, const TPageMap &pages)
{
    const int page = pages.PageOf(index);
    return page < 0 ? std::string() : Cp1251ToUtf8(pages.Caption(page));
}

// An integer member within [low, high], or nothing.
std::optional<std::int64_t> IntegerIn(const TJsonValue &object, const char *key, std::int64_t low, std::int64_t high)
{
    const TJsonValue *v = object.Find(key);
    if (!v || v->Kind != TJsonValue::TKind::Number || !v->Integer || *v->Integer < low || *v->Integer > high)
        return std::nullopt;
    return v->Integer;
}

const std::string *StringMember(const TJsonValue &object, const char *key)
{
    const TJsonValue *v = object.Find(key);
    return v && v->Kind == TJsonValue::TKind::String ? &v->String : nullptr;
}

bool ReadEntry(const TJsonValue &v, TOutfitEntry &entry)
{
    const auto slot = IntegerIn(v, "slot", 0, SlotCount - 1);
    const auto index = IntegerIn(v, "index", -1, INT32_MAX);
    const std::string *name = StringMember(v, "name");
    const std::string *page = StringMember(v, "page");
    if (!slot || !index || !name || !page)
        return false;
    entry = {static_cast<int>(*slot), static_cast<std::int32_t>(*index), *name, *page};
    return true;
}

TOutfitFileRead Fault(TOutfitFileFault fault, std::int64_t version = 0)
{
    TOutfitFileRead read;
    read.Fault = fault;
    read.Version = version;
    return read;
}

} // namespace

std::string WriteOutfitFile(const TOutfitState &state, const std::vector<TArtifact> &items, const TPageMap &pages)
{
    std::string out = "{\"outfitter\": \"outfit\", \"version\": " + std::to_string(OutfitFileVersion) +
                      ", \"race\": " + std::to_string(state.Race) + ", \"sex\": " + std::to_string(state.Sex) +
                      ",\n \"base\": [";
    for (std::size_t i = 0; i < state.Base.size(); ++i)
        out += (i ? ", " : "") + JsonQuote(IsValidUtf8(state.Base[i]) ? state.Base[i] : std::string());
    out += "],\n \"worn\": [";
    bool first = true;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const std::int32_t index = state.Worn[static_cast<std::size_t>(slot)];
        const TArtifact *worn = ArtifactAt(items, index);
        if (!worn)
            continue;
        out += first ? "\n  " : ",\n  ";
        first = false;
        out += "{\"slot\": " + std::to_string(slot) + ", \"index\": " + std::to_string(index) +
               ", \"name\": " + JsonQuote(Cp1251ToUtf8(worn->Name)) +
               ", \"page\": " + JsonQuote(PageCaptionOf(index, pages)) + "}";
    }
    out += "]}\n";
    return out;
}

TOutfitFileRead ReadOutfitFile(std::string_view bytes)
{
    // A byte-order mark is no part of JSON, but editors on Windows like to write one.
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        bytes.remove_prefix(3);
    const std::optional<TJsonValue> json = ParseJson(bytes);
    if (!json)
        return Fault(TOutfitFileFault::Broken);
    const std::string *kind = StringMember(*json, "outfitter");
    if (!kind || *kind != "outfit")
        return Fault(TOutfitFileFault::Foreign);
    const auto version = IntegerIn(*json, "version", 1, INT64_MAX);
    if (!version)
        return Fault(TOutfitFileFault::Broken);
    if (*version > OutfitFileVersion)
        return Fault(TOutfitFileFault::Newer, *version);

    TOutfitFileRead read;
    read.Version = *version;
    const auto race = IntegerIn(*json, "race", 0, RaceCount - 1);
    const auto sex = IntegerIn(*json, "sex", 0, 1);
    const TJsonValue *base = json->Find("base");
    const TJsonValue *worn = json->Find("worn");
    if (!race || !sex || !base || base->Kind != TJsonValue::TKind::Array || base->Items.size() != StatCount || !worn ||
        worn->Kind != TJsonValue::TKind::Array)
        return Fault(TOutfitFileFault::Broken, read.Version);
    read.File.Race = static_cast<std::uint8_t>(*race);
    read.File.Sex = static_cast<std::uint8_t>(*sex);
    for (std::size_t i = 0; i < StatCount; ++i) {
        if (base->Items[i].Kind != TJsonValue::TKind::String)
            return Fault(TOutfitFileFault::Broken, read.Version);
        read.File.Base[i] = base->Items[i].String;
    }
    for (const TJsonValue &v : worn->Items) {
        TOutfitEntry entry;
        if (!ReadEntry(v, entry))
            return Fault(TOutfitFileFault::Broken, read.Version);
        read.File.Worn.push_back(std::move(entry));
    }
    return read;
}

std::string OutfitFileFaultText(const TOutfitFileRead &read, const std::string &fileName)
{
    const std::string quoted = "«" + fileName + "»";
    switch (read.Fault) {
    case TOutfitFileFault::None:
        return {};
    case TOutfitFileFault::Broken:
        return "Файл " + quoted + " повреждён: прочитать комплект из него нельзя. Надетое не изменилось.";
    case TOutfitFileFault::Foreign:
        return "Файл " + quoted + " — не файл комплекта. Надетое не изменилось.";
    case TOutfitFileFault::Newer:
        return "Файл " + quoted + " записан более новой версией программы (версия файла " +
               std::to_string(read.Version) + ", эта программа читает версию " + std::to_string(OutfitFileVersion) +
               "). Надетое не изменилось.";
    }
    return {};
}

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
    if (ArtifactAt(items, entry.Index) && sameName(static_cast<std::size_t>(entry.Index)) &&
        samePage(static_cast<std::size_t>(entry.Index)))
        return entry.Index;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (sameName(i) && samePage(i))
            return static_cast<std::int32_t>(i);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (sameName(i))
            return static_cast<std::int32_t>(i);
    return -1;
}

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
    const TDressResult dressed = DressByClicks(requests, file.Sex, items);
    opened.State.Worn = dressed.Worn;
    for (std::int32_t index : dressed.Refused)
        opened.Refused.push_back(Cp1251ToUtf8(items[static_cast<std::size_t>(index)].Name));
    for (std::int32_t index : dressed.Unwearable)
        opened.Missing.push_back(Cp1251ToUtf8(items[static_cast<std::size_t>(index)].Name));
    return opened;
}

std::string OpenedOutfitReport(const TOpenedOutfit &opened)
{
    std::string text;
    const auto list = [&text](const char *heading, const std::vector<std::string> &names) {
        if (names.empty())
            return;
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
