// Trees whose nodes are not in offset order, as a script that moves its reading position
// builds them: fields before or across earlier ones, structs whose children lie elsewhere.
#include <cctype>
#include <random>

#include "support/ResultTreeFixture.h"

namespace bytrelle {
namespace {

using testing::Bytes;
using testing::ResultTreeFixture;

class JumpFixture : public ResultTreeFixture {
public:
    // Reads a field at offset, as after seek(offset).
    NodeId ReadAt(std::int64_t offset, std::string_view type, std::string_view field,
                  NodeKind kind) {
        input.SetPosition(offset);
        return Read(type, field, kind);
    }
    void SeekTo(std::int64_t offset) { input.SetPosition(offset); }

    // Noname 0-32:
    //   $count 0-4
    //   Entry $e 20-22 { $len 20-22, uchar $name[4] 8-12 { packed $name[0..3] } }
    //   $lo 0-2, $alias 8-12
    //   Back $back 28-12 (closed before its start) { $tail 28-30 }
    //   Unprocessed Data 12-32
    void Build(bool packArrays = true) {
        tree.SetPackArrays(packArrays);
        StartAnalysis(Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16,
                            17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
        ReadAt(0, "uint", "$count", NodeKind::Int);
        SeekTo(20);
        Builder().BeginStruct("Entry", "$e", 0, 1);
        Read("ushort", "$len", NodeKind::Short);
        SeekTo(8);
        Builder().BeginArray("uchar", "$name", 4);
        PackedElements name;
        name.TypeId = Builder().InternName("uchar");
        name.NameId = Builder().InternName("$name");
        name.StartOffset = 8;
        Builder().AddPackedElements(name, 4);
        SeekTo(12);
        Builder().EndArray();
        SeekTo(22);
        Builder().EndStruct();
        ReadAt(0, "ushort", "$lo", NodeKind::Short);
        ReadAt(8, "uint", "$alias", NodeKind::Int);
        SeekTo(28);
        Builder().BeginStruct("Back", "$back", 0, 1);
        Read("ushort", "$tail", NodeKind::Short);
        SeekTo(12);
        Builder().EndStruct();
        Builder().AddLeaf({}, "Unprocessed Data", NodeKind::Unprocessed, 32, 12, 0, 0, 0);
    }

    std::string Innermost(std::int64_t start, std::int64_t end) const {
        const NodeId node = tree.FindInnermostNode(start, end);
        return node == kNoNode ? std::string() : tree.NodeName(node);
    }
};

struct JumpRow {
    const char* name;
    std::int64_t start;
    std::int64_t end;
    const char* node; // "" for none
};

void PrintTo(const JumpRow& row, std::ostream* os) { *os << row.name; }

class JumpedInnermostTest : public ::testing::TestWithParam<std::tuple<JumpRow, bool>>,
                            public JumpFixture {};

TEST_P(JumpedInnermostTest, FindsTheSmallestCoveringNode) {
    const auto& [row, packed] = GetParam();
    Build(packed);
    ASSERT_FALSE(tree.InOffsetOrder());
    EXPECT_EQ(Innermost(row.start, row.end), row.node);
}

INSTANTIATE_TEST_SUITE_P(
    ResultTree, JumpedInnermostTest,
    ::testing::Combine(
        ::testing::Values(
            JumpRow{"later_field_before_an_earlier_one", 1, 1, "$lo"},
            JumpRow{"larger_field_under_a_smaller_overlap", 3, 3, "$count"},
            JumpRow{"across_the_end_of_the_overlap", 1, 2, "$count"},
            JumpRow{"element_of_an_array_read_elsewhere", 9, 9, "$name[1]"},
            JumpRow{"same_bytes_the_later_node_wins", 8, 11, "$alias"},
            JumpRow{"child_over_its_whole_struct", 20, 21, "$len"},
            JumpRow{"child_of_a_struct_that_ends_before_its_start", 29, 29, "$tail"},
            JumpRow{"unread_bytes_behind_the_last_position", 16, 16, "Unprocessed Data"},
            JumpRow{"nothing_but_the_root", 4, 7, "Noname"},
            JumpRow{"reversed_ends", 11, 8, "$alias"},
            JumpRow{"behind_the_data", 32, 32, ""},
            JumpRow{"before_the_data", -1, 0, ""}),
        ::testing::Bool()),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) ? "_packed" : "_records");
    });

