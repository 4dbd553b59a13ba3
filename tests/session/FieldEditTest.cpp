// Inspector edits of the fields that read their bytes: 64-bit integers and floats as decimal
// text, text and strings in place, in the byte order the field was read in.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "session/DataSession.h"
#include "session/NodeInspector.h"
#include "support/ListInspector.h"

namespace bytrelle {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes and the after column leave out the guard byte, which the test adds to both. A refused
// row repeats its bytes in after and gives the exact message; a row without a message expects the
// edit to go through without throwing.
struct FieldEdit {
    const char* name;
    std::string script; // its first data item is the field edited
    Bytes bytes;
    const char* shown;  // in the inspector before the edit
    const char* input;
    Bytes after;
    const char* line;   // the tree line afterwards
    const char* refused = "";
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of a dump
// of its members.
void PrintTo(const FieldEdit& row, std::ostream* os) { *os << row.name; }

class FieldEdits : public ::testing::TestWithParam<FieldEdit> {};

TEST_P(FieldEdits, WriteTheBytesOfTheText) {
    const FieldEdit& row = GetParam();
    DataSession session;
    Bytes data = row.bytes;
    data.push_back(0xEE); // a guard byte that no edit may touch
    session.OpenBytes(data);
    ASSERT_EQ(session.Apply(row.script).diagnostic.kind, DiagnosticKind::None);
    ListInspector inspector;
    // Node 0 is the root, so the first data item of the script has id 1; an options block before
    // it adds no node.
    const NodeId field = 1;
    FillNodeInspector(session, field, inspector);
    ASSERT_EQ(inspector.Items.size(), 1u);
    const InspectorItem& item = inspector.Items[0];
    EXPECT_EQ(item.Editor, InspectorEditor::Text);
    EXPECT_EQ(std::get<std::string>(item.GetValue()), row.shown);

    // Stays empty unless SetValue throws, so the one comparison below catches both an edit wrongly
    // refused and a bad input wrongly accepted.
    std::string refused;
    try {
        item.SetValue(std::string(row.input));
    } catch (const std::runtime_error& e) {
        refused = e.what();
    }
    EXPECT_EQ(refused, row.refused);
    Bytes after = row.after;
    after.push_back(0xEE);
    EXPECT_EQ(session.Document().BytesAt(0, after.size()), after);
    // There is no second Apply after the edit, so the line has to come from the bytes as they are
    // now, or from the old ones if the edit was refused.
    EXPECT_EQ(session.Tree().NodeText(field), row.line);
    // Entering the value already there, such as 0.0 over a zero double, must not mark the document
    // as modified.
    EXPECT_EQ(session.Document().Modified(), row.after != row.bytes);
}

// The parentheses matter: Bytes{8, 0} would be the two bytes 8 and 0, not eight zero bytes.
const Bytes kZero8(8, 0);

INSTANTIATE_TEST_SUITE_P(
    Inspector, FieldEdits,
    ::testing::Values(
        FieldEdit{"int64_little_endian", "int64 $v;", kZero8, "0", "-2",
                  {0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, "int64 $v:-2"},
        FieldEdit{"uint64_big_endian", "options { endian = big; }; uint64 $v;", kZero8, "0",
                  " 18446744073709551615 ", Bytes(8, 0xFF), "uint64 $v:18446744073709551615"},
        FieldEdit{"uint64_negative", "uint64 $v;", kZero8, "0", "-1", kZero8, "uint64 $v:0",
                  "'-1' is out of range for uint64"},
        FieldEdit{"int64_too_large", "int64 $v;", kZero8, "0", "9223372036854775808", kZero8,
                  "int64 $v:0", "'9223372036854775808' is out of range for int64"},
        FieldEdit{"int64_hexadecimal", "int64 $v;", kZero8, "0", "0x10",
                  {0x10, 0, 0, 0, 0, 0, 0, 0}, "int64 $v:16"},
        FieldEdit{"int64_not_a_number", "int64 $v;", kZero8, "0", "16 bytes", kZero8, "int64 $v:0",
                  "'16 bytes' is not a number"},
        FieldEdit{"double_beyond_the_largest", "double $v;", kZero8, "0", "1e999", kZero8,
                  "double $v:0", "'1e999' is out of range for double"},
        FieldEdit{"float_decimal", "float $v;", {0, 0, 0, 0}, "0", "0.1", {0xCD, 0xCC, 0xCC, 0x3D},
                  "float $v:0.1"},
        FieldEdit{"float_denormal", "float $v;", {0, 0, 0, 0}, "0", "1e-45", {1, 0, 0, 0},
                  "float $v:1e-45"},
        FieldEdit{"float_too_large", "float $v;", {0, 0, 0x80, 0x3F}, "1", "1e39",
                  {0, 0, 0x80, 0x3F}, "float $v:1", "'1e39' is out of range for float"},
        FieldEdit{"double_big_endian_inf", "options { endian = big; }; double $v;", kZero8, "0",
                  "-inf", {0xFF, 0xF0, 0, 0, 0, 0, 0, 0}, "double $v:-inf"},
        FieldEdit{"double_unchanged", "double $v;", kZero8, "0", "0.0", kZero8, "double $v:0"},
        FieldEdit{"text_same_length", "text $v[4];", {'a', 'b', 'c', 'd'}, "abcd", "x\\x00\\\"\\\\",
                  {'x', 0, '"', '\\'}, "text $v:\"x\\x00\\\"\\\\\""},
        FieldEdit{"text_utf8", "text $v[3];", {'a', 'b', 'c'}, "abc", "é\"",
                  {0xC3, 0xA9, '"'}, "text $v:\"é\\\"\""},
        FieldEdit{"text_too_short", "text $v[4];", {'a', 'b', 'c', 'd'}, "abcd", "abc",
                  {'a', 'b', 'c', 'd'}, "text $v:\"abcd\"", "The text must be 4 bytes long"},
        FieldEdit{"text_bad_escape", "text $v[2];", {'a', 'b'}, "ab", "\\n", {'a', 'b'},
                  "text $v:\"ab\"", "Invalid escape in text: \\n"},
        FieldEdit{"text_short_hex_escape", "text $v[2];", {'a', 'b'}, "ab", "a\\x4", {'a', 'b'},
                  "text $v:\"ab\"", "Invalid escape in text: \\x"},
        FieldEdit{"string_gets_shorter", "string $v;", {'a', 'b', 'c', 0}, "abc", "z",
                  {'z', 0, 0, 0}, "string $v:\"z\""},
        FieldEdit{"string_shown_to_its_first_zero", "string $v; string $w;",
                  {'a', 0, 'b', 0}, "a", "a", {'a', 0, 'b', 0}, "string $v:\"a\""},
        FieldEdit{"string_too_long", "string $v;", {'a', 'b', 0}, "ab", "abc", {'a', 'b', 0},
                  "string $v:\"ab\"", "The string can hold at most 2 bytes"},
        FieldEdit{"string_with_a_zero", "string $v;", {'a', 'b', 0}, "ab", "\\x00", {'a', 'b', 0},
                  "string $v:\"ab\"", "A string can not hold a zero byte"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace bytrelle
