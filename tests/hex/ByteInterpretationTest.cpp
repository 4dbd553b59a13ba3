// The bytes at the caret read as each common type, and texts written back as bytes.
#include "hex/ByteInterpretation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace bytrelle;
using Bytes = std::vector<std::uint8_t>;
using I = Interpretation;

namespace {

// One reading of the table. Both directions use it: the first test reads bytes into text, the
// second writes text back into bytes, so a new row is checked twice unless the second test skips
// it.
struct ReadCase {
    I kind;
    // May hold more bytes than the type needs, as the 0xFF behind 'A' does, or too few, which must
    // give an empty text.
    Bytes bytes;
    // Matters only for readings of several bytes: {0x00, 0x80} as Int16 is 0x8000, or -32768, in
    // little endian and 0x0080, or 128, in big endian.
    bool bigEndian;
    std::string text;
};

// Example for DosDateTime: the bytes form the little endian words 0x4B2F (time) and 0x5D8E (date).
// The time splits into 9 hours, 25 minutes and 15 two-second units, so 09:25:30; the date into 46
// years after 1980, month 12 and day 14.
const ReadCase kReadCases[] = {
    {I::Int8, {0xFF}, false, "-1"},
    {I::UInt8, {0xFF}, false, "255"},
    {I::Int16, {0x00, 0x80}, false, "-32768"},
    {I::Int16, {0x00, 0x80}, true, "128"},
    {I::UInt32, {0x78, 0x56, 0x34, 0x12}, false, "305419896"},
    {I::Int64, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, false, "9223372036854775807"},
    {I::UInt64, {0x80, 0, 0, 0, 0, 0, 0, 0}, true, "9223372036854775808"},
    {I::Int32, {1, 2, 3}, false, ""}, // the data ends
    {I::Float, {0xCD, 0xCC, 0xCC, 0x3D}, false, "0.1"},
    {I::Float, {0x80, 0, 0, 0}, true, "-0"},
    {I::Float, {0x7F, 0x80, 0, 0}, true, "inf"},
    {I::Double, {0x9A, 0x99, 0x99, 0x99, 0x99, 0x99, 0xB9, 0x3F}, false, "0.1"},
    {I::Double, {0, 0, 0, 0, 0, 0, 0xF8, 0x7F}, false, "nan"},
    {I::Double, {1, 0, 0, 0, 0, 0, 0}, false, ""},
    {I::Binary, {0xA5}, false, "10100101"},
    {I::Utf8, {0x41, 0xFF}, false, "A (U+0041)"},
    {I::Utf8, {0xE2, 0x82, 0xAC}, false, "\xE2\x82\xAC (U+20AC)"},
    {I::Utf8, {0x0A}, false, "U+000A"},
    {I::Utf8, {0xC0, 0x80}, false, ""}, // an overlong form is no character
    {I::Utf8, {0xE2, 0x82}, false, ""},
    {I::Utf16, {0x3D, 0xD8, 0x00, 0xDE}, false, "\xF0\x9F\x98\x80 (U+1F600)"},
    {I::Utf16, {0x00, 0x41}, true, "A (U+0041)"},
    {I::Utf16, {0x00, 0xDC}, false, ""}, // a lone low surrogate
    {I::Ascii, {'H', 'i', 0, 0x7F, '!'}, false, "Hi..!"},
    {I::UnixTime32, {0, 0, 0, 0}, false, "1970-01-01T00:00:00Z"},
    {I::UnixTime32, {0xFF, 0xFF, 0xFF, 0xFF}, false, "1969-12-31T23:59:59Z"},
    {I::UnixTime32, {0x7F, 0xFF, 0xFF, 0xFF}, true, "2038-01-19T03:14:07Z"},
    {I::UnixTime64, {0x00, 0x5C, 0x2B, 0x6A, 0, 0, 0, 0}, false, "2026-06-12T01:08:16Z"},
    {I::UnixTime64, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}, false, ""}, // beyond the calendar
    {I::DosDateTime, {0x2F, 0x4B, 0x8E, 0x5D}, false, "2026-12-14 09:25:30"},
    {I::Guid, {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF},
     false, "{00112233-4455-6677-8899-AABBCCDDEEFF}"},
    {I::Guid, {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF},
     true, "{00112233-4455-6677-8899-AABBCCDDEEFF}"},
};

} // namespace

TEST(ByteInterpretation, ReadsEachType) {
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every bad row; the
    // streamed kind and byte order tell which row it was.
    for (const ReadCase& c : kReadCases)
        EXPECT_EQ(InterpretBytes(c.kind, c.bytes, c.bigEndian), c.text)
            << InterpretationName(c.kind) << (c.bigEndian ? " big" : " little") << " expecting " << c.text;
}

