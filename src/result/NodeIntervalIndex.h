#pragma once
// The nodes of a result tree by their byte ranges, for trees whose nodes are not in offset
// order (a script that jumps reads a later field before an earlier one, and fields may
// overlap). A tree in offset order is searched by its pre-order and needs none of this.
//
// Each span is one stored node, or one run of packed nodes standing for all of them (its owner
// finds the covering node inside a run), so the index holds at most one span per record and
// run. Spans are sorted by start,
// and a tree of the largest ends over blocks of spans skips every block that ends too early.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "result/NodeStore.h"

namespace bytrelle {

class NodeIntervalIndex {
public:
    struct Span {
        std::int64_t Start = 0;
        std::int64_t End = 0;    // exclusive
        NodeId First = kNoNode;  // the node, or the run's first node
        std::uint32_t Count = 0; // 0: one node; else the nodes of a run
    };
    // A node that covers a selection, and its bytes.
    struct Cover {
        NodeId Node = kNoNode;
        std::uint64_t Extent = 0;
    };
    // The node of a run's span that covers [start, end] with the fewest bytes, the later one
    // on a tie; kNoNode when none does.
    using RunCover = std::function<Cover(const Span& run, std::int64_t start, std::int64_t end)>;

    bool Built() const { return built_; }
    // Forgets the spans: the tree changed.
    void Clear();
    // Takes the spans of the tree; those without bytes are dropped, as they cover nothing.
    void Build(std::vector<Span> spans);

    // The node that covers [start, end] (start <= end) with the smallest extent, the later
    // one in pre-order on equal extents; kNoNode when none covers. Inside a run, runCover
    // names the node.
    NodeId FindInnermost(std::int64_t start, std::int64_t end, const RunCover& runCover) const;

    // Calls visit(span) for each span that shares a byte with [start, end).
    template <typename Visit>
    void ForEachOverlapping(std::int64_t start, std::int64_t end, Visit&& visit) const {
        if (start >= end)
            return;
        ForEachCandidate(StartsBefore(end), start, [&](const Span& span) { visit(span); });
    }

    std::size_t MemoryBytes() const;

private:
    static constexpr std::size_t kBlock = 16;

    // The number of spans starting before offset, or at or before it.
    std::size_t StartsBefore(std::int64_t offset) const;
    std::size_t StartsAtOrBefore(std::int64_t offset) const;
    // Visits each of the first count spans whose end lies behind after.
    template <typename Visit>
    void ForEachCandidate(std::size_t count, std::int64_t after, Visit&& visit) const {
        if (count > 0)
            Descend(1, 0, leaves_, count, after, visit);
    }
    template <typename Visit>
    void Descend(std::size_t node, std::size_t firstBlock, std::size_t blocks, std::size_t count,
                 std::int64_t after, Visit& visit) const {
        if (firstBlock * kBlock >= count || maxEnd_[node] <= after)
            return;
        if (blocks == 1) {
            const std::size_t last = std::min(count, (firstBlock + 1) * kBlock);
            for (std::size_t i = firstBlock * kBlock; i < last; ++i)
                if (spans_[i].End > after)
                    visit(spans_[i]);
            return;
        }
        Descend(2 * node, firstBlock, blocks / 2, count, after, visit);
        Descend(2 * node + 1, firstBlock + blocks / 2, blocks / 2, count, after, visit);
    }

    std::vector<Span> spans_;          // by start
    std::vector<std::int64_t> maxEnd_; // heap-ordered tree over blocks: the largest end below
    std::size_t leaves_ = 0;           // blocks in the tree's bottom row, a power of two
    bool built_ = false;
};

} // namespace bytrelle
