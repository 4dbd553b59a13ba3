/*
 * Presents the result tree as a hierarchy with one column, the root being the single top row. Each
 * index carries its node's id, and Shown decides whether an id may be looked up. NodeOf and
 * IndexOf both ask it, so during a change data, flags and parent answer with nothing and do not
 * touch the nodes.
 */
#include "ui/dataeditor/ResultTreeModel.h"

#include "model/ResultTree.h"

namespace bytrelle {

ResultTreeModel::ResultTreeModel(const ResultTree& tree, QObject* parent)
    : QAbstractItemModel(parent), tree_(tree) {}

void ResultTreeModel::BeginChange() {
    beginResetModel();
    // Set within the reset, so views that ask again at its end get an empty model until EndChange.
    changing_ = true;
    endResetModel();
}

void ResultTreeModel::EndChange() {
    beginResetModel();
    changing_ = false;
    endResetModel();
}

void ResultTreeModel::NodeChanged(NodeId node) {
    const QModelIndex at = IndexOf(node);
    if (at.isValid())
        emit dataChanged(at, at, {Qt::DisplayRole});
}

bool ResultTreeModel::Shown(NodeId node) const {
    // The changing_ test comes first, so the tree is not even asked for its size during a change.
    return !changing_ && node != kNoNode && node < tree_.NodeCount();
}

NodeId ResultTreeModel::NodeOf(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this)
        return kNoNode;
    const auto node = static_cast<NodeId>(index.internalId());
    // An index kept from before a change may carry an id that is now past the end; it gives
    // kNoNode.
    return Shown(node) ? node : kNoNode;
}

QModelIndex ResultTreeModel::IndexOf(NodeId node) const {
    if (!Shown(node))
        return {};
    // The row is the node's place among its siblings, not its id.
    return createIndex(static_cast<int>(tree_.RowOf(node)), 0, static_cast<quintptr>(node));
}

QModelIndex ResultTreeModel::index(int row, int column, const QModelIndex& parent) const {
    // rowCount also covers a changing tree, an empty one and a stale parent, so below this line
    // the parent is either the top level or a shown node.
    if (row < 0 || column != 0 || row >= rowCount(parent))
        return {};
    if (!parent.isValid())
        return createIndex(row, 0, static_cast<quintptr>(tree_.Root()));
    const NodeId child = tree_.ChildAt(NodeOf(parent), static_cast<std::size_t>(row));
    return child == kNoNode ? QModelIndex() : createIndex(row, 0, static_cast<quintptr>(child));
}

QModelIndex ResultTreeModel::parent(const QModelIndex& child) const {
    const NodeId node = NodeOf(child);
    if (node == kNoNode)
        return {};
    // A node whose parent is kNoNode gets an invalid index from IndexOf, which marks the top
    // level.
    return IndexOf(tree_.Parent(node));
}

int ResultTreeModel::rowCount(const QModelIndex& parent) const {
    if (changing_ || (parent.isValid() && parent.column() != 0))
        return 0;
    if (!parent.isValid())
        return tree_.NodeCount() > 0 ? 1 : 0;
    const NodeId node = NodeOf(parent);
    return node == kNoNode ? 0 : static_cast<int>(tree_.ChildCount(node));
}

int ResultTreeModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() && parent.column() != 0 ? 0 : 1;
}

bool ResultTreeModel::hasChildren(const QModelIndex& parent) const {
    if (!parent.isValid())
        return rowCount(parent) > 0;
    const NodeId node = NodeOf(parent);
    // The tree is asked directly, without counting the children as rowCount does.
    return node != kNoNode && parent.column() == 0 && tree_.HasChildren(node);
}

QVariant ResultTreeModel::data(const QModelIndex& index, int role) const {
    const NodeId node = NodeOf(index);
    if (node == kNoNode || role != Qt::DisplayRole)
        return {};
    return QString::fromStdString(tree_.NodeText(node));
}

Qt::ItemFlags ResultTreeModel::flags(const QModelIndex& index) const {
    return NodeOf(index) == kNoNode ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace bytrelle
