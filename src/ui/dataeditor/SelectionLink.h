#pragma once
// The link between the result tree's focus and the hex caret: a move of the caret focuses the
// innermost node under the selection, and a node that gets the focus becomes the selection. While
// one follows the other the link is held, so neither follows back. An inspector's edit holds it
// too: it writes bytes, which moves the caret, and that must not move the tree's focus.
#include "result/NodeStore.h"

#include <functional>

namespace bytrelle {

class DataSession;
class Inspector;
class ResultTreeView;

class SelectionLink {
public:
    SelectionLink(DataSession& session, ResultTreeView& tree) : session_(session), tree_(tree) {}

    // The hex caret or selection moved.
    void FollowHexSelection();
    // The tree focused the node: its bytes become the selection (a node without bytes: the
    // caret goes where it would start, nothing selected).
    void FollowFocusedNode(NodeId node);
    // The node's items go to the inspector, their edits holding the link.
    void FillInspector(NodeId node, Inspector& inspector);

private:
    // Runs fn with the link held.
    void Holding(const std::function<void()>& fn);
    void ShowNodeInHex(NodeId node);

    DataSession& session_;
    ResultTreeView& tree_;
    bool held_ = false;
};

} // namespace bytrelle
