/*
 * Paints one caption per byte column above the hex and the character pane. SetLayout hands over
 * the positions the rows use and the sideways scroll, and paintEvent shifts the painter by that
 * scroll, so captions and bytes stay aligned.
 */
#include "ui/hexview/HexColumnHeader.h"

#include <QPainter>

namespace bytrelle {

HexColumnHeader::HexColumnHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("hexColumnHeader"));
}

void HexColumnHeader::SetLayout(const HexLayout& layout, int scrolled) {
    layout_ = layout;
    scrolled_ = scrolled;
    update();
}

// Column 10 is padded to "0a" and then raised to "0A".
QString HexColumnHeader::HexCaption(int column) { return QStringLiteral("%1").arg(column, 2, 16, QLatin1Char('0')).toUpper(); }

QString HexColumnHeader::CharCaption(int column) { return QString::number(column, 16).toUpper(); }

void HexColumnHeader::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.translate(-scrolled_, 0);
    const int baseline = QFontMetrics(font()).ascent();
    for (int column = 0; column < HexLayout::kBytesPerRow; ++column) {
        painter.drawText(layout_.HexCellX(column), baseline, HexCaption(column));
        painter.drawText(layout_.CharCellX(column), baseline, CharCaption(column));
    }
}

} // namespace bytrelle
