// The row, column and scroll arithmetic of the hex view, without a widget.
#include "hex/HexLayout.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace bytrelle {
namespace {

// Characters 10 pixels wide, rows 20 high, a gutter of 7 characters: the hex pane starts at
// character 9 (x = 90), byte 8 at x = 340, the character pane at x = 590.
const HexLayout kLayout(10, 20, 7);
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;

struct HitRow {
    const char* name;
    int x, y;
    std::uint64_t topRow, dataSize, offset;
    HexPane pane;
    int nibble;
    bool inGutter;
};

TEST(HexLayout, HitTest) {
    const auto hex = HexPane::Hex, chars = HexPane::Chars;
    const HitRow rows[] = {
        {"first-byte-high-digit", 95, 5, 0, 100, 0, hex, 0, false},
        {"first-byte-low-digit", 105, 5, 0, 100, 0, hex, 1, false},
        {"blank-behind-byte-belongs-to-it", 115, 5, 0, 100, 0, hex, 1, false},
        {"second-byte", 125, 5, 0, 100, 1, hex, 0, false},
        {"middle-gap-belongs-to-byte-7", 335, 5, 0, 100, 7, hex, 1, false},
        {"byte-8-after-middle-gap", 345, 5, 0, 100, 8, hex, 0, false},
        {"second-row", 95, 25, 0, 100, 16, hex, 0, false},
        {"scrolled-view", 95, 5, 3, 100, 48, hex, 0, false},
        {"above-view-is-row-above", 95, -5, 3, 100, 32, hex, 0, false},
        {"character-pane", 625, 5, 0, 100, 3, chars, 0, false},
        {"right-of-character-pane", 2000, 5, 0, 100, 15, chars, 0, false},
        {"gutter-gives-row-start", 20, 25, 0, 100, 16, hex, 0, true},
        {"behind-last-byte-is-data-size", 400, 25, 0, 20, 20, hex, 0, false},
        {"below-last-row", 95, 500, 0, 20, 16, hex, 0, false},
        {"empty-data", 200, 100, 0, 0, 0, hex, 0, false},
        {"end-of-huge-file", 95, 5, 64 * kGiB / 16 - 1, 64 * kGiB, 64 * kGiB - 16, hex, 0, false},
    };
    for (const HitRow& row : rows) {
        SCOPED_TRACE(row.name);
        const HexLayout::Hit hit = kLayout.HitTest(row.x, row.y, row.topRow, row.dataSize);
        EXPECT_EQ(hit.offset, row.offset);
        EXPECT_EQ(hit.pane, row.pane);
        EXPECT_EQ(hit.nibble, row.nibble);
        EXPECT_EQ(hit.inGutter, row.inGutter);
    }
}

TEST(HexLayout, CellPositions) {
    EXPECT_EQ(kLayout.GutterWidth(), 70);
    EXPECT_EQ(kLayout.HexCellX(0), 90);
    EXPECT_EQ(kLayout.HexCellX(7), 300);
    EXPECT_EQ(kLayout.HexCellX(8), 340);
    EXPECT_EQ(kLayout.HexCellX(15), 550);
    EXPECT_EQ(kLayout.CharCellX(0), 590);
    EXPECT_EQ(kLayout.TotalWidth(), 760);
}

TEST(HexLayout, Rows) {
    struct Row {
        const char* name;
        std::uint64_t dataSize, rowCount, maxTopRowFor10;
    };
    const Row rows[] = {
        {"empty-has-one-row-to-type-in", 0, 1, 0},
        {"partial-row", 15, 1, 0},
        {"full-row-adds-row-behind-it", 16, 2, 0},
        {"fits-the-view", 150, 10, 0},
        {"one-row-more-than-the-view", 160, 11, 1},
        {"4-GiB", 4 * kGiB, 4 * kGiB / 16 + 1, 4 * kGiB / 16 - 9},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HexLayout::RowCount(row.dataSize), row.rowCount);
        EXPECT_EQ(HexLayout::MaxTopRow(row.dataSize, 10), row.maxTopRowFor10);
    }
}

TEST(HexLayout, TopRowShowing) {
    EXPECT_EQ(HexLayout::TopRowShowing(12, 10, 10), 10u); // already visible
    EXPECT_EQ(HexLayout::TopRowShowing(19, 10, 10), 10u); // the last visible row
    EXPECT_EQ(HexLayout::TopRowShowing(4, 10, 10), 4u);   // above: scrolls up to it
    EXPECT_EQ(HexLayout::TopRowShowing(25, 10, 10), 16u); // below: scrolls down to it
}

// Above the scroll limit the rows are scaled onto it; a scroll value maps to a row that maps
// back to the same value, so dragging the scroll bar never jumps.
TEST(HexLayout, Scrolling) {
    struct Row {
        const char* name;
        std::uint64_t maxTopRow, topRow;
        int value, maximum;
    };
    const int limit = HexLayout::kScrollLimit;
    const std::uint64_t huge = std::uint64_t{1} << 40; // the rows of a 16 TiB file
    const Row rows[] = {
        {"small-file-rows-are-values", 1000, 250, 250, 1000},
        {"at-the-limit-still-rows", std::uint64_t(limit), std::uint64_t(limit), limit, limit},
        {"scaled-start", huge, 0, 0, limit},
        {"scaled-middle", huge, huge / 2, limit / 2, limit},
        {"scaled-end", huge, huge, limit, limit},
        {"scaled-first-row-leaves-the-top", huge, 1, 1, limit},
        {"top-row-beyond-clamps", 1000, 5000, 1000, 1000},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(HexLayout::ScrollMaximum(row.maxTopRow), row.maximum);
        EXPECT_EQ(HexLayout::ScrollValue(row.topRow, row.maxTopRow), row.value);
        EXPECT_EQ(HexLayout::ScrollValue(HexLayout::TopRowForScroll(row.value, row.maxTopRow),
                                         row.maxTopRow),
                  row.value);
    }
}

} // namespace
} // namespace bytrelle