// What a row shows, written back, gives the same bytes (for texts that say everything).
TEST(ByteInterpretation, WritingAShownTextGivesItsBytes) {
    for (const ReadCase& c : kReadCases) {
        // These texts lose information. An empty text stands for bytes with no reading, Ascii
        // shows both 0 and 0x7F as a dot, and many bit patterns are a NaN.
        if (c.text.empty() || c.kind == I::Ascii || c.text == "nan") continue;
        const Bytes written = EncodeInterpretation(c.kind, c.text, c.bigEndian);
        // Only as many bytes as were written are compared, because a reading may use less than the
        // row holds: "A (U+0041)" writes one byte of {0x41, 0xFF}. The row must hold at least that
        // many bytes for this range to be valid.
        const Bytes start(c.bytes.begin(), c.bytes.begin() + static_cast<std::ptrdiff_t>(written.size()));
        EXPECT_EQ(written, start) << InterpretationName(c.kind) << " " << c.text;
    }
    // From here on, spellings that no row shows but that are accepted: a bare code point, spaces
    // around a hexadecimal number, a GUID without braces in lower case.
    EXPECT_EQ(EncodeInterpretation(I::Ascii, "Hi!", false), (Bytes{'H', 'i', '!'}));
    EXPECT_EQ(EncodeInterpretation(I::Utf8, "U+20AC", false), (Bytes{0xE2, 0x82, 0xAC}));
    EXPECT_EQ(EncodeInterpretation(I::Int16, " 0x7fff ", true), (Bytes{0x7F, 0xFF}));
    EXPECT_EQ(EncodeInterpretation(I::Guid, "00112233-4455-6677-8899-aabbccddeeff", true)[15], 0xFF);
    // A space may replace the T and the Z may be left out. One day and one second are 86401
    // seconds, 0x00015181, stored lowest byte first.
    EXPECT_EQ(EncodeInterpretation(I::UnixTime32, "1970-01-02 00:00:01", false), (Bytes{0x81, 0x51, 0x01, 0x00}));
}

TEST(ByteInterpretation, TextsThatDoNotConvertOrFitAreRefused) {
    // Each entry is the kind, then the typed text and the exact message. Several sit just past a
    // limit: 128 for int8, 2^64 for uint64, and one second after 2^31 - 1 for 32-bit Unix time.
    const std::pair<I, std::pair<std::string, std::string>> cases[] = {
        {I::Int8, {"128", "128 does not fit in int8 (-128 to 127)"}},
        {I::UInt8, {"-1", "-1 does not fit in uint8 (0 to 255)"}},
        {I::UInt64, {"18446744073709551616", "18446744073709551616 does not fit in uint64 (0 to 18446744073709551615)"}},
        {I::Int32, {"12ab", "\"12ab\" is not a number"}},
        {I::Int32, {"", "\"\" is not a number"}},
        {I::Float, {"1e39", "1e39 does not fit in float"}},
        {I::Double, {"one", "\"one\" is not a number"}},
        {I::Binary, {"102", "\"102\" is not one to eight binary digits"}},
        {I::Binary, {"111100001", "\"111100001\" is not one to eight binary digits"}},
        {I::Utf8, {"ab", "Type one character, or its code as U+XXXX"}},
        {I::Utf16, {"U+D800", "Type one character, or its code as U+XXXX"}},
        {I::Ascii, {"caf\xC3\xA9", "ASCII text holds printable characters only"}},
        {I::UnixTime32, {"2038-01-19T03:14:08Z", "Unix time 32 runs from 1901-12-13T20:45:52Z to 2038-01-19T03:14:07Z"}},
        {I::UnixTime64, {"2026-02-30T00:00:00Z", "\"2026-02-30T00:00:00Z\" is not a date and time like 2026-12-14T09:30:00Z"}},
        {I::DosDateTime, {"1979-12-31 23:59:58", "DOS dates run from 1980 to 2107"}},
        {I::Guid, {"{0011}", "\"{0011}\" is not a GUID like {00112233-4455-6677-8899-AABBCCDDEEFF}"}},
    };
    for (const auto& [kind, texts] : cases) {
        try {
            EncodeInterpretation(kind, texts.first, false);
            // Reached only when nothing was thrown. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << texts.first << " was written as " << InterpretationName(kind);
        } catch (const InterpretationError& e) {
            EXPECT_EQ(std::string(e.what()), texts.second);
        }
    }
}

TEST(ByteInterpretation, FloatsKeepTheirExtremes) {
    // The smallest positive float is 2^-149, about 1.4e-45. The typed 1e-45 rounds to it instead
    // of to zero, and reading it back gives the short text again.
    const Bytes smallest = EncodeInterpretation(I::Float, "1e-45", false);
    EXPECT_EQ(smallest, (Bytes{1, 0, 0, 0}));
    EXPECT_EQ(InterpretBytes(I::Float, smallest, false), "1e-45");
    // Infinity has all exponent bits set and a zero fraction; with the sign bit that makes 0xFFF0
    // in the top two bytes.
    EXPECT_EQ(EncodeInterpretation(I::Double, "-inf", true), (Bytes{0xFF, 0xF0, 0, 0, 0, 0, 0, 0}));
    // NaN is compared by its text, since its bit pattern is not unique.
    EXPECT_EQ(InterpretBytes(I::Double, EncodeInterpretation(I::Double, "nan", false), false), "nan");
}
