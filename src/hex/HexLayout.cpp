/*
 * Does the arithmetic between data offsets, rows, pixels and scroll bar values. An object keeps
 * just the character width, line height and gutter size; top row, data size and view height come
 * with each call, so nothing here goes stale after an edit or a scroll.
 */
#include "hex/HexLayout.h"

#include <algorithm>

namespace bytrelle {

// Width and height are at least 1 because other methods divide by them.
HexLayout::HexLayout(int charWidth, int lineHeight, int gutterChars)
    : charWidth_(std::max(charWidth, 1)), lineHeight_(std::max(lineHeight, 1)),
      gutterChars_(std::max(gutterChars, 0)) {}

uint64_t HexLayout::MaxTopRow(uint64_t dataSize, int visibleRows) {
    const uint64_t rows = RowCount(dataSize);
    const auto shown = static_cast<uint64_t>(std::max(visibleRows, 1));
    return rows > shown ? rows - shown : 0;
}

uint64_t HexLayout::TopRowShowing(uint64_t row, uint64_t topRow, int visibleRows) {
    const auto shown = static_cast<uint64_t>(std::max(visibleRows, 1));
    if (row < topRow)
        return row;
    // Scrolls down just far enough to make the row the last one shown: row 30 with top row 10 and
    // 20 rows gives 11.
    if (row - topRow >= shown)
        return row - shown + 1;
    return topRow;
}

int HexLayout::HexCellX(int column) const {
    const int chars = HexStartChar() + 3 * column + (column >= kBytesPerRow / 2 ? 1 : 0);
    return chars * charWidth_;
}

int HexLayout::CharCellX(int column) const { return (CharStartChar() + column) * charWidth_; }

int HexLayout::FullRows(int viewportHeight) const {
    return std::max(viewportHeight / lineHeight_, 1);
}

int HexLayout::PartialRows(int viewportHeight) const {
    // Rounds up to count a row cut off at the bottom: 50 pixels at line height 20 give 3, where
    // FullRows gives 2.
    return std::max((viewportHeight + lineHeight_ - 1) / lineHeight_, 1);
}

HexLayout::Hit HexLayout::HitTest(int x, int y, uint64_t topRow, uint64_t dataSize) const {
    Hit hit;
    // Row: floor division, so that points above the view give the rows above it.
    const int rowsDown = y >= 0 ? y / lineHeight_ : -((-y + lineHeight_ - 1) / lineHeight_);
    uint64_t row = topRow;
    // Compared first because rows are unsigned: 3 rows above row 2 must give 0, not wrap.
    if (rowsDown < 0)
        row = static_cast<uint64_t>(-static_cast<int64_t>(rowsDown)) > topRow ? 0 : topRow + rowsDown;
    else
        row = topRow + static_cast<uint64_t>(rowsDown);
    row = std::min(row, RowCount(dataSize) - 1);

    int column = 0;
    const int paneBorder = (HexPaneEnd() + CharCellX(0)) / 2;
    if (x < GutterWidth()) {
        hit.inGutter = true;
    } else if (x < paneBorder) {
        // Each byte owns its two digits and the blank behind them; the extra blank of the
        // middle belongs to the byte before it.
        int chars = x / charWidth_ - HexStartChar();
        // With 16 bytes per row, the extra blank is character 24 and becomes 23, in column 7;
        // character 25 becomes 24, the first digit of column 8.
        if (chars >= 3 * kBytesPerRow / 2)
            chars = std::max(chars - 1, 3 * kBytesPerRow / 2 - 1);
        chars = std::clamp(chars, 0, 3 * kBytesPerRow - 1);
        column = chars / 3;
        hit.nibble = chars % 3 == 0 ? 0 : 1;
    } else {
        hit.pane = HexPane::Chars;
        column = std::clamp(x / charWidth_ - CharStartChar(), 0, kBytesPerRow - 1);
    }
    // May equal dataSize, the place behind the last byte, which has no second digit to hit.
    hit.offset = std::min(RowStart(row) + static_cast<uint64_t>(column), dataSize);
    if (hit.offset == dataSize)
        hit.nibble = 0;
    return hit;
}

int HexLayout::ScrollMaximum(uint64_t maxTopRow) {
    return static_cast<int>(std::min<uint64_t>(maxTopRow, kScrollLimit));
}

int HexLayout::ScrollValue(uint64_t topRow, uint64_t maxTopRow) {
    topRow = std::min(topRow, maxTopRow);
    if (maxTopRow <= static_cast<uint64_t>(kScrollLimit))
        return static_cast<int>(topRow);
    // Rounded up, so that TopRowForScroll (rounding down) gives back the same value.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(topRow) * kScrollLimit;
    // With a limit of 10 and maxTopRow 25, value 5 leads to row 12; 120 / 25 rounded up gives 5
    // again, rounded down it would give 4.
    return static_cast<int>((scaled + maxTopRow - 1) / maxTopRow);
}

uint64_t HexLayout::TopRowForScroll(int value, uint64_t maxTopRow) {
    value = std::clamp(value, 0, ScrollMaximum(maxTopRow));
    if (maxTopRow <= static_cast<uint64_t>(kScrollLimit))
        return static_cast<uint64_t>(value);
    // 128 bits wide, as the product may not fit in 64.
    const unsigned __int128 scaled = static_cast<unsigned __int128>(value) * maxTopRow;
    return static_cast<uint64_t>(scaled / kScrollLimit);
}

} // namespace bytrelle
