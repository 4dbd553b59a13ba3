/*
 * Follows a result tree through its life: the root made by an analysis, nodes added by the
 * builder, a second analysis, data opened through the session, edits, deletions and the written
 * report. The tests drive the fixture's shared document, input, session and tree, then check
 * ranges, links between nodes or the report text. The builder keeps a current node that takes the
 * next child, so several tests also check that it is back at the root once structs are closed or
 * dropped.
 */
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/ResultTreeFixture.h"
#include "result/TreeReport.h"

namespace bytrelle {
namespace {

using testing::Bytes;
using testing::ResultTreeFixture;

// Renders the tree as text, so that one comparison covers structure, order and values. A node with
// children is marked '+', one without '-', even if it is a struct.
std::string Report(const ResultTree& tree) {
    std::ostringstream out;
    WriteTreeReport(tree, out);
    return out.str();
}

class TreeLifecycleTest : public ::testing::Test, public ResultTreeFixture {};

TEST_F(TreeLifecycleTest, DataWithoutFileGetsNonameOverTheWholeData) {
    StartAnalysis(Bytes(7, 0));
    ASSERT_EQ(tree.NodeCount(), 1u);
    EXPECT_EQ(tree.NodeText(0), "Noname");
    EXPECT_EQ(tree.Record(0).StartOffset(), 0);
    EXPECT_EQ(tree.Record(0).EndOffset(), 7);
    EXPECT_EQ(Builder().Current(), tree.Root());
}

TEST_F(TreeLifecycleTest, SecondAnalysisKeepsTheRootAndNothingElse) {
    StartAnalysis(Bytes{1, 2, 3, 4}, true);
    // The name is set by hand to show that the second analysis keeps the root's name, while its
    // range follows the new data and ends at 2.
    tree.SetNodeName(0, "data.bin");
    Builder().BeginStruct("S", "$s", 0, 1); // left open, as after a failed read
    Read("ushort", "$w", NodeKind::Short);

    document.LoadBytes(Bytes{9, 9});
    StartAnalysis();
    Read("uchar", "$c", NodeKind::Char);
    EXPECT_EQ(Report(tree), "+data.bin\n    -uchar $c:9\n");
    EXPECT_EQ(tree.Record(0).EndOffset(), 2);
    EXPECT_EQ(Builder().Current(), tree.Root());
}

// A field keeps the byte order it was read in: after the next sync an edit of its bytes is read
// back in that order.
TEST_F(TreeLifecycleTest, ByteOrderOfAFieldSurvivesTheNextSync) {
    StartAnalysis(Bytes{1, 2}, true);
    const NodeId node = Read("short", "$s", NodeKind::Short);
    EXPECT_EQ(tree.Node(node).Value(), 0x0102);
    tree.AttachData(document.Snapshot());
    // Only the second byte changes, yet the refresh over 1-2 has to reread the whole field: 0x0103
    // in big endian, where little endian would give 0x0301.
    document.WriteValue(1, Bytes{3});
    tree.ReadValuesFrom(&document.Bytes());
    tree.RefreshValues(1, 2);
    EXPECT_EQ(tree.Node(node).Value(), 0x0103);
}

TEST_F(TreeLifecycleTest, OpenFileNamesTheRootAfterTheFile) {
    const auto path = std::filesystem::temp_directory_path() / "bytrelle_tree_load.bin";
    // The temporary stream is destroyed at the end of this statement, which writes out and closes
    // the file before it is opened below.
    std::ofstream(path, std::ios::binary) << "ABCDE";
    // Older data and a set modified flag are put in place first, so the checks show that opening a
    // file replaces the one and clears the other.
    document.LoadBytes(Bytes{1});
    document.SetModified(true);
    session.OpenFile(path.string());
    // Removed ahead of the ASSERT, which leaves the test at once when it fails and would otherwise
    // leave the file behind.
    std::filesystem::remove(path);

    ASSERT_EQ(tree.NodeCount(), 1u);
    EXPECT_EQ(tree.NodeText(0), "bytrelle_tree_load.bin");
    EXPECT_EQ(tree.Record(0).EndOffset(), 5);
    EXPECT_EQ(tree.DataSize(), 5);
    EXPECT_FALSE(document.Modified());
}

TEST_F(TreeLifecycleTest, OpenBytesMakesNoRoot) {
    session.OpenBytes(Bytes{4, 3, 2, 1});
    EXPECT_EQ(tree.NodeCount(), 0u);
    EXPECT_EQ(Data(), (Bytes{4, 3, 2, 1}));
    EXPECT_EQ(tree.DataSize(), 4);
    // The data size is already known here, but node 0 exists only once the tree has been reset.
    tree.ResetTree();
    EXPECT_EQ(tree.NodeText(0), "Noname");
}

TEST_F(TreeLifecycleTest, EndWithoutBeginIsAnInternalError) {
    StartAnalysis(Bytes(2, 0));
    // Nothing has been begun, so the root is current, and the root cannot be closed by an End
    // call.
    EXPECT_THROW(Builder().EndStruct(), std::logic_error);
}

TEST_F(TreeLifecycleTest, ReportIndentsFourSpacesPerLevel) {
    StartAnalysis(Bytes{1, 2, 3, 4, 5, 6});
    Read("uchar", "$a", NodeKind::Char);
    Builder().BeginStruct("Pair", "$p", 0, 1);
    Builder().BeginArray("uchar", "$b", 2);
    Read("uchar", "$b", NodeKind::Char, {}, 0, 2);
    Read("uchar", "$b", NodeKind::Char, {}, 1, 2);
    Builder().EndArray();
    Builder().EndStruct();
    Builder().BeginStruct("Empty", "$e", 0, 1);
    Builder().EndStruct();
    EXPECT_EQ(Report(tree), "+Noname\n"
                            "    -uchar $a:1\n"
                            "    +Pair $p\n"
                            "        +uchar $b[2]\n"
                            "            -uchar $b[0]:2\n"
                            "            -uchar $b[1]:3\n"
                            "    -Empty $e\n");
}

TEST_F(TreeLifecycleTest, OneViewRebuildForAWholeAnalysis) {
    document.LoadBytes(Bytes(8, 0));
    // This outer pair holds back the view through the start of the analysis and all eight reads. A
    // Depth of 0 at the end shows that the begin and end calls reaching the view are balanced.
    tree.BeginUpdate();
    StartAnalysis();
    for (int i = 0; i < 8; ++i)
        Read("uchar", "$b", NodeKind::Char, {}, i, 8);
    EXPECT_EQ(view.Rebuilds, 0);
    tree.EndUpdate();
    EXPECT_EQ(view.Rebuilds, 1);
    EXPECT_EQ(view.Depth, 0);
}

TEST_F(TreeLifecycleTest, ChildrenAndSiblings) {
    StartAnalysis(Bytes(6, 0));
    const NodeId a = Read("uchar", "$a", NodeKind::Char);
    const NodeId s = Builder().BeginStruct("S", "$s", 0, 1);
    const NodeId b = Read("uchar", "$b", NodeKind::Char);
    const NodeId c = Read("uchar", "$c", NodeKind::Char);
    Builder().EndStruct();
    const NodeId d = Read("uchar", "$d", NodeKind::Char);

    EXPECT_EQ(tree.FirstChild(0), a);
    EXPECT_EQ(tree.NextSibling(a), s);
    EXPECT_EQ(tree.FirstChild(s), b);
    EXPECT_EQ(tree.NextSibling(b), c);
    // $d has the next id after $c but belongs to the root, so $c has no next sibling.
    EXPECT_EQ(tree.NextSibling(c), kNoNode);
    EXPECT_EQ(tree.NextSibling(s), d);
    EXPECT_EQ(tree.NextSibling(d), kNoNode);
    EXPECT_EQ(tree.Level(c), 2);
}

// Deleting a 4-byte node at offset 8 moves its next sibling from 12-20 to 8-16 and shrinks
// every ancestor by 4.
TEST_F(TreeLifecycleTest, DeleteNodeShiftsEverythingBehindIt) {
    StartAnalysis(Bytes(24, 0));
    Read("uint", "$a", NodeKind::Int);
    Builder().BeginStruct("S", "$s", 0, 1);
    Read("uint", "$b", NodeKind::Int);
    const NodeId victim = Read("uint", "$c", NodeKind::Int);
    Builder().BeginArray("uint", "$d", 2);
    Read("uint", "$d", NodeKind::Int, {}, 0, 2);
    Read("uint", "$d", NodeKind::Int, {}, 1, 2);
    Builder().EndArray();
    Builder().EndStruct();
    Read("uint", "$e", NodeKind::Int);
    document.WriteValue(8, Bytes{0xAA, 0xBB, 0xCC, 0xDD}); // only the tree is our concern here
    ASSERT_EQ(tree.Record(victim).StartOffset(), 8);

    tree.DeleteNode(victim);

    // The 24 bytes shrink to 20 (0x14): $a and $b keep their ranges, S loses 4 at its end, and $d
    // and $e move 4 to the front.
    std::ostringstream ranges;
    for (NodeId node = 0; node < tree.NodeCount(); ++node)
        ranges << tree.NodeName(node) << ' ' << tree.Node(node).RangeText() << ';';
    EXPECT_EQ(ranges.str(), "Noname 0x0-0x14;$a 0x0-0x4;S $s 0x4-0x10;$b 0x4-0x8;"
                            "uint $d[2] 0x8-0x10;$d[0] 0x8-0xC;$d[1] 0xC-0x10;$e 0x10-0x14;");
    EXPECT_EQ(Report(tree), "+Noname\n    -uint $a:0\n    +S $s\n        -uint $b:0\n"
                            "        +uint $d[2]\n            -uint $d[0]:0\n"
                            "            -uint $d[1]:0\n    -uint $e:0\n");
    // Byte 13 was byte 17 before the deletion, so the search has to work on the moved ranges.
    EXPECT_EQ(tree.NodeName(tree.FindInnermostNode(13, 13)), "$d[1]");
    // Deleting renumbers the nodes behind the victim, so they are looked up by name again instead
    // of through ids taken earlier.
    EXPECT_EQ(tree.NextSibling(tree.FirstChild(Find("S $s"))), Find("uint $d[2]"));
}

TEST_F(TreeLifecycleTest, DeleteInsideAnOpenStructKeepsBuilding) {
    StartAnalysis(Bytes(8, 0));
    const NodeId open = Builder().BeginStruct("S", "$s", 0, 1);
    const NodeId first = Read("uchar", "$x", NodeKind::Char);
    // The struct loses its only child while still being built. It has to stay current, so that $y
    // becomes its child and EndStruct returns to the root.
    tree.DeleteNode(first);
    EXPECT_EQ(Builder().Current(), open);
    input.SetPosition(1);
    Read("uchar", "$y", NodeKind::Char);
    Builder().EndStruct();
    EXPECT_EQ(Report(tree), "+Noname\n    +S $s\n        -uchar $y:0\n");
    EXPECT_EQ(Builder().Current(), tree.Root());
}

} // namespace
} // namespace bytrelle
