#pragma once
// The result tree as an item model: one column, one row per node, the node's tree line as
// its text. Indexes carry the node id; rows come from the tree manager's child index, so the
// model keeps nothing per node and serves trees of millions of nodes.
//
// While the tree manager changes the tree (between BeginChange and EndChange) the model shows
// no rows, so no view reads nodes that are being added or removed.
#include "model/NodeStore.h"

#include <QAbstractItemModel>

namespace bytrelle {

class ResultTree;

class ResultTreeModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit ResultTreeModel(const ResultTree& tree, QObject* parent = nullptr);

    // The tree is about to change / has changed: the model empties / shows it again.
    void BeginChange();
    void EndChange();
    // The node's text changed.
    void NodeChanged(NodeId node);

    NodeId NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(NodeId node) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    bool Shown(NodeId node) const;

    const ResultTree& tree_;
    bool changing_ = false;
};

} // namespace bytrelle
