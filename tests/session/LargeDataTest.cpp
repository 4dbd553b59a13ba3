// Fields beyond 4 GiB: decoded from a sparse file (no gigabytes are written), with their
// values, ranges and the selection both ways as a user sees them.
#include "result/ResultNode.h"
#include "session/DataSession.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

namespace bytrelle {
namespace {

constexpr std::int64_t kFieldAt = 0x110000000; // 4.25 GiB
constexpr std::int64_t kDataSize = kFieldAt + 8;

// A file of kDataSize bytes, all zero but five at kFieldAt.
class LargeData : public ::testing::Test {
protected:
    void SetUp() override {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const unsigned char field[] = {0x12, 0x34, 0x56, 0x78, 0xAB};
        ASSERT_EQ(::ftruncate(fd, kDataSize), 0);
        ASSERT_EQ(::pwrite(fd, field, sizeof field, kFieldAt), static_cast<ssize_t>(sizeof field));
        ::close(fd);
    }
    void TearDown() override { ::unlink(path_.c_str()); }

    ResultNode NodeAt(std::int64_t offset) {
        const NodeId id = session_.Tree().FindInnermostNode(offset, offset);
        EXPECT_NE(id, kNoNode) << offset;
        return session_.Tree().Node(id);
    }

    // One file per test: the tests may run at the same time.
    std::string path_ = ::testing::TempDir() + "large-" +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".bin";
    DataSession session_;
};

TEST_F(LargeData, FieldsBeyondFourGiBHaveTheirValuesAndRanges) {
    session_.OpenFile(path_);
    const Diagnostic diagnostic =
        session_.Apply("uint $a[0x44000000]; uint $x; uchar $y;").diagnostic;
    ASSERT_TRUE(diagnostic.Ok()) << diagnostic.message;
    ResultTree& tree = session_.Tree();
    EXPECT_EQ(tree.NodeCount(), 2u + 0x44000000u + 3u);
    EXPECT_EQ(tree.Node(tree.Root()).RangeText(), "0x0-0x110000008");

    const ResultNode x = NodeAt(kFieldAt + 3);
    EXPECT_EQ(x.DisplayText(), "uint $x:2018915346");
    EXPECT_EQ(x.RangeText(), "0x110000000-0x110000004");
    EXPECT_EQ(NodeAt(kFieldAt + 4).DisplayText(), "uchar $y:171");
    EXPECT_EQ(NodeAt(kFieldAt + 6).RangeText(), "0x110000005-0x110000008"); // Unprocessed Data

    const ResultNode last = NodeAt(kFieldAt - 1);
    EXPECT_EQ(last.Name(), "$a[1140850687]");
    EXPECT_EQ(last.RangeText(), "0x10FFFFFFC-0x110000000");
    EXPECT_EQ(tree.FindInnermostNode(kFieldAt - 1, kFieldAt), tree.Root());
}

TEST_F(LargeData, PackedElementsShowTheBytesAsTheyAreNow) {
    session_.OpenFile(path_);
    ASSERT_TRUE(session_.Apply("uint $a[0x44000000];").diagnostic.Ok());
    const std::int64_t at = 0x100000000;
    EXPECT_EQ(NodeAt(at).Value(), 0);
    const unsigned char one[] = {1, 0, 0, 0};
    session_.Document().WriteValue(static_cast<std::uint64_t>(at), one);
    EXPECT_EQ(NodeAt(at).DisplayText(), "uint $a[1073741824]:1");
    session_.Document().Undo();
    EXPECT_EQ(NodeAt(at).Value(), 0);
}

// Jumps reach beyond 4 GiB; a position used as a value must fit in 32 bits (up to 0xFFFFFFFF,
// which gives the bit pattern of -1), one that does not stops the evaluation at the call.
TEST_F(LargeData, JumpsBeyondFourGiBAndPositionsAsValues) {
    session_.OpenFile(path_);
    ASSERT_TRUE(session_.Apply("int n; seek(0xFFFFFFFF); n = pos(); if (n == -1) skip(0x10000001); "
                               "uint $x;").diagnostic.Ok());
    EXPECT_EQ(NodeAt(kFieldAt).DisplayText(), "uint $x:2018915346");
    EXPECT_EQ(NodeAt(kFieldAt).RangeText(), "0x110000000-0x110000004");
    const std::pair<const char*, const char*> errors[] = {
        {"uint n; n = size();", "Data size 4563402760 does not fit in 32 bits"},
        {"uint n; seek(0xFFFFFFFF); skip(1); n = pos();", "Position 4294967296 does not fit in 32 bits"},
        {"uint n; seek(0xF0000000); n = 1 + align(0x80000000);", "Position 4294967296 does not fit in 32 bits"},
        {"seek(0xFFFFFFFF); skip(0xFFFFFFFF);",
         "Jump to 8589934590 is beyond the end of the data (4563402760 bytes)"},
    };
    for (const auto& [script, error] : errors) {
        const Diagnostic diagnostic = session_.Apply(script).diagnostic;
        EXPECT_EQ(diagnostic.kind, DiagnosticKind::Evaluation) << script;
        EXPECT_EQ(diagnostic.message, error) << script;
    }
}

} // namespace
} // namespace bytrelle
