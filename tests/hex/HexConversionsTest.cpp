// Numbers and hex digit strings as the user types them.
#include "hex/HexConversions.h"
#include "hex/HexDocument.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace bytrelle {
namespace {

// A marker may lead (0x, $, %, o) or trail (h, o, %), with letters in either case: "$10" and "10h"
// both give 16. Without a marker the radix is ten. The last two rows reach UINT64_MAX, the largest
// value that must still convert.
TEST(HexNumberFromText, RadixMarkersAtEitherEnd) {
    const std::pair<const char*, uint64_t> cases[] = {
        {"0", 0},          {"100", 100},        {"0x1F", 31},      {"0XfF", 255},
        {"$10", 16},       {"10h", 16},         {"FFH", 255},      {"17o", 15},
        {"o17", 15},       {"O7", 7},           {"%101", 5},       {"101%", 5},
        {"0x100", 256},    {"18446744073709551615", UINT64_MAX}, {"0xFFFFFFFFFFFFFFFF", UINT64_MAX},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(NumberFromText(text), value) << text;
}

// The message writes the radix itself in hex, so ten reads "ah" and sixteen "10h". Signs and
// blanks count as bad digits, and a UTF-8 character is named whole, with both its bytes.
TEST(HexNumberFromText, BadDigitNamesCharacterAndRadixInHex) {
    const std::pair<const char*, const char*> cases[] = {
        {"12a", "Invalid character a, cannot convert using radix ah"},
        {"0xG1", "Invalid character G, cannot convert using radix 10h"},
        {"19o", "Invalid character 9, cannot convert using radix 8h"},
        {"%102", "Invalid character 2, cannot convert using radix 2h"},
        {"-5", "Invalid character -, cannot convert using radix ah"},
        {" 5", "Invalid character  , cannot convert using radix ah"},
        {"0x1h", "Invalid character h, cannot convert using radix 10h"}, // only one marker is taken
        {"7\xC3\xA9", "Invalid character \xC3\xA9, cannot convert using radix ah"},
    };
    for (const auto& [text, message] : cases) {
        try {
            NumberFromText(text);
            // This is a non-fatal failure, so the remaining rows still run.
            ADD_FAILURE() << text << " converted";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), message);
        }
    }
}

// A marker alone leaves no digits. The two long texts both stand for 2^64, one more than fits, and
// must throw instead of wrapping to 0.
TEST(HexNumberFromText, NothingToConvertOrTooLargeFails) {
    for (const char* text : {"", "0x", "$", "h", "%", "o", "18446744073709551616", "0x10000000000000000"})
        EXPECT_THROW(NumberFromText(text), std::invalid_argument) << text;
}

TEST(HexTextToBytes, PairsSkipsOthersAndDropsLastOddDigit) {
    using V = std::vector<uint8_t>;
    EXPECT_EQ(HexTextToBytes("41 42"), (V{0x41, 0x42}));
    EXPECT_EQ(HexTextToBytes("de,AD;bE-eF"), (V{0xDE, 0xAD, 0xBE, 0xEF}));
    // Digits pair up across the blank: 1 and 2 make 0x12, and the 3 has no partner.
    EXPECT_EQ(HexTextToBytes("1 2 3"), (V{0x12}));
    EXPECT_EQ(HexTextToBytes("0x41"), (V{0x04})); // the x is skipped, the 1 dropped
    EXPECT_EQ(HexTextToBytes("zz g"), V{});
    // With true the two digits of each byte change places while the bytes keep their order.
    EXPECT_EQ(HexTextToBytes("12AB", true), (V{0x21, 0xBA}));
}

TEST(HexPreparePattern, IgnoringCaseLowersAsciiLettersOnly) {
    // '@' and '[' are the direct neighbours of 'A' and 'Z', so a range that is off by one shows
    // here.
    const std::vector<uint8_t> bytes{'A', 'z', '[', '@', 0xC4, '1'};
    EXPECT_EQ(HexDocument::PreparePattern(bytes, true, true),
              (std::vector<uint8_t>{'a', 'z', '[', '@', 0xC4, '1'}));
    EXPECT_EQ(HexDocument::PreparePattern(bytes, false, true), bytes);
    // Every byte value, at every position of the eight-byte words the lowering works in.
    std::vector<uint8_t> all(256 + 7), lowered(all.size());
    // The cast wraps after 255, so the seven extra elements repeat 0 to 6 and each window of 256
    // bytes below holds every value once.
    for (size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<uint8_t>(i);
        lowered[i] = all[i] >= 'A' && all[i] <= 'Z' ? all[i] + 32 : all[i];
    }
    for (size_t shift = 0; shift < 8; ++shift)
        EXPECT_EQ(HexDocument::PreparePattern({all.data() + shift, 256}, true, false),
                  std::vector<uint8_t>(lowered.begin() + shift, lowered.begin() + shift + 256));
}

} // namespace
} // namespace bytrelle
