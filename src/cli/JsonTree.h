#pragma once
// The result tree as JSON: one object per node with its children nested.
#include <ostream>

namespace bytrelle {
class ResultTree;
}

namespace bytrelle::cli {

void WriteJsonTree(const ResultTree& tree, std::ostream& out);

} // namespace bytrelle::cli
