// Two texts of the data editor without a widget: the target of a goto expression, and bytes
// as the text of a C array.
#include "hex/CSource.h"
#include "hex/GotoOffset.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace bytrelle {
namespace {

TEST(GotoOffset, Targets) {
    struct Row {
        const char* expression;
        std::int64_t caret, size, target;
    };
    const Row rows[] = {
        {"!0", 5, 100, 99},                   // the last byte
        {"!0x10", 5, 100, 83},                // counts back
        {"+0x10", 5, 100, 21},                // forward, hexadecimal
        {"-5", 2, 100, 0},                    // stops at zero
        {"200", 0, 100, 99},                  // absolute, clamped to the last byte
        {"$1F", 0, 100, 31},                  // "$" is hexadecimal
        {"20h", 0, 100, 32},                  // so is "h"
        {"17o", 0, 100, 15},                  // octal
        {"%101", 0, 100, 5},                  // binary
        {"+0xFFFFFFFFFFFFFFFF", 3, 100, 99},  // huge moves clamp
        {"-0xFFFFFFFFFFFFFFFF", 3, 100, 0},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GotoTarget(row.expression, row.caret, row.size), row.target) << row.expression;
}

TEST(GotoOffset, AmountThatIsNoNumberIsRefused) {
    try {
        GotoTarget("+12x", 7, 100);
        ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Invalid character x, cannot convert using radix ah");
    }
}

std::string Values(int from, int count) {
    std::string values;
    char text[8];
    for (int i = from; i < from + count; ++i) {
        std::snprintf(text, sizeof text, "0x%02X", i);
        values += (i == from ? "" : ", ") + std::string(text);
    }
    return values;
}

std::vector<std::uint8_t> Counting(int n) {
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    return bytes;
}

TEST(CSource, SixteenValuesALine) {
    const std::string indent(8, ' ');
    EXPECT_EQ(FormatCSource(std::vector<std::uint8_t>{0x01, 0xAB, 0xFF}),
              "unsigned char rawData[3]= {\r\n" + indent + "0x01, 0xAB, 0xFF\r\n};");
    EXPECT_EQ(FormatCSource(std::vector<std::uint8_t>{0x0A}),
              "unsigned char rawData[1]= {\r\n" + indent + "0x0A\r\n};");
    EXPECT_EQ(FormatCSource(Counting(16)),
              "unsigned char rawData[16]= {\r\n" + indent + Values(0, 16) + "\r\n};");
    EXPECT_EQ(FormatCSource(Counting(17)), "unsigned char rawData[17]= {\r\n" + indent +
                                               Values(0, 16) + ", \r\n" + indent + Values(16, 1) +
                                               "\r\n};");
}

} // namespace
} // namespace bytrelle
