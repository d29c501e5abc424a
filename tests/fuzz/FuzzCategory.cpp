// One category file: any bytes, read by the catalogue reader and by the record format
// written out again here, value by value. Both must give the same records, the same
// thumbnails and fail at the same place.

#include "catalogue/FileLayer.h"
#include "fuzz/FuzzSupport.h"

#include <cstring>
#include <new>
#include <optional>

using namespace outfitter;
using namespace outfitter::fuzz;

namespace {

// Reads numbers and texts one after another from bytes it does not own, which must outlive it.
// Running out of bytes gives nullopt. FAt never passes FSize, so the subtraction FSize - FAt
// cannot wrap.
class TCursor {
public:
    TCursor(const std::uint8_t *data, std::size_t size) : FData(data), FSize(size) {}

    // Four bytes, lowest first: 01 02 00 00 gives 513, and FF FF FF FF gives -1. On failure the
    // cursor does not move.
    std::optional<std::int32_t> Int()
    {
        if (FSize - FAt < 4)
            return std::nullopt;
        std::uint32_t u = 0;
        // Starts from the last byte, since that one is the highest; unsigned arithmetic keeps the
        // shifts well defined.
        for (int i = 3; i >= 0; --i)
            u = u << 8 | FData[FAt + static_cast<std::size_t>(i)];
        FAt += 4;
        return static_cast<std::int32_t>(u);
    }
    // A text is a 32-bit byte count followed by that many bytes, with no terminator.
    std::optional<std::string> Str()
    {
        const auto n = Int();
        if (!n)
            return std::nullopt;
        // Must come before the casts below, where a negative count would turn into a huge size.
        // Such a count reads as an empty text and takes only its own four bytes.
        if (*n <= 0)
            return std::string();
        if (static_cast<std::size_t>(*n) > FSize - FAt)
            return std::nullopt;
        std::string text(reinterpret_cast<const char *>(FData + FAt), static_cast<std::size_t>(*n));
        FAt += static_cast<std::size_t>(*n);
        return text;
    }

private:
    const std::uint8_t *FData;
    std::size_t FSize;
    std::size_t FAt = 0;
};

// Fills a in file order; false where the bytes run out (a keeps what came before).
bool ReadRecord(TCursor &in, TArtifact &a)
{
    // Leaves the field at its default when the read fails, so a cut record can be compared field
    // by field with the reader's.
    auto str = [&](std::string &to) {
        const auto v = in.Str();
        if (v)
            to = *v;
        return v.has_value();
    };
    auto num = [&](std::int32_t &to) {
        const auto v = in.Int();
        if (v)
            to = *v;
        return v.has_value();
    };
    std::int32_t slot = 0, set = 0;
    if (!str(a.Name) || !num(slot))
        return false;
    // The file spends four bytes on the slot but only the lowest is kept: 258 becomes 2. The set
    // number below is treated alike.
    a.Slot = static_cast<std::uint8_t>(slot & 0xFF);
    for (auto &v : a.Cost)
        if (!num(v))
            return false;
    if (!num(a.Repair) || !num(a.Level) || !num(a.Durability))
        return false;
    for (auto &v : a.Bonus)
        if (!num(v))
            return false;
    if (!num(set))
        return false;
    a.SetIndex = static_cast<std::uint8_t>(set & 0xFF);
    // The && keeps file order and stops at the first text that is cut short.
    return str(a.Description) && str(a.Other) && str(a.ImagePath);
}

// Thumbnails counts complete records only, so Items is one longer when the bytes end inside a
// record.
struct TExpected {
    std::vector<TArtifact> Items;
    int Thumbnails = 0;
    bool Fails = false;
};

// Layout: a row count, then for each row a record count and its records. Bytes left over after the
// last row are no failure.
TExpected Expect(const std::uint8_t *data, std::size_t size)
{
    TExpected e;
    TCursor in(data, size);
    const auto rows = in.Int();
    if (!rows)
        return e.Fails = true, e;
    // The 64-bit counter can step past a count of 2147483647 without overflow. A zero or negative
    // count gives no rows, and a huge one ends when the bytes do, since every row takes at least
    // four.
    for (std::int64_t r = 1; r <= *rows; ++r) {
        const auto count = in.Int();
        if (!count)
            return e.Fails = true, e;
        for (std::int64_t c = 1; c <= *count; ++c) {
            // Added before it is read, so that a record cut short stays in the list.
            e.Items.emplace_back();
            if (!ReadRecord(in, e.Items.back()))
                return e.Fails = true, e;
            ++e.Thumbnails;
        }
    }
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    WriteFile("C.dat", std::string_view(reinterpret_cast<const char *>(data), size));
    std::vector<TArtifact> items;
    TCheckedPages pages(items);
    // Rows and thumbnails are checked against an open page, so one has to be opened before the
    // load.
    pages.CreatePage("C");
    bool threw = false;
    try {
        LoadCategory(items, &pages, DataFolder() + "/C.dat");
    } catch (const EInOutError &e) {
        // Any other exception is not caught here and ends the run as a finding.
        Check(std::strcmp(e.what(), "Read beyond end of file") == 0, "a category fails only by running out of bytes");
        threw = true;
    }
    const TExpected expected = Expect(data, size);
    Check(threw == expected.Fails, "the reader fails exactly where the format runs out of bytes");
    // Includes the partly filled last record after a failure.
    Check(items == expected.Items, "the reader gives the records the format holds");
    Check(pages.Thumbnails == expected.Thumbnails, "every complete record gets its thumbnail");
    return 0;
}
