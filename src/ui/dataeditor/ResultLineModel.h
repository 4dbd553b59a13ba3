#pragma once
// The result tree as the lines the tree view shows. Every node is shown expanded, so the
// lines are the nodes in pre-order: row r is node r. The model keeps nothing per node; a view
// over it lays out millions of lines at once, where a tree view would visit every node to
// expand it.
//
// While the tree changes (between BeginChange and EndChange) the model shows
// no rows, so no view reads nodes that are being added or removed.
#include "result/NodeStore.h"

#include <QAbstractListModel>

namespace bytrelle {

class ResultTree;

class ResultLineModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        LevelRole = Qt::UserRole,  // int: the node's depth, the root 0
        HasChildrenRole,           // bool
    };

    explicit ResultLineModel(const ResultTree& tree, QObject* parent = nullptr);

    void BeginChange();
    void EndChange();
    void NodeChanged(NodeId node);

    NodeId NodeOf(const QModelIndex& index) const;
    QModelIndex IndexOf(NodeId node) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const ResultTree& tree_;
    bool changing_ = false;
};

} // namespace bytrelle
