/*
 * Walks the nodes once by id and takes each line's depth from a stack of subtree ends, without
 * recursion or parent lookups.
 */
#include "result/TreeReport.h"

#include <string>
#include <vector>

#include "result/ResultTree.h"

namespace bytrelle {

void WriteTreeReport(const ResultTree& tree, std::ostream& out) {
    constexpr std::size_t kBlock = 1 << 16;
    std::string block;
    block.reserve(kBlock + 1024);
    std::vector<NodeId> openEnds; // subtree ends of the current node's ancestors
    const auto count = static_cast<NodeId>(tree.NodeCount());
    for (NodeId node = 0; node < count; ++node) {
        // An end is one past the subtree's last node: at node 3, ends 5 and 3 lose the 3, leaving
        // depth 1.
        while (!openEnds.empty() && openEnds.back() <= node)
            openEnds.pop_back();
        block.append(4 * openEnds.size(), ' ');
        block += tree.HasChildren(node) ? '+' : '-';
        tree.AppendNodeText(node, block);
        block += '\n';
        // Pushed after the indent is written, so a node does not count as its own ancestor.
        openEnds.push_back(tree.SubtreeEnd(node));
        if (block.size() >= kBlock) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

} // namespace bytrelle
