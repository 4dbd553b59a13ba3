#pragma once
// Draws a line of the result tree indented by its node's level, with a small box mark before
// nodes that have children, as a tree view draws an expanded branch. A line cut off by the
// view's edge shows its whole text as a tooltip.
#include <QStyledItemDelegate>

namespace bytrelle {

class ResultLineDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int kIndent = 16;

    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

} // namespace bytrelle
