// The offset gutter's format strings.
#include "hex/HexDocument.h"
#include "hex/OffsetFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace bytrelle {
namespace {

TEST(HexOffsetFormat, WritesOffsetsAsTheFormatSays) {
    struct Case {
        const char* format;
        uint64_t offset, largest;
        const char* text;
    };
    // The radix before the colon is itself hexadecimal: "10" is sixteen and "a" is ten. A leading
    // "-" asks for zero padding, and the text on either side of the bar goes before and after the
    // digits. With "-8:o|" the largest offset 511 is 777 in octal, so 8 becomes "010".
    const Case cases[] = {
        {"-!10:0x|", 255, 0xFFFFF, "0x000FF"},  // zeros to the width of the largest offset
        {"-!10:0x|", 0, 0, "0x0"},
        {"-!10:0x|", 0xABCDEF, 0xFF, "0xABCDEF"}, // never cut
        {"a:|", 255, 0xFFFFF, "255"},
        {"a:|", 0, 1000, "0"},
        {"10:|h", 0xAB, 0xFFFF, "abh"},          // lower case without "!"
        {"-8:o|", 8, 511, "o010"},
        {"-2:|b", 5, 255, "00000101b"},
        {"", 16, 255, "0x10"},                   // empty stands for the default
    };
    for (const Case& c : cases)
        EXPECT_EQ(OffsetFormat(c.format).Format(c.offset, c.largest), c.text) << c.format;
}

TEST(HexOffsetFormat, MalformedStringsAreRejected) {
    // In order: no colon or bar, no bar, no radix, a radix that is no hex digit, then radixes of
    // 1, 17 and 256.
    for (const char* text : {"10", "-!10:0x", ":0x|", "g:|", "1:|", "11:|", "-!100:|"}) {
        try {
            OffsetFormat format(text);
            ADD_FAILURE() << text << " accepted";
        } catch (const std::invalid_argument& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Invalid offset format \"") + text + "\"");
        }
    }
}

TEST(HexOffsetFormat, DocumentUsesItsLastOffsetForTheWidth) {
    HexDocument doc;
    // The last offset is 0x1233, four digits, hence two zeros before 10.
    doc.LoadBytes(std::vector<uint8_t>(0x1234));
    EXPECT_EQ(doc.FormatOffset(0x10), "0x0010");
    doc.SetOffsetFormat(OffsetFormat::kDecimal);
    EXPECT_EQ(doc.FormatOffset(0x10), "16");
}

} // namespace
} // namespace bytrelle