class JumpedTreeTest : public ::testing::Test, public JumpFixture {};

// The index follows every change of the nodes: a node added after a search, a deletion that
// renumbers the nodes behind it.
TEST_F(JumpedTreeTest, ChangesOfTheNodesReachTheSearch) {
    Build();
    ASSERT_EQ(Innermost(5, 5), "Noname");
    ReadAt(5, "uchar", "$late", NodeKind::Char);
    EXPECT_EQ(Innermost(5, 5), "$late");
    EXPECT_EQ(Innermost(1, 1), "$lo");

    tree.DeleteNode(Find("$count"));
    EXPECT_EQ(Innermost(1, 1), "$late"); // the bytes behind $count moved 4 to the front
    EXPECT_EQ(Innermost(5, 5), "$name[1]");
}

TEST_F(JumpedTreeTest, AnEditRereadsTheFieldsOverItWhereverTheyLieInTheTree) {
    Build(false);
    ASSERT_EQ(Innermost(9, 9), "$name[1]"); // the index exists before the edit
    document.WriteValue(8, Bytes{0xAA, 0xBB});
    EXPECT_EQ(tree.Record(Find("$name[1]")).Value, 0xBB);
    EXPECT_EQ(tree.Record(Find("$alias")).Value, static_cast<std::int32_t>(0x0C0BBBAA));
    EXPECT_EQ(tree.Record(Find("$count")).Value, 0x04030201); // not under the edit
}

// Deleting a node removes its bytes: every other node follows the bytes, whether it comes
// before or after the deleted one in the tree. Bytes inside the deleted ones go to its start.
struct DeletionRow {
    const char* victim;
    const char* node;
    const char* range; // after the deletion
};

class JumpedDeletionTest : public ::testing::TestWithParam<DeletionRow>, public JumpFixture {};

TEST_P(JumpedDeletionTest, NodesFollowTheirBytes) {
    Build();
    tree.DeleteNode(Find(GetParam().victim));
    EXPECT_EQ(tree.Node(Find(GetParam().node)).RangeText(), GetParam().range);
}

INSTANTIATE_TEST_SUITE_P(
    ResultTree, JumpedDeletionTest,
    ::testing::Values(DeletionRow{"$lo", "$count", "0x0-0x2"},     // across the bytes
                      DeletionRow{"$lo", "Entry $e", "0x12-0x14"}, // earlier in the tree
                      DeletionRow{"$lo", "$name[1]", "0x7-0x8"},   // a packed element
                      DeletionRow{"$lo", "Back $back", "0x1A-0xA"},
                      DeletionRow{"$lo", "Noname", "0x0-0x1E"},
                      DeletionRow{"$alias", "$name[1]", "0x8-0x8"}, // its run lay across
                      DeletionRow{"$alias", "$name[3]", "0x8-0x8"},
                      DeletionRow{"$alias", "Unprocessed Data", "0x8-0x1C"},
                      DeletionRow{"Entry $e", "$alias", "0x8-0xC"}, // its children's bytes stay
                      DeletionRow{"Back $back", "Unprocessed Data", "0xC-0x20"}), // no bytes
    [](const auto& info) {
        std::string name = std::string(info.param.victim) + "_" + info.param.node;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name + "_" + std::to_string(info.index);
    });

// In offset order the search needs no index: asking costs no memory.
TEST_F(JumpedTreeTest, TreeInOffsetOrderGetsNoIndex) {
    StartAnalysis(Bytes(16, 0));
    Builder().BeginStruct("S", "$s", 0, 1);
    Read("uint", "$a", NodeKind::Int);
    Builder().EndStruct();
    Read("uint", "$b", NodeKind::Int);
    ASSERT_TRUE(tree.InOffsetOrder());
    const std::size_t before = tree.MemoryBytes();
    EXPECT_EQ(Innermost(2, 2), "$a");
    EXPECT_EQ(tree.MemoryBytes(), before);
}

