#pragma once
// What the result tree needs of the view that shows it. The view reads the tree through
// ResultTree (node count, parent, children, DisplayText); it shows one line per node, every line
// expanded.
#include "model/NodeStore.h"

namespace bytrelle {

class ResultTreeObserver {
public:
    virtual ~ResultTreeObserver() = default;

    // Lines are about to be added or removed: the view must not read the tree until EndChange.
    // Changes nest; the view hears only the outermost pair.
    virtual void BeginChange() = 0;
    // Show the tree as it now is, every line expanded.
    virtual void EndChange() = 0;
    // Focus the node's line, scroll it into view and make it the selected line; this fires
    // the view's change event as a user's selection would.
    virtual void FocusNode(NodeId node) = 0;
    // The node's text changed.
    virtual void RepaintNode(NodeId node) = 0;
};

} // namespace bytrelle
