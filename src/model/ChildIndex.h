#pragma once
// Random access to the children of every node (the n-th child, a child's row), which item
// views need and the pre-order records alone do not give. Built in one pass over the tree.
#include <cstdint>
#include <vector>

#include "model/NodeStore.h"

namespace bytrelle {

class ResultTree;

class ChildIndex {
public:
    explicit ChildIndex(const ResultTree& tree);

    // The number of nodes when the index was built.
    std::size_t NodeCount() const { return first_.empty() ? 0 : first_.size() - 1; }
    std::size_t ChildCount(NodeId node) const { return first_[node + 1] - first_[node]; }
    // kNoNode for a row outside the children.
    NodeId ChildAt(NodeId node, std::size_t row) const;
    // Position among its parent's children; 0 for the root.
    std::size_t RowOf(NodeId node) const;
    std::size_t MemoryBytes() const;

private:
    const ResultTree& tree_;
    std::vector<std::uint32_t> first_;  // node i's children are children_[first_[i] .. first_[i+1])
    std::vector<NodeId> children_;      // ids ascending within each node's run
};

} // namespace bytrelle
