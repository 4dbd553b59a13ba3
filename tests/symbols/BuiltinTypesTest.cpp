// The table of built-in types: names, the values kept in nodes, texts and the user's input.
#include <gtest/gtest.h>

#include <cmath>

#include "symbols/BuiltinTypes.h"

namespace bytrelle {
namespace {

// Throwing on an unknown name makes a mistyped row fail its test with that name, where a null
// pointer would crash the whole run.
const BuiltinType& Type(std::string_view name) {
    const BuiltinType* type = FindBuiltinType(name);
    if (type == nullptr) throw std::invalid_argument(std::string(name));
    return *type;
}

// The near misses differ from real names by case, by a trailing space or by a spelling used
// elsewhere, so a lookup that trims or folds case fails here.
TEST(BuiltinTypes, NamesCompareExactly) {
    for (const std::string_view name : {"Int", "UINT", "Char", "", "int ", "int32", "uint8"})
        EXPECT_EQ(FindBuiltinType(name), nullptr) << name;
    // Comparing addresses also proves the names unique: if two entries shared a name, the lookup
    // could return only one of them and the other would fail.
    for (const BuiltinType& type : kBuiltinTypes)
        EXPECT_EQ(FindBuiltinType(type.Name), &type);
}

// The value a field keeps in its node, from its bytes: the language reads every char as 0 to
// 255 and every short as -32768 to 32767, whatever its sign.
TEST(BuiltinTypes, ValuesKeptInNodes) {
    struct Row {
        std::string_view type;
        std::uint64_t bits;
        std::int32_t value;
        std::string text;
    };
    // The value kept and the text shown can differ in sign. A char 0xFF is kept as 255 but shown
    // as -1, while a ushort 0xFFFF is kept as -1 but shown as 65535. The text therefore has to
    // come from the bits and the type, not from the kept number.
    const Row rows[] = {
        {"char", 0xFF, 255, "-1"},        {"uchar", 0xFF, 255, "255"},
        {"short", 0xFFFF, -1, "-1"},      {"ushort", 0xFFFF, -1, "65535"},
        {"short", 0x7FFF, 32767, "32767"}, {"int24", 0xFFFFFF, -1, "-1"},
        {"int24", 0x800000, -8388608, "-8388608"}, {"uint24", 0xFFFFFF, 16777215, "16777215"},
        {"int24", 0x7FFFFF, 8388607, "8388607"},   {"int", 0xFFFFFFFF, -1, "-1"},
        {"uint", 0xFFFFFFFF, -1, "4294967295"},    {"uint", 0x80000000, INT32_MIN, "2147483648"},
    };
    for (const Row& row : rows) {
        const BuiltinType& type = Type(row.type);
        EXPECT_EQ(type.ValueOf(row.bits), row.value) << row.type << ' ' << row.bits;
        std::string text;
        // The cast to 32 bits stops a negative value from filling the upper half of a 64-bit
        // argument: -1 arrives as 0xFFFFFFFF. For ushort the codec still has to look at the low 16
        // bits only to show 65535.
        type.Codec->AppendText(type, static_cast<std::uint32_t>(type.ValueOf(row.bits)), text);
        EXPECT_EQ(text, row.text) << row.type << ' ' << row.bits;
    }
}

TEST(BuiltinTypes, LoadsInEitherByteOrder) {
    // The fourth byte lies outside a 24-bit type and must not show up in either result.
    const std::uint8_t bytes[] = {0x01, 0x02, 0x83, 0x04};
    EXPECT_EQ(Type("int24").Load(bytes, std::endian::little), 0x830201u);
    EXPECT_EQ(Type("int24").Load(bytes, std::endian::big), 0x010283u);
    // The top bit of 0x830201 is set, so it reads as negative: 8585729 - 16777216 = -8191487.
    EXPECT_EQ(Type("int24").ValueOf(Type("int24").Load(bytes, std::endian::little)), -8191487);
}

TEST(BuiltinTypes, ParsesTheUsersNumbers) {
    using S = ParsedNumber::Status;
    struct Row {
        std::string_view type;
        std::string_view text;
        S status;
        std::uint64_t bits;
    };
    // The rows sit on both sides of each limit: 8388607 is the last int24 and 8388608 is refused.
    // Blanks around a number are accepted, but not between the sign and the digits. "-0" fits an
    // unsigned type because its value is 0, while for a double it keeps the sign bit.
    const Row rows[] = {
        {"int24", "8388607", S::Ok, 0x7FFFFF},
        {"int24", "-8388608", S::Ok, 0x800000},
        {"int24", "8388608", S::OutOfRange, 0},
        {"int24", "-8388609", S::OutOfRange, 0},
        {"uint24", "16777215", S::Ok, 0xFFFFFF},
        {"uint24", "0xFFFFFF", S::Ok, 0xFFFFFF},
        {"uint24", "16777216", S::OutOfRange, 0},
        {"uint24", "-1", S::OutOfRange, 0},
        {"uint24", "-0", S::Ok, 0},
        {"char", " -128\t", S::Ok, 0x80},
        {"uchar", "+255", S::Ok, 0xFF},
        {"uint64", "18446744073709551615", S::Ok, ~std::uint64_t{0}},
        {"uint64", "18446744073709551616", S::OutOfRange, 0},
        {"int64", "-9223372036854775808", S::Ok, std::uint64_t{1} << 63},
        {"int", "12ab", S::NotANumber, 0},
        {"int", "", S::NotANumber, 0},
        {"int", "0x", S::NotANumber, 0},
        {"int", "- 1", S::NotANumber, 0},
        {"float", "0.1", S::Ok, 0x3DCCCCCD},
        {"float", "1e39", S::OutOfRange, 0},
        {"float", "1e-50", S::Ok, 0},
        {"float", "one", S::NotANumber, 0},
        {"double", "-0", S::Ok, std::uint64_t{1} << 63},
        // beyond the largest double: refused, not taken as 0
        {"double", "1e999", S::OutOfRange, 0},
        {"double", "-1e99999", S::OutOfRange, 0},
        {"float", "1e999", S::OutOfRange, 0},
        // below the smallest: rounds to zero, as a literal does
        {"double", "1e-400", S::Ok, 0},
        {"double", "-1e-99999", S::Ok, std::uint64_t{1} << 63},
    };
    for (const Row& row : rows) {
        const BuiltinType& type = Type(row.type);
        const ParsedNumber parsed = type.Codec->Parse(type, row.text);
        EXPECT_EQ(parsed.Result, row.status) << row.type << " '" << row.text << "'";
        // The bits of a refused text are not compared; the 0 in those rows is only a filler.
        if (row.status == S::Ok) {
            EXPECT_EQ(parsed.Bits, row.bits) << row.type << " '" << row.text << "'";
        }
    }
}

// Every number a type shows reads back as the same bits.
TEST(BuiltinTypes, ShownNumbersParseBack) {
    for (const BuiltinType& type : kBuiltinTypes) {
        if (type.Codec == nullptr) continue;
        // Zero, all bits set, all but the top bit, the top bit alone, and the bits of 1.0 as a
        // float. For an 8-bit type the middle three are 0xFF, 0x7F and 0x80. The last pattern is
        // wider than the small types, which is why the bits are masked before use.
        for (const std::uint64_t bits : {std::uint64_t{0}, type.Mask(), type.Mask() >> 1,
                                         (type.Mask() >> 1) + 1, std::uint64_t{0x3F800000}}) {
            std::string text;
            type.Codec->AppendText(type, bits & type.Mask(), text);
            const ParsedNumber parsed = type.Codec->Parse(type, text);
            ASSERT_EQ(parsed.Result, ParsedNumber::Status::Ok) << type.Name << ' ' << text;
            // Many bit patterns are NaN, all ones in a float among them, and the text need not
            // tell which one it was. For these it is enough that the text parses.
            if (text.find("nan") == std::string::npos) {
                EXPECT_EQ(parsed.Bits, bits & type.Mask()) << type.Name << ' ' << text;
            }
        }
    }
}

TEST(BuiltinTypes, SamplesFitTheirTypeAndFloatsAreFinite) {
    // The fixed seed repeats the same draws in every run, so a failure can be reproduced.
    RandomEngine engine(7);
    for (const BuiltinType& type : kBuiltinTypes) {
        if (type.Sample == nullptr) continue;
        for (int i = 0; i < 2000; ++i) {
            const std::uint64_t bits = type.Sample(engine);
            // A sample must leave the bits above the type's width clear; for a one-byte type,
            // 0x100 would fail.
            EXPECT_EQ(bits & ~type.Mask(), 0u) << type.Name;
            if (type.Codec == &kFloatCodec) {
                // The width picks between float and double. A float widens to double without loss,
                // so an infinity or NaN is still seen by the check below.
                const double value = type.Width == 4 ? std::bit_cast<float>(static_cast<std::uint32_t>(bits))
                                                     : std::bit_cast<double>(bits);
                EXPECT_TRUE(std::isfinite(value)) << type.Name << ' ' << bits;
            }
        }
    }
}

TEST(BuiltinTypes, KindsSayWhereTheirValuesLive) {
    struct Row {
        NodeKind kind;
        bool hasValue, readsBytes;
    };
    // No kind has both flags: a value is either kept in the node or read from the bytes. Struct,
    // Array and Unprocessed have neither. Float reads its bytes although it is only four bytes
    // wide, while Int24 keeps its value, so the size alone does not decide.
    const Row rows[] = {
        {NodeKind::Struct, false, false}, {NodeKind::Array, false, false},
        {NodeKind::Char, true, false},    {NodeKind::Int, true, false},
        {NodeKind::Short, true, false},   {NodeKind::Enum, true, false},
        {NodeKind::Set, true, false},     {NodeKind::Unprocessed, false, false},
        {NodeKind::Int64, false, true},   {NodeKind::Float, false, true},
        {NodeKind::Double, false, true},  {NodeKind::String, false, true},
        {NodeKind::Text, false, true},    {NodeKind::Int24, true, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(KindHasValue(row.kind), row.hasValue) << KindName(row.kind);
        EXPECT_EQ(KindReadsBytes(row.kind), row.readsBytes) << KindName(row.kind);
    }
}

} // namespace
} // namespace bytrelle
