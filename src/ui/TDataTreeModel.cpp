/*
 * Presents a TTreeMgr as a one-column, read-only Qt item model without copying its nodes. Each
 * index carries its NodeId as internal id; NodeOf and IndexOf translate between the two and reject
 * what Shown does not allow. Between BeginChange and EndChange the model reports itself as empty,
 * so views do not reach into the tree while it is being changed.
 */
#include "ui/TDataTreeModel.h"

#include "model/TreeMgr.h"

namespace bytrelle {

TDataTreeModel::TDataTreeModel(const TTreeMgr& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {}

// The reset is completed at once with changing_ set, so views drop their indexes and find no rows
// before the tree is touched. Calls do not nest: the first EndChange shows the tree again.
void TDataTreeModel::BeginChange() {
    beginResetModel();
    changing_ = true;
    endResetModel();
}

void TDataTreeModel::EndChange() {
    beginResetModel();
    changing_ = false;
    endResetModel();
}

void TDataTreeModel::NodeChanged(NodeId node) {
    const QModelIndex at = IndexOf(node);
    if (at.isValid())
        emit dataChanged(at, at, {Qt::DisplayRole});
}

// The upper bound rejects ids kept from a time when the tree had more nodes.
bool TDataTreeModel::Shown(NodeId node) const {
    return !changing_ && node != kNoNode && node < tree_.NodeCount();
}

NodeId TDataTreeModel::NodeOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return kNoNode;
    const auto node = static_cast<NodeId>(index.internalId());
    return Shown(node) ? node : kNoNode;
}

QModelIndex TDataTreeModel::IndexOf(NodeId node) const {
    if (!Shown(node))
        return {};
    return createIndex(static_cast<int>(tree_.RowOf(node)), 0, static_cast<quintptr>(node));
}

QModelIndex TDataTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // During a change rowCount is 0, so this test also refuses every index then.
    if (row < 0 || column != 0 || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, 0, static_cast<quintptr>(tree_.Root()));
    const NodeId child = tree_.ChildAt(NodeOf(parent), static_cast<std::size_t>(row));
    return child == kNoNode ? QModelIndex() : createIndex(row, 0, static_cast<quintptr>(child));
}

QModelIndex TDataTreeModel::parent(const QModelIndex& child) const {
    const NodeId node = NodeOf(child);
    if (node == kNoNode)
        return {};
    return IndexOf(tree_.Parent(node));
}

int TDataTreeModel::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, as is usual for Qt tree models.
    if (changing_ || (parent.isValid() && parent.column() != 0))
        return 0;
    // The top level holds just the root: one row, or none for an empty tree.
    if (!parent.isValid())
        return tree_.NodeCount() > 0 ? 1 : 0;
    const NodeId node = NodeOf(parent);
    return node == kNoNode ? 0 : static_cast<int>(tree_.ChildCount(node));
}

int TDataTreeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() && parent.column() != 0 ? 0 : 1;
}

bool TDataTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return rowCount(parent) > 0;
    const NodeId node = NodeOf(parent);
    return node != kNoNode && parent.column() == 0 && tree_.HasChildren(node);
}

QVariant TDataTreeModel::data(const QModelIndex& index, int role) const {
    const NodeId node = NodeOf(index);
    if (node == kNoNode || role != Qt::DisplayRole)
        return {};
    return QString::fromStdString(tree_.NodeText(node));
}

Qt::ItemFlags TDataTreeModel::flags(const QModelIndex& index) const {
    return NodeOf(index) == kNoNode ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace bytrelle
