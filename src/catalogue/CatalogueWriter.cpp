/*
 * Builds the catalogue's data files in memory as byte strings; nothing here touches the disk.
 * AppendInt and AppendStr extend the caller's string, so the order of the calls is the file
 * format, and changing it breaks whatever reads the values back in sequence.
 */
#include "catalogue/CatalogueWriter.h"

#include "catalogue/FileLayer.h"

#include <algorithm>

namespace outfitter {

void AppendInt(std::string &out, std::int32_t value)
{
    char bytes[4];
    EncodeInt32(value, bytes);
    out.append(bytes, 4);
}

void AppendStr(std::string &out, const std::string &text)
{
    // The prefix counts bytes and no terminator follows: "abc" becomes 03 00 00 00 61 62 63.
    AppendInt(out, static_cast<std::int32_t>(text.size()));
    out += text;
}

void AppendArtifact(std::string &out, const TArtifact &a)
{
    AppendStr(out, a.Name);
    AppendInt(out, a.Slot);
    for (auto cost : a.Cost)
        AppendInt(out, cost);
    AppendInt(out, a.Repair);
    AppendInt(out, a.Level);
    AppendInt(out, a.Durability);
    for (auto bonus : a.Bonus)
        AppendInt(out, bonus);
    AppendInt(out, a.SetIndex);
    AppendStr(out, a.Description);
    AppendStr(out, a.Other);
    AppendStr(out, a.ImagePath);
}

std::string EncodeCategory(const std::vector<std::vector<TArtifact>> &rows)
{
    std::string out;
    AppendInt(out, static_cast<std::int32_t>(rows.size()));
    for (const auto &row : rows) {
        // An empty row still writes its zero count, so the rows after it keep their positions.
        AppendInt(out, static_cast<std::int32_t>(row.size()));
        for (const auto &a : row)
            AppendArtifact(out, a);
    }
    return out;
}

std::string EncodeIndex(const std::vector<TIndexEntry> &entries)
{
    std::string out;
    for (const auto &e : entries)
        out += e.Caption + "\r\n" + e.FileName + "\r\n";
    return out;
}

std::string EncodeSetRecord(const TSetBonus &s)
{
    std::string out(SetRecordSize, '\0');
    out[0] = static_cast<char>(s.SetIndex);
    EncodeInt32(s.Count, out.data() + 4);
    // The length must fit the single byte at offset 8; a text of 251 bytes fills offsets 9 to 259,
    // the record's last.
    const std::size_t length = std::min(s.Text.size(), SetTextCapacity);
    out[8] = static_cast<char>(length);
    std::copy_n(s.Text.begin(), length, out.begin() + 9);
    return out;
}

std::string EncodeSets(const std::vector<TSetBonus> &sets)
{
    std::string out;
    for (const auto &s : sets)
        out += EncodeSetRecord(s);
    return out;
}

} // namespace outfitter
