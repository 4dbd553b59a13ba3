// The hex editor view: typing, deleting, moving and selecting with keys and mouse, the
// clipboard, the menu hooks and scrolling through files of gigabytes.
#include "ui/hexview/HexColumnHeader.h"
#include "ui/hexview/HexStatus.h"
#include "ui/hexview/HexView.h"
#include "ui/hexview/SystemClipboard.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using bytrelle::HexLayout;
using bytrelle::HexPane;
using bytrelle::HexView;
using bytrelle::HexColumnHeader;
using bytrelle::HexStatusText;

// These three types are columns of the test tables below, which QTest stores as QVariants.
Q_DECLARE_METATYPE(HexPane)
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// The braces pick the vector's iterator constructor. Each char is converted to an unsigned byte,
// so \xFF becomes 255, and zero bytes are kept.
std::vector<uint8_t> ToVector(const QByteArray& bytes) { return {bytes.begin(), bytes.end()}; }

// Reads the entire document into memory, so it suits the small data of the editing tests and not
// the files of gigabytes.
QByteArray AllBytes(const HexView& view) {
    const auto bytes = view.document().BytesAt(0, view.document().DataSize());
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// Gives a view with the bytes loaded, shown and focused, ready for keys and mouse. It returns null
// when the window does not come up in time, so each caller has to check the pointer before using
// it.
std::unique_ptr<HexView> ShownEditor(const QByteArray& bytes) {
    auto view = std::make_unique<HexView>();
    view->document().LoadBytes(ToVector(bytes));
    view->resize(760, 320);
    view->show();
    view->activateWindow();
    view->setFocus();
    if (!QTest::qWaitForWindowExposed(view.get()))
        return nullptr;
    return view;
}

// Cursor to p; p = data size puts it behind the last byte, as Ctrl+End does.
void PutCursor(HexView& view, int64_t p) {
    // The place behind the last byte belongs to the view's cursor and not to the document's caret,
    // which stops at the last byte: after Ctrl+End in 100 bytes the cursor is at 100 and the
    // selection start at 99. So it is reached with the key. Empty data takes this way too, as 0 is
    // its size.
    if (p >= static_cast<int64_t>(view.document().DataSize()))
        QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    else
        view.document().SetCaretOffset(p);
}

// Gives the viewport point on an offset's cell, on the high digit in the hex pane. The offset has
// to be in a visible row, otherwise the point lies outside the viewport and the mouse event misses
// the cell.
QPoint CellCentre(const HexView& view, uint64_t offset, HexPane pane) {
    const HexLayout& layout = view.layout();
    const int column = HexLayout::ColumnOf(offset);
    const int x = pane == HexPane::Hex ? layout.HexCellX(column) + layout.CharWidth() / 2
                                       : layout.CharCellX(column) + layout.CharWidth() / 2;
    // The subtraction is done in 64 bits and only the small distance from the top row becomes an
    // int. The row numbers of a 64 GiB file would not fit.
    const auto row = static_cast<int>(HexLayout::RowOf(offset) - view.topRow());
    return {x, row * layout.LineHeight() + layout.LineHeight() / 2};
}

} // namespace

