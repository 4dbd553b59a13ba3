#pragma once
// Row and column arithmetic of the hex editor view, in pixels and in bytes; no widgets.
//
// A row shows 16 bytes: the offset gutter, the hex pane (two digits and a blank per byte,
// one more blank after the eighth byte) and the character pane (one character per byte),
// in character cells of a monospaced font:
//
//     0x0000  00 01 02 03 04 05 06 07  08 09 0A 0B 0C 0D 0E 0F  ................
//     |gutter|  |hex pane                                      |  |character pane|
//
// There is one row more than the data fills when the data ends at a row boundary, so that
// the position behind the last byte (where typing appends) always has a cell.
//
// Files of any size scroll with an int scroll bar: while the top row fits the scroll range
// it is the scroll value; beyond, the row range is scaled onto the range (ScrollValue and
// TopRowForScroll are inverse on scroll values).
#include <cstdint>

namespace bytrelle {

enum class HexPane { Hex, Chars };

class HexLayout {
public:
    static constexpr int kBytesPerRow = 16;
    static constexpr int kScrollLimit = 1 << 30;

    struct Hit {
        uint64_t offset = 0; // 0 ... data size (the data size: behind the last byte)
        HexPane pane = HexPane::Hex;
        int nibble = 0;      // in the hex pane, 1 when the low digit was hit
        bool inGutter = false;
    };

    HexLayout() = default;
    HexLayout(int charWidth, int lineHeight, int gutterChars);

    int CharWidth() const { return charWidth_; }
    int LineHeight() const { return lineHeight_; }

    // --- Bytes and rows.
    static uint64_t RowCount(uint64_t dataSize) { return dataSize / kBytesPerRow + 1; }
    static uint64_t RowOf(uint64_t offset) { return offset / kBytesPerRow; }
    static int ColumnOf(uint64_t offset) { return static_cast<int>(offset % kBytesPerRow); }
    static uint64_t RowStart(uint64_t row) { return row * kBytesPerRow; }
    // The highest top row that still fills a view of visibleRows rows.
    static uint64_t MaxTopRow(uint64_t dataSize, int visibleRows);
    // The top row that brings row into a view of visibleRows rows starting at topRow,
    // moving as little as possible.
    static uint64_t TopRowShowing(uint64_t row, uint64_t topRow, int visibleRows);

    // --- Pixels.
    int GutterWidth() const { return gutterChars_ * charWidth_; }
    int HexCellX(int column) const;  // left edge of the byte's two digits
    int CharCellX(int column) const; // left edge of the byte's character
    int HexPaneEnd() const { return HexCellX(kBytesPerRow - 1) + 2 * charWidth_; }
    int TotalWidth() const { return CharCellX(kBytesPerRow) + charWidth_; }
    int FullRows(int viewportHeight) const;    // rows shown whole
    int PartialRows(int viewportHeight) const; // rows shown at least in part
    // The cell under (x, y) of a view whose first row is topRow, clamped to the data.
    Hit HitTest(int x, int y, uint64_t topRow, uint64_t dataSize) const;

    // --- Scrolling.
    static int ScrollMaximum(uint64_t maxTopRow);
    static int ScrollValue(uint64_t topRow, uint64_t maxTopRow);
    static uint64_t TopRowForScroll(int value, uint64_t maxTopRow);

private:
    int HexStartChar() const { return gutterChars_ + 2; }
    int CharStartChar() const { return HexStartChar() + 3 * kBytesPerRow + 2; }

    int charWidth_ = 1;
    int lineHeight_ = 1;
    int gutterChars_ = 0;
};

} // namespace bytrelle
