/*
 * Converts text between Windows-1251 and UTF-8 and searches Windows-1251 text without regard to
 * case. Decoding takes each byte through CharOf into AppendUtf8; encoding reads characters with
 * NextChar and looks them up with ByteOf, the inverse of CharOf. NextChar also serves as the UTF-8
 * validity test. The search compares bytes through one shared fold table, and its needle must have
 * gone through FoldCp1251 first.
 */
#include "text/TextCodec.h"

#include <array>
#include <cstdint>

namespace outfitter {
namespace {

// The characters of the bytes 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order.
constexpr std::array<char16_t, 64> HighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

// Every byte has a character, 0x98 standing for U+0098, so decoding cannot fail and ByteOf gets
// the same byte back.
char32_t CharOf(unsigned char byte)
{
    if (byte < 0x80)
        return byte;
    if (byte >= 0xC0)
        return 0x0410 + (byte - 0xC0);
    return HighHalf[byte - 0x80];
}

// The computed ranges come first, so only other characters cost a scan: U+20AC is found at index 8
// and gives 0x88.
int ByteOf(char32_t c)
{
    if (c < 0x80)
        return static_cast<int>(c);
    if (c >= 0x0410 && c <= 0x044F)
        return static_cast<int>(0xC0 + (c - 0x0410));
    for (std::size_t i = 0; i < HighHalf.size(); ++i)
        if (HighHalf[i] == c)
            return static_cast<int>(0x80 + i);
    return -1;
}

// Reads one character at i and moves past it; a malformed sequence gives -1 and moves one byte.
std::int32_t NextChar(std::string_view text, std::size_t &i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t c = 0;
    // The smallest value that needs this length; a longer form than needed is malformed. C0 80
    // decodes to 0, below 0x80, and is refused.
    char32_t least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
        least = 0x10000;
    } else {
        ++i;
        return -1;
    }
    // Must precede the loop, which reads the following bytes unchecked.
    if (i + static_cast<std::size_t>(length) > text.size()) {
        ++i;
        return -1;
    }
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
        // Only the lead is skipped, as the byte that breaks the sequence may start a character: in
        // D0 41 the 41 is still read as 'A'.
        if ((next & 0xC0) != 0x80) {
            ++i;
            return -1;
        }
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return -1;
    }
    i += static_cast<std::size_t>(length);
    return static_cast<std::int32_t>(c);
}

} // namespace

// c must be a real character, as surrogates and values past 0x10FFFF are not checked for. U+0416
// gives 0xC0 | 0x10 and 0x80 | 0x16, the bytes D0 96.
void AppendUtf8(std::string &out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Cp1251ToUtf8(std::string_view cp1251)
{
    std::string out;
    // An estimate: Cyrillic letters take two bytes, but U+20AC takes three and the string may
    // still grow.
    out.reserve(cp1251.size() * 2);
    for (char byte : cp1251)
        AppendUtf8(out, CharOf(static_cast<unsigned char>(byte)));
    return out;
}

std::string Cp1251ToUtf8Lines(std::string_view cp1251)
{
    // Line ends can be sought after decoding, as multi-byte UTF-8 characters hold no byte below
    // 0x80. CR CR LF gives two LFs.
    const std::string utf8 = Cp1251ToUtf8(cp1251);
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '\r') {
            out += utf8[i];
            continue;
        }
        out += '\n';
        if (i + 1 < utf8.size() && utf8[i + 1] == '\n')
            ++i;
    }
    return out;
}

std::string Utf8ToCp1251(std::string_view utf8, bool *exact)
{
    std::string out;
    out.reserve(utf8.size());
    bool all = true;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::int32_t c = NextChar(utf8, i);
        const int byte = c < 0 ? -1 : ByteOf(static_cast<char32_t>(c));
        // A '?' already in the input counts as exact; only a substituted one clears this.
        all = all && byte >= 0;
        out += byte < 0 ? '?' : static_cast<char>(byte);
    }
    if (exact)
        *exact = all;
    return out;
}

bool IsValidUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();)
        if (NextChar(text, i) < 0)
            return false;
    return true;
}

namespace {

// One byte folds to one byte, so lengths and positions hold, and folding twice changes nothing.
unsigned char FoldByte(unsigned char b)
{
    if ((b >= 'A' && b <= 'Z') || (b >= 0xC0 && b <= 0xDF))
        return static_cast<unsigned char>(b + 0x20);
    if (b == 0xA8 || b == 0xB8) // Ё, ё
        return 0xE5;            // е
    // These pairs lie at uneven distances (0x80 to 0x90, 0x81 to 0x83), so each is listed.
    switch (b) {                // the capitals of the other Cyrillic letters Windows-1251 holds
    case 0x80:
        return 0x90;
    case 0x81:
        return 0x83;
    case 0x8A:
        return 0x9A;
    case 0x8C:
        return 0x9C;
    case 0x8D:
        return 0x9D;
    case 0x8E:
        return 0x9E;
    case 0x8F:
        return 0x9F;
    case 0xA1:
        return 0xA2;
    case 0xA3:
        return 0xBC;
    case 0xA5:
        return 0xB4;
    case 0xAA:
        return 0xBA;
    case 0xAF:
        return 0xBF;
    case 0xB2:
        return 0xB3;
    case 0xBD:
        return 0xBE;
    default:
        return b;
    }
}

// Built on the first call and only read afterwards; the language makes that initialisation
// thread-safe.
const std::array<unsigned char, 256> &FoldTable()
{
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int b = 0; b < 256; ++b)
            t[static_cast<std::size_t>(b)] = FoldByte(static_cast<unsigned char>(b));
        return t;
    }();
    return table;
}

} // namespace

std::string FoldCp1251(std::string_view cp1251)
{
    const auto &table = FoldTable();
    std::string out(cp1251);
    for (char &ch : out)
        ch = static_cast<char>(table[static_cast<unsigned char>(ch)]);
    return out;
}

// Only cp1251 is folded here: a capital left in folded would match nothing.
bool ContainsFolded(std::string_view cp1251, std::string_view folded)
{
    if (folded.empty())
        return true;
    const auto &table = FoldTable();
    const auto first = static_cast<unsigned char>(folded[0]);
    // Adding on the left avoids an unsigned wrap when folded is the longer, and keeps i + k inside
    // cp1251.
    for (std::size_t i = 0; i + folded.size() <= cp1251.size(); ++i) {
        if (table[static_cast<unsigned char>(cp1251[i])] != first)
            continue;
        std::size_t k = 1;
        while (k < folded.size() &&
               table[static_cast<unsigned char>(cp1251[i + k])] == static_cast<unsigned char>(folded[k]))
            ++k;
        if (k == folded.size())
            return true;
    }
    return false;
}

} // namespace outfitter