class HexViewTest : public QObject {
    Q_OBJECT

private slots:
    void typing_data() {
        QTest::addColumn<QByteArray>("initial");
        QTest::addColumn<bool>("insertMode");
        QTest::addColumn<HexPane>("pane");
        QTest::addColumn<qint64>("cursor");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<qint64>("cursorAfter");

        const auto hex = HexPane::Hex, chars = HexPane::Chars;
        // The first digit inserts a new byte A0 before 22, and the second completes it to AB. Only
        // then does the cursor move on, to 2.
        QTest::newRow("hex-insert-byte-before-cursor") << QByteArray("\x11\x22") << true << hex << 1ll << "ab" << QByteArray("\x11\xAB\x22") << 2ll;
        // After one digit the byte is half typed: it holds 70, and the cursor stays on it at 0 for
        // the second digit.
        QTest::newRow("hex-insert-first-digit-makes-high-nibble") << QByteArray("\x11") << true << hex << 0ll << "7" << QByteArray("\x70\x11") << 0ll;
        QTest::newRow("hex-insert-behind-last-byte-appends") << QByteArray("\x11") << true << hex << 1ll << "2233" << QByteArray("\x11\x22\x33") << 3ll;
        // The blank between the digit pairs is ignored, so four digits make two bytes.
        QTest::newRow("hex-insert-into-empty-data") << QByteArray() << true << hex << 0ll << "de ad" << QByteArray("\xDE\xAD") << 2ll;
        QTest::newRow("hex-non-digits-ignored") << QByteArray("\x11") << true << hex << 0ll << "xz" << QByteArray("\x11") << 0ll;
        QTest::newRow("hex-overwrite-byte") << QByteArray("\x11\x22") << false << hex << 0ll << "ab" << QByteArray("\xAB\x22") << 1ll;
        // Overwriting changes one nibble at a time: 22 becomes C2, and the cursor stays for the
        // low digit.
        QTest::newRow("hex-overwrite-first-digit-keeps-low-nibble") << QByteArray("\x11\x22") << false << hex << 1ll << "c" << QByteArray("\x11\xC2") << 1ll;
        // Once AB is complete the cursor is behind the data. There is nothing left to overwrite,
        // so CD is appended even in overwrite mode.
        QTest::newRow("hex-overwrite-last-byte-then-append") << QByteArray("\x11") << false << hex << 0ll << "abcd" << QByteArray("\xAB\xCD") << 2ll;
        QTest::newRow("chars-insert") << QByteArray("AB") << true << chars << 1ll << "xy" << QByteArray("AxyB") << 3ll;
        QTest::newRow("chars-insert-behind-last-byte") << QByteArray("AB") << true << chars << 2ll << "c" << QByteArray("ABc") << 3ll;
        QTest::newRow("chars-overwrite") << QByteArray("ABCD") << false << chars << 1ll << "xy" << QByteArray("AxyD") << 3ll;
        // The x replaces B, then y and z are appended.
        QTest::newRow("chars-overwrite-runs-past-end") << QByteArray("AB") << false << chars << 1ll << "xyz" << QByteArray("Axyz") << 4ll;
    }

    void typing() {
        QFETCH(QByteArray, initial);
        QFETCH(bool, insertMode);
        QFETCH(HexPane, pane);
        QFETCH(qint64, cursor);
        QFETCH(QString, typed);
        QFETCH(QByteArray, expected);
        auto view = ShownEditor(initial);
        QVERIFY(view);
        view->setInsertMode(insertMode);
        view->setActivePane(pane);
        PutCursor(*view, cursor);
        // The spy starts after the loading and the cursor placement, so it records only what the
        // typing does.
        QSignalSpy changed(view.get(), &HexView::dataChanged);

        QTest::keyClicks(view.get(), typed);

        QCOMPARE(AllBytes(*view), expected);
        QTEST(qint64{view->cursorPosition()}, "cursorAfter");
        // The signal must come when the bytes change and must stay away when the keys were
        // ignored, as in the row typing "xz".
        QCOMPARE(changed.isEmpty(), expected == initial);
    }

    void deleting_data() {
        // -1 means no selection. Any other value is the selection's other end, and both ends are
        // included.
        QTest::addColumn<qint64>("caret");
        QTest::addColumn<qint64>("selectionEnd");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<qint64>("cursorAfter");

        QTest::newRow("backspace-erases-byte-before-cursor") << 1ll << -1ll << Qt::Key_Backspace << QByteArray("\x22\x33") << 0ll;
        QTest::newRow("backspace-at-start-does-nothing") << 0ll << -1ll << Qt::Key_Backspace << QByteArray("\x11\x22\x33") << 0ll;
        // Caret 3 is the data size, so PutCursor sets it with Ctrl+End, and the key erases the
        // last byte.
        QTest::newRow("backspace-behind-last-byte") << 3ll << -1ll << Qt::Key_Backspace << QByteArray("\x11\x22") << 2ll;
        // Caret 2 with end 1 is a backward selection of bytes 1 to 2. Both go, and the cursor
        // lands on the selection's lower end, whichever way it was made.
        QTest::newRow("backspace-removes-selection") << 2ll << 1ll << Qt::Key_Backspace << QByteArray("\x11") << 1ll;
        QTest::newRow("delete-erases-byte-under-cursor") << 1ll << -1ll << Qt::Key_Delete << QByteArray("\x11\x33") << 1ll;
        // The cursor keeps its offset 2, which is now the data size and so the place behind the
        // last byte.
        QTest::newRow("delete-last-byte-leaves-cursor-behind-data") << 2ll << -1ll << Qt::Key_Delete << QByteArray("\x11\x22") << 2ll;
        QTest::newRow("delete-behind-last-byte-does-nothing") << 3ll << -1ll << Qt::Key_Delete << QByteArray("\x11\x22\x33") << 3ll;
        QTest::newRow("delete-removes-selection") << 0ll << 1ll << Qt::Key_Delete << QByteArray("\x33") << 0ll;
    }

