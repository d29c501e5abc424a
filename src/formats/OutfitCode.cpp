/*
 * Turns an outfit into a one-line text code and back. Writing runs Payload, Deflate, Adler32 and
 * ToBase64 in turn and puts the prefix in front. Reading undoes those steps in reverse, and each
 * stage that can fail gives its own fault, which OutfitCodeFaultText words for the user. Both
 * directions share the preset dictionary, and ParsePayload must take the fields in exactly the
 * order Payload puts them. ReadOutfitText stands in front of the reader and decides whether a
 * pasted text is an outfit file or holds a code.
 */
#include "formats/OutfitCode.h"

#include "text/TextCodec.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <climits>
#include <new>

namespace outfitter {
namespace {

// The preset dictionary of version 1, never to change within it: words that artifact names and
// page captions are made of, so that even the first name of a code finds matches. Deflate
// reaches the end of the dictionary most cheaply, so the commonest come last.
constexpr std::string_view DictionaryUtf8 =
    "великий древний старый малый большой тёмный светлый золотой серебряный железный стальной медный "
    "кожаный костяной деревянный каменный рунный огненный ледяной лесной боевой походный охотничий "
    "дракона волка медведя ворона орла змеи льва короля рыцаря мага воина стража охотника героя "
    "силы мудрости удачи защиты ярости духа света тьмы ветра огня грома "
    "Перстень Браслет Корона Шапка Капюшон Ожерелье Медальон Кулон Талисман Оберег Мантия Накидка "
    "Кольчуга Кираса Латы Куртка Броня Меч Топор Секира Кинжал Посох Жезл Молот Булава Копьё Лук "
    "Арбалет Книга Сапоги Ботинки Поножи Перчатки Пояс "
    "Кольца Шлемы Амулеты Плащи Доспехи Оружие Щиты Обувь Кольцо Шлем Амулет Плащ Доспех Щит "
    "ого ому ыми ими ный ной ная ное ные ой ый ая ое ые с из на для от и ";

// The dictionary in Windows-1251, since that is how PutText stores the names that convert to it;
// in UTF-8 the words would not match those bytes. It is converted once, on first use, and Deflate
// and Inflate must both take it from here: a differing byte would make old codes unpack to
// different text.
const std::string &Dictionary()
{
    static const std::string dictionary = Utf8ToCp1251(DictionaryUtf8);
    return dictionary;
}

constexpr std::string_view Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The character's six-bit value, or -1 when the alphabet lacks it: 'A' is 0, '-' is 62 and '_' is
// 63. ReadOutfitCode relies on the -1 to find a bad character before it decodes anything.
int Base64Value(char c)
{
    const std::size_t at = Base64Alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// Collects bytes at the low end of bits and takes six off the top of what is held whenever it can.
// Bits already written are never cleared; they drift upwards and fall off, which is harmless
// because at most 12 bits are held at once and the mask hides the rest.
std::string ToBase64(std::string_view bytes)
{
    std::string out;
    // The exact length without padding, rounded up: 4 bytes give (16 + 2) / 3 = 6 characters.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::uint32_t bits = 0;
    int held = 0;
    for (unsigned char b : bytes) {
        bits = (bits << 8) | b;
        held += 8;
        while (held >= 6) {
            held -= 6;
            out += Base64Alphabet[(bits >> held) & 63];
        }
    }
    // Two or four bits can be left over; they are moved to the top of a last character and zeros
    // fill the rest. The single byte 0xFF becomes 63 and then 3 << 4 = 48, that is "_w".
    if (held > 0)
        out += Base64Alphabet[(bits << (6 - held)) & 63];
    return out;
}

// The bytes, or nothing when the length can't come from whole bytes (a code cut short).
std::optional<std::string> FromBase64(std::string_view text)
{
    // Four characters carry three bytes, and a remainder of two or three carries one or two more.
    // A remainder of one is only six bits, less than a byte.
    if (text.size() % 4 == 1)
        return std::nullopt;
    std::string out;
    out.reserve(text.size() * 3 / 4);
    std::uint32_t bits = 0;
    int held = 0;
    for (char c : text) {
        // Each character must already be known to be in the alphabet: a -1 from Base64Value would
        // set every bit here. ReadOutfitCode checks the whole body first.
        bits = (bits << 6) | static_cast<std::uint32_t>(Base64Value(c));
        held += 6;
        if (held >= 8) {
            held -= 8;
            out += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    return out;
}

// Writes seven bits a byte, lowest first, with the top bit set on each byte but the last. 300
// becomes 0xAC 0x02, and 0 still takes one byte.
void PutVarint(std::string &out, std::uint64_t n)
{
    while (n >= 0x80) {
        out += static_cast<char>((n & 0x7F) | 0x80);
        n >>= 7;
    }
    out += static_cast<char>(n);
}

// Writes the length and the encoding flag in one varint, then the bytes. TPayloadReader::Text is
// its counterpart.
void PutText(std::string &out, const std::string &utf8)
{
    bool exact = false;
    const std::string cp1251 = Utf8ToCp1251(utf8, &exact);
    // The conversion back is compared too, because the reader will run just that conversion and
    // must arrive at the same text.
    const bool asCp1251 = exact && Cp1251ToUtf8(cp1251) == utf8;
    const std::string &bytes = asCp1251 ? cp1251 : utf8;
    // The length counts stored bytes, not characters. "Лук" in Windows-1251 is 3 bytes, so its
    // head is 3 << 1 = 6; kept as UTF-8 it would be 6 bytes with the head 13.
    PutVarint(out, (std::uint64_t{bytes.size()} << 1) | (asCp1251 ? 0 : 1));
    out += bytes;
}

// Lays the outfit out as bytes. Any change of order or width here has to be matched in
// ParsePayload and changes what existing codes mean.
std::string Payload(const TOutfitFile &file)
{
    std::string out;
    // The race has the low three bits to itself, so it must stay below 8 or it would run into the
    // sex. Race 2 with sex 1 gives 2 | 8 = 10.
    out += static_cast<char>(file.Race | (file.Sex << 3));
    for (const std::string &text : file.Base)
        PutText(out, text);
    PutVarint(out, file.Worn.size());
    for (const TOutfitEntry &entry : file.Worn) {
        out += static_cast<char>(entry.Slot);
        // Adding one lets -1 be stored as 0, as a varint has no sign. The sum is made in 64 bits
        // because INT32_MAX + 1 does not fit the index's own type.
        PutVarint(out, static_cast<std::uint64_t>(std::int64_t{entry.Index} + 1));
        PutText(out, entry.Name);
        PutText(out, entry.Page);
    }
    return out;
}

// Reads the payload's layout; every read is bounded by what is left.
class TPayloadReader {
public:
    // Keeps only a view, so the bytes must outlive the reader.
    explicit TPayloadReader(std::string_view bytes) : FRest(bytes) {}

    // Takes one byte off the front, or returns nothing at the end of the data. Varint reads
    // through it and so needs no bounds check of its own.
    std::optional<std::uint8_t> Byte()
    {
        if (FRest.empty())
            return std::nullopt;
        const auto b = static_cast<std::uint8_t>(FRest.front());
        FRest.remove_prefix(1);
        return b;
    }

    std::optional<std::uint32_t> Varint()
    {
        std::uint64_t n = 0;
        // The shifts 0, 7, 14, 21 and 28 allow five bytes, after which a number still going on is
        // refused. Five bytes carry 35 bits, three more than the result holds, hence the 64-bit
        // sum and the check against UINT32_MAX.
        for (int shift = 0; shift < 35; shift += 7) {
            const std::optional<std::uint8_t> b = Byte();
            if (!b)
                return std::nullopt;
            n |= std::uint64_t{*b & 0x7Fu} << shift;
            if (!(*b & 0x80))
                return n <= UINT32_MAX ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(n)) : std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<std::string> Text()
    {
        const std::optional<std::uint32_t> head = Varint();
        // The length is compared before the view is cut: substr would quietly shorten a length
        // that is too large, and a cut text would pass for a whole one.
        if (!head || (*head >> 1) > FRest.size())
            return std::nullopt;
        const std::string_view bytes = FRest.substr(0, *head >> 1);
        FRest.remove_prefix(bytes.size());
        // Bytes flagged as UTF-8 come straight from the code, so they are checked before they are
        // handed on as text. The other branch produces its UTF-8 by converting.
        if (*head & 1) {
            if (!IsValidUtf8(bytes))
                return std::nullopt;
            return std::string(bytes);
        }
        return Cp1251ToUtf8(bytes);
    }

    bool AtEnd() const { return FRest.empty(); }

private:
    std::string_view FRest;
};

// Reads back what Payload wrote and refuses the whole payload at the first value out of range, so
// no partly filled outfit gets out.
std::optional<TOutfitFile> ParsePayload(std::string_view bytes)
{
    TPayloadReader in(bytes);
    TOutfitFile file;
    const std::optional<std::uint8_t> head = in.Byte();
    // The five bits above the race must be 0 or 1. A head of 10 splits into race 2 and sex 1,
    // while 16 would mean sex 2 and is refused.
    if (!head || (*head & 7) >= RaceCount || (*head >> 3) > 1)
        return std::nullopt;
    file.Race = *head & 7;
    file.Sex = static_cast<std::uint8_t>(*head >> 3);
    for (std::string &text : file.Base) {
        std::optional<std::string> read = in.Text();
        if (!read)
            return std::nullopt;
        // As an outfit file's base text is read: cut to what the edit holds.
        text = CutBaseText(*read);
    }
    const std::optional<std::uint32_t> count = in.Varint();
    if (!count)
        return std::nullopt;
    // Each entry takes four bytes at least, so a count beyond the bytes left is refused unread.
    for (std::uint32_t i = 0; i < *count; ++i) {
        TOutfitEntry entry;
        const std::optional<std::uint8_t> slot = in.Byte();
        const std::optional<std::uint32_t> index = in.Varint();
        // The index is still one too high here, so its limit is 2^31, which stands for INT32_MAX.
        // The subtraction below is done in 64 bits and turns 0 back into -1.
        if (!slot || *slot >= SlotCount || !index || *index > std::uint32_t{INT32_MAX} + 1)
            return std::nullopt;
        entry.Slot = *slot;
        entry.Index = static_cast<std::int32_t>(std::int64_t{*index} - 1);
        std::optional<std::string> name = in.Text();
        if (!name)
            return std::nullopt;
        std::optional<std::string> page = in.Text();
        if (!page)
            return std::nullopt;
        entry.Name = std::move(*name);
        entry.Page = std::move(*page);
        file.Worn.push_back(std::move(entry));
    }
    // Bytes after the last entry mean that the layout was not what the counts said.
    if (!in.AtEnd())
        return std::nullopt;
    return file;
}

std::uint32_t Adler32(std::string_view bytes)
{
    // With no buffer zlib returns the checksum's starting value, and each piece then continues
    // from the result of the one before.
    uLong adler = adler32(0L, Z_NULL, 0);
    // In pieces: zlib counts lengths in uInt.
    for (std::size_t at = 0; at < bytes.size(); at += 1 << 20) {
        const std::size_t n = std::min<std::size_t>(bytes.size() - at, 1 << 20);
        adler = adler32(adler, reinterpret_cast<const Bytef *>(bytes.data() + at), static_cast<uInt>(n));
    }
    return static_cast<std::uint32_t>(adler);
}

// Raw deflate with the dictionary. zlib fails only without memory, and that std::bad_alloc
// would have told first.
std::string Deflate(std::string_view payload)
{
    // Zeroed fields make zlib use its own allocator and must be set before the init call.
    z_stream z{};
    // Negative window bits ask for raw deflate, without zlib's header and trailer. Inflate has to
    // pass the same value.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    const std::string &dictionary = Dictionary();
    // Has to come after the init and before the first deflate call, so that the first bytes of the
    // payload can already refer to the dictionary.
    deflateSetDictionary(&z, reinterpret_cast<const Bytef *>(dictionary.data()), static_cast<uInt>(dictionary.size()));
    // deflateBound gives the most that this stream's settings can produce, which is what lets a
    // single Z_FINISH call complete the work without a loop.
    std::string out(deflateBound(&z, static_cast<uLong>(payload.size())), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(payload.data()));
    z.avail_in = static_cast<uInt>(payload.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (status != Z_STREAM_END)
        throw std::bad_alloc();
    return out;
}

enum class TInflated { Done, Truncated, TooLarge, Damaged };

// Inflates data into payload, never past MaxOutfitFileSize; rest gets what follows the stream.
TInflated Inflate(std::string_view data, std::string &payload, std::string_view &rest)
{
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return TInflated::Damaged;
    const std::string &dictionary = Dictionary();
    // A raw stream never asks for its dictionary, so it is set before any data is read. Nothing in
    // the stream names the dictionary either; with a wrong one the fault would show only in bad
    // distances or in the Adler-32.
    inflateSetDictionary(&z, reinterpret_cast<const Bytef *>(dictionary.data()), static_cast<uInt>(dictionary.size()));
    // One byte beyond the limit tells a payload at the limit from one that goes on.
    payload.assign(static_cast<std::size_t>(MaxOutfitFileSize) + 1, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef *>(payload.data());
    z.avail_out = static_cast<uInt>(payload.size());
    // One call is enough because the whole input and the largest output buffer are there from the
    // start.
    const int status = inflate(&z, Z_FINISH);
    payload.resize(z.total_out);
    // What inflate did not consume begins right after the stream. With 20 bytes of data and 4 left
    // unread, rest is the last 4, where the checksum stands.
    rest = data.substr(data.size() - z.avail_in);
    inflateEnd(&z);
    if (status == Z_STREAM_END)
        return TInflated::Done;
    // Asked before the test for a cut stream: one stopped by a full buffer also ends in
    // Z_BUF_ERROR and may have used up its input.
    if (payload.size() > static_cast<std::size_t>(MaxOutfitFileSize))
        return TInflated::TooLarge;
    // All input taken and more wanted: the stream was cut.
    if (status == Z_BUF_ERROR && z.avail_in == 0)
        return TInflated::Truncated;
    return TInflated::Damaged;
}

TOutfitCodeRead Fault(TOutfitCodeFault fault)
{
    TOutfitCodeRead read;
    read.Fault = fault;
    return read;
}

// A fixed ASCII list: std::isspace depends on the locale and may not be given a negative char,
// which UTF-8 bytes are where char is signed.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Ignores the case of the text, so a code that a chat or an editor lowered to "of1." is still
// taken for a damaged outfit code and not for another program's. ReadOutfitCode then demands the
// exact case.
bool StartsWithMark(std::string_view text)
{
    return text.size() >= OutfitCodeMark.size() &&
           std::equal(OutfitCodeMark.begin(), OutfitCodeMark.end(), text.begin(),
                      [](char a, char b) { return a == (b >= 'a' && b <= 'z' ? static_cast<char>(b - 32) : b); });
}

// The character at text[at] as a message names it: itself in quotes, a blank or a line end by
// name, a byte that starts no UTF-8 character by its number.
std::string CharacterAt(std::string_view text, std::size_t at)
{
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte == ' ')
        return "«пробел»";
    // Other control characters would not show in a message, so they are given in hex: a tab reads
    // 0x09.
    if (byte < ' ' || byte == 0x7F) {
        static constexpr char hex[] = "0123456789ABCDEF";
        return byte == '\n' || byte == '\r' ? "«перевод строки»"
                                            : std::string("с кодом 0x") + hex[byte >> 4] + hex[byte & 15];
    }
    // Extends over the continuation bytes (10xxxxxx) that follow, up to UTF-8's four bytes. "Ж" is
    // D0 96, so the length becomes 2 and the message shows the whole letter.
    std::size_t length = 1;
    while (length < 4 && at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    const std::string_view c = text.substr(at, byte < 0x80 ? 1 : length);
    // A stray continuation byte or a broken sequence would make the message itself invalid UTF-8,
    // so only its first byte is named.
    if (!IsValidUtf8(c)) {
        static constexpr char hex[] = "0123456789ABCDEF";
        return std::string("с кодом 0x") + hex[byte >> 4] + hex[byte & 15];
    }
    return "«" + std::string(c) + "»";
}

// A printable ASCII character that is no blank: what a code of any program is made of.
bool IsCodeCharacter(char c) { return c > ' ' && c < 0x7F; }

} // namespace

// Packs the bytes without looking at their layout or size; WriteOutfitCode applies the limits.
std::string OutfitCodeOfPayload(std::string_view payload)
{
    std::string data = Deflate(payload);
    const std::uint32_t adler = Adler32(payload);
    // Highest byte first, the order in which ReadOutfitCode puts the four bytes together again.
    // The checksum is of the payload before compression.
    for (int shift = 24; shift >= 0; shift -= 8)
        data += static_cast<char>((adler >> shift) & 0xFF);
    return std::string(OutfitCodeMark) + std::to_string(OutfitCodeVersion) + OutfitCodeDot + ToBase64(data);
}

std::optional<std::string> WriteOutfitCode(const TOutfitFile &file)
{
    const std::string payload = Payload(file);
    // This limit and the one on the code's length are the reader's own, applied here so that an
    // oversized code is never handed out.
    if (payload.size() > static_cast<std::size_t>(MaxOutfitFileSize))
        return std::nullopt;
    std::string code = OutfitCodeOfPayload(payload);
    if (code.size() > MaxOutfitCodeLength)
        return std::nullopt;
    return code;
}

std::optional<std::string> OutfitCodeOf(const TOutfitState &state, const std::vector<TArtifact> &items,
                                        const TPageMap &pages)
{
    return WriteOutfitCode(OutfitFileOf(state, items, pages));
}

// Goes through the checks from the cheapest to the dearest, and each one relies on those before
// it: decoding needs a clean alphabet, inflating needs whole bytes, and parsing comes only after
// the checksum agrees.
TOutfitCodeRead ReadOutfitCode(std::string_view code)
{
    code = Trimmed(code);
    if (code.size() > MaxOutfitCodeLength) {
        TOutfitCodeRead read = Fault(TOutfitCodeFault::TooLong);
        read.Length = code.size();
        return read;
    }
    // Text that is empty or contains a blank, a control character or a non-ASCII letter is not a
    // code at all. A single printable word may well be one from elsewhere and gets the other
    // message.
    if (!StartsWithMark(code))
        return Fault(code.empty() || !std::all_of(code.begin(), code.end(), IsCodeCharacter)
                         ? TOutfitCodeFault::NotACode
                         : TOutfitCodeFault::Foreign);

    // "OF", the version in decimal without a leading zero, the dot, exactly.
    std::size_t at = OutfitCodeMark.size();
    while (at < code.size() && IsDigit(code[at]))
        ++at;
    const std::string_view digits = code.substr(OutfitCodeMark.size(), at - OutfitCodeMark.size());
    // Here the case counts. "of1.", "OF01.", "OF." and "OF1" without a dot are all refused, and as
    // a leading zero is not allowed, the version is at least 1.
    const bool wellFormed = code.substr(0, OutfitCodeMark.size()) == OutfitCodeMark && !digits.empty() &&
                            digits.front() != '0' && at < code.size() && code[at] == OutfitCodeDot;
    if (!wellFormed) {
        TOutfitCodeRead read = Fault(TOutfitCodeFault::WrongPrefix);
        const std::size_t dot = code.find(OutfitCodeDot);
        // Shows the text through its first dot or, without one, the mark and its digits, and never
        // more than 12 bytes: "of1.abc" gives "of1.", and "OF1-abc" gives "OF1".
        read.Prefix = std::string(
            code.substr(0, std::min<std::size_t>({dot == std::string_view::npos ? at : dot + 1, code.size(), 12})));
        return read;
    }
    std::int64_t version = 0;
    // Stops at INT64_MAX instead of overflowing: the bound leaves room for a multiplication by ten
    // plus a digit of 9. Once reached, the maximum exceeds the bound and stays through the
    // remaining digits.
    for (char c : digits)
        version = version > (INT64_MAX - 9) / 10 ? INT64_MAX : version * 10 + (c - '0');
    // Decided before the body is looked at, because a later version may encode it differently and
    // would otherwise be reported as damaged.
    if (version > OutfitCodeVersion) {
        TOutfitCodeRead read = Fault(TOutfitCodeFault::Newer);
        read.Version = version;
        return read;
    }

    const std::string_view body = code.substr(at + 1);
    // FromBase64 has no way to report a bad character, so the whole body is searched first. Blanks
    // inside the code are caught here as well.
    if (const auto bad = std::find_if(body.begin(), body.end(), [](char c) { return Base64Value(c) < 0; });
        bad != body.end()) {
        TOutfitCodeRead read = Fault(TOutfitCodeFault::BadBase64);
        read.Version = version;
        read.BadCharacter = CharacterAt(body, static_cast<std::size_t>(bad - body.begin()));
        return read;
    }
    const std::optional<std::string> data = FromBase64(body);
    if (!data)
        return Fault(TOutfitCodeFault::Truncated);
    std::string payload;
    std::string_view check;
    switch (Inflate(*data, payload, check)) {
    case TInflated::Done:
        break;
    case TInflated::Truncated:
        return Fault(TOutfitCodeFault::Truncated);
    case TInflated::TooLarge:
        return Fault(TOutfitCodeFault::TooLarge);
    case TInflated::Damaged:
        return Fault(TOutfitCodeFault::Damaged);
    }
    // The stream itself ended properly, so missing checksum bytes mean that the tail of the code
    // was lost.
    if (check.size() < 4)
        return Fault(TOutfitCodeFault::Truncated);
    std::uint32_t adler = 0;
    for (std::size_t i = 0; i < 4; ++i)
        adler = (adler << 8) | static_cast<unsigned char>(check[i]);
    // Extra bytes after the checksum are damage and not a cut.
    if (check.size() > 4 || adler != Adler32(payload))
        return Fault(TOutfitCodeFault::Damaged);
    std::optional<TOutfitFile> file = ParsePayload(payload);
    if (!file)
        return Fault(TOutfitCodeFault::Damaged);
    TOutfitCodeRead read;
    read.Version = version;
    read.File = std::move(*file);
    return read;
}

// Uses only the field that belongs to the fault: Prefix, Version, Length or BadCharacter. The
// prefix it quotes is built from the constants and follows a change of version.
std::string OutfitCodeFaultText(const TOutfitCodeRead &read)
{
    const std::string unchanged = " Надетое не изменилось.";
    const std::string current = std::string(OutfitCodeMark) + std::to_string(OutfitCodeVersion) + OutfitCodeDot;
    switch (read.Fault) {
    case TOutfitCodeFault::None:
        return {};
    case TOutfitCodeFault::NotACode:
        return "Это не код комплекта: код — одна строка латинских букв, цифр, «-» и «_» без пробелов, она "
               "начинается с «" +
               current + "»." + unchanged;
    case TOutfitCodeFault::Foreign:
        return "Это код другой программы, а не код комплекта: код комплекта начинается с «" + current + "»." +
               unchanged;
    case TOutfitCodeFault::WrongPrefix:
        return "Код начинается с «" + read.Prefix + "», а код комплекта начинается с «" + current +
               "»: начало кода искажено." + unchanged;
    case TOutfitCodeFault::Newer:
        // INT64_MAX stands for any number too large to hold, so the message leaves the version out
        // then.
        return "Код записан более новой версией программы (" +
               (read.Version < INT64_MAX ? "версия кода " + std::to_string(read.Version) + ", " : std::string()) +
               "эта программа читает версию " + std::to_string(OutfitCodeVersion) + ")." + unchanged;
    case TOutfitCodeFault::TooLong:
        return "Код слишком длинный: " + std::to_string(read.Length) + " знаков, а код комплекта бывает не длиннее " +
               std::to_string(MaxOutfitCodeLength) + " знаков. Он не прочитан." + unchanged;
    case TOutfitCodeFault::BadBase64:
        return "В коде знак " + read.BadCharacter +
               ", которого в коде комплекта не бывает (только латинские буквы, цифры, «-» и «_»)." + unchanged;
    case TOutfitCodeFault::Truncated:
        return "Код обрезан: его конец потерян. Скопируйте код целиком." + unchanged;
    case TOutfitCodeFault::TooLarge:
        return "Код разворачивается больше чем в " + std::to_string(MaxOutfitFileSize) +
               " байт (1 МиБ), а комплект бывает не больше: чтение остановлено." + unchanged;
    case TOutfitCodeFault::Damaged:
        return "Код повреждён: в нём изменены знаки, прочитать комплект из него нельзя." + unchanged;
    }
    return {};
}

TOutfitTextRead ReadOutfitText(std::string_view text)
{
    TOutfitTextRead out;
    const std::string_view trimmed = Trimmed(text);
    // An outfit file is a JSON object and starts with a brace, which no code does, so the first
    // character decides.
    if (!trimmed.empty() && trimmed.front() == '{') {
        if (text.size() > static_cast<std::size_t>(MaxOutfitFileSize)) {
            out.Fault = "Текст слишком велик для файла комплекта: " + std::to_string(text.size()) +
                        " байт, а файл комплекта бывает не больше " + std::to_string(MaxOutfitFileSize) +
                        " байт (1 МиБ). Надетое не изменилось.";
            return out;
        }
        TOutfitFileRead read = ReadOutfitFile(text);
        if (read.Fault == TOutfitFileFault::None)
            out.File = std::move(read.File);
        else
            out.Fault = OutfitFileFaultText(read, "из буфера обмена");
        return out;
    }
    // A text without blanks goes to ReadOutfitCode whatever it starts with, so that the user
    // learns what exactly is wrong with it.
    std::string_view code = trimmed;
    // A longer text: the last word that starts as a code does.
    if (std::any_of(trimmed.begin(), trimmed.end(), IsBlank)) {
        code = {};
        // Walks the words from the end: start moves back to the word's beginning, and end then
        // skips the blanks before it. In "Код комплекта: OF1.abc" the first word tried is the
        // code. Blanks are ASCII, so a Cyrillic letter is never split.
        for (std::size_t end = trimmed.size(); end > 0;) {
            std::size_t start = end;
            while (start > 0 && !IsBlank(trimmed[start - 1]))
                --start;
            const std::string_view word = trimmed.substr(start, end - start);
            // The digit keeps ordinary words such as "office" from being taken for a code, as the
            // mark is compared without regard to case.
            if (StartsWithMark(word) && word.size() > OutfitCodeMark.size() && IsDigit(word[OutfitCodeMark.size()])) {
                code = word;
                break;
            }
            end = start;
            while (end > 0 && IsBlank(trimmed[end - 1]))
                --end;
        }
        if (code.empty()) {
            out.Fault = "В буфере обмена нет ни кода комплекта, ни файла комплекта. Надетое не изменилось.";
            return out;
        }
    }
    TOutfitCodeRead read = ReadOutfitCode(code);
    if (read.Fault == TOutfitCodeFault::None)
        out.File = std::move(read.File);
    else
        out.Fault = OutfitCodeFaultText(read);
    return out;
}

// The space before the code and the line end after it make the code a word of its own, which is
// how ReadOutfitText finds it in a longer text.
std::string OutfitCodeLine(const std::string &code) { return "Код комплекта: " + code + "\n"; }

} // namespace outfitter