// A struct that ends before one of its children ends is out of order even though every node
// starts behind the one before it.
TEST_F(JumpedTreeTest, StructEndingBeforeItsChildTakesTheIndex) {
    StartAnalysis(Bytes(16, 0));
    Builder().BeginStruct("S", "$s", 0, 1);
    ReadAt(0, "uint", "$a", NodeKind::Int);
    SeekTo(2);
    Builder().EndStruct();
    EXPECT_FALSE(tree.InOffsetOrder());
    EXPECT_EQ(Innermost(1, 1), "S $s");
    EXPECT_EQ(Innermost(3, 3), "$a");
}

// Random trees built with jumps, against every node in turn: the covering node with the fewest
// bytes, the later one on equal ranges.
NodeId SmallestCovering(const ResultTree& tree, std::int64_t start, std::int64_t end) {
    NodeId found = kNoNode;
    std::int64_t extent = 0;
    for (NodeId node = 0; node < tree.NodeCount(); ++node) {
        const NodeRecord record = tree.Record(node);
        if (record.StartOffset() <= start && end < record.EndOffset() &&
            (found == kNoNode || record.EndOffset() - record.StartOffset() <= extent)) {
            found = node;
            extent = record.EndOffset() - record.StartOffset();
        }
    }
    return found;
}

class RandomJumpTest : public ::testing::Test, public JumpFixture {
public:
    std::mt19937 random{777};
    static constexpr std::int64_t kSize = 96;

    void MaybeJump() {
        if (random() % 3 == 0)
            SeekTo(static_cast<std::int64_t>(random() % (kSize - 8)));
    }

    // Leaf elements, or struct elements of up to three members.
    void AddPacked() {
        PackedElements elements;
        elements.Width = static_cast<std::uint8_t>(1u << (random() % 3));
        const auto members = static_cast<std::uint32_t>(random() % 4);
        std::uint32_t offset = 0;
        for (std::uint32_t m = 0; m < members; ++m) {
            const auto width = static_cast<std::uint8_t>(1u << (random() % 3));
            elements.Kind = NodeKind::Struct;
            elements.Members.push_back({0, 0, NodeKind::Char, width, false, offset});
            offset += width;
        }
        elements.StartOffset = input.Position();
        const auto count = static_cast<std::uint32_t>(random() % 4);
        Builder().AddPackedElements(elements, count);
        SeekTo(elements.StartOffset +
               static_cast<std::int64_t>(count * elements.ElementBytes()));
    }

    void Grow(int depth) {
        const int children = static_cast<int>(random() % 5);
        for (int i = 0; i < children; ++i) {
            MaybeJump();
            switch (random() % 6) {
            case 0: Read("uchar", "$c", NodeKind::Char); break;
            case 1: Read("short", "$s", NodeKind::Short); break;
            case 2: Read("int", "$i", NodeKind::Int); break;
            case 3: AddPacked(); break;
            default:
                if (depth < 4) {
                    Builder().BeginStruct("S", "$t", 0, 1);
                    Grow(depth + 1);
                    MaybeJump();
                    Builder().EndStruct();
                }
            }
        }
    }
};

TEST_F(RandomJumpTest, SearchAgreesWithEveryNodeInTurn) {
    int outOfOrder = 0;
    for (int round = 0; round < 40; ++round) {
        tree.SetPackArrays(round % 2 == 0);
        StartAnalysis(Bytes(kSize, 0));
        try {
            Grow(0);
        } catch (const StreamError&) {
        }
        outOfOrder += tree.InOffsetOrder() ? 0 : 1;
        for (std::int64_t start = 0; start <= kSize; start += 2)
            for (std::int64_t end = start; end <= kSize && end < start + 24; ++end)
                ASSERT_EQ(tree.FindInnermostNode(start, end), SmallestCovering(tree, start, end))
                    << "round " << round << " selection " << start << "-" << end;
    }
    EXPECT_GE(outOfOrder, 10); // the jumps reached the index
}

} // namespace
} // namespace bytrelle
