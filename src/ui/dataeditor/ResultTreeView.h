#pragma once
// The data editor's result tree view: one line per node, every line expanded and indented by its
// level, no header; the selection keeps the highlight colour when the view loses the focus.
// It follows the tree's changes through the tree's handlers and forwards the user's choice of
// line as currentNodeChanged.
//
// Lines come from ResultLineModel (row r is node r), so a tree of millions of nodes is shown
// without visiting its nodes; only the lines on screen are read.
#include "result/NodeStore.h"

#include <QListView>

#include <vector>

namespace bytrelle {

class ResultLineModel;
class ResultTree;

class ResultTreeView : public QListView {
    Q_OBJECT
public:
    explicit ResultTreeView(QWidget* parent = nullptr);
    ~ResultTreeView() override;

    // Shows the tree and follows its changes (not owned; it must outlive the view or be
    // released first with nullptr).
    void SetTree(ResultTree* tree);
    ResultLineModel* Model() const { return model_; }

    // The focused line's node, or kNoNode.
    NodeId FocusedNode() const;

    // Focuses the node's line, scrolls it into view and makes it the selected line; this
    // fires currentNodeChanged as a user's choice would.
    void FocusNode(NodeId node);

signals:
    // The focused line changed (by the user or through FocusNode); kNoNode when none is.
    void currentNodeChanged(bytrelle::NodeId node);

private:
    void onCurrentChanged(const QModelIndex& current);
    void ReleaseTree();

    ResultLineModel* model_ = nullptr;
    ResultTree* tree_ = nullptr;
    std::vector<int> handlers_; // on tree_
};

} // namespace bytrelle
