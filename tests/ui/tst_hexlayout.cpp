// The row, column and scroll arithmetic of the hex editor view, without a widget.
#include "ui/hexview/HexLayout.h"

#include <QTest>

using bytrelle::HexLayout;
using bytrelle::HexPane;

// Lets the pane be a column type of the test table.
Q_DECLARE_METATYPE(HexPane)

namespace {

// Characters 10 pixels wide, rows 20 high, a gutter of 7 characters: the hex pane starts at
// character 9 (x = 90), byte 8 at x = 340, the character pane at x = 590.
const HexLayout kLayout(10, 20, 7);
// The quint64 keeps the products below in 64 bits: 64 * kGiB is 2^36, more than an int can hold.
constexpr quint64 kGiB = quint64{1} << 30;

} // namespace

class HexLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void hitTest_data() {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<quint64>("topRow");
        QTest::addColumn<quint64>("dataSize");
        QTest::addColumn<quint64>("offset");
        QTest::addColumn<HexPane>("pane");
        QTest::addColumn<int>("nibble");
        QTest::addColumn<bool>("inGutter");

        const auto hex = HexPane::Hex, chars = HexPane::Chars;
        // Each byte takes three characters, two digits and a blank. Character 9 (x 90 to 99) is
        // byte 0's high digit, character 10 its low digit, and the blank at character 11 counts as
        // the low digit.
        QTest::newRow("first-byte-high-digit") << 95 << 5 << 0ull << 100ull << 0ull << hex << 0 << false;
        QTest::newRow("first-byte-low-digit") << 105 << 5 << 0ull << 100ull << 0ull << hex << 1 << false;
        QTest::newRow("blank-behind-byte-belongs-to-it") << 115 << 5 << 0ull << 100ull << 0ull << hex << 1 << false;
        QTest::newRow("second-byte") << 125 << 5 << 0ull << 100ull << 1ull << hex << 0 << false;
        // Byte 7 starts at x = 300. Its digits and blank end at 329, and the extra gap up to 339
        // still belongs to its low digit.
        QTest::newRow("middle-gap-belongs-to-byte-7") << 335 << 5 << 0ull << 100ull << 7ull << hex << 1 << false;
        QTest::newRow("byte-8-after-middle-gap") << 345 << 5 << 0ull << 100ull << 8ull << hex << 0 << false;
        QTest::newRow("second-row") << 95 << 25 << 0ull << 100ull << 16ull << hex << 0 << false;
        QTest::newRow("scrolled-view") << 95 << 5 << 3ull << 100ull << 48ull << hex << 0 << false;
        // A negative y has to round down to the row above, 2 * 16 = 32. Plain integer division of
        // -5 by 20 gives 0 and would stay in row 3.
        QTest::newRow("above-view-is-row-above") << 95 << -5 << 3ull << 100ull << 32ull << hex << 0 << false;
        // (625 - 590) / 10 = 3, as the character pane has one character for each byte and no gaps.
        QTest::newRow("character-pane") << 625 << 5 << 0ull << 100ull << 3ull << chars << 0 << false;
        QTest::newRow("right-of-character-pane") << 2000 << 5 << 0ull << 100ull << 15ull << chars << 0 << false;
        QTest::newRow("gutter-gives-row-start") << 20 << 25 << 0ull << 100ull << 16ull << hex << 0 << true;
        // The point is on column 10 of row 1, offset 26, which is past the 20 bytes. It becomes
        // 20, the place behind the last byte, on the high digit.
        QTest::newRow("behind-last-byte-is-data-size") << 400 << 25 << 0ull << 20ull << 20ull << hex << 0 << false;
        // Far below the data the row is limited to the last one first and the column kept, so the
        // result is 16 and not the data size.
        QTest::newRow("below-last-row") << 95 << 500 << 0ull << 20ull << 16ull << hex << 0 << false;
        QTest::newRow("empty-data") << 200 << 100 << 0ull << 0ull << 0ull << hex << 0 << false;
        // The top row here is 2^32 - 1, so row numbers must be kept in 64 bits.
        QTest::newRow("end-of-huge-file") << 95 << 5 << (64 * kGiB / 16 - 1) << 64 * kGiB
                                          << (64 * kGiB - 16) << hex << 0 << false;
    }

    void hitTest() {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(quint64, topRow);
        QFETCH(quint64, dataSize);
        const HexLayout::Hit hit = kLayout.HitTest(x, y, topRow, dataSize);
        // QTEST needs exactly the column's type, and quint64 and uint64_t can be different types
        // of the same width. The braces would refuse a conversion that loses bits.
        QTEST(quint64{hit.offset}, "offset");
        QTEST(hit.pane, "pane");
        QTEST(hit.nibble, "nibble");
        QTEST(hit.inGutter, "inGutter");
    }

    void cellPositions() {
        // Gutter 7 * 10 = 70, then two characters to the hex pane at 90. Byte 7 is at 90 + 7 * 30
        // = 300; from byte 8 on the middle gap adds 10, so 340 and 550. The characters take 590 to
        // 749, and one character of margin makes 760.
        QCOMPARE(kLayout.GutterWidth(), 70);
        QCOMPARE(kLayout.HexCellX(0), 90);
        QCOMPARE(kLayout.HexCellX(7), 300);
        QCOMPARE(kLayout.HexCellX(8), 340);
        QCOMPARE(kLayout.HexCellX(15), 550);
        QCOMPARE(kLayout.CharCellX(0), 590);
        QCOMPARE(kLayout.TotalWidth(), 760);
    }

    // The count is dataSize / 16 + 1, so the place behind the last byte has a row even when the
    // last row is full: 16 bytes give 2 rows. The highest top row is the count less the 10 visible
    // rows, but not below 0: 160 bytes give 11 - 10 = 1.
    void rows_data() {
        QTest::addColumn<quint64>("dataSize");
        QTest::addColumn<quint64>("rowCount");
        QTest::addColumn<quint64>("maxTopRowFor10");

        QTest::newRow("empty-has-one-row-to-type-in") << 0ull << 1ull << 0ull;
        QTest::newRow("partial-row") << 15ull << 1ull << 0ull;
        QTest::newRow("full-row-adds-row-behind-it") << 16ull << 2ull << 0ull;
        QTest::newRow("fits-the-view") << 150ull << 10ull << 0ull;
        QTest::newRow("one-row-more-than-the-view") << 160ull << 11ull << 1ull;
        QTest::newRow("4-GiB") << 4 * kGiB << (4 * kGiB / 16 + 1) << (4 * kGiB / 16 - 9);
    }

    void rows() {
        QFETCH(quint64, dataSize);
        QTEST(quint64{HexLayout::RowCount(dataSize)}, "rowCount");
        QTEST(quint64{HexLayout::MaxTopRow(dataSize, 10)}, "maxTopRowFor10");
    }

    // With 10 rows visible, top row 10 shows 10 to 19. The view moves as little as it can: row 25
    // becomes the last visible one, so the top is 25 - 10 + 1 = 16.
    void topRowShowing_data() {
        QTest::addColumn<quint64>("row");
        QTest::addColumn<quint64>("topRow");
        QTest::addColumn<quint64>("expected");

        QTest::newRow("already-visible") << 12ull << 10ull << 10ull;
        QTest::newRow("last-visible-row") << 19ull << 10ull << 10ull;
        QTest::newRow("above-scrolls-up-to-it") << 4ull << 10ull << 4ull;
        QTest::newRow("below-scrolls-down-to-it") << 25ull << 10ull << 16ull;
    }

    void topRowShowing() {
        QFETCH(quint64, row);
        QFETCH(quint64, topRow);
        QTEST(quint64{HexLayout::TopRowShowing(row, topRow, 10)}, "expected");
    }

    // Above the scroll limit the rows are scaled onto it; a scroll value maps to a row that
    // maps back to the same value, so dragging the scroll bar never jumps.
    void scrolling_data() {
        QTest::addColumn<quint64>("maxTopRow");
        QTest::addColumn<quint64>("topRow");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("maximum");

        const int limit = HexLayout::kScrollLimit;
        const quint64 huge = quint64{1} << 40; // the rows of a 16 TiB file
        QTest::newRow("small-file-rows-are-values") << 1000ull << 250ull << 250 << 1000;
        QTest::newRow("at-the-limit-still-rows") << quint64(limit) << quint64(limit) << limit << limit;
        QTest::newRow("scaled-start") << huge << 0ull << 0 << limit;
        QTest::newRow("scaled-middle") << huge << huge / 2 << limit / 2 << limit;
        QTest::newRow("scaled-end") << huge << huge << limit << limit;
        // Row 1 of 2^40 would scale to 0, the same value as the very top. It has to give 1 so that
        // the bar shows the view has left the start.
        QTest::newRow("scaled-first-row-leaves-the-top") << huge << 1ull << 1 << limit;
        QTest::newRow("top-row-beyond-clamps") << 1000ull << 5000ull << 1000 << 1000;
    }

    void scrolling() {
        QFETCH(quint64, maxTopRow);
        QFETCH(quint64, topRow);
        QFETCH(int, value);
        QTEST(HexLayout::ScrollMaximum(maxTopRow), "maximum");
        QCOMPARE(HexLayout::ScrollValue(topRow, maxTopRow), value);
        // The row a value maps to need not be the row it came from once scaling is on, so the
        // round trip is checked on the value and not on the row.
        QCOMPARE(HexLayout::ScrollValue(HexLayout::TopRowForScroll(value, maxTopRow), maxTopRow), value);
    }
};

// Only arithmetic is tested, so no application object is created.
QTEST_APPLESS_MAIN(HexLayoutTest)
#include "tst_hexlayout.moc"