    void deleting() {
        QFETCH(qint64, caret);
        QFETCH(qint64, selectionEnd);
        QFETCH(Qt::Key, key);
        QFETCH(QByteArray, expected);
        auto view = ShownEditor(QByteArray("\x11\x22\x33"));
        QVERIFY(view);
        PutCursor(*view, caret);
        if (selectionEnd >= 0)
            view->document().SetSelectionEnd(selectionEnd);

        QTest::keyClick(view.get(), key);

        QCOMPARE(AllBytes(*view), expected);
        QTEST(qint64{view->cursorPosition()}, "cursorAfter");
        // No selection may be left, whether the key removed one, erased a single byte or did
        // nothing.
        QCOMPARE(view->document().SelectionCount(), 0u);
    }

    // The data is 100 bytes, so rows 0 to 5 are full and row 6 holds bytes 96 to 99. Five rows are
    // visible. Where nothing is selected, selectionStart is the document's caret, which can differ
    // from the view's cursor only behind the last byte.
    void moving_data() {
        QTest::addColumn<qint64>("start");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<qint64>("cursorAfter");
        QTest::addColumn<qint64>("selectionStart");
        QTest::addColumn<quint64>("selectionCount");
        QTest::addColumn<bool>("caretMoves"); // the document's caret or selection end

        const Qt::KeyboardModifiers none, shift(Qt::ShiftModifier), control(Qt::ControlModifier);
        QTest::newRow("right") << 5ll << Qt::Key_Right << none << 6ll << 6ll << 0ull << true;
        QTest::newRow("left-at-start-stays") << 0ll << Qt::Key_Left << none << 0ll << 0ll << 0ull << false;
        QTest::newRow("down-one-row") << 5ll << Qt::Key_Down << none << 21ll << 21ll << 0ull << true;
        // There is no row above, so the cursor goes to byte 0 instead of keeping its column.
        QTest::newRow("up-from-first-row-to-start") << 5ll << Qt::Key_Up << none << 0ll << 0ll << 0ull << true;
        QTest::newRow("home-to-row-start") << 21ll << Qt::Key_Home << none << 16ll << 16ll << 0ull << true;
        QTest::newRow("end-to-row-end") << 21ll << Qt::Key_End << none << 31ll << 31ll << 0ull << true;
        QTest::newRow("ctrl-home-to-first-byte") << 50ll << Qt::Key_Home << control << 0ll << 0ll << 0ull << true;
        // The cursor goes to 100, behind the data, while the document's caret stops at the last
        // byte, 99.
        QTest::newRow("ctrl-end-behind-last-byte") << 50ll << Qt::Key_End << control << 100ll << 99ll << 0ull << true;
        // The caret already is at 99 and only the view's cursor moves on to 100, so caretMoved
        // stays silent.
        QTest::newRow("right-from-last-byte-goes-behind-it") << 99ll << Qt::Key_Right << none << 100ll << 99ll << 0ull << false;
        // One screen is five rows: 5 * 16 = 80.
        QTest::newRow("page-down-one-screen") << 0ll << Qt::Key_PageDown << none << 80ll << 80ll << 0ull << true;
        QTest::newRow("page-up-clamps-to-start") << 40ll << Qt::Key_PageUp << none << 0ll << 0ll << 0ull << true;
        // The byte the move starts from is selected as well, so one step selects 5 and 6.
        QTest::newRow("shift-right-selects-two-bytes") << 5ll << Qt::Key_Right << shift << 6ll << 5ll << 2ull << true;
        QTest::newRow("shift-left-selects-backwards") << 5ll << Qt::Key_Left << shift << 4ll << 4ll << 2ull << true;
        // Bytes 5 to 21, both included, are 17.
        QTest::newRow("shift-down-selects-a-row-on") << 5ll << Qt::Key_Down << shift << 21ll << 5ll << 17ull << true;
        // A selection ends on a real byte, so with Shift the cursor stops at 99 and not at 100:
        // bytes 5 to 99 are 95.
        QTest::newRow("shift-ctrl-end-selects-to-last-byte") << 5ll << Qt::Key_End << (shift | control) << 99ll << 5ll << 95ull << true;
    }

