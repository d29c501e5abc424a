/*
 * Checks that an outfit survives the trip through its short text code, and that a bad code yields
 * no outfit at all. Sample outfits go from structure to file text to code and back, and are
 * compared both as structures and as bytes. Bad codes are made by cutting or altering a good one,
 * or by packing a hand-made payload, and are matched against the expected fault and message. A
 * last test feeds in free text as a clipboard may hold it. The sample outfits come from one list,
 * and some tests pick theirs by position.
 */
#include "formats/OutfitCode.h"

#include "support/OutfitFixture.h"
#include "text/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace outfitter;
using namespace outfitter::test;

namespace {

TOutfitFile Plain()
{
    TOutfitFile f;
    f.Base = {"0", "0", "0", "0", "0", "0", "0"};
    return f;
}

// Every character Windows-1251 has, from the blank on, as UTF-8.
std::string EveryCp1251Letter()
{
    // The counter is an int because an 8-bit one could never pass 0xFF, and the loop would not
    // end. It yields 224 bytes, quote and backslash among them, so these names also need escaping
    // in the file's JSON.
    std::string cp1251;
    for (int b = 0x20; b <= 0xFF; ++b)
        cp1251 += static_cast<char>(b);
    return Cp1251ToUtf8(cp1251);
}

// Counts pieces, not bytes or characters: "Ж" taken ten times is ten characters but 20 bytes of
// UTF-8.
std::string Repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

struct TRoundTrip {
    const char *Description;
    TOutfitFile File;
};

// The order is part of the contract: other tests take entry 2 (every slot filled) and entry 3 (two
// equal rings) by index, so new cases belong at the end.
std::vector<TRoundTrip> RoundTrips()
{
    std::vector<TRoundTrip> cases;
    cases.push_back({"nothing worn, base texts as the window starts", Plain()});
    TOutfitFile empty;
    cases.push_back({"empty base texts", empty});

    TOutfitFile full = Plain();
    full.Race = 6;
    full.Sex = 1;
    // Base values are free text, not numbers. These cover an empty text, a leading blank,
    // characters JSON must escape, and a sign that Windows-1251 lacks.
    full.Base = {"12", "$1F", "", "-2", " 7", "abc \"quoted\" \\", "∞"};
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        full.Worn.push_back({static_cast<int>(slot), static_cast<std::int32_t>(100 + slot),
                             "Кольцо с речным камушком " + std::to_string(slot), "Кольца"});
    cases.push_back({"every slot, every race and sex field at its highest", full});

    TOutfitFile rings = Plain();
    // Name, page and index are all equal, so only the slot keeps the two entries apart. Merging
    // duplicates would lose a ring.
    rings.Worn = {{0, 4, "Кольцо силы", "Кольца"}, {1, 4, "Кольцо силы", "Кольца"}};
    cases.push_back({"two equal rings", rings});

    TOutfitFile longTexts = Plain();
    // The limit counts UTF-16 units. "Ж" is one unit, so the full number fits, while the emoji
    // takes two and only half as many fit.
    longTexts.Base = {Repeated("7", MaxBaseTextLength),
                      Repeated("Ж", MaxBaseTextLength),
                      Repeated("😀", MaxBaseTextLength / 2),
                      "",
                      Repeated("ab", 1000),
                      "0",
                      "1"};
    cases.push_back({"base texts as long as the edit holds", longTexts});

    TOutfitFile letters = Plain();
    letters.Worn = {{2, 0, EveryCp1251Letter(), EveryCp1251Letter()}};
    cases.push_back({"a name and a page with every Windows-1251 letter", letters});

    TOutfitFile foreign = Plain();
    // Entries are kept as they stand: slot 3 appears twice, and neither entry may replace the
    // other. Names that fit Windows-1251 and names that don't share one outfit, so the encoding
    // can't be settled once for the whole code.
    foreign.Worn = {{3, -1, "Amulet 😀 of ☃", "页"}, {3, INT32_MAX, "", ""}, {8, 7, "Сапоги", "Обувь"}};
    cases.push_back({"names without Windows-1251, the extreme indexes, a slot twice", foreign});
    return cases;
}

bool IsCodeText(const std::string &code)
{
    // An empty string passes too, which is why the caller checks the prefix separately.
    return std::all_of(code.begin(), code.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
               c == '.';
    });
}

