#include "ui/dataeditor/ResultTreeView.h"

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

ResultTreeView::~ResultTreeView() = default;

void ResultTreeView::SetTree(const ResultTree& tree) {
    auto* model = new ResultLineModel(tree, this);
    setModel(model);
    delete model_;
    model_ = model;
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { onCurrentChanged(current); });
}

NodeId ResultTreeView::FocusedNode() const {
    return model_ != nullptr ? model_->NodeOf(currentIndex()) : kNoNode;
}

void ResultTreeView::BeginChange() {
    if (model_ != nullptr)
        model_->BeginChange();
}

void ResultTreeView::EndChange() {
    if (model_ != nullptr)
        model_->EndChange();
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

void ResultTreeView::RepaintNode(NodeId node) {
    if (model_ != nullptr)
        model_->NodeChanged(node);
}

void ResultTreeView::onCurrentChanged(const QModelIndex& current) {
    emit currentNodeChanged(model_ != nullptr ? model_->NodeOf(current) : kNoNode);
}

} // namespace bytrelle
