/*
 * Finds the smallest span covering a selection by pairing a start-sorted array with a binary tree
 * of block maxima. Build drops empty spans, sorts the rest and fills maxEnd_ from the leaves up. A
 * query binary-searches how many spans start early enough, then the tree walk skips blocks whose
 * largest end is too small. spans_, maxEnd_ and leaves_ describe one another, so Build and Clear
 * change them together.
 */
#include "result/NodeIntervalIndex.h"

#include <algorithm>
#include <limits>

namespace bytrelle {
namespace {

// The lowest possible end is at or below whatever offset a query asks for, so unused leaves are
// skipped.
constexpr std::int64_t kNoEnd = std::numeric_limits<std::int64_t>::min();

std::uint64_t Extent(std::int64_t start, std::int64_t end) {
    // Subtracting as unsigned keeps a span from a very negative start to a large end from
    // overflowing.
    return static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(start);
}

using Span = NodeIntervalIndex::Span;

// Pre-order is mostly in offset order, broken where the script jumped: the spans are merged
// from those runs, which takes a few passes when it jumped a few times.
void SortByStart(std::vector<Span>& spans) {
    // Equal starts do not break a run, and inplace_merge is stable, so such spans keep their given
    // order.
    const auto before = [](const Span& a, const Span& b) { return a.Start < b.Start; };
    std::vector<std::size_t> runs{0}; // where each sorted run begins, then the end
    for (std::size_t i = 1; i < spans.size(); ++i)
        if (spans[i].Start < spans[i - 1].Start)
            runs.push_back(i);
    runs.push_back(spans.size());
    // Each pass merges neighbouring runs in pairs. Starts 0 4 8 2 6 1 give runs {0,3,5,6}, then
    // {0,5,6}, then {0,6}, where only one run is left; a last run without a partner is carried
    // over.
    while (runs.size() > 2) {
        std::vector<std::size_t> merged;
        merged.reserve(runs.size() / 2 + 2);
        for (std::size_t r = 0; r + 1 < runs.size(); r += 2) {
            merged.push_back(runs[r]);
            if (r + 2 < runs.size())
                std::inplace_merge(spans.begin() + static_cast<std::ptrdiff_t>(runs[r]),
                                   spans.begin() + static_cast<std::ptrdiff_t>(runs[r + 1]),
                                   spans.begin() + static_cast<std::ptrdiff_t>(runs[r + 2]),
                                   before);
        }
        merged.push_back(spans.size());
        runs = std::move(merged);
    }
}

} // namespace

void NodeIntervalIndex::Clear() {
    spans_ = {};
    maxEnd_ = {};
    leaves_ = 0;
    built_ = false;
}

void NodeIntervalIndex::Build(std::vector<Span> spans) {
    std::erase_if(spans, [](const Span& span) { return span.End <= span.Start; });
    SortByStart(spans);
    spans_ = std::move(spans);
    const std::size_t blocks = (spans_.size() + kBlock - 1) / kBlock;
    // A power of two lets every inner node have two children: 33 spans make 3 blocks, 4 leaves and
    // 8 entries, with the root at 1 and the leaves from 4.
    leaves_ = 1;
    while (leaves_ < blocks)
        leaves_ *= 2;
    maxEnd_.assign(2 * leaves_, kNoEnd);
    for (std::size_t i = 0; i < spans_.size(); ++i) {
        std::int64_t& leaf = maxEnd_[leaves_ + i / kBlock];
        leaf = std::max(leaf, spans_[i].End);
    }
    // Children are filled before parents by counting down. With a single leaf the loop does not
    // run, since that leaf is already the root.
    for (std::size_t node = leaves_ - 1; node >= 1; --node)
        maxEnd_[node] = std::max(maxEnd_[2 * node], maxEnd_[2 * node + 1]);
    built_ = true;
}

std::size_t NodeIntervalIndex::StartsBefore(std::int64_t offset) const {
    return static_cast<std::size_t>(
        std::partition_point(spans_.begin(), spans_.end(),
                             [offset](const Span& span) { return span.Start < offset; }) -
        spans_.begin());
}

std::size_t NodeIntervalIndex::StartsAtOrBefore(std::int64_t offset) const {
    return static_cast<std::size_t>(
        std::partition_point(spans_.begin(), spans_.end(),
                             [offset](const Span& span) { return span.Start <= offset; }) -
        spans_.begin());
}

NodeId NodeIntervalIndex::FindInnermost(std::int64_t start, std::int64_t end,
                                        const RunCover& runCover) const {
    Cover best;
    const auto offer = [&](const Cover& cover) {
        if (cover.Node == kNoNode)
            return;
        if (best.Node == kNoNode || cover.Extent < best.Extent ||
            (cover.Extent == best.Extent && cover.Node > best.Node))
            best = cover;
    };
    // Candidates start at or before start and end behind end, so the byte at end is itself
    // covered.
    ForEachCandidate(StartsAtOrBefore(start), end, [&](const Span& span) {
        offer(span.Count == 0 ? Cover{span.First, Extent(span.Start, span.End)}
                              : runCover(span, start, end));
    });
    return best.Node;
}

std::size_t NodeIntervalIndex::MemoryBytes() const {
    return spans_.capacity() * sizeof(Span) + maxEnd_.capacity() * sizeof(std::int64_t);
}

} // namespace bytrelle
