/*
 * Checks the one-line text that a result tree node shows, from single values decoded out of raw
 * bytes to the names of arrays, elements and structs. Each table row loads its bytes, declares the
 * same enum and set, reads one value through the fixture and compares the node's full text, so
 * sign, byte order and item lookup are tested together. The plain tests build small trees through
 * the builder and compare names, ranges and which kinds carry a value.
 */
#include "support/ResultTreeFixture.h"

namespace bytrelle {
namespace {

using testing::Bytes;
using testing::ResultTreeFixture;

struct TextRow {
    const char* name;
    Bytes bytes;
    bool bigEndian;
    const char* typeName;
    // The kind does not settle the sign: char and uchar share Char, and typeName decides whether
    // FF shows as -1 or 255.
    NodeKind kind;
    const char* storageType; // for enums and sets
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its name
// and not by a dump of the row.
void PrintTo(const TextRow& row, std::ostream* os) { *os << row.name; }

class DisplayTextTest : public ::testing::TestWithParam<TextRow>, public ResultTreeFixture {};

TEST_P(DisplayTextTest, ShowsTheValueAsItsTypeDoes) {
    const TextRow& row = GetParam();
    Analysis& analysis = StartAnalysis(row.bytes, row.bigEndian);
    // The two bytes of Auto differ, so it is recognised only if the byte order is applied: 02 01
    // in little endian and 01 02 in big endian both give 0x0102.
    analysis.Symbols().AddEnum("Mode", "ushort", {{"Off", 0}, {"On", 1}, {"Auto", 0x0102}});
    // The items hold bit numbers counted from 1, not masks: h is 8, the bit 0x80. So 0x83 (0x80 +
    // 0x02 + 0x01) contains all three.
    analysis.Symbols().AddSet("Flags", "uchar", {{"b", 2}, {"a", 1}, {"h", 8}});
    const NodeId node = Read(row.typeName, "$v", row.kind, row.storageType);
    EXPECT_EQ(tree.NodeText(node), row.text);
}

// A value without an item (7 in Mode) and a set type nobody declared both leave nothing after the
// colon, while a declared set with no bits shows []. The big-endian int is 0x12345678, which is
// 305419896.
INSTANTIATE_TEST_SUITE_P(
    ResultTree, DisplayTextTest,
    ::testing::Values(
        TextRow{"char_ff_is_minus_one", {0xFF}, false, "char", NodeKind::Char, "", "char $v:-1"},
        TextRow{"uchar_ff_is_255", {0xFF}, false, "uchar", NodeKind::Char, "", "uchar $v:255"},
        TextRow{"char_7f", {0x7F}, false, "char", NodeKind::Char, "", "char $v:127"},
        TextRow{"short_ffff_is_minus_one",
                {0xFF, 0xFF},
                false,
                "short",
                NodeKind::Short,
                "",
                "short $v:-1"},
        TextRow{"ushort_ffff_is_65535",
                {0xFF, 0xFF},
                false,
                "ushort",
                NodeKind::Short,
                "",
                "ushort $v:65535"},
        TextRow{"short_8000", {0x00, 0x80}, false, "short", NodeKind::Short, "", "short $v:-32768"},
        TextRow{
            "int_all_ones", {0xFF, 0xFF, 0xFF, 0xFF}, false, "int", NodeKind::Int, "", "int $v:-1"},
        TextRow{"uint_all_ones",
                {0xFF, 0xFF, 0xFF, 0xFF},
                false,
                "uint",
                NodeKind::Int,
                "",
                "uint $v:4294967295"},
        TextRow{"int_little", {0x05, 0, 0, 0}, false, "int", NodeKind::Int, "", "int $v:5"},
        TextRow{"int_big",
                {0x12, 0x34, 0x56, 0x78},
                true,
                "int",
                NodeKind::Int,
                "",
                "int $v:305419896"},
        TextRow{"enum_item", {0x02, 0x01}, false, "Mode", NodeKind::Enum, "ushort", "Mode $v:Auto"},
        TextRow{"enum_big_endian",
                {0x01, 0x02},
                true,
                "Mode",
                NodeKind::Enum,
                "ushort",
                "Mode $v:Auto"},
        TextRow{
            "enum_without_item", {0x07, 0x00}, false, "Mode", NodeKind::Enum, "ushort", "Mode $v:"},
        TextRow{"set_declaration_order",
                {0x83},
                false,
                "Flags",
                NodeKind::Set,
                "uchar",
                "Flags $v:[b,a,h]"},
        TextRow{"set_empty", {0x00}, false, "Flags", NodeKind::Set, "uchar", "Flags $v:[]"},
        TextRow{"undeclared_set", {0x01}, false, "Other", NodeKind::Set, "uchar", "Other $v:"}),
    [](const auto& info) { return std::string(info.param.name); });

class NodeNamesTest : public ::testing::Test, public ResultTreeFixture {};

TEST_F(NodeNamesTest, ElementsArraysAndStructsAreNamedFromTheirParts) {
    StartAnalysis(Bytes(16, 0));
    Builder().BeginArray("uchar", "$b", 3);
    for (int i = 0; i < 3; ++i)
        Read("uchar", "$b", NodeKind::Char, {}, i, 3);
    Builder().EndArray();
    // The last two arguments are index and count. A count of 1 gives no brackets; with a larger
    // one the index is shown, and a struct element then drops its type: "$hs[1]", against "uchar
    // $b[0]" for a value.
    Builder().BeginStruct("Header", "$h", 0, 1);
    Read("uchar", "$one", NodeKind::Char, {}, 0, 1);
    Builder().EndStruct();
    Builder().BeginArray("Header", "$hs", 2);
    Builder().BeginStruct("Header", "$hs", 1, 2);
    Builder().EndStruct();
    Builder().EndArray();
    Builder().BeginStruct("already formed");
    Builder().EndStruct();

    std::vector<std::string> texts;
    // Ids follow the order in which nodes were begun, so each parent's text comes before those of
    // its children.
    for (NodeId node = 0; node < tree.NodeCount(); ++node)
        texts.push_back(tree.NodeText(node));
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Noname", "uchar $b[3]", "uchar $b[0]:0", "uchar $b[1]:0",
                         "uchar $b[2]:0", "Header $h", "uchar $one:0", "Header $hs[2]", "$hs[1]",
                         "already formed"}));
    // The type is part of an array's or struct's text, but TypeName stays empty for them.
    EXPECT_EQ(tree.Node(Find("uchar $b[3]")).TypeName(), "");
    EXPECT_EQ(tree.Node(Find("Header $h")).TypeName(), "");
}

