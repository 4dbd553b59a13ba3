// Finding and replacing patterns, with and without case, across the scanner's chunk borders.
#include "HexTestSupport.h"
#include "hex/ByteFinder.h"
#include "hex/HexDocument.h"
#include "hex/MemoryByteSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace bytrelle::test {
namespace {

// The same bytes without the in-memory fast path, so the scanner must copy chunks.
class CopyOnlySource final : public IByteSource {
public:
    explicit CopyOnlySource(const IByteSource& inner) : inner_(inner) {}
    uint64_t Size() const override { return inner_.Size(); }
    size_t Read(uint64_t offset, size_t n, uint8_t* dst) const override { return inner_.Read(offset, n, dst); }

private:
    // Held by reference and not owned, so the wrapped source must outlive this one.
    const IByteSource& inner_;
};

// Reference result for FindAll: the matches from left to right, none overlapping another. The
// pattern must not be empty, because std::search would then match at the same place again and
// again and the loop would never end on non-empty data.
std::vector<uint64_t> NaiveFindAll(const std::vector<uint8_t>& data, const std::vector<uint8_t>& pattern) {
    std::vector<uint64_t> found;
    for (auto it = data.begin();;) {
        it = std::search(it, data.end(), pattern.begin(), pattern.end());
        if (it == data.end())
            return found;
        found.push_back(static_cast<uint64_t>(it - data.begin()));
        // Resumes behind the whole match, so "BB" in "BBB" counts once, at 0. The step cannot pass
        // the end, since the match lay fully inside the data.
        it += static_cast<std::ptrdiff_t>(pattern.size());
    }
}

TEST(HexFind, LowestMatchFromStartThatEndsByTheLimit) {
    HexDocument doc;
    // Nine bytes with matches at 0, 3 and 6. Both bounds given to Find are inclusive offsets, so 8
    // is the last byte.
    doc.LoadBytes(B("abcabcabc"));
    const auto abc = B("abc");
    EXPECT_EQ(doc.Find(abc, 0, 8, false), 0);
    EXPECT_EQ(doc.Find(abc, 1, 8, false), 3);
    EXPECT_EQ(doc.Find(abc, 7, 8, false), -1);
    EXPECT_EQ(doc.Find(abc, 4, 7, false), -1); // the match at 6 would end at 8
    EXPECT_EQ(doc.Find(abc, 4, 8, false), 6);
    EXPECT_EQ(doc.Find(abc, 0, 1000, false), 0); // a limit beyond the data is the last byte
    // A start above the limit is an empty range and gives -1 rather than an error, as do an empty
    // pattern and one longer than the data.
    EXPECT_EQ(doc.Find(abc, 5, 2, false), -1);
    EXPECT_EQ(doc.Find({}, 0, 8, false), -1);
    EXPECT_EQ(doc.Find(B("abcabcabca"), 0, 8, false), -1);
}

TEST(HexFind, IgnoringCaseMatchesAnyCaseOfAsciiLetters) {
    HexDocument doc;
    doc.LoadBytes(B("..hi..HI..Hi..hI\xC3\x89"));
    for (const char* pattern : {"Hi", "hi", "HI"}) {
        std::vector<int64_t> found;
        // Each search restarts one byte behind the last hit, and -1 ends the loop. The limit of 99
        // lies beyond the 18 bytes of data and so stands for all of them.
        for (int64_t at = doc.Find(B(pattern), 0, 99, true); at >= 0; at = doc.Find(B(pattern), at + 1, 99, true))
            found.push_back(at);
        EXPECT_EQ(found, (std::vector<int64_t>{2, 6, 10, 14})) << pattern;
    }
    EXPECT_EQ(doc.Find(B("Hi"), 0, 99, false), 10);
    // The pattern is the UTF-8 form of a lower-case accented e and the data ends in its upper-case
    // form. Their second bytes, A9 and 89, differ only in bit 0x20, as ASCII cases do, so folding
    // by that bit alone would match here by mistake.
    EXPECT_EQ(doc.Find(B("\xC3\xA9"), 0, 99, true), -1); // only ASCII letters fold
}

TEST(HexFind, MatchesAcrossChunkBordersAreFoundOnceAndInOrder) {
    // Large enough for several scanner chunks; two symbols make matches frequent.
    std::mt19937 rng(7);
    std::vector<uint8_t> data(5 << 20);
    for (auto& b : data)
        b = (rng() & 1) ? 'a' : 'B';
    const MemoryByteSource memory(data);
    const CopyOnlySource copied(memory);
    // The pattern of nothing but "a" can overlap itself, so each match depends on where the one
    // before it ended. A scanner that forgot this at a chunk border would report other offsets
    // than the reference.
    for (const auto& pattern : {B("aBBa"), B("aaaaaaaaaaaa"), B("B")}) {
        const auto expected = NaiveFindAll(data, pattern);
        // Without this check a finder that finds nothing would pass against an empty expectation.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(ByteFinder(pattern, false).FindAll(memory, 0), expected);
        EXPECT_EQ(ByteFinder(pattern, false).FindAll(copied, 0), expected);
        std::vector<uint8_t> lower = pattern;
        // Setting bit 0x20 turns 'B' (0x42) into 'b' (0x62) and leaves 'a' as it is. The data
        // holds only 'a' and 'B', so ignoring case adds no matches and the same expected list
        // applies.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](uint8_t c) { return c | 0x20; });
        EXPECT_EQ(ByteFinder(lower, true).FindAll(memory, 0), expected);
    }
}

TEST(HexFind, PatternStraddlingEachChunkBorderPosition) {
    constexpr uint64_t kBorder = 4 << 20;
    // Six positions: the four bytes end just before the border, straddle it in three ways, start
    // on it, and start one byte behind it.
    for (uint64_t at = kBorder - 4; at <= kBorder + 1; ++at) {
        std::vector<uint8_t> data(kBorder * 2, 0);
        std::copy_n("WXYZ", 4, data.begin() + static_cast<std::ptrdiff_t>(at));
        const MemoryByteSource memory(std::move(data));
        EXPECT_EQ(ByteFinder(B("WXYZ"), false).Find(memory, 0, memory.Size() - 1), static_cast<int64_t>(at));
        EXPECT_EQ(ByteFinder(B("wxyz"), true).Find(memory, 0, memory.Size() - 1), static_cast<int64_t>(at));
        // The last pattern byte is at at + 3, so a limit of at + 2 cuts the match off by one byte.
        EXPECT_EQ(ByteFinder(B("WXYZ"), false).Find(memory, 0, at + 2), -1);
    }
}

TEST(HexReplaceAll, IgnoringCaseKeepsReplacementCaseAndIsOneUndoStep) {
    HexDocument doc;
    doc.LoadBytes(B("Hi hI hi ho"));
    EXPECT_EQ(doc.ReplaceAll(B("HI"), B("Yo"), 0, true), 3u);
    EXPECT_EQ(ReadAll(doc.Bytes()), B("Yo Yo Yo ho"));
    // The caret lands on the start of the last replacement, not behind it.
    EXPECT_EQ(doc.CaretOffset(), 6);
    doc.Undo();
    EXPECT_EQ(ReadAll(doc.Bytes()), B("Hi hI hi ho"));
    EXPECT_FALSE(doc.CanUndo());
}

TEST(HexReplaceAll, FromOffsetAndDeletingMatches) {
    HexDocument doc;
    doc.LoadBytes({0, 1, 0, 2, 0});
    // Starting at 1 spares the zero at offset 0. The empty replacement deletes those at 2 and 4.
    EXPECT_EQ(doc.ReplaceAll(std::vector<uint8_t>{0}, {}, 1, false), 2u);
    EXPECT_EQ(ReadAll(doc.Bytes()), (std::vector<uint8_t>{0, 1, 2}));
}

} // namespace
} // namespace bytrelle::test
