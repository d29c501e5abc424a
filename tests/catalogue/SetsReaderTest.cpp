/*
 * Checks how LoadSets reads Sets.dat, a run of 260-byte records, into a list of set bonuses.
 * Records are made with EncodeSetRecord and then damaged or cut, so each case states which bytes
 * matter and what remains after a short read. A short last record is both kept and reported, so
 * the tests compare the list as well as the error.
 */
#include "catalogue/SetsReader.h"

#include "catalogue/CatalogueWriter.h"
#include "catalogue/FileLayer.h"
#include "support/FixtureWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace outfitter;
using namespace outfitter::test;

namespace {

// A record's 260 bytes with every byte the format ignores set to 0xEE.
std::string NoisyRecord(std::uint8_t set, std::int32_t count, const std::string &text)
{
    std::string record = EncodeSetRecord({set, count, text});
    // Byte 0 is the set number and the count starts at byte 4; the three bytes between them are
    // padding.
    for (std::size_t i = 1; i < 4; ++i)
        record[i] = '\xEE';
    // The text starts at byte 9, after its length byte, which leaves 260 - 9 = 251 bytes for it.
    for (std::size_t i = 9 + text.size(); i < SetRecordSize; ++i)
        record[i] = '\xEE';
    return record;
}

// Changes only the stated length, so it can disagree with the text that follows.
std::string WithLengthByte(std::string record, unsigned char length)
{
    record[8] = static_cast<char>(length);
    return record;
}

TEST(LoadSetsTest, ReadsRecordsInFileOrderAndKeepsTheShortLastOne)
{
    struct TCase {
        const char *what;
        std::string bytes;
        std::vector<TSetBonus> records;
        std::string error;
    };
    const std::string bonus = Cp1251("Атака +1");
    const std::string a = EncodeSetRecord({1, 3, bonus});
    const std::string b = EncodeSetRecord({1, 9, "B"});
    const std::string c = EncodeSetRecord({12, 2, ""});
    // Ten bytes hold the set number, the padding, the count, the length and one character: 1 + 3 +
    // 4 + 1 + 1.
    const std::vector<TCase> cases = {
        {"an empty file", "", {}, ""},
        {"three records", a + b + c, {{1, 3, bonus}, {1, 9, "B"}, {12, 2, ""}}, ""},
        // The short record counts: the ten bytes that came, then zeros (its text of length 1
        // is the one byte present, a length of 3 reaches into the zeros).
        {"two records and ten bytes",
         a + b + EncodeSetRecord({5, 2, "X"}).substr(0, 10),
         {{1, 3, bonus}, {1, 9, "B"}, {5, 2, "X"}},
         "Read beyond end of file"},
        {"ten bytes promising three characters",
         WithLengthByte(EncodeSetRecord({5, 2, "X"}), 3).substr(0, 10),
         {{5, 2, std::string("X\0\0", 3)}},
         "Read beyond end of file"},
        {"one byte short of a record", a.substr(0, SetRecordSize - 1), {{1, 3, bonus}}, "Read beyond end of file"},
        {"padding and the bytes after the text are never looked at", NoisyRecord(4, 2, "T"), {{4, 2, "T"}}, ""},
        {"a length byte above 251 gives 251 characters",
         WithLengthByte(NoisyRecord(4, 2, ""), 255),
         {{4, 2, std::string(251, '\xEE')}},
         ""},
        {"a set number above 12 is kept", EncodeSetRecord({200, 1, "Z"}), {{200, 1, "Z"}}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        TTempFolder folder;
        folder.Write("Sets.dat", c.bytes);
        // Declared outside the try block, because the records read before the error must still be
        // there to compare.
        std::vector<TSetBonus> sets;
        std::string error;
        try {
            LoadSets(sets, folder.Str());
        } catch (const EInOutError &e) {
            error = e.what();
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(sets, c.records);
    }
}

TEST(LoadSetsTest, MissingFileFailsAndLeavesNoRecords)
{
    TTempFolder folder;
    std::vector<TSetBonus> sets;
    try {
        LoadSets(sets, folder.Str());
        ADD_FAILURE() << "loaded";
    } catch (const EInOutError &e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_TRUE(sets.empty());
}

} // namespace