TEST_F(NodeNamesTest, RangeTextIsUpperCaseHexadecimal) {
    StartAnalysis(Bytes(0x20, 0));
    input.SetPosition(0x1A);
    const NodeId open = Builder().BeginStruct("S");
    const NodeId leaf = Read("ushort", "$w", NodeKind::Short);
    EXPECT_EQ(tree.Node(leaf).RangeText(), "0x1A-0x1C");
    // The struct is still open, so its end shows as 0xFFFFFFFF. The leaf's end is the offset
    // behind its last byte, 0x1A + 2 = 0x1C.
    EXPECT_EQ(tree.Node(open).RangeText(), "0x1A-0xFFFFFFFF");
    EXPECT_EQ(tree.Node(leaf).Size(), 2);
}

// This leans on the numeric order of NodeKind: a new kind placed between Char and Set is expected
// to have a value, one placed outside that span is not.
TEST_F(NodeNamesTest, HasValueExactlyForValueKinds) {
    for (int kind = static_cast<int>(NodeKind::Struct);
         kind <= static_cast<int>(NodeKind::Unprocessed); ++kind)
        EXPECT_EQ(KindHasValue(static_cast<NodeKind>(kind)),
                  kind >= static_cast<int>(NodeKind::Char) &&
                      kind <= static_cast<int>(NodeKind::Set));
}

} // namespace
} // namespace bytrelle
