/*
 * Shows one result tree at a time through a line model made for it. SetTree removes the handlers
 * from the earlier tree, swaps the model, then registers handlers that pass the new tree's change
 * events to it. A change of the current line reaches onCurrentChanged, which turns the index into
 * a node and emits the signal.
 */
#include "ui/dataeditor/ResultTreeView.h"

#include "result/ResultTree.h"
#include "ui/dataeditor/ResultLineDelegate.h"
#include "ui/dataeditor/ResultLineModel.h"

namespace bytrelle {

ResultTreeView::ResultTreeView(QWidget* parent) : QListView(parent) {
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(100000);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new ResultLineDelegate(this));
    // The unfocused selection keeps the colours of the focused one.
    QPalette colours = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

ResultTreeView::~ResultTreeView() { ReleaseTree(); }

void ResultTreeView::SetTree(ResultTree* tree) {
    ReleaseTree();
    if (tree == nullptr)
        return;
    auto* model = new ResultLineModel(*tree, this);
    setModel(model);
    // Deleted only after setModel has moved the view to the new model, so the view does not point
    // at a deleted one.
    delete model_;
    model_ = model;
    // setModel gives the view a new selection model, so this connection is made again for each
    // tree.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
    tree_ = tree;
    // The handlers capture the raw model pointer, so they must be off the tree before that model
    // is deleted; the ReleaseTree call at the top sees to that.
    handlers_ = {
        tree->AddChangeBeginHandler([model] { model->BeginChange(); }),
        tree->AddChangeEndHandler([model] { model->EndChange(); }),
        tree->AddNodeChangedHandler([model](NodeId node) { model->NodeChanged(node); }),
    };
}

void ResultTreeView::ReleaseTree() {
    if (tree_ != nullptr)
        for (const int id : handlers_)
            tree_->RemoveHandler(id);
    handlers_.clear();
    tree_ = nullptr;
}

NodeId ResultTreeView::FocusedNode() const {
    return model_ != nullptr ? model_->NodeOf(currentIndex()) : kNoNode;
}

void ResultTreeView::FocusNode(NodeId node) {
    if (model_ == nullptr)
        return;
    const QModelIndex at = model_->IndexOf(node);
    if (!at.isValid())
        return;
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
}

void ResultTreeView::onCurrentChanged(const QModelIndex& current) {
    emit currentNodeChanged(model_ != nullptr ? model_->NodeOf(current) : kNoNode);
}

} // namespace bytrelle