TEST(OutfitCodeTest, FileToCodeToFileIsExact)
{
    for (const TRoundTrip &c : RoundTrips()) {
        SCOPED_TRACE(c.Description);
        const std::string text = WriteOutfitFile(c.File);
        // The code is made from the outfit as read back from the file text, not from the sample
        // itself, so a loss in either step shows in the later comparison with the sample.
        const TOutfitFileRead file = ReadOutfitFile(text);
        ASSERT_EQ(file.Fault, TOutfitFileFault::None);
        const std::optional<std::string> code = WriteOutfitCode(file.File);
        // Must be an ASSERT, since the lines below dereference the optional. It ends the whole
        // test, so later cases don't run after a failure here.
        ASSERT_TRUE(code);
        EXPECT_TRUE(code->starts_with("OF1."));
        EXPECT_TRUE(IsCodeText(*code)) << *code;
        const TOutfitCodeRead read = ReadOutfitCode(*code);
        ASSERT_EQ(read.Fault, TOutfitCodeFault::None) << OutfitCodeFaultText(read);
        EXPECT_EQ(read.File, c.File);
        // Equal structures could still print differently. Comparing the text as well shows that
        // the file can be rebuilt byte for byte from the code.
        EXPECT_EQ(WriteOutfitFile(read.File), text);
        // As chats and mail hand it on: with a line end, and inside a longer text.
        EXPECT_EQ(ReadOutfitCode("  " + *code + "\r\n").File, c.File);
        // The post also holds the first ten bytes of an outfit file, {"outfitte, which must not
        // make the reader take the post for a file.
        const TOutfitTextRead post =
            ReadOutfitText("Мой комплект:\n" + text.substr(0, 10) + "\n" + OutfitCodeLine(*code));
        EXPECT_EQ(post.Fault, "");
        EXPECT_EQ(post.File, c.File);
    }
}

TEST(OutfitCodeTest, AFullOutfitOfOrdinaryNamesFitsAChatLine)
{
    // The table needs a row for each slot, because the loop below indexes it by slot number. The
    // indexes run from 40 for slot 0 to 112 for slot 8.
    TOutfitFile f = Plain();
    const char *names[][2] = {{"Кольцо силы", "Кольца"},    {"Кольцо охотника", "Кольца"},
                              {"Шлем охотника", "Шлемы"},   {"Оберег из волчьего зуба", "Амулеты"},
                              {"Плащ странника", "Плащи"},  {"Кираса охотника", "Доспехи"},
                              {"Меч рыцаря", "Оружие"},     {"Щит с гербом", "Щиты"},
                              {"Сапоги скорохода", "Обувь"}};
    for (std::size_t slot = 0; slot < SlotCount; ++slot)
        f.Worn.push_back(
            {static_cast<int>(slot), static_cast<std::int32_t>(40 + 9 * slot), names[slot][0], names[slot][1]});
    const std::optional<std::string> code = WriteOutfitCode(f);
    ASSERT_TRUE(code);
    // The size is in bytes, which equals characters here because a code is plain ASCII.
    EXPECT_LE(code->size(), 300u) << *code;
}

TEST(OutfitCodeTest, AWornOutfitGivesTheCodeOfItsFile)
{
    const TFixtureCatalogue c(OutfitFixtureCategories());
    TOutfitState s;
    s.Race = 2;
    // Item 1 is for women only, so a man's outfit would lose it when opened and the final
    // comparison would fail.
    s.Sex = SexWoman;
    s.Base = {"3", "", "", "", "", "", "\xff"}; // no UTF-8: stored empty, as the file stores it
    s.Worn[1] = 1;
    s.Worn[5] = 3;
    const std::optional<std::string> code = OutfitCodeOf(s, c.Items, c.Pages);
    ASSERT_TRUE(code);
    const TOutfitCodeRead read = ReadOutfitCode(*code);
    ASSERT_EQ(read.Fault, TOutfitCodeFault::None);
    EXPECT_EQ(read.File, OutfitFileOf(s, c.Items, c.Pages));
    const TOpenedOutfit opened = OpenOutfit(read.File, c.Items, c.Pages);
    // Changed only now, after the code was made from the invalid byte. The opened outfit holds an
    // empty text there, and that is the one difference allowed.
    s.Base[6] = "";
    EXPECT_EQ(opened.State, s);
}

// A payload of the layout with one field changed at will.
std::string PayloadWith(const std::string &head, const std::string &tail)
{
    std::string p = head;
    // The two parts are joined at run time because in a single literal "\x020" the escape would
    // swallow the digit and give one blank. The prefix 2 announces a text of one byte, so it is
    // not a plain length.
    for (std::size_t i = 0; i < StatCount; ++i)
        p += std::string("\x02", 1) + "0";
    return p + tail;
}

