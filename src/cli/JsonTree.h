#pragma once
// The result tree as JSON: one object per node with its children nested.
#include <ostream>

namespace bytrelle {
class TTreeMgr;
}

namespace bytrelle::cli {

void WriteJsonTree(const TTreeMgr& tree, std::ostream& out);

} // namespace bytrelle::cli
