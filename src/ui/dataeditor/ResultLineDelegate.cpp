/*
 * Paints the lines of a flat list so that they look like a tree, using the level and children
 * roles of the model. paint and sizeHint must use the same indent, since helpEvent relies on the
 * size hint to tell whether a line is cut off.
 */
#include "ui/dataeditor/ResultLineDelegate.h"

#include "ui/dataeditor/ResultLineModel.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace bytrelle {

void ResultLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    // One step more than the level leaves room for the mark: level 0 starts its text at 16, level
    // 2 at 48.
    const int indent = (index.data(ResultLineModel::LevelRole).toInt() + 1) * kIndent;
    if (index.data(ResultLineModel::HasChildrenRole).toBool()) {
        const int side = 8;
        // The mark is centred in the step before the text, so at level 0 it begins 4 pixels from
        // the left edge.
        const QRect box(option.rect.left() + indent - kIndent + (kIndent - side) / 2,
                        option.rect.center().y() - side / 2, side, side);
        painter->save();
        painter->setPen(option.palette.color(QPalette::Mid));
        painter->drawRect(box);
        painter->drawLine(box.left() + 2, box.center().y(), box.right() - 2, box.center().y());
        painter->restore();
    }
    QStyleOptionViewItem shifted(option);
    shifted.rect.setLeft(option.rect.left() + indent);
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize ResultLineDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.rwidth() += (index.data(ResultLineModel::LevelRole).toInt() + 1) * kIndent;
    return size;
}

bool ResultLineDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                   const QStyleOptionViewItem& option, const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QRect line = option.rect;
    // The option's rectangle may be wider or narrower than the text, so the width needed decides
    // whether the line fits the viewport.
    line.setWidth(sizeHint(option, index).width());
    if (view->viewport()->rect().contains(line)) {
        QToolTip::hideText();
        return true;
    }
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view);
    return true;
}

} // namespace bytrelle
