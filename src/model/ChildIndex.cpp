/*
 * Groups node ids by parent in one flat array with a counting sort, so a child is found directly
 * by its row and a row by binary search. RowOf still asks the tree for the parent, so the tree
 * must outlive the index.
 */
#include "model/ChildIndex.h"

#include <algorithm>

#include "model/ResultTree.h"

namespace bytrelle {

ChildIndex::ChildIndex(const ResultTree& tree) : tree_(tree) {
    const std::size_t count = tree.NodeCount();
    first_.assign(count + 1, 0);
    // Counts go one slot high so that the running sums become start positions: with nodes 1 and 2
    // under 0 and node 3 under 1, first_ turns from 0,2,1,0,0 into 0,2,3,3,3.
    for (NodeId node = 0; node < count; ++node)
        if (const NodeId parent = tree.Parent(node); parent != kNoNode)
            ++first_[parent + 1];
    for (std::size_t i = 1; i <= count; ++i)
        first_[i] += first_[i - 1];
    children_.resize(first_[count]);
    std::vector<std::uint32_t> next(first_.begin(), first_.end() - 1);
    for (NodeId node = 0; node < count; ++node)
        if (const NodeId parent = tree.Parent(node); parent != kNoNode)
            children_[next[parent]++] = node;
}

NodeId ChildIndex::ChildAt(NodeId node, std::size_t row) const {
    return row < ChildCount(node) ? children_[first_[node] + row] : kNoNode;
}

std::size_t ChildIndex::RowOf(NodeId node) const {
    const NodeId parent = tree_.Parent(node);
    if (parent == kNoNode)
        return 0;
    const auto begin = children_.begin() + first_[parent];
    const auto end = children_.begin() + first_[parent + 1];
    return static_cast<std::size_t>(std::lower_bound(begin, end, node) - begin);
}

std::size_t ChildIndex::MemoryBytes() const {
    return first_.capacity() * sizeof(std::uint32_t) + children_.capacity() * sizeof(NodeId);
}

} // namespace bytrelle
