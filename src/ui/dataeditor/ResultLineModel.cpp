/*
 * Presents the result tree as a flat list in which the row number is the node id. Conversions are
 * therefore a cast and a range check against rowCount. During a change rowCount is 0, so NodeOf
 * finds no node, and data and flags never reach the tree.
 */
#include "ui/dataeditor/ResultLineModel.h"

#include "result/ResultTree.h"

#include <limits>

namespace bytrelle {

ResultLineModel::ResultLineModel(const ResultTree& tree, QObject* parent)
    : QAbstractListModel(parent), tree_(tree) {}

void ResultLineModel::BeginChange() {
    beginResetModel();
    // The flag flips inside the reset, so views that read the model again when it ends find no
    // rows.
    changing_ = true;
    endResetModel();
}

void ResultLineModel::EndChange() {
    beginResetModel();
    changing_ = false;
    endResetModel();
}

void ResultLineModel::NodeChanged(NodeId node) {
    const QModelIndex at = IndexOf(node);
    // While the tree is changing no index is valid, and the signal is left out.
    if (at.isValid())
        emit dataChanged(at, at, {Qt::DisplayRole});
}

NodeId ResultLineModel::NodeOf(const QModelIndex& index) const {
    // The row is checked again because an index kept from before a change may lie past the present
    // end.
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return kNoNode;
    return static_cast<NodeId>(index.row());
}

QModelIndex ResultLineModel::IndexOf(NodeId node) const {
    // The id is compared in 64 bits, so a large one is not cut down to a row that exists.
    if (node == kNoNode || static_cast<qint64>(node) >= rowCount())
        return {};
    return index(static_cast<int>(node), 0);
}

int ResultLineModel::rowCount(const QModelIndex& parent) const {
    // A list has rows only at the top level; no line has children of its own.
    if (changing_ || parent.isValid())
        return 0;
    // Item views count rows in int; a tree beyond that shows its first 2^31 - 1 lines.
    return static_cast<int>(
        std::min<std::size_t>(tree_.NodeCount(), std::numeric_limits<int>::max()));
}

QVariant ResultLineModel::data(const QModelIndex& index, int role) const {
    const NodeId node = NodeOf(index);
    if (node == kNoNode)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(tree_.NodeText(node));
    case LevelRole:
        return tree_.Level(node);
    case HasChildrenRole:
        return tree_.HasChildren(node);
    default:
        return {};
    }
}

Qt::ItemFlags ResultLineModel::flags(const QModelIndex& index) const {
    return NodeOf(index) == kNoNode ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace bytrelle
