#pragma once
// The text report of a result tree: one line per node in pre-order, 4 spaces per level, "+"
// for a node with children or "-" for one without, then the node's tree line.
#include <ostream>

namespace bytrelle {

class ResultTree;

// Writes the report, each line ended by a line feed, in large blocks.
void WriteTreeReport(const ResultTree& tree, std::ostream& out);

} // namespace bytrelle
