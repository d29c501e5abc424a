#include "formats/JsonText.h"

#include <cmath>
#include <limits>

namespace outfitter {
namespace {

// The library's own tree builder, with the nesting counted: a deeper container stops the
// reading before it is built.
class TBoundedSax {
public:
    TBoundedSax(TJson &root, TJsonError *error) : FDom(root, false), FError(error) {}

    bool null() { return FDom.null(); }
    bool boolean(bool v) { return FDom.boolean(v); }
    bool number_integer(TJson::number_integer_t v) { return FDom.number_integer(v); }
    bool number_unsigned(TJson::number_unsigned_t v) { return FDom.number_unsigned(v); }
    bool number_float(TJson::number_float_t v, const TJson::string_t &text) { return FDom.number_float(v, text); }
    bool string(TJson::string_t &v) { return FDom.string(v); }
    bool binary(TJson::binary_t &v) { return FDom.binary(v); }
    bool key(TJson::string_t &v) { return FDom.key(v); }
    bool start_object(std::size_t n) { return Deeper() && FDom.start_object(n); }
    bool start_array(std::size_t n) { return Deeper() && FDom.start_array(n); }
    bool end_object()
    {
        --FDepth;
        return FDom.end_object();
    }
    bool end_array()
    {
        --FDepth;
        return FDom.end_array();
    }

    template <typename TException> bool parse_error(std::size_t position, const std::string &, const TException &e)
    {
        // "[json.exception.parse_error.101] parse error at line 1, column 2: why": the why.
        std::string why = e.what();
        if (const auto column = why.find("column "); column != std::string::npos)
            if (const auto colon = why.find(": ", column); colon != std::string::npos)
                why.erase(0, colon + 2);
        Report(position > 0 ? position - 1 : 0, why);
        return false;
    }

private:
    bool Deeper()
    {
        if (++FDepth <= MaxJsonDepth)
            return true;
        Report(std::string::npos, "nesting deeper than " + std::to_string(MaxJsonDepth) + " levels");
        return false;
    }

    void Report(std::size_t offset, std::string why)
    {
        if (FError)
            *FError = {offset, std::move(why)};
    }

    nlohmann::detail::json_sax_dom_parser<TJson> FDom;
    TJsonError *FError;
    int FDepth = 0;
};

template <typename TValue> void Report(std::string &out, const TValue &value, int depth)
{
    if (!value.is_structured()) {
        out += JsonToken(value);
        return;
    }
    const bool object = value.is_object();
    out += object ? "{\n" : "[\n";
    const std::string indent(static_cast<std::size_t>(4 * (depth + 1)), ' ');
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it != value.begin())
            out += ",\n";
        out += indent;
        if (object)
            out += JsonToken(TValue(it.key())) + ": ";
        Report(out, *it, depth + 1);
    }
    if (!value.empty())
        out += '\n';
    out.append(static_cast<std::size_t>(4 * depth), ' ');
    out += object ? '}' : ']';
}

void OneLine(std::string &out, const TOrderedJson &value)
{
    if (!value.is_structured()) {
        out += JsonToken(value);
        return;
    }
    const bool object = value.is_object();
    out += object ? '{' : '[';
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (it != value.begin())
            out += ", ";
        if (object)
            out += JsonToken(TOrderedJson(it.key())) + ": ";
        OneLine(out, *it);
    }
    out += object ? '}' : ']';
}

} // namespace

std::optional<TJson> ParseJson(std::string_view text, TJsonError *error)
{
    TJson root;
    TBoundedSax sax(root, error);
    // The library skips one byte-order mark at the start by itself, and takes only UTF-8.
    if (!TJson::sax_parse(text.data(), text.data() + text.size(), &sax))
        return std::nullopt;
    // The library's reader takes a NUL byte for the end of its input, so a value followed by a
    // NUL and then anything at all would read as whole. JSON has no place for a raw NUL (not even
    // inside a string), so once a value has been read one can only stand after it.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        if (error)
            *error = {nul, "unexpected data after the JSON value (a NUL byte)"};
        return std::nullopt;
    }
    return root;
}

std::optional<std::int64_t> WholeNumber(const TJson &value)
{
    constexpr auto Max = std::numeric_limits<std::int64_t>::max();
    constexpr auto Min = std::numeric_limits<std::int64_t>::min();
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(Max) ? Max : static_cast<std::int64_t>(u);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (!value.is_number_float())
        return std::nullopt;
    const double d = value.get<double>();
    // 2^63 is exact as a double; every double from there up, and infinity, is beyond the range.
    if (d >= 9223372036854775808.0)
        return Max;
    if (d < -9223372036854775808.0)
        return Min;
    if (std::isnan(d) || std::floor(d) != d)
        return std::nullopt;
    return static_cast<std::int64_t>(d);
}

std::string OneLineJson(const TOrderedJson &value)
{
    std::string out;
    OneLine(out, value);
    return out;
}

std::string ReportJson(const TJson &value, int depth)
{
    std::string out;
    Report(out, value, depth);
    if (depth == 0)
        out += '\n';
    return out;
}

std::string ReportJson(const TOrderedJson &value, int depth)
{
    std::string out;
    Report(out, value, depth);
    if (depth == 0)
        out += '\n';
    return out;
}

void TJsonLines::StartMember(const char *key)
{
    if (FClosers.empty())
        return;
    FText += FEmpty ? "\n" : ",\n";
    FText.append(2 * FClosers.size(), ' ');
    if (key)
        FText += JsonToken(TOrderedJson(key)) + ": ";
    FEmpty = false;
}

void TJsonLines::Begin(char bracket, const char *key)
{
    StartMember(key);
    FText += bracket;
    FClosers += bracket == '[' ? ']' : '}';
    FEmpty = true;
}

void TJsonLines::Value(const TOrderedJson &value, const char *key)
{
    StartMember(key);
    OneLine(FText, value);
}

void TJsonLines::End()
{
    const char closer = FClosers.back();
    FClosers.pop_back();
    if (!FEmpty) {
        FText += '\n';
        FText.append(2 * FClosers.size(), ' ');
    }
    FText += closer;
    FEmpty = false;
    if (FClosers.empty())
        FText += '\n';
}

} // namespace outfitter