TEST(OutfitCodeTest, EveryBadCodeIsToldApartAndGivesNothing)
{
    // The outfit with every slot filled gives a code long enough for the cuts and insertions below
    // to land inside its data.
    const std::string good = *WriteOutfitCode(RoundTrips()[2].File);
    std::string flipped = good;
    // The replacement always differs from what was there: an A turns into B, anything else into A.
    flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
    // A run of zeros packs into a short code, so the length check lets it pass and the limit has
    // to be applied to the unpacked size. The next payload is exactly at that limit, gets through,
    // and fails on its layout instead.
    const std::string bomb = OutfitCodeOfPayload(std::string(MaxOutfitFileSize + 5, '\0'));
    const std::string atLimit = OutfitCodeOfPayload(std::string(MaxOutfitFileSize, '\0'));

    // The cut to 4 + 4 * 7 + 1 = 33 characters leaves 29 after the prefix. That is one more than
    // seven groups of four, and a lone character can't hold a byte. The literal with \x93 is split
    // because the digit 1 would otherwise join the escape, and its length of 10 is given to keep
    // the zero byte.
    struct TCase {
        const char *Description;
        std::string Code;
        TOutfitCodeFault Fault;
        const char *Says;
    } cases[] = {
        {"nothing", "  \n", TOutfitCodeFault::NotACode, "Это не код комплекта"},
        {"words", "мой комплект", TOutfitCodeFault::NotACode, "Это не код комплекта"},
        {"another program's base64", "eJzLSM3JyQcABiwCFQ", TOutfitCodeFault::Foreign, "код другой программы"},
        {"another program's prefix", "XY1.AAAA", TOutfitCodeFault::Foreign, "код другой программы"},
        {"lower case prefix", "of1." + good.substr(4), TOutfitCodeFault::WrongPrefix, "начинается с «of1.»"},
        {"no version", "OF." + good.substr(4), TOutfitCodeFault::WrongPrefix, "начинается с «OF.»"},
        {"a leading zero", "OF01." + good.substr(4), TOutfitCodeFault::WrongPrefix, "начинается с «OF01.»"},
        {"no dot", "OF1" + good.substr(4), TOutfitCodeFault::WrongPrefix, "«OF1."},
        {"bytes no text has after the mark",
         std::string("OF\0\x93"
                     "1.AAAA",
                     10),
         TOutfitCodeFault::WrongPrefix, "начинается с «OF»"},
        {"a later version", "OF2." + good.substr(4), TOutfitCodeFault::Newer,
         "версия кода 2, эта программа читает версию 1"},
        {"a version past any number", "OF99999999999999999999999.AAAA", TOutfitCodeFault::Newer,
         "(эта программа читает версию 1)"},
        {"longer than any code", "OF1." + std::string(MaxOutfitCodeLength, 'A'), TOutfitCodeFault::TooLong,
         "слишком длинный"},
        {"a character base64 lacks", good.substr(0, 10) + "+" + good.substr(10), TOutfitCodeFault::BadBase64,
         "знак «+»"},
        {"a Cyrillic letter", good.substr(0, 10) + "Ж" + good.substr(10), TOutfitCodeFault::BadBase64, "знак «Ж»"},
        {"a line break inside", good.substr(0, 10) + "\n" + good.substr(10), TOutfitCodeFault::BadBase64,
         "«перевод строки»"},
        {"a byte no UTF-8 starts", good.substr(0, 10) + "\xff" + good.substr(10), TOutfitCodeFault::BadBase64,
         "с кодом 0xFF"},
        {"cut in the data", good.substr(0, good.size() / 2), TOutfitCodeFault::Truncated, "обрезан"},
        {"cut in the check", good.substr(0, good.size() - 2), TOutfitCodeFault::Truncated, "обрезан"},
        {"cut to a length no bytes have", good.substr(0, 4 + 4 * 7 + 1), TOutfitCodeFault::Truncated, "обрезан"},
        {"only the prefix", "OF1.", TOutfitCodeFault::Truncated, "обрезан"},
        {"a changed character", flipped, TOutfitCodeFault::Damaged, "повреждён"},
        {"data past the check", good + "AAAA", TOutfitCodeFault::Damaged, "повреждён"},
        {"a decompression bomb", bomb, TOutfitCodeFault::TooLarge, "1 МиБ"},
        {"a payload of the largest size, not of the layout", atLimit, TOutfitCodeFault::Damaged, "повреждён"},
        {"race 7", OutfitCodeOfPayload(PayloadWith("\x07", std::string(1, '\0'))), TOutfitCodeFault::Damaged,
         "повреждён"},
        {"sex 2", OutfitCodeOfPayload(PayloadWith("\x10", std::string(1, '\0'))), TOutfitCodeFault::Damaged,
         "повреждён"},
        {"slot 9", OutfitCodeOfPayload(PayloadWith(std::string(1, '\0'), "\x01\x09\x01\x00\x00")),
         TOutfitCodeFault::Damaged, "повреждён"},
        {"an index past 2^31 - 1",
         OutfitCodeOfPayload(PayloadWith(std::string(1, '\0'), "\x01\x02\x81\x80\x80\x80\x08\x00\x00")),
         TOutfitCodeFault::Damaged, "повреждён"},
        {"more entries than bytes", OutfitCodeOfPayload(PayloadWith(std::string(1, '\0'), "\xff\xff\xff\xff\x0f")),
         TOutfitCodeFault::Damaged, "повреждён"},
        {"a name longer than what is left", OutfitCodeOfPayload(PayloadWith(std::string(1, '\0'), "\x01\x02\x01\x7f")),
         TOutfitCodeFault::Damaged, "повреждён"},
        {"a UTF-8 name that is no UTF-8",
         OutfitCodeOfPayload(PayloadWith(std::string(1, '\0'), "\x01\x02\x01\x03\xff\x00")), TOutfitCodeFault::Damaged,
         "повреждён"},
        {"a byte after the last entry",
         OutfitCodeOfPayload(PayloadWith(std::string(1, '\0'), std::string("\x00\x00", 2))), TOutfitCodeFault::Damaged,
         "повреждён"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Description);
        const TOutfitCodeRead read = ReadOutfitCode(c.Code);
        EXPECT_EQ(read.Fault, c.Fault);
        // A fault must leave the outfit at its defaults, so a caller never gets one that is half
        // read.
        EXPECT_EQ(read.File, TOutfitFile());
        const std::string text = OutfitCodeFaultText(read);
        EXPECT_NE(text.find(c.Says), std::string::npos) << text;
        EXPECT_TRUE(text.ends_with("Надетое не изменилось.")) << text;
        // Messages quote pieces of the input, which may hold broken bytes. The 0xFF row expects
        // the byte's number in the message instead of the byte.
        EXPECT_TRUE(IsValidUtf8(text));
    }
    // The well-formed payload those were made from reads.
    EXPECT_EQ(ReadOutfitCode(OutfitCodeOfPayload(PayloadWith(std::string(1, '\0'), std::string(1, '\0')))).Fault,
              TOutfitCodeFault::None);
}

