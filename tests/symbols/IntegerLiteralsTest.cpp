/*
 * Checks how the text of hex and decimal integer literals becomes a 32-bit signed value, and how
 * bad text is reported. Tables of rows feed parameterised tests: a good row carries the value
 * expected back, a bad row the exact message of the ConversionError expected. The row's name
 * labels both the generated test and its failure output. A final plain test ties the count text of
 * TypedDeclaration to the decimal rules.
 */
#include <gtest/gtest.h>

#include "symbols/TypedDeclaration.h"
#include "symbols/IntegerLiterals.h"

namespace bytrelle {
namespace {

struct GoodLiteral {
    const char* name;
    const char* text;
    std::int32_t value;
};

// GoogleTest finds PrintTo by argument-dependent lookup and uses it instead of dumping the row's
// bytes.
void PrintTo(const GoodLiteral& row, std::ostream* os) { *os << row.name; }

struct BadLiteral {
    const char* name;
    const char* text;
    const char* message;
};

void PrintTo(const BadLiteral& row, std::ostream* os) { *os << row.name; }

// Names must be unique within a suite and hold only letters, digits and underscores, or GoogleTest
// rejects them.
std::string RowName(const auto& info) { return info.param.name; }

class HexLiteralTest : public ::testing::TestWithParam<GoodLiteral> {};
TEST_P(HexLiteralTest, Converts) {
    EXPECT_EQ(HexLiteralValue(GetParam().text), GetParam().value);
}
// The limit is on the value, not the digit count: 0x000000001 has nine digits and still gives 1.
// With the top bit set the value wraps as two's complement, so 0x80000000 gives -2147483648,
// written as -2147483647 - 1 because 2147483648 does not fit an int.
INSTANTIATE_TEST_SUITE_P(
    Literals, HexLiteralTest,
    ::testing::Values(GoodLiteral{"zero", "0x0", 0}, GoodLiteral{"upper_prefix", "0X1f", 31},
                      GoodLiteral{"mixed_case_digits", "0xaBcD", 0xABCD},
                      GoodLiteral{"largest_positive", "0x7FFFFFFF", 2147483647},
                      GoodLiteral{"wraps_to_lowest", "0x80000000", -2147483647 - 1},
                      GoodLiteral{"all_ones_is_minus_one", "0xFFFFFFFF", -1},
                      GoodLiteral{"leading_zeros_fit", "0x000000001", 1}),
    [](const auto& info) { return RowName(info); });

class HexLiteralErrorTest : public ::testing::TestWithParam<BadLiteral> {};
TEST_P(HexLiteralErrorTest, NamesTheDigitsWithDollar) {
    try {
        HexLiteralValue(GetParam().text);
        FAIL() << "no error for " << GetParam().text;
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}
// The message puts $ in place of the 0x prefix, so a bare 0x leaves just '$'. 0x1FFFFFFFF fails
// because it needs 33 bits.
INSTANTIATE_TEST_SUITE_P(
    Literals, HexLiteralErrorTest,
    ::testing::Values(
        BadLiteral{"nine_digits", "0x1FFFFFFFF", "'$1FFFFFFFF' is not a valid integer value"},
        BadLiteral{"no_digits", "0x", "'$' is not a valid integer value"},
        BadLiteral{"not_hex", "0xG1", "'$G1' is not a valid integer value"}),
    [](const auto& info) { return RowName(info); });

class DecimalLiteralTest : public ::testing::TestWithParam<GoodLiteral> {};
TEST_P(DecimalLiteralTest, Converts) {
    EXPECT_EQ(DecimalLiteralValue(GetParam().text), GetParam().value);
}
// A leading zero does not mean octal: 010 is ten, not eight.
INSTANTIATE_TEST_SUITE_P(
    Literals, DecimalLiteralTest,
    ::testing::Values(GoodLiteral{"zero", "0", 0}, GoodLiteral{"leading_zero", "010", 10},
                      GoodLiteral{"largest", "2147483647", 2147483647},
                      GoodLiteral{"lowest", "-2147483648", -2147483647 - 1},
                      GoodLiteral{"count_of_undeclared_variable", "-1", -1}),
    [](const auto& info) { return RowName(info); });

class DecimalLiteralErrorTest : public ::testing::TestWithParam<BadLiteral> {};
TEST_P(DecimalLiteralErrorTest, NamesTheText) {
    try {
        DecimalLiteralValue(GetParam().text);
        FAIL() << "no error for " << GetParam().text;
    } catch (const ConversionError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}
// The first two rows lie one step outside the 32-bit range, so they catch a parser that wraps or
// clamps.
INSTANTIATE_TEST_SUITE_P(
    Literals, DecimalLiteralErrorTest,
    ::testing::Values(
        BadLiteral{"one_above_largest", "2147483648", "'2147483648' is not a valid integer value"},
        BadLiteral{"one_below_lowest", "-2147483649",
                   "'-2147483649' is not a valid integer value"},
        BadLiteral{"empty", "", "'' is not a valid integer value"},
        BadLiteral{"sign_only", "-", "'-' is not a valid integer value"},
        BadLiteral{"trailing_letter", "12a", "'12a' is not a valid integer value"}),
    [](const auto& info) { return RowName(info); });

TEST(TypeDef, CountTextIsParsedAsDecimal) {
    const TypedDeclaration def("$n", std::string_view("16"), "uint");
    EXPECT_EQ(def.Count, 16);
    // Only decimal text counts here, so 0x10 is refused rather than read as 16.
    EXPECT_THROW(TypedDeclaration("$n", std::string_view("0x10"), "uint"), ConversionError);
}

} // namespace
} // namespace bytrelle
