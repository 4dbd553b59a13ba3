/*
 * Checks the search for the innermost node covering a selection, on trees whose nodes lie in
 * offset order. A fixed tree is queried with a table of selections; random trees, grown by
 * recursive reads, are queried with many selections and compared with a plain walk over the nodes.
 * A selection includes its end byte, while a node's range ends one behind its last byte.
 */
#include <random>

#include "support/ResultTreeFixture.h"

namespace bytrelle {
namespace {

using testing::Bytes;
using testing::ResultTreeFixture;

// Noname 0-12: Header $h 0-6 { $a 0-4, $b 4-6 }, Empty $z 6-6, uchar $c[3] 6-9 { $c[0..2] },
// Unprocessed Data 9-12.
class SelectionFixture : public ResultTreeFixture {
public:
    void Build() {
        StartAnalysis(Bytes(12, 0));
        Builder().BeginStruct("Header", "$h", 0, 1);
        Read("uint", "$a", NodeKind::Int);
        Read("ushort", "$b", NodeKind::Short);
        Builder().EndStruct();
        // Its range is 6-6, and as a selection includes its end byte, not even the selection 6-6
        // fits into it.
        Builder().BeginStruct("Empty", "$z", 0, 1);
        Builder().EndStruct();
        Builder().BeginArray("uchar", "$c", 3);
        for (int i = 0; i < 3; ++i)
            Read("uchar", "$c", NodeKind::Char, {}, i, 3);
        Builder().EndArray();
        // The end, 12, is passed before the start, 9.
        Builder().AddLeaf({}, "Unprocessed Data", NodeKind::Unprocessed, 12, 9, 0, 0, 0);
    }
};

struct SelectionRow {
    const char* name;
    std::int64_t start;
    std::int64_t end;
    const char* node; // "" for none
};

void PrintTo(const SelectionRow& row, std::ostream* os) { *os << row.name; }

class InnermostNodeTest : public ::testing::TestWithParam<SelectionRow>,
                          public SelectionFixture {};

TEST_P(InnermostNodeTest, FindsTheInnermostCoveringNode) {
    Build();
    const NodeId node = tree.FindInnermostNode(GetParam().start, GetParam().end);
    // kNoNode has no name to ask for, so it is turned into the empty string that the table uses
    // for none.
    EXPECT_EQ(node == kNoNode ? std::string() : tree.NodeName(node), GetParam().node);
}

// A selection across two siblings gives their parent: 3-4 touches $a (0-4) and $b (4-6), so Header
// $h covers it. Reversed ends are put in order first, so 5, 4 finds $b as 4-5 does. Byte 12 lies
// one behind the data and finds nothing, not even the root.
INSTANTIATE_TEST_SUITE_P(
    ResultTree, InnermostNodeTest,
    ::testing::Values(SelectionRow{"first_byte", 0, 0, "$a"},
                      SelectionRow{"inside_a_leaf", 4, 5, "$b"},
                      SelectionRow{"across_two_siblings", 3, 4, "Header $h"},
                      SelectionRow{"whole_struct", 0, 5, "Header $h"},
                      SelectionRow{"array_element", 7, 7, "$c[1]"},
                      SelectionRow{"across_elements", 6, 8, "uchar $c[3]"},
                      SelectionRow{"empty_struct_never_matches", 6, 6, "$c[0]"},
                      SelectionRow{"across_struct_and_array", 5, 6, "Noname"},
                      SelectionRow{"unprocessed", 11, 11, "Unprocessed Data"},
                      SelectionRow{"reversed_ends", 5, 4, "$b"},
                      SelectionRow{"behind_the_data", 12, 12, ""},
                      SelectionRow{"before_the_data", -1, 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Builds a random tree the way decoding does and compares the search with the walk over every
// node in pre-order in which the last covering node wins.
NodeId InnermostByWalk(const ResultTree& tree, std::int64_t start, std::int64_t end) {
    // In pre-order a child comes after its parent, and in offset order siblings do not overlap, so
    // the last covering node is also the deepest.
    NodeId found = kNoNode;
    for (NodeId node = 0; node < tree.NodeCount(); ++node)
        if (tree.Record(node).StartOffset() <= start && end < tree.Record(node).EndOffset())
            found = node;
    return found;
}

class RandomResultTreeFixture : public ResultTreeFixture {
public:
    // The fixed seed gives the same trees on every run, so a failing round can be repeated. The
    // generator runs on between rounds, which makes them differ.
    std::mt19937 random{12345};

    // Adds up to three children. Two of the five draws begin a struct, but only while depth is
    // below 4; at depth 4 they add nothing, which bounds the recursion at four nested structs.
    void Grow(int depth) {
        const int children = static_cast<int>(random() % 4);
        for (int i = 0; i < children; ++i) {
            switch (random() % 5) {
            case 0: Read("uchar", "$c", NodeKind::Char); break;
            case 1: Read("short", "$s", NodeKind::Short); break;
            case 2: Read("int", "$i", NodeKind::Int); break;
            default:
                if (depth < 4) {
                    Builder().BeginStruct("S", "$t", 0, 1);
                    Grow(depth + 1);
                    Builder().EndStruct();
                }
            }
        }
    }
};

class RandomSelectionTest : public ::testing::Test, public RandomResultTreeFixture {};

TEST_F(RandomSelectionTest, SearchAgreesWithThePreOrderWalk) {
    for (int round = 0; round < 20; ++round) {
        StartAnalysis(Bytes(512, 0));
        // A large tree can read past the 512 bytes. The exception then leaves structs open, and
        // the partly built tree is searched all the same.
        try {
            Grow(0);
        } catch (const StreamError&) {
        }
        ASSERT_TRUE(tree.InOffsetOrder()); // reading forward never needs the index
        const std::int64_t size = tree.DataSize();
        for (std::int64_t start = 0; start <= size; start += 3)
            for (std::int64_t end = start; end <= size && end < start + 40; ++end)
                ASSERT_EQ(tree.FindInnermostNode(start, end), InnermostByWalk(tree, start, end))
                    << "round " << round << " selection " << start << "-" << end;
    }
}

} // namespace
} // namespace bytrelle
