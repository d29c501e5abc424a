#pragma once
// A small JSON reader and the string quoting of its writer, enough for the outfit file. The
// reader takes UTF-8, refuses anything that is not one complete JSON value, and bounds its
// nesting, so a hostile file ends in an error and never in a crash.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace outfitter {

struct TJsonValue {
    enum class TKind { Null, Bool, Number, String, Array, Object };
    TKind Kind = TKind::Null;
    std::optional<std::int64_t> Integer; // a number written without fraction or exponent that fits
    std::string String;                  // UTF-8
    std::vector<TJsonValue> Items;
    std::map<std::string, TJsonValue> Members; // a repeated key keeps its last value

    // The member, or null when this is no object or has no such key.
    const TJsonValue *Find(const std::string &key) const;
};

// The value, or nothing when text is not exactly one well-formed JSON value in UTF-8.
std::optional<TJsonValue> ParseJson(std::string_view text);

// text (UTF-8) as a JSON string literal, quotes included.
std::string JsonQuote(std::string_view text);

} // namespace outfitter