TEST(OutfitCodeTest, TheClipboardMayHoldACodeAFileOrAPost)
{
    const TOutfitFile rings = RoundTrips()[3].File;
    const std::string code = *WriteOutfitCode(rings);
    // In the post with two codes the first is too short to read, so success proves that the last
    // one was taken. The damaged post keeps 20 characters: the prefix and 16 more, which are four
    // whole groups or 12 bytes, so it counts as cut and not as bad base64.
    struct TCase {
        const char *Description;
        std::string Text;
        const char *Says; // nothing when the outfit reads
    } cases[] = {
        {"a code", code, nullptr},
        {"an outfit file's text", "\n" + WriteOutfitFile(rings), nullptr},
        {"a post whose last code counts", "OF1.AAAA раньше\n" + OutfitCodeLine(code) + "\n", nullptr},
        {"a broken outfit file", "{\"outfitter\": \"outfit\", \"version\": 1", "повреждён"},
        {"another JSON file", "{\"a\": 1}", "не файл комплекта"},
        {"a newer outfit file", "{\"outfitter\": \"outfit\", \"version\": 9}", "версия файла 9"},
        {"a text without a code", "Кольцо силы\nШлем охотника", "нет ни кода комплекта, ни файла комплекта"},
        {"a post with a damaged code", "код: " + code.substr(0, 20), "обрезан"},
        {"nothing", "", "Это не код комплекта"},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Description);
        // The fault here is the finished message, not an enum value, and an empty string means
        // that the outfit was read.
        const TOutfitTextRead read = ReadOutfitText(c.Text);
        if (!c.Says) {
            EXPECT_EQ(read.Fault, "");
            EXPECT_EQ(read.File, rings);
        } else {
            EXPECT_NE(read.Fault.find(c.Says), std::string::npos) << read.Fault;
            EXPECT_EQ(read.File, TOutfitFile());
        }
    }
}

} // namespace
