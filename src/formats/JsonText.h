#pragma once
// JSON through nlohmann-json, the project's one JSON library: reading untrusted text with the
// limits every reader here keeps, one rule for whole numbers, and the layouts that the
// program's files and reports are written in. Every token is nlohmann's; only the line breaks
// and the blanks between tokens are chosen here.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace outfitter {

using TJson = nlohmann::json;                // keys sorted, and found in logarithmic time
using TOrderedJson = nlohmann::ordered_json; // keys in the order they were put in

// Deeper nesting is refused: nothing the program reads needs more than a few levels.
inline constexpr int MaxJsonDepth = 64;

struct TJsonError {
    std::size_t Offset = 0; // the byte where reading stopped
    std::string Message;    // English, as the library says it
};

// text as one JSON value: a UTF-8 byte-order mark at its start is skipped (editors on Windows
// like to write one); anything but exactly one complete, well-formed UTF-8 JSON value, or
// nesting deeper than MaxJsonDepth, is refused, and error (when given) says where and why.
// A key given twice keeps its last value.
std::optional<TJson> ParseJson(std::string_view text, TJsonError *error = nullptr);

// The value of a JSON number with an integer value (2, 2.0, 2e0, -0.0), held to the 64-bit
// range: a larger one (1e30) reads as INT64_MAX, a smaller one as INT64_MIN. Nothing for anything
// else: a fraction, a string, true. (A number beyond any double, 1e400, the reader refuses.)
std::optional<std::int64_t> WholeNumber(const TJson &value);

// One value, strings and keys as UTF-8 (a byte sequence that is no UTF-8 shows as U+FFFD).
template <typename TValue> std::string JsonToken(const TValue &value)
{
    return value.dump(-1, ' ', false, TValue::error_handler_t::replace);
}

// On one line, ", " between members and ": " after a key: {"slot": 2, "cost": [1, 0]}.
std::string OneLineJson(const TOrderedJson &value);

// The layout of the command-line tool's reports: every container one member a line, four
// blanks a level, an empty one opened and closed on two lines, and a line end after the
// document. A depth above 0 lays out a value that goes inside another at that level: indented
// for it, its first line left to the caller, no line end.
std::string ReportJson(const TJson &value, int depth = 0);
// The same for a report whose keys keep the order they were put in.
std::string ReportJson(const TOrderedJson &value, int depth = 0);

// Writes a document member by member, so that a large one never has to be held whole: a
// container that holds others is opened and closed by the caller, one member a line, two
// blanks a level; everything else is given whole and written on one line. An empty container
// reads [] or {}. Text() after the last End() holds the document and a line end.
class TJsonLines {
public:
    void Begin(char bracket, const char *key = nullptr); // '[' or '{'; a key inside an object
    void Value(const TOrderedJson &value, const char *key = nullptr);
    void End();
    std::string &Text() { return FText; }

private:
    void StartMember(const char *key);

    std::string FText;
    std::string FClosers; // the open containers' closing brackets, innermost last
    bool FEmpty = true;   // the innermost open container has no member yet
};

} // namespace outfitter
