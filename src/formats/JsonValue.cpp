/*
 * Reads JSON text into a tree of TJsonValue by recursive descent and quotes strings for writing
 * JSON. ParseJson runs a parser over the text: Value looks at the first character and hands over
 * to the function for that kind, and containers call Value again for their members. The functions
 * share one read position that only moves forward. Malformed text gives an empty optional, never a
 * partial tree.
 */
#include "formats/JsonValue.h"

#include "text/TextCodec.h"

#include <cstdint>
#include <cstdio>

namespace outfitter {
namespace {

// The outermost value has depth 0, so 64 containers may stand around a scalar; a 65th may open
// only if it is empty, since its members would be at depth 65. The limit bounds the recursion, and
// with it the stack used.
constexpr int MaxDepth = 64;

// A false result from any function but Take ends the whole parse. Nothing backtracks, so the
// position and the half-filled output need no restoring.
class TJsonParser {
public:
    explicit TJsonParser(std::string_view text) : FText(text) {}

    std::optional<TJsonValue> Document()
    {
        TJsonValue value;
        if (!Value(value, 0))
            return std::nullopt;
        SkipBlanks();
        // Only blanks may follow the value, so "1 2" is refused here.
        if (FPos != FText.size())
            return std::nullopt;
        return value;
    }

private:
    void SkipBlanks()
    {
        while (FPos < FText.size() &&
               (FText[FPos] == ' ' || FText[FPos] == '\t' || FText[FPos] == '\n' || FText[FPos] == '\r'))
            ++FPos;
    }

    // Skips blanks even when c is not there, which is why callers need not do so before a comma, a
    // colon or a closing bracket.
    bool Take(char c)
    {
        SkipBlanks();
        if (FPos < FText.size() && FText[FPos] == c) {
            ++FPos;
            return true;
        }
        return false;
    }

    // Near the end substr gives a shorter piece, which compares unequal. What follows the word is
    // left to the caller: "truex" fails when the x is neither a comma, a closing bracket nor the
    // end.
    bool Word(std::string_view word)
    {
        if (FText.substr(FPos, word.size()) != word)
            return false;
        FPos += word.size();
        return true;
    }

    bool Value(TJsonValue &out, int depth)
    {
        if (depth > MaxDepth)
            return false;
        SkipBlanks();
        if (FPos >= FText.size())
            return false;
        const char c = FText[FPos];
        if (c == '{')
            return Object(out, depth);
        if (c == '[')
            return Array(out, depth);
        if (c == '"') {
            out.Kind = TJsonValue::TKind::String;
            return String(out.String);
        }
        if (c == 't' || c == 'f') {
            out.Kind = TJsonValue::TKind::Bool;
            return Word(c == 't' ? "true" : "false");
        }
        if (c == 'n') {
            out.Kind = TJsonValue::TKind::Null;
            return Word("null");
        }
        // Any other character lands here too, and Number refuses it unless it is a minus or a
        // digit.
        return Number(out);
    }

    bool Object(TJsonValue &out, int depth)
    {
        out.Kind = TJsonValue::TKind::Object;
        ++FPos;
        if (Take('}'))
            return true;
        do {
            SkipBlanks();
            std::string key;
            // String steps over its first character unseen, so the quote must be checked before
            // the call. After a comma this also refuses "}", and so a trailing comma.
            if (FPos >= FText.size() || FText[FPos] != '"' || !String(key) || !Take(':'))
                return false;
            TJsonValue member;
            if (!Value(member, depth + 1))
                return false;
            // A key given twice keeps its last value.
            out.Members[key] = std::move(member);
        } while (Take(','));
        return Take('}');
    }

    bool Array(TJsonValue &out, int depth)
    {
        out.Kind = TJsonValue::TKind::Array;
        ++FPos;
        if (Take(']'))
            return true;
        do {
            out.Items.emplace_back();
            // A trailing comma fails here, because "]" starts no value.
            if (!Value(out.Items.back(), depth + 1))
                return false;
        } while (Take(','));
        return Take(']');
    }

    bool Hex4(unsigned &value)
    {
        if (FPos + 4 > FText.size())
            return false;
        value = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = FText[FPos++];
            value <<= 4;
            if (h >= '0' && h <= '9')
                value |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                value |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                value |= static_cast<unsigned>(h - 'A' + 10);
            else
                return false;
        }
        return true;
    }

