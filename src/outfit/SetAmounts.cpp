/*
 * Scans a set-bonus text for stat captions and adds the signed number behind each to that stat's
 * sum. Captions are matched in a folded copy, while the letter before and the amount after are
 * read from the original at the same positions, so folding must keep one byte for each byte. The
 * caption and letter tables are built on the first call and shared by later ones.
 */
#include "outfit/SetAmounts.h"

#include "outfit/Prices.h"
#include "text/TextCodec.h"

#include <limits>

namespace outfitter {
namespace {

constexpr std::int64_t AmountCap = std::numeric_limits<std::int32_t>::max();

struct TCaptions {
    std::array<std::string, StatCount> Folded; // "атака", ..., "сила магии", ...
    std::array<bool, 256> Letter{};            // the Latin and Cyrillic letters of Windows-1251
};

const TCaptions &Captions()
{
    static const TCaptions captions = [] {
        TCaptions c;
        for (std::size_t i = 0; i < StatCount; ++i) {
            std::string_view name = BonusNames[i];
            // The colon and blanks go because ReadAmount accepts them as optional; left in, a text
            // without the colon would not match.
            while (!name.empty() && (name.back() == ' ' || name.back() == ':'))
                name.remove_suffix(1);
            c.Folded[i] = FoldCp1251(name);
        }
        // A letter is a byte with a case partner: folding changes it or turns another byte into it.
        for (int b = 0; b < 256; ++b) {
            const char ch = static_cast<char>(b);
            const auto folded = static_cast<unsigned char>(FoldCp1251(std::string_view(&ch, 1))[0]);
            if (folded != b) {
                c.Letter[static_cast<std::size_t>(b)] = true;
                // Both bytes are marked because a small letter folds to itself and shows up only
                // as the result of folding its capital.
                c.Letter[folded] = true;
            }
        }
        return c;
    }();
    return captions;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\xA0'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The signed amount that follows a caption ending at from, and the position after its digits.
bool ReadAmount(std::string_view text, std::size_t from, std::int64_t &amount, std::size_t &end)
{
    std::size_t i = from;
    const auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i]))
            ++i;
    };
    skipBlanks();
    if (i < text.size() && text[i] == ':')
        ++i;
    skipBlanks();
    // The sign is required, so "Атака 5" adds nothing. A failed read leaves amount and end
    // untouched, which the caller relies on.
    if (i >= text.size() || (text[i] != '+' && text[i] != '-'))
        return false;
    const bool negative = text[i] == '-';
    ++i;
    skipBlanks();
    if (i >= text.size() || !IsDigit(text[i]))
        return false;
    std::int64_t value = 0;
    // Capping at every digit, not once at the end, keeps the next multiplication by ten within 64
    // bits however long the number is.
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = std::min(AmountCap, value * 10 + (text[i] - '0'));
    amount = negative ? -value : value;
    end = i;
    return true;
}

} // namespace

int AddSetEntryAmounts(std::string_view text, TWideStats &sums)
{
    const TCaptions &captions = Captions();
    const std::string folded = FoldCp1251(text);
    int read = 0;
    std::size_t i = 0;
    while (i < folded.size()) {
        std::size_t next = i + 1;
        // The letter test keeps captions from matching inside longer words: the "атака" in
        // "контратака +1" follows a letter and is passed over.
        if (i == 0 || !captions.Letter[static_cast<unsigned char>(text[i - 1])]) {
            for (std::size_t s = 0; s < StatCount; ++s) {
                const std::string &caption = captions.Folded[s];
                if (folded.compare(i, caption.size(), caption) != 0)
                    continue;
                std::int64_t amount = 0;
                // Success moves next past the digits; otherwise it stays at i + 1 and the scan
                // goes on by one byte. A stat named twice is summed: "Атака +1, Атака -3" adds -2
                // and counts two amounts.
                if (ReadAmount(text, i + caption.size(), amount, next)) {
                    sums[s] += amount;
                    ++read;
                }
                break; // no caption is the start of another
            }
        }
        i = next;
    }
    return read;
}

std::array<std::int32_t, StatCount> SetEntryAmounts(const std::string &text)
{
    TWideStats sums{};
    AddSetEntryAmounts(text, sums);
    std::array<std::int32_t, StatCount> amounts{};
    for (std::size_t s = 0; s < StatCount; ++s)
        amounts[s] = ClampToInt32(sums[s]);
    return amounts;
}

} // namespace outfitter