    void moving() {
        QFETCH(qint64, start);
        QFETCH(Qt::Key, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(quint64, selectionCount);
        auto view = ShownEditor(QByteArray(100, '\0'));
        QVERIFY(view);
        // Five rows and the column header make six line heights; the frame, the scroll bar and two
        // spare pixels come on top. The page keys move by the visible rows, so the count is
        // checked before any key is sent.
        view->resize(view->width(), 6 * view->layout().LineHeight() + 2 * view->frameWidth() + // and the header
                             view->horizontalScrollBar()->sizeHint().height() + 2);
        QCOMPARE(view->visibleRowCount(), 5);
        view->document().SetCaretOffset(start);
        // The spies come after the caret is placed, so only the key's own effect is counted.
        QSignalSpy caret(view.get(), &HexView::caretMoved);
        QSignalSpy selection(view.get(), &HexView::selectionChanged);

        QTest::keyClick(view.get(), key, modifiers);

        QTEST(qint64{view->cursorPosition()}, "cursorAfter");
        QTEST(qint64{view->document().SelectionStart()}, "selectionStart");
        QCOMPARE(view->document().SelectionCount(), selectionCount);
        QFETCH(bool, caretMoves);
        QCOMPARE(!caret.isEmpty(), caretMoves);
        // A plain move with nothing selected before it must not report a selection change.
        QCOMPARE(!selection.isEmpty(), selectionCount > 0);
    }

    // Two Shift+Right from 3 bring the cursor to 5 with bytes 3 to 5 selected. The plain key goes
    // on from 5 to 6, not from the selection's start, and dropping the selection is reported.
    void plainMoveDropsSelection() {
        auto view = ShownEditor(QByteArray(64, 'a'));
        QVERIFY(view);
        view->document().SetCaretOffset(3);
        QTest::keyClick(view.get(), Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(view.get(), Qt::Key_Right, Qt::ShiftModifier);
        QSignalSpy selection(view.get(), &HexView::selectionChanged);
        QTest::keyClick(view.get(), Qt::Key_Right);
        QCOMPARE(view->document().SelectionCount(), 0u);
        QCOMPARE(view->cursorPosition(), 6);
        QVERIFY(!selection.isEmpty());
    }

    // The decoded tree selects a field by its start and end: the view shows where it starts.
    void selectionFromOutsideShowsItsStart() {
        auto view = ShownEditor(QByteArray(4096, 'a'));
        QVERIFY(view);
        QSignalSpy caret(view.get(), &HexView::caretMoved);
        view->document().SetSelectionStart(2000);
        view->document().SetSelectionEnd(4000);
        QVERIFY(!caret.isEmpty());
        // Byte 2000 is in row 125, which has to lie between the top row and the last visible one.
        // The cursor still goes to the selection's end at 4000, so here the view does not scroll
        // after the cursor.
        QVERIFY(view->topRow() <= 2000 / 16);
        QVERIFY(2000 / 16 < view->topRow() + static_cast<quint64>(view->visibleRowCount()));
        QCOMPARE(view->cursorPosition(), 4000);
    }

    void insertAndTabSwitchModeAndPane() {
        auto view = ShownEditor(QByteArray("\x11"));
        QVERIFY(view);
        QSignalSpy mode(view.get(), &HexView::insertModeChanged);
        QVERIFY(view->insertMode());
        QTest::keyClick(view.get(), Qt::Key_Insert);
        QVERIFY(!view->insertMode());
        // The signal carries the new state: false for overwrite.
        QCOMPARE(mode.takeFirst().at(0).toBool(), false);
        QCOMPARE(view->activePane(), HexPane::Hex);
        QTest::keyClick(view.get(), Qt::Key_Tab);
        QCOMPARE(view->activePane(), HexPane::Chars);
        // Tab has to be handled by the view itself. Left to Qt it would move the focus to the next
        // widget.
        QVERIFY(view->hasFocus());
        // Qt reports Shift+Tab as Key_Backtab with the Shift modifier still set, so the test sends
        // that pair.
        QTest::keyClick(view.get(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(view->activePane(), HexPane::Hex);
    }

    // The header names the columns above the rows; the status line tells where the cursor is.
    void columnHeaderAndStatusLine() {
        auto view = ShownEditor(QByteArray("\x41\x42\x43"));
        QVERIFY(view);
        auto* header = view->findChild<HexColumnHeader*>();
        QVERIFY(header && header->isVisible());
        // The header has its own space above the viewport, so it covers none of the rows and mouse
        // positions in the viewport start at the first row.
        QVERIFY(header->geometry().bottom() < view->viewport()->geometry().top());
        QCOMPARE(HexColumnHeader::HexCaption(10), QString("0A"));
        QCOMPARE(HexColumnHeader::CharCaption(15), QString("F"));
        // With this format the status line shows offsets bare, without prefix or padding, which
        // the texts below rely on.
        view->document().SetOffsetFormat("a:|");
        view->document().SetCaretOffset(1);
        QCOMPARE(HexStatusText(*view), QString("Offset: 1   Byte: 0x42 (66)   Insert"));
        // Setting the end moves the cursor to it, so the status line tells about byte 2 while the
        // selection runs from 1 to 2.
        view->document().SetSelectionEnd(2);
        QTest::keyClick(view.get(), Qt::Key_Insert);
        QCOMPARE(HexStatusText(*view), QString("Offset: 2   Byte: 0x43 (67)   Selection: 1 to 2 (2 bytes)   Overwrite"));
        // The move drops the selection, and no byte is under the cursor there, so both parts leave
        // the line.
        PutCursor(*view, 3);
        QCOMPARE(HexStatusText(*view), QString("Offset: 3   Overwrite")); // behind the last byte
    }

    void mouseClickAndDragSelect() {
        auto view = ShownEditor(QByteArray(64, 'a'));
        QVERIFY(view);
        QWidget* port = view->viewport();
        QSignalSpy selection(view.get(), &HexView::selectionChanged);

        QTest::mouseClick(port, Qt::LeftButton, {}, CellCentre(*view, 18, HexPane::Chars));
        QCOMPARE(view->cursorPosition(), 18);
        QCOMPARE(view->activePane(), HexPane::Chars);

        // The press sets the caret and the drag moves the other end: bytes 3 to 20, both included,
        // are 18, and the caret stays at 3.
        QTest::mousePress(port, Qt::LeftButton, {}, CellCentre(*view, 3, HexPane::Hex));
        QTest::mouseMove(port, CellCentre(*view, 20, HexPane::Hex));
        QTest::mouseRelease(port, Qt::LeftButton, {}, CellCentre(*view, 20, HexPane::Hex));
        QCOMPARE(view->activePane(), HexPane::Hex);
        QCOMPARE(view->document().CaretOffset(), 3);
        QCOMPARE(view->document().SelectionStart(), 3);
        QCOMPARE(view->document().SelectionCount(), 18u);
        QVERIFY(!selection.isEmpty());

        // Shift extends from the old caret instead of setting a new one: 3 to 40 makes 38 bytes.
        QTest::mouseClick(port, Qt::LeftButton, Qt::ShiftModifier, CellCentre(*view, 40, HexPane::Hex));
        QCOMPARE(view->document().SelectionStart(), 3);
        QCOMPARE(view->document().SelectionCount(), 38u);
    }

    void wheelScrolls() {
        auto view = ShownEditor(QByteArray(4096, 'a'));
        QVERIFY(view);
        const QPoint at = CellCentre(*view, 0, HexPane::Hex);
        // An angle delta of -120 is one notch of a usual mouse wheel, turned towards the user. The
        // event goes straight to the viewport, with its position given both locally and on the
        // screen.
        QWheelEvent down(at, view->viewport()->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &down);
        // One notch moves as many rows as the system's setting for wheel lines says. It scrolls
        // the view only, and the caret stays at 0.
        QCOMPARE(view->topRow(), quint64(QApplication::wheelScrollLines()));
        QCOMPARE(view->document().CaretOffset(), 0);
    }

    void clipboardRoundTrip() {
        // The literal is split because a hex escape takes every hex digit that follows, so \xFF
        // would swallow the A and the B. The length 4 keeps the leading zero byte.
        const QByteArray data("\x00\xFF" "AB", 4);
        auto view = ShownEditor(data);
        QVERIFY(view);
        view->document().SelectAll();
        QTest::keyClick(view.get(), Qt::Key_C, Qt::ControlModifier);

        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        // The copy is there twice: as raw bytes under the view's own type, which keeps each value,
        // and as text with one Latin-1 character for a byte.
        QCOMPARE(mime->data(bytrelle::SystemClipboard::kMimeType), data);
        QCOMPARE(mime->text(), QString::fromLatin1(data));

        // With the cursor behind the last byte the paste appends, and the cursor ends behind the
        // pasted bytes at 8.
        PutCursor(*view, 4);
        QTest::keyClick(view.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(AllBytes(*view), data + data);
        QCOMPARE(view->cursorPosition(), 8);

        // Text copied by another program pastes as its characters' bytes.
        QGuiApplication::clipboard()->setText(QStringLiteral("Hi"));
        // A view starts in insert mode, so pasting at 0 pushes the existing eight bytes back
        // instead of overwriting two of them.
        view->document().SetCaretOffset(0);
        view->paste();
        QCOMPARE(AllBytes(*view), QByteArray("Hi") + data + data);
    }

    void menuHooks() {
        auto view = ShownEditor(QByteArray(32, 'a'));
        QVERIFY(view);
        QMenu menu;
        menu.addAction(QStringLiteral("Copy"));
        view->setContextMenu(&menu);
        QSignalSpy gutter(view.get(), &HexView::offsetGutterMenuRequested);

        // A point in the offset column of the first row. There the view opens no menu of its own
        // but sends a signal with the screen position, and the menu that was set stays closed.
        const QPoint onGutter(2, 2);
        QContextMenuEvent gutterEvent(QContextMenuEvent::Mouse, onGutter, view->viewport()->mapToGlobal(onGutter));
        QApplication::sendEvent(view->viewport(), &gutterEvent);
        QCOMPARE(gutter.size(), 1);
        QCOMPARE(gutter.takeFirst().at(0).toPoint(), view->viewport()->mapToGlobal(onGutter));
        QVERIFY(!menu.isVisible());

        const QPoint onBytes = CellCentre(*view, 5, HexPane::Hex);
        QContextMenuEvent bytesEvent(QContextMenuEvent::Mouse, onBytes, view->viewport()->mapToGlobal(onBytes));
        QApplication::sendEvent(view->viewport(), &bytesEvent);
        // The check comes right after sendEvent, so the view has to open the menu without waiting
        // for it to close. A menu run modally would hold the test at that call.
        QVERIFY(menu.isVisible());
        QVERIFY(gutter.isEmpty());
        menu.hide();
    }

    // The scroll bar reaches the last row of files of gigabytes, also beyond the int range
    // of the scroll bar, and painting there reads only the rows on screen.
    void scrollToEndOfSparseFile_data() {
        QTest::addColumn<qint64>("size");
        QTest::newRow("4-GiB") << (qint64{4} << 30);
        // 64 GiB make 2^32 rows, more than an int scroll value can count, so one value stands for
        // several rows. The 2^28 rows of 4 GiB still fit an int.
        QTest::newRow("64-GiB-scaled-scroll-range") << (qint64{64} << 30);
    }

    void scrollToEndOfSparseFile() {
        QFETCH(qint64, size);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("sparse.bin"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file grows without its bytes being written, so on a file system with sparse
            // files it takes hardly any disk space. The four bytes of "TAIL" then bring it to
            // exactly the wanted size. The inner block closes the file before the view loads it.
            QVERIFY(file.resize(size - 4));
            QVERIFY(file.seek(size - 4));
            QCOMPARE(file.write("TAIL", 4), 4);
        }
        auto view = ShownEditor({});
        QVERIFY(view);
        view->document().LoadFile(path.toStdString());

        QTest::keyClick(view.get(), Qt::Key_End, Qt::ControlModifier);

        // The size is a multiple of 16, so the last row is an empty one that holds only the place
        // behind the data. Ctrl+End puts it at the bottom of the view, and the top row is the
        // count less the visible rows.
        const auto rows = static_cast<quint64>(size / 16 + 1);
        QCOMPARE(view->cursorPosition(), size);
        QCOMPARE(view->topRow(), rows - static_cast<quint64>(view->visibleRowCount()));
        QScrollBar* bar = view->verticalScrollBar();
        QCOMPARE(bar->value(), bar->maximum());
        // Grabbing the view paints it, so the rows at the end of the file are really read and
        // drawn.
        QVERIFY(!view->grab().isNull());

        // Setting the bar by hand must reach both ends exactly, also when its range is scaled.
        bar->setValue(0);
        QCOMPARE(view->topRow(), 0u);
        bar->setValue(bar->maximum());
        QCOMPARE(view->topRow(), rows - static_cast<quint64>(view->visibleRowCount()));
        // A step of the bar is one row even in the scaled range, where one scroll value covers at
        // least two rows. Going back by one value and mapping it to a row would skip some.
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(view->topRow(), rows - static_cast<quint64>(view->visibleRowCount()) - 1);

        // After the step up the bottom row is the last one with data, and byte size - 4 is its
        // column 12. The click shows that a mouse position becomes the right offset this far into
        // the file.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          CellCentre(*view, static_cast<quint64>(size - 4), HexPane::Chars));
        QCOMPARE(view->cursorPosition(), size - 4);
        QCOMPARE(view->document().BytesAt(static_cast<uint64_t>(size - 4), 4),
                 ToVector(QByteArray("TAIL")));
    }

    // Fields alternate two backgrounds in the order of their starts; where fields overlap, a
    // byte takes the innermost one's. The pattern names each byte's background: '.' none,
    // 'a' the first field's, 'b' the other one.
    void fieldColours_data() {
        // A range runs from its start up to, but not including, its end: {0, 2} covers bytes 0 and
        // 1.
        QTest::addColumn<HexView::FieldRanges>("ranges");
        QTest::addColumn<QString>("pattern");
        // The colours take turns by order, so the third field has the first one's again. Byte 4 is
        // in no field and has none.
        QTest::newRow("in_order") << HexView::FieldRanges{{0, 2}, {2, 4}, {5, 6}} << "aabb.a";
        // Sorting by start comes before the colouring, so {0, 2} gets the first colour although it
        // is given second.
        QTest::newRow("given_out_of_order") << HexView::FieldRanges{{4, 6}, {0, 2}} << "aa..bb";
        QTest::newRow("small_inside_large") << HexView::FieldRanges{{0, 6}, {2, 3}} << "aabaaa";
        // Two equal ranges take a and b, and the later one shows. The third field is a again and,
        // being smaller, wins on byte 2.
        QTest::newRow("same_bytes_later_wins")
            << HexView::FieldRanges{{0, 4}, {0, 4}, {2, 3}} << "bbab";
        // Neither field is smaller, so on the shared bytes 2 and 3 the one that starts later wins.
        QTest::newRow("equal_sizes_across") << HexView::FieldRanges{{0, 4}, {2, 6}} << "aabbbb";
        // The empty {3, 3} and the reversed {2, 1} are dropped before the colours are dealt out,
        // so {1, 2} is the first field and gets a.
        QTest::newRow("empty_ignored") << HexView::FieldRanges{{3, 3}, {1, 2}, {2, 1}} << ".a..";
    }
    void fieldColours() {
        QFETCH(HexView::FieldRanges, ranges);
        QFETCH(QString, pattern);
        HexView view;
        view.setFieldRanges(ranges);
        // The two colours are read from the view, at the first byte the pattern gives each letter,
        // so the test depends on no fixed palette. Every pattern has an 'a'; one without a 'b'
        // leaves b an invalid colour that is never compared.
        const QColor a = view.fieldColour(static_cast<uint64_t>(pattern.indexOf('a')));
        const qsizetype bAt = pattern.indexOf('b');
        const QColor b = bAt < 0 ? QColor() : view.fieldColour(static_cast<uint64_t>(bAt));
        QVERIFY(a.isValid());
        // A '.' needs an invalid colour and a letter its own one, and b must differ from a, or a
        // single colour for all fields would pass. On a failure the message is the byte's offset.
        for (qsizetype i = 0; i < pattern.size(); ++i) {
            const QColor colour = view.fieldColour(static_cast<uint64_t>(i));
            const QChar want = pattern[i];
            if (want == '.')
                QVERIFY2(!colour.isValid(), qPrintable(QString::number(i)));
            else
                QVERIFY2(colour == (want == 'a' ? a : b) && (want == 'a' || b != a),
                         qPrintable(QString::number(i)));
        }
    }
};

QTEST_MAIN(HexViewTest)
#include "tst_hexview.moc"
