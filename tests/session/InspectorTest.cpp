/*
 * Builds result trees by hand, without running a script, and checks what the inspector lists for a
 * node, how an edited value reaches the bytes, and when the listed items are dropped. A test
 * starts an analysis over its data first, declares the enum or set it needs, and only then adds
 * nodes and fills the inspector from one of them. Values go in and out through the items, and
 * their effect is checked in the document's bytes and in the tree's lines. The fixture holds the
 * session, tree and inspector in common, so starting another analysis or deleting a node also
 * affects items filled earlier.
 */
#include "support/ResultTreeFixture.h"

#include "session/NodeInspector.h"

namespace bytrelle {
namespace {

using testing::Bytes;
using testing::ResultTreeFixture;

// Not derived from a GoogleTest class, so that it can be combined with either Test or
// TestWithParam below without a second Test base.
class InspectorFixture : public ResultTreeFixture {
public:
    // An ASSERT can't be used in a function that returns a value, so a wrong count is recorded and
    // the call goes on; with no items, at(0) throws and ends the test. The reference is good only
    // until the items are cleared.
    const InspectorItem& Only() {
        EXPECT_EQ(inspector.Items.size(), 1u);
        return inspector.Items.at(0);
    }
    // Clearing first lets a test fill from several nodes in turn and judge each by its own items.
    void Fill(NodeId node) {
        inspector.ClearItems();
        FillNodeInspector(session, node, inspector);
    }
};

class InspectorItemsTest : public ::testing::Test, public InspectorFixture {};

// Of the values read here, $deep belongs to the inner struct and the $arr elements to the array,
// so just $a and $e are left, in the order they were read.
TEST_F(InspectorItemsTest, StructListsOnlyItsDirectValueChildren) {
    StartAnalysis(Bytes(8, 0)).Symbols().AddEnum("E", "uchar", {{"zero", 0}});
    const NodeId s = Builder().BeginStruct("S", "$s", 0, 1);
    Read("uchar", "$a", NodeKind::Char);
    Builder().BeginStruct("Inner", "$in", 0, 1);
    Read("uchar", "$deep", NodeKind::Char);
    // Closes Inner before the array begins; otherwise the array would be nested in Inner and no
    // longer be a child of $s.
    Builder().EndStruct();
    Builder().BeginArray("uchar", "$arr", 2);
    Read("uchar", "$arr", NodeKind::Char, {}, 0, 2);
    Read("uchar", "$arr", NodeKind::Char, {}, 1, 2);
    Builder().EndArray();
    Read("E", "$e", NodeKind::Enum, "uchar");
    Builder().EndStruct();

    Fill(s);
    ASSERT_EQ(inspector.Items.size(), 2u);
    EXPECT_EQ(inspector.Items[0].Name, "$a");
    EXPECT_EQ(inspector.Items[1].Name, "$e");
    EXPECT_EQ(inspector.Items[1].Editor, InspectorEditor::DropDown);
    EXPECT_TRUE(inspector.Expanded);
}

// The root is empty here because its children are an array and an unprocessed leaf, neither of
// them a value; a root with plain values directly below it does list them, as the last test relies
// on.
TEST_F(InspectorItemsTest, ArrayUnprocessedAndBareRootAreEmpty) {
    StartAnalysis(Bytes(8, 0));
    const NodeId array = Builder().BeginArray("uchar", "$b", 2);
    Read("uchar", "$b", NodeKind::Char, {}, 0, 2);
    Read("uchar", "$b", NodeKind::Char, {}, 1, 2);
    Builder().EndArray();
    const NodeId rest = Builder().AddLeaf({}, "Unprocessed Data", NodeKind::Unprocessed, 8, 2, 0, 0, 0);
    for (const NodeId node : {array, rest, tree.Root()}) {
        Fill(node);
        EXPECT_TRUE(inspector.Items.empty()) << tree.NodeName(node);
    }
}

struct HexTextRow {
    const char* name;
    Bytes bytes;
    const char* typeName;
    NodeKind kind;
    const char* shown;
};

void PrintTo(const HexTextRow& row, std::ostream* os) { *os << row.name; }

class InspectorHexTextTest : public ::testing::TestWithParam<HexTextRow>,
                             public InspectorFixture {};

// The number of digits follows the kind, not the size of the value, so leading zeros are kept.
TEST_P(InspectorHexTextTest, ShowsTheKindsDigits) {
    StartAnalysis(GetParam().bytes);
    Fill(Read(GetParam().typeName, "$v", GetParam().kind));
    EXPECT_EQ(std::get<std::string>(Only().GetValue()), GetParam().shown);
    EXPECT_EQ(Only().Editor, InspectorEditor::Text);
}

// Little-endian is the default: 01 00 reads as 1 and shows as 0001. The signed short FF FF is -1,
// which is widened to 32 bits before it is printed, hence eight digits and not four.
INSTANTIATE_TEST_SUITE_P(
    ResultTree, InspectorHexTextTest,
    ::testing::Values(
        HexTextRow{"char_two_digits", {0x0A}, "char", NodeKind::Char, "0A"},
        HexTextRow{"uchar_ff", {0xFF}, "uchar", NodeKind::Char, "FF"},
        HexTextRow{"short_four_digits", {0x01, 0x00}, "ushort", NodeKind::Short, "0001"},
        HexTextRow{
            "negative_short_eight_digits", {0xFF, 0xFF}, "short", NodeKind::Short, "FFFFFFFF"},
        HexTextRow{"int_eight_digits", {0x05, 0, 0, 0}, "int", NodeKind::Int, "00000005"}),
    [](const auto& info) { return std::string(info.param.name); });

// As in the input table, after holds the field's bytes without the guard, and equals bytes where
// the edit is refused.
struct EditRow {
    const char* name;
    Bytes bytes;
    bool bigEndian;
    const char* typeName;
    NodeKind kind;
    const char* input;
    Bytes after;
    const char* text; // the tree line afterwards
    bool error;       // refused with "Invalid hex data!"
};

void PrintTo(const EditRow& row, std::ostream* os) { *os << row.name; }

class InspectorEditTest : public ::testing::TestWithParam<EditRow>, public InspectorFixture {};

TEST_P(InspectorEditTest, WritesTheNewValueInTheAnalysisByteOrder) {
    const EditRow& row = GetParam();
    Bytes data = row.bytes;
    data.push_back(0xEE); // a guard byte that no edit may touch
    // The byte order is given only here. SetValue takes just the text, so it has to write in the
    // order the analysis was started with.
    StartAnalysis(data, row.bigEndian);
    const NodeId node = Read(row.typeName, "$v", row.kind);
    Fill(node);

    std::string refused;
    try {
        Only().SetValue(std::string(row.input));
    } catch (const std::runtime_error& e) {
        refused = e.what();
    }

    Bytes after = row.after;
    after.push_back(0xEE);
    // Compares the guard too. The 24-bit rows carry a further 0x77 behind their three bytes, which
    // a four-byte write would destroy.
    EXPECT_EQ(Data(), after);
    EXPECT_EQ(tree.NodeText(node), row.text);
    EXPECT_EQ(refused, row.error ? "Invalid hex data!" : "");
    // A refused edit and an edit to the same value both leave the document unmodified.
    EXPECT_EQ(document.Modified(), !row.error && row.after != row.bytes);
}

// Excess high bits are cut off: 1FF in a uchar keeps FF, and 1FFFF in a short keeps FFFF, which is
// -1. The limit of eight digits is on the text and not on its value, so 000000002 is refused
// although it is only 2. Empty text is refused as well, not taken as zero.
INSTANTIATE_TEST_SUITE_P(
    ResultTree, InspectorEditTest,
    ::testing::Values(
        EditRow{"uchar_1ff_writes_ff",
                {0x00},
                false,
                "uchar",
                NodeKind::Char,
                "1FF",
                {0xFF},
                "uchar $v:255",
                false},
        EditRow{"char_lower_case",
                {0x00},
                false,
                "char",
                NodeKind::Char,
                "fe",
                {0xFE},
                "char $v:-2",
                false},
        EditRow{"int_big_endian",
                {0, 0, 0, 0},
                true,
                "int",
                NodeKind::Int,
                "12345678",
                {0x12, 0x34, 0x56, 0x78},
                "int $v:305419896",
                false},
        EditRow{"int_little_endian",
                {0, 0, 0, 0},
                false,
                "int",
                NodeKind::Int,
                "12345678",
                {0x78, 0x56, 0x34, 0x12},
                "int $v:305419896",
                false},
        EditRow{"ushort_big_endian",
                {0, 0},
                true,
                "ushort",
                NodeKind::Short,
                "ABCD",
                {0xAB, 0xCD},
                "ushort $v:43981",
                false},
        EditRow{"short_keeps_low_bits",
                {0, 0},
                false,
                "short",
                NodeKind::Short,
                "1FFFF",
                {0xFF, 0xFF},
                "short $v:-1",
                false},
        EditRow{"int24_big_endian_keeps_its_three_bytes",
                {0, 0, 0, 0x77},
                true,
                "int24",
                NodeKind::Int24,
                "FFFFFE",
                {0xFF, 0xFF, 0xFE, 0x77},
                "int24 $v:-2",
                false},
        EditRow{"uint24_little_endian",
                {0, 0, 0, 0x77},
                false,
                "uint24",
                NodeKind::Int24,
                "ABCDEF",
                {0xEF, 0xCD, 0xAB, 0x77},
                "uint24 $v:11259375",
                false},
        EditRow{"not_hexadecimal",
                {0x11},
                false,
                "uchar",
                NodeKind::Char,
                "XYZ",
                {0x11},
                "uchar $v:17",
                true},
        EditRow{"nine_digits",
                {1, 0, 0, 0},
                false,
                "uint",
                NodeKind::Int,
                "000000002",
                {1, 0, 0, 0},
                "uint $v:1",
                true},
        EditRow{
            "empty_text", {0x11}, false, "uchar", NodeKind::Char, "", {0x11}, "uchar $v:17", true},
        EditRow{"same_value_writes_nothing",
                {0x11},
                false,
                "uchar",
                NodeKind::Char,
                "11",
                {0x11},
                "uchar $v:17",
                false}),
    [](const auto& info) { return std::string(info.param.name); });

class InspectorEnumSetTest : public ::testing::Test, public InspectorFixture {};

// The item's value is the position in the list of literals, not the enum's number. Big-endian 01
// 00 is 0x100, which is On at position 1; choosing position 2 writes Auto's 0x302 as 03 02.
TEST_F(InspectorEnumSetTest, EnumOrdinalWritesTheItemsValueInItsBaseType) {
    StartAnalysis(Bytes{0x01, 0x00, 0xEE}, true)
        .Symbols()
        .AddEnum("Mode", "ushort", {{"Off", 0}, {"On", 0x100}, {"Auto", 0x302}});
    const NodeId node = Read("Mode", "$m", NodeKind::Enum, "ushort");
    Fill(node);
    EXPECT_EQ(std::get<int>(Only().GetValue()), 1);
    EXPECT_EQ(Only().Enum->Literals, (std::vector<std::string>{"Off", "On", "Auto"}));

    Only().SetValue(2);
    EXPECT_EQ(Data(), (Bytes{0x03, 0x02, 0xEE}));
    EXPECT_EQ(tree.NodeText(node), "Mode $m:Auto");
    // One edit asks the view to repaint the edited node, once, and no other.
    EXPECT_EQ(view.Repainted, (std::vector<NodeId>{node}));
}

// The byte 01 has just the bit of a. Checking both names writes 1 | 2 = 3, and the tree line lists
// them as declared, b first, whatever order the check list gives.
TEST_F(InspectorEnumSetTest, SetCheckListWritesTheCheckedBits) {
    StartAnalysis(Bytes{0x01, 0xEE}).Symbols().AddSet("F", "uchar", {{"b", 2}, {"a", 1}});
    const NodeId node = Read("F", "$f", NodeKind::Set, "uchar");
    Fill(node);
    EXPECT_EQ(std::get<std::vector<std::string>>(Only().GetValue()),
              (std::vector<std::string>{"a"}));
    EXPECT_EQ(Only().Set->Elements->Literals, (std::vector<std::string>{"b", "a"}));

    Only().SetValue(std::vector<std::string>{"a", "b"});
    EXPECT_EQ(Data(), (Bytes{0x03, 0xEE}));
    EXPECT_EQ(tree.NodeText(node), "F $f:[b,a]");
}

TEST_F(InspectorEnumSetTest, OneItemSetChecksAndUnchecks) {
    StartAnalysis(Bytes{0x00, 0x00}).Symbols().AddSet("One", "ushort", {{"only", 1}});
    const NodeId node = Read("One", "$o", NodeKind::Set, "ushort");
    Fill(node);
    EXPECT_TRUE(std::get<std::vector<std::string>>(Only().GetValue()).empty());
    EXPECT_EQ(tree.NodeText(node), "One $o:[]");

    Only().SetValue(std::vector<std::string>{"only"});
    EXPECT_EQ(Data(), (Bytes{0x01, 0x00}));
    EXPECT_EQ(tree.NodeText(node), "One $o:[only]");
    // The item is still listed after the first edit and can be set again; an empty list clears the
    // bit and brings back the zero bytes.
    Only().SetValue(std::vector<std::string>{});
    EXPECT_EQ(Data(), (Bytes{0x00, 0x00}));
}

class InspectorLifetimeTest : public ::testing::Test, public InspectorFixture {};

TEST_F(InspectorLifetimeTest, NewAnalysisClearsItemsOfTheOldTree) {
    StartAnalysis(Bytes{0x05});
    Fill(Read("uchar", "$v", NodeKind::Char));
    ASSERT_EQ(inspector.Items.size(), 1u);
    // A copy, not a reference, because the next StartAnalysis empties the list that holds the
    // original.
    const InspectorItem kept = inspector.Items[0];

    StartAnalysis();
    EXPECT_TRUE(inspector.Items.empty());
    kept.SetValue(std::string("7F")); // an item someone held on to changes nothing
    EXPECT_EQ(Data(), (Bytes{0x05}));
}

TEST_F(InspectorLifetimeTest, DeletingANodeClearsTheItems) {
    StartAnalysis(Bytes{0x05, 0x06});
    const NodeId first = Read("uchar", "$a", NodeKind::Char);
    Read("uchar", "$b", NodeKind::Char);
    Fill(tree.Root());
    ASSERT_EQ(inspector.Items.size(), 2u);
    // Removing $a also drops the item of $b: the whole list is cleared, not just the entry of the
    // deleted node.
    tree.DeleteNode(first);
    EXPECT_TRUE(inspector.Items.empty());
}

} // namespace
} // namespace bytrelle