    // Expects the position on the opening quote and an empty out, to which it appends the decoded
    // text.
    bool String(std::string &out)
    {
        ++FPos; // the opening quote
        while (FPos < FText.size()) {
            const auto c = static_cast<unsigned char>(FText[FPos]);
            if (c == '"') {
                ++FPos;
                // Raw bytes were copied unchecked, so the decoded text is tested as a whole once
                // it is complete.
                return IsValidUtf8(out);
            }
            if (c < 0x20)
                return false;
            if (c != '\\') {
                out += static_cast<char>(c);
                ++FPos;
                continue;
            }
            if (++FPos >= FText.size())
                return false;
            const char e = FText[FPos++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u': {
                unsigned unit = 0;
                if (!Hex4(unit))
                    return false;
                char32_t code = unit;
                // A high surrogate counts only with a low one escaped right after it: D83D DE00
                // gives 10000 + (3D << 10) + 200 = 1F600, all in hex. Either half alone is
                // refused.
                if (unit >= 0xD800 && unit <= 0xDBFF) {
                    unsigned low = 0;
                    if (!Word("\\u") || !Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    code = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
                    return false;
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                return false;
            }
        }
        return false;
    }

    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    bool Number(TJsonValue &out)
    {
        out.Kind = TJsonValue::TKind::Number;
        const std::size_t start = FPos;
        bool negative = false;
        if (FPos < FText.size() && FText[FPos] == '-') {
            negative = true;
            ++FPos;
        }
        if (FPos >= FText.size() || !IsDigit(FText[FPos]))
            return false;
        // Integers are gathered as negative values, which reach one further than positive ones.
        std::int64_t value = 0;
        bool fits = true;
        // A leading zero stands alone: in "012" the number ends after the 0, and the caller
        // refuses the 1.
        if (FText[FPos] == '0') {
            ++FPos;
        } else {
            while (FPos < FText.size() && IsDigit(FText[FPos])) {
                const int d = FText[FPos++] - '0';
                // Tests before multiplying, as signed overflow is undefined. With value at
                // -922337203685477580, a digit 8 gives exactly INT64_MIN, while 9 does not fit.
                // Digits are still consumed after that, so the number's end is found.
                if (value < (INT64_MIN + d) / 10)
                    fits = false;
                else
                    value = value * 10 - d;
            }
        }
        bool integral = true;
        if (FPos < FText.size() && FText[FPos] == '.') {
            integral = false;
            ++FPos;
            if (FPos >= FText.size() || !IsDigit(FText[FPos]))
                return false;
            while (FPos < FText.size() && IsDigit(FText[FPos]))
                ++FPos;
        }
        if (FPos < FText.size() && (FText[FPos] == 'e' || FText[FPos] == 'E')) {
            integral = false;
            ++FPos;
            if (FPos < FText.size() && (FText[FPos] == '+' || FText[FPos] == '-'))
                ++FPos;
            if (FPos >= FText.size() || !IsDigit(FText[FPos]))
                return false;
            while (FPos < FText.size() && IsDigit(FText[FPos]))
                ++FPos;
        }
        // A fraction, an exponent (even 1e3) or an integer beyond 64 bits is still a valid number,
        // but Integer is left untouched. 9223372036854775808 without a minus gathers to INT64_MIN,
        // which cannot be negated.
        if (integral && fits && (negative || value != INT64_MIN))
            out.Integer = negative ? value : -value;
        return FPos > start;
    }

    std::string_view FText;
    std::size_t FPos = 0;
};

} // namespace

// Gives nullptr both for a missing key and for a value that is no object; a member that is JSON
// null is found. The pointer leads into this value's own Members.
const TJsonValue *TJsonValue::Find(const std::string &key) const
{
    if (Kind != TKind::Object)
        return nullptr;
    const auto it = Members.find(key);
    return it == Members.end() ? nullptr : &it->second;
}

std::optional<TJsonValue> ParseJson(std::string_view text) { return TJsonParser(text).Document(); }

std::string JsonQuote(std::string_view text)
{
    std::string out = "\"";
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative and wrongly pass the control
        // character test below.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

} // namespace outfitter
