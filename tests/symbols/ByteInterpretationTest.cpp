// The bytes at the caret read as each common type, and texts written back as bytes.
#include "symbols/ByteInterpretation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace bytrelle;
using Bytes = std::vector<std::uint8_t>;
using I = Interpretation;

namespace {

// The inspector's row of that caption.
I At(std::string_view caption) {
    // The tables name their rows by caption, so a caption that no longer exists throws here and is
    // not passed on as a null pointer.
    const I* kind = FindInterpretation(caption);
    if (kind == nullptr) throw std::invalid_argument(std::string(caption));
    return *kind;
}

// An empty text means that the bytes have no reading as that kind: too few of them, an invalid
// character or a time out of range.
struct ReadCase {
    I kind;
    Bytes bytes;
    bool bigEndian;
    std::string text;
};

// The table is filled before main runs, so an unknown caption ends the program there and does not
// fail a single test. Two rows worked through: the UTF-16 units D83D and DE00 give 0x10000 + (0x3D
// << 10) + 0x200 = 0x1F600. The DOS time 0x4B2F splits into 9, 25 and 15, the last in steps of two
// seconds, and the date 0x5D8E into 46 years after 1980, month 12 and day 14.
const ReadCase kReadCases[] = {
    {At("int8"), {0xFF}, false, "-1"},
    {At("uint8"), {0xFF}, false, "255"},
    {At("int16"), {0x00, 0x80}, false, "-32768"},
    {At("int16"), {0x00, 0x80}, true, "128"},
    {At("int24"), {0x00, 0x00, 0x80}, false, "-8388608"},
    {At("uint24"), {0x07, 0xA1, 0x20}, true, "500000"},
    {At("int24"), {0x07, 0xA1}, true, ""}, // the data ends
    {At("uint32"), {0x78, 0x56, 0x34, 0x12}, false, "305419896"},
    {At("int64"), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, false, "9223372036854775807"},
    {At("uint64"), {0x80, 0, 0, 0, 0, 0, 0, 0}, true, "9223372036854775808"},
    {At("int32"), {1, 2, 3}, false, ""}, // the data ends
    {At("float"), {0xCD, 0xCC, 0xCC, 0x3D}, false, "0.1"},
    {At("float"), {0x80, 0, 0, 0}, true, "-0"},
    {At("float"), {0x7F, 0x80, 0, 0}, true, "inf"},
    {At("double"), {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}, false, "0.1"},
    {At("double"), {0, 0, 0, 0, 0, 0, 0xF8, 0x7F}, false, "nan"},
    {At("double"), {1, 0, 0, 0, 0, 0, 0}, false, ""},
    {At("binary"), {0xA5}, false, "10100101"},
    {At("UTF-8"), {0x41, 0xFF}, false, "A (U+0041)"},
    {At("UTF-8"), {0xE2, 0x82, 0xAC}, false, "\xE2\x82\xAC (U+20AC)"},
    {At("UTF-8"), {0x0A}, false, "U+000A"},
    {At("UTF-8"), {0xC0, 0x80}, false, ""}, // an overlong form is no character
    {At("UTF-8"), {0xE2, 0x82}, false, ""},
    {At("UTF-16"), {0x3D, 0xD8, 0x00, 0xDE}, false, "\xF0\x9F\x98\x80 (U+1F600)"},
    {At("UTF-16"), {0x00, 0x41}, true, "A (U+0041)"},
    {At("UTF-16"), {0x00, 0xDC}, false, ""}, // a lone low surrogate
    {At("ASCII"), {'H', 'i', 0, 0x7F, '!'}, false, "Hi..!"},
    {At("Unix time 32"), {0, 0, 0, 0}, false, "1970-01-01T00:00:00Z"},
    {At("Unix time 32"), {0xFF, 0xFF, 0xFF, 0xFF}, false, "1969-12-31T23:59:59Z"},
    {At("Unix time 32"), {0x7F, 0xFF, 0xFF, 0xFF}, true, "2038-01-19T03:14:07Z"},
    {At("Unix time 64"), {0x00, 0x5C, 0x2B, 0x6A, 0, 0, 0, 0}, false, "2026-06-12T01:08:16Z"},
    {At("Unix time 64"), {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, false, ""}, // beyond the calendar
    {At("DOS date/time"), {0x2F, 0x4B, 0x8E, 0x5D}, false, "2026-12-14 09:25:30"},
    {At("GUID"), {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF},
     false, "{00112233-4455-6677-8899-AABBCCDDEEFF}"},
    {At("GUID"), {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF},
     true, "{00112233-4455-6677-8899-AABBCCDDEEFF}"},
};

} // namespace

TEST(ByteInterpretation, ReadsEachType) {
    // EXPECT lets the loop go on after a mismatch, so one run reports each wrong row, with its
    // kind and byte order.
    for (const ReadCase& c : kReadCases)
        EXPECT_EQ(InterpretBytes(c.kind, c.bytes, c.bigEndian), c.text)
            << InterpretationName(c.kind) << (c.bigEndian ? " big" : " little") << " expecting " << c.text;
}

// What a row shows, written back, gives the same bytes (for texts that say everything).
TEST(ByteInterpretation, WritingAShownTextGivesItsBytes) {
    for (const ReadCase& c : kReadCases) {
        // These texts lose information: an empty one has nothing to write, ASCII shows unprintable
        // bytes as dots, and "nan" stands for many bit patterns.
        if (c.text.empty() || c.kind == At("ASCII") || c.text == "nan") continue;
        const Bytes written = EncodeInterpretation(c.kind, c.text, c.bigEndian);
        // Only as many bytes as were written are compared, because a reading may use just the
        // start of its row: "A (U+0041)" comes from 0x41 0xFF but writes one byte. The result must
        // not be longer than the row's bytes, or the end iterator would run past them.
        const Bytes start(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(written.size()));
        EXPECT_EQ(written, start) << InterpretationName(c.kind) << " " << c.text;
    }
    EXPECT_EQ(EncodeInterpretation(At("ASCII"), "Hi!", false), (Bytes{'H', 'i', '!'}));
    EXPECT_EQ(EncodeInterpretation(At("UTF-8"), "U+20AC", false), (Bytes{0xE2, 0x82, 0xAC}));
    // Blanks around the number and a hexadecimal prefix are accepted on input although they are
    // never shown.
    EXPECT_EQ(EncodeInterpretation(At("int16"), " 0x7fff ", true), (Bytes{0x7F, 0xFF}));
    // Braces and capitals are optional. The last eight bytes of a GUID keep their order in both
    // byte orders, so byte 15 is 0xFF either way.
    EXPECT_EQ(EncodeInterpretation(At("GUID"), "00112233-4455-6677-8899-aabbccddeeff", true)[15], 0xFF);
    // The T and the Z may be left out. One day and one second is 86401, or 0x15181, stored lowest
    // byte first.
    EXPECT_EQ(EncodeInterpretation(At("Unix time 32"), "1970-01-02 00:00:01", false), (Bytes{0x81, 0x51, 0x01, 0x00}));
}

TEST(ByteInterpretation, TextsThatDoNotConvertOrFitAreRefused) {
    // Each entry holds a kind, the text typed and the exact message expected. Several lie one step
    // past a limit: 03:14:08 in 2038 is second 2147483648, one more than a signed 32-bit number
    // holds. February 30 has the right form but is no real date, and U+D800 is a surrogate, not a
    // character.
    const std::pair<I, std::pair<std::string, std::string>> cases[] = {
        {At("int8"), {"128", "128 does not fit in int8 (-128 to 127)"}},
        {At("uint8"), {"-1", "-1 does not fit in uint8 (0 to 255)"}},
        {At("uint64"), {"18446744073709551616", "18446744073709551616 does not fit in uint64 (0 to 18446744073709551615)"}},
        {At("int32"), {"12ab", "\"12ab\" is not a number"}},
        {At("int32"), {"", "\"\" is not a number"}},
        {At("float"), {"1e39", "1e39 does not fit in float"}},
        {At("double"), {"1e999", "1e999 does not fit in double"}},
        {At("int24"), {"8388608", "8388608 does not fit in int24 (-8388608 to 8388607)"}},
        {At("double"), {"one", "\"one\" is not a number"}},
        {At("binary"), {"102", "\"102\" is not one to eight binary digits"}},
        {At("binary"), {"111100001", "\"111100001\" is not one to eight binary digits"}},
        {At("UTF-8"), {"ab", "Type one character, or its code as U+XXXX"}},
        {At("UTF-16"), {"U+D800", "Type one character, or its code as U+XXXX"}},
        {At("ASCII"), {"caf\xC3\xA9", "ASCII text holds printable characters only"}},
        {At("Unix time 32"), {"2038-01-19T03:14:08Z", "Unix time 32 runs from 1901-12-13T20:45:52Z to 2038-01-19T03:14:07Z"}},
        {At("Unix time 64"), {"2026-02-30T00:00:00Z", "\"2026-02-30T00:00:00Z\" is not a date and time like 2026-12-14T09:30:00Z"}},
        {At("DOS date/time"), {"1979-12-31 23:59:58", "DOS dates run from 1980 to 2107"}},
        {At("GUID"), {"{0011}", "\"{0011}\" is not a GUID like {00112233-4455-6677-8899-AABBCCDDEEFF}"}},
    };
    for (const auto& [kind, texts] : cases) {
        try {
            EncodeInterpretation(kind, texts.first, false);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // texts are still tried.
            ADD_FAILURE() << texts.first << " was written as " << InterpretationName(kind);
        } catch (const InterpretationError& e) {
            // The message is compared in full, so a change of wording in the encoder has to be
            // made in the table as well.
            EXPECT_EQ(std::string(e.what()), texts.second);
        }
    }
}

TEST(ByteInterpretation, FloatsKeepTheirExtremes) {
    // 1e-45 rounds to the smallest float above zero, whose only set bit is the lowest. It must not
    // become 0, and it has to be shown as the same short text again.
    const Bytes smallest = EncodeInterpretation(At("float"), "1e-45", false);
    EXPECT_EQ(smallest, (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(InterpretBytes(At("float"), smallest, false), "1e-45");
    // Negative infinity is the sign bit and all exponent bits with an empty fraction, hence FF F0
    // and then zeros in big-endian order.
    EXPECT_EQ(EncodeInterpretation(At("double"), "-inf", true), (Bytes{0xFF, 0xF0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(InterpretBytes(At("double"), EncodeInterpretation(At("double"), "nan", false), false), "nan");
}
