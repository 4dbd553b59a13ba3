/*
 * Shows a TTreeMgr as a flat list of lines and translates between the list's current index and
 * node ids. SetTree has to come first: until then focusing, repainting and the change calls do
 * nothing, and FocusedNode gives kNoNode. Changes to the tree belong between BeginChange and
 * EndChange, which the model handles.
 */
#include "ui/TDataTreeView.h"

#include "ui/TDataLineDelegate.h"
#include "ui/TDataLineModel.h"

namespace bytrelle {

TDataTreeView::TDataTreeView(QWidget* parent) : QListView(parent) {
    // Equal item sizes spare Qt from measuring each line, and the batched layout returns to the
    // event loop between portions of 100000 lines.
    setUniformItemSizes(true);
    setLayoutMode(QListView::Batched);
    setBatchSize(100000);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setItemDelegate(new TDataLineDelegate(this));
    // The unfocused selection keeps the colours of the focused one.
    QPalette colours = palette();
    for (const auto role : {QPalette::Highlight, QPalette::HighlightedText})
        colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
    setPalette(colours);
}

TDataTreeView::~TDataTreeView() = default;

void TDataTreeView::SetTree(const TTreeMgr& tree) {
    auto* model = new TDataLineModel(tree, this);
    // The view moves to the new model before the old one is deleted. setModel also creates a new
    // selection model, so the connection below must be made again for each tree.
    setModel(model);
    delete model_;
    model_ = model;
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
}

NodeId TDataTreeView::FocusedNode() const {
    return model_ != nullptr ? model_->NodeOf(currentIndex()) : kNoNode;
}

void TDataTreeView::BeginChange() {
    if (model_ != nullptr)
        model_->BeginChange();
}

void TDataTreeView::EndChange() {
    if (model_ != nullptr)
        model_->EndChange();
}

void TDataTreeView::FocusNode(NodeId node) {
    if (model_ == nullptr)
        return;
    const QModelIndex at = model_->IndexOf(node);
    // A node that has no index in the model leaves the current selection as it is.
    if (!at.isValid())
        return;
    // A move to another line also emits currentNodeChanged, so a listener that calls FocusNode
    // will be notified again.
    selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    scrollTo(at);
}

void TDataTreeView::RepaintNode(NodeId node) {
    if (model_ != nullptr)
        model_->NodeChanged(node);
}

void TDataTreeView::onCurrentChanged(const QModelIndex& current) {
    emit currentNodeChanged(model_ != nullptr ? model_->NodeOf(current) : kNoNode);
}

} // namespace bytrelle
