#pragma once
// The data editor's result tree view: one line per node, every line expanded and indented by its
// level, no header; the selection keeps the highlight colour when the view loses the focus.
// It implements what the tree manager needs of a view and forwards the user's choice of line
// as currentNodeChanged.
//
// Lines come from ResultLineModel (row r is node r), so a tree of millions of nodes is shown
// without visiting its nodes; only the lines on screen are read.
#include "model/ResultTreeObserver.h"

#include <QListView>

namespace bytrelle {

class ResultLineModel;
class ResultTree;

class ResultTreeView : public QListView, public ResultTreeObserver {
    Q_OBJECT
public:
    explicit ResultTreeView(QWidget* parent = nullptr);
    ~ResultTreeView() override;

    // Shows the tree (not owned; it must outlive the view or be replaced first).
    void SetTree(const ResultTree& tree);
    ResultLineModel* Model() const { return model_; }

    // The focused line's node, or kNoNode.
    NodeId FocusedNode() const;

    // ResultTreeObserver
    void BeginChange() override;
    void EndChange() override;
    void FocusNode(NodeId node) override;
    void RepaintNode(NodeId node) override;

signals:
    // The focused line changed (by the user or through FocusNode); kNoNode when none is.
    void currentNodeChanged(bytrelle::NodeId node);

private:
    void onCurrentChanged(const QModelIndex& current);

    ResultLineModel* model_ = nullptr;
};

} // namespace bytrelle
