/*
 * Draws a HexDocument as rows of offset, hex digits and characters, and turns keys, mouse and
 * scroll bars into edits and cursor moves. Edits go to the document, whose handlers call back here
 * to lay out, repaint and emit signals; internalMove_ tells them whether the view itself caused
 * the change. The cursor comes from the document's caret and selection, plus pastEnd_ for the
 * place behind the last byte and nibble_ for the digit within a byte. topRow_, not the scroll bar,
 * holds the vertical position, because the bar's range may be scaled.
 */
#include "ui/hexview/HexView.h"

#include "ui/hexview/ByteText.h"
#include "ui/hexview/HexColumnHeader.h"
#include "ui/hexview/SystemClipboard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <exception>

namespace bytrelle {

namespace {

constexpr int kRow = HexLayout::kBytesPerRow;

const QColor kChangedText(0xC8, 0x1E, 0x1E);
const QColor kBookmark(0x1E, 0x8C, 0x3C);
// Fields take these in turn by their position modulo the array's size, so neighbouring fields
// differ; fieldColour needs no change if the array grows.
const std::array<QColor, 2> kFieldBackgrounds{QColor(0xE4, 0xEE, 0xFB), QColor(0xFC, 0xF0, 0xDC)};

// 'b' gives 11. Anything but a hex digit gives -1, by which handleEditKey refuses the key.
int HexDigitValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

// The mask lets a caller pass a whole byte for its low digit: 0x3A gives 'A', and 0x3A >> 4 gives
// '3'.
QChar HexDigit(int value) { return QLatin1Char("0123456789ABCDEF"[value & 0xF]); }

} // namespace

HexView::HexView(QWidget* parent)
    : HexView(std::make_unique<HexDocument>(), nullptr, parent) {}

// The document is borrowed and must outlive the view, whose destructor still calls it.
HexView::HexView(HexDocument& document, QWidget* parent)
    : HexView(nullptr, &document, parent) {}

// One of owned and document is given, the other is null. document_ is set from ownedDocument_, as
// the parameter has been moved from by then; this needs ownedDocument_ to be declared before
// document_.
HexView::HexView(std::unique_ptr<HexDocument> owned, HexDocument* document,
                               QWidget* parent)
    : QAbstractScrollArea(parent), ownedDocument_(std::move(owned)),
      document_(ownedDocument_ ? ownedDocument_.get() : document) {
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(15);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    // The font change can reach changeEvent and so updateLayout at once, before the header exists;
    // document_ must already be set here.
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &HexView::onScrollValueChanged);
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, &HexView::onScrollAction);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, viewport(),
            qOverload<>(&QWidget::update));
    // A child of the view rather than of the viewport: it sits in the margin above the rows and
    // isn't scrolled with them. Qt deletes it with the view.
    header_ = new HexColumnHeader(this);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &HexView::placeHeader);

    // Both handlers capture this, so their ids are kept for the destructor to remove them.
    caretHandler_ = document_->AddCaretMovedHandler([this] { onCaretMoved(); });
    dataHandler_ = document_->AddDataChangedHandler([this] { onDataChanged(); });
    updateLayout();
}

// A borrowed document lives on and would otherwise call into a destroyed view. An owned one is
// still alive here, since members are destroyed after this body.
HexView::~HexView() {
    document_->RemoveHandler(caretHandler_);
    document_->RemoveHandler(dataHandler_);
}

// --- Settings

void HexView::setInsertMode(bool on) {
    if (insertMode_ == on)
        return;
    insertMode_ = on;
    viewport()->update();
    emit insertModeChanged(on);
}

void HexView::setActivePane(HexPane pane) {
    pane_ = pane;
    // A half-typed byte counts as finished; the next digit typed sets a high half again.
    nibble_ = 0;
    viewport()->update();
}

void HexView::setOffsetFormat(const QString& format) {
    // Offsets in the new format may be longer or shorter, so the gutter is measured again.
    document_->SetOffsetFormat(format.toStdString());
    updateLayout();
}

void HexView::setFieldRanges(FieldRanges ranges) {
    fieldPieces_ = MakeFieldPieces(std::move(ranges));
    viewport()->update();
}

// Ranges from 0 to the size inclusive. At the size there is no byte under the cursor, so callers
// compare with DataSize before they read or overwrite one.
int64_t HexView::cursorPosition() const {
    const auto size = static_cast<int64_t>(document_->DataSize());
    return pastEnd_ || size == 0 ? size : activeEnd();
}

// The caret is the fixed end of a selection, and the cursor is the other one. With the caret at 8,
// a selection from 8 to 12 gives 12 and one from 4 to 8 gives 4.
int64_t HexView::activeEnd() const {
    const HexDocument& doc = *document_;
    if (doc.SelectionCount() == 0)
        return doc.CaretOffset();
    return doc.SelectionStart() == doc.CaretOffset() ? doc.SelectionEnd() : doc.SelectionStart();
}

// --- Document notifications

void HexView::onCaretMoved() {
    // For a move of the view's own, the moving end of the selection or the place behind the last
    // byte has to be on screen, which needn't be where the caret is.
    if (internalMove_) {
        ensureCursorVisible();
    } else {
        // Moved from outside (the decoded tree selects a field): show where it starts.
        pastEnd_ = false;
        nibble_ = 0;
        ensureOffsetVisible(static_cast<uint64_t>(document_->CaretOffset()));
    }
    viewport()->update();
    emit caretMoved();
    const HexDocument& doc = *document_;
    // No selection is always stored as {0, 0}, so plain cursor moves don't emit selectionChanged;
    // only a new start or count does.
    const std::pair<int64_t, uint64_t> selection =
        doc.SelectionCount() == 0 ? std::pair<int64_t, uint64_t>{0, 0}
                                  : std::pair{doc.SelectionStart(), doc.SelectionCount()};
    if (selection != lastSelection_) {
        lastSelection_ = selection;
        emit selectionChanged();
    }
}

void HexView::onDataChanged() {
    // After a change from outside, a place behind the end or a half-typed byte may no longer fit
    // the data. The view's own edits set both values themselves.
    if (!internalMove_) {
        pastEnd_ = false;
        nibble_ = 0;
    }
    // The size may have changed, and with it the gutter's width and the last allowed top row, to
    // which updateScrollBars pulls topRow_ back.
    updateLayout();
    emit dataChanged();
}

// --- Clipboard and edit commands

void HexView::copy() {
    SystemClipboard clipboard;
    document_->Copy(clipboard);
}

void HexView::cut() {
    SystemClipboard clipboard;
    document_->Cut(clipboard);
}

// Like typing: the bytes replace the selection or go in at the cursor, also behind the
// last byte, and the cursor goes behind them.
void HexView::paste() {
    // An empty clipboard leaves the selection alone instead of replacing it with nothing. The
    // false below makes pasting insert in overwrite mode too.
    const std::vector<uint8_t> bytes = SystemClipboard().Bytes();
    if (!bytes.empty())
        typeBytes(bytes, false);
}

// These commands run without internalMove_ set, so a handler they cause treats the change as one
// from outside and resets pastEnd_ and nibble_.
void HexView::selectAll() { document_->SelectAll(); }
void HexView::undo() { document_->Undo(); }
void HexView::redo() { document_->Redo(); }
void HexView::deleteSelection() { document_->DeleteSelection(); }

// --- Keyboard

bool HexView::event(QEvent* event) {
    // Tab switches the panes instead of moving the focus on.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // QWidget::event uses Tab to move the focus before keyPressEvent would see it, so it is
        // caught here. With two panes, Tab and Backtab do the same; combinations with Control or
        // Alt go on to the base class.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            setActivePane(pane_ == HexPane::Hex ? HexPane::Chars : HexPane::Hex);
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void HexView::keyPressEvent(QKeyEvent* event) {
    try {
        // The standard shortcuts come first because the later handlers would take some of their
        // keys: where Shift+Delete means cut, handleEditKey would delete without filling the
        // clipboard.
        if (event->matches(QKeySequence::Copy)) copy();
        else if (event->matches(QKeySequence::Cut)) cut();
        else if (event->matches(QKeySequence::Paste)) paste();
        else if (event->matches(QKeySequence::Undo)) undo();
        else if (event->matches(QKeySequence::Redo)) redo();
        else if (event->matches(QKeySequence::SelectAll)) selectAll();
        else if (!handleMovementKey(*event) && !handleEditKey(*event)) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
    } catch (const std::exception&) {
        QApplication::beep(); // a read error of the file below; the data is as it was
    }
    // Also reached after an exception, so a failed key isn't passed on to the parent widget.
    event->accept();
    ensureCursorVisible();
    viewport()->update();
}

// Targets are computed without range checks, as moveCursorTo clamps them: Up from offset 5 asks
// for -11 and lands on 0. Returns false for keys that don't move the cursor.
bool HexView::handleMovementKey(const QKeyEvent& event) {
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    const bool control = event.modifiers() & Qt::ControlModifier;
    const int64_t pos = cursorPosition();
    const auto size = static_cast<int64_t>(document_->DataSize());
    // With 16 bytes per row, 0x25 gives 0x20.
    const int64_t rowStart = pos - pos % kRow;
    const int64_t page = static_cast<int64_t>(visibleRowCount()) * kRow;
    switch (event.key()) {
    case Qt::Key_Left: moveCursorTo(pos - 1, shift); return true;
    case Qt::Key_Right: moveCursorTo(pos + 1, shift); return true;
    case Qt::Key_Up: moveCursorTo(pos - kRow, shift); return true;
    case Qt::Key_Down: moveCursorTo(pos + kRow, shift); return true;
    case Qt::Key_PageUp:
        // Scrolling by the same number of rows as the cursor moves keeps the cursor at its height
        // on screen, except near the ends of the data.
        scrollBy(-visibleRowCount());
        moveCursorTo(pos - page, shift);
        return true;
    case Qt::Key_PageDown:
        scrollBy(visibleRowCount());
        moveCursorTo(pos + page, shift);
        return true;
    case Qt::Key_Home: moveCursorTo(control ? 0 : rowStart, shift); return true;
    // End goes to the last byte of a full row but behind the last byte of a short one: with a size
    // of 0x23, the row at 0x20 gives min(0x2F, 0x23) = 0x23.
    case Qt::Key_End: moveCursorTo(control ? size : std::min(rowStart + kRow - 1, size), shift); return true;
    default: return false;
    }
}

bool HexView::handleEditKey(const QKeyEvent& event) {
    HexDocument& doc = *document_;
    const int64_t pos = cursorPosition();
    // Keeps the handlers from resetting the cursor state during the edit. The rollback restores
    // the earlier value, so nested guards leave it true, and an exception can't leave it set.
    QScopedValueRollback guard(internalMove_, true);
    switch (event.key()) {
    case Qt::Key_Insert:
        if (event.modifiers() != Qt::NoModifier)
            return false;
        setInsertMode(!insertMode_);
        return true;
    case Qt::Key_Backspace:
        if (doc.SelectionCount() > 0) {
            // Read before the deletion, after which the selection's start can no longer be asked
            // for.
            const int64_t start = doc.SelectionStart();
            doc.DeleteSelection();
            placeCursor(start);
        } else if (pos > 0) {
            // Works behind the end too: with 4 bytes and the cursor at 4, byte 3 goes and the
            // cursor is placed at 3, again behind the last byte.
            doc.EraseBytes(static_cast<uint64_t>(pos - 1), 1);
            placeCursor(pos - 1);
        }
        return true;
    case Qt::Key_Delete:
        if (doc.SelectionCount() > 0) {
            const int64_t start = doc.SelectionStart();
            doc.DeleteSelection();
            placeCursor(start);
        } else if (static_cast<uint64_t>(pos) < doc.DataSize()) {
            doc.EraseBytes(static_cast<uint64_t>(pos), 1);
            placeCursor(pos);
        }
        return true;
    default:
        break;
    }
    const QString text = event.text();
    // With Control, Alt or Meta held, a key is a command and not text, and is left to the base
    // class.
    if (text.isEmpty() || (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (pane_ == HexPane::Hex) {
        if (text.size() != 1 || HexDigitValue(text[0]) < 0)
            return false;
        typeHexDigit(HexDigitValue(text[0]));
        return true;
    }
    // Keys such as Return and Escape carry control characters as their text; these are refused
    // here.
    if (!std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }))
        return false;
    // One character can become several bytes: "€" is three in UTF-8 and in overwrite mode replaces
    // three.
    typeBytes(TextToBytes(text), !insertMode_);
    return true;
}

// Insert mode: the first digit inserts a byte with that high digit, the second fills in the
// low digit. Overwrite mode: each digit replaces its half of the byte under the cursor.
// Behind the last byte both append; a selection is replaced by the new byte.
void HexView::typeHexDigit(int digit) {
    HexDocument& doc = *document_;
    const uint64_t size = doc.DataSize();
    const auto pos = static_cast<uint64_t>(cursorPosition());
    QScopedValueRollback guard(internalMove_, true);
    // The digit A gives 0xA0. A following 5 then makes (0xA0 & 0xF0) | 5 = 0xA5.
    const auto high = static_cast<uint8_t>(digit << 4);
    if (doc.SelectionCount() > 0) {
        const std::array<uint8_t, 1> byte{high};
        // The new byte stays under the cursor with nibble_ at 1, so the next digit completes it
        // instead of starting another.
        doc.ReplaceSelection(byte);
        pastEnd_ = false;
        nibble_ = 1;
    } else if (nibble_ == 1 && pos < size) {
        // This case is tested before insert mode; otherwise the second digit would insert a byte
        // of its own. placeCursor then moves on and sets nibble_ back to 0.
        const std::array<uint8_t, 1> byte{static_cast<uint8_t>((doc.BytesAt(pos, 1)[0] & 0xF0) | digit)};
        doc.WriteValue(pos, byte);
        placeCursor(static_cast<int64_t>(pos) + 1);
    } else if (insertMode_ || pos >= size) {
        const std::array<uint8_t, 1> byte{high};
        doc.InsertBytes(pos, byte);
        // The cursor must go back onto the byte just inserted. If pastEnd_ stayed true after
        // appending, cursorPosition would give the new size and the second digit would append
        // again.
        doc.SetCaretOffset(static_cast<int64_t>(pos));
        pastEnd_ = false;
        nibble_ = 1;
    } else {
        // Only the high half changes: A typed over 0x3C gives 0xA0 | 0x0C = 0xAC.
        const std::array<uint8_t, 1> byte{static_cast<uint8_t>(high | (doc.BytesAt(pos, 1)[0] & 0x0F))};
        doc.WriteValue(pos, byte);
        nibble_ = 1;
    }
}

void HexView::typeBytes(const std::vector<uint8_t>& bytes, bool overwrite) {
    HexDocument& doc = *document_;
    QScopedValueRollback guard(internalMove_, true);
    // A selection is replaced whole, whatever its length and whatever overwrite says.
    if (doc.SelectionCount() > 0) {
        const int64_t start = doc.SelectionStart();
        doc.ReplaceSelection(bytes);
        placeCursor(start + static_cast<int64_t>(bytes.size()));
        return;
    }
    const auto pos = static_cast<uint64_t>(cursorPosition());
    const uint64_t size = doc.DataSize();
    if (!overwrite || pos >= size) {
        doc.InsertBytes(pos, bytes);
    } else {
        // What doesn't fit is appended: 5 bytes typed at 8 of 10 overwrite 2 and add 3 at offset
        // 10, and the cursor ends at 13.
        const size_t fit = static_cast<size_t>(std::min<uint64_t>(bytes.size(), size - pos));
        doc.WriteValue(pos, std::span(bytes).first(fit));
        if (fit < bytes.size())
            doc.InsertBytes(size, std::span(bytes).subspan(fit));
    }
    placeCursor(static_cast<int64_t>(pos + bytes.size()));
}

void HexView::moveCursorTo(int64_t target, bool extendSelection) {
    HexDocument& doc = *document_;
    const auto size = static_cast<int64_t>(doc.DataSize());
    // The size itself is allowed, as the cursor may stand behind the last byte.
    target = std::clamp<int64_t>(target, 0, size);
    QScopedValueRollback guard(internalMove_, true);
    nibble_ = 0;
    if (extendSelection && size > 0) {
        // A selection ends on a byte, so its end stops at the last one. When it comes back to the
        // caret, -1 is passed in place of an offset.
        const int64_t end = std::min(target, size - 1);
        doc.SetSelectionEnd(end == doc.CaretOffset() ? -1 : end);
        pastEnd_ = false;
    } else {
        placeCursor(target);
    }
}

void HexView::placeCursor(int64_t p) {
    HexDocument& doc = *document_;
    const auto size = static_cast<int64_t>(doc.DataSize());
    QScopedValueRollback guard(internalMove_, true);
    // A handler run by this call still sees the old pastEnd_, so the cursor is brought into view
    // once more below, after the new state is set.
    doc.SetCaretOffset(p);
    // An empty document needs no flag: cursorPosition gives 0 for it anyway.
    pastEnd_ = p >= size && size > 0;
    nibble_ = 0;
    ensureCursorVisible();
    viewport()->update();
}

// --- Mouse

QPoint HexView::contentPos(QPoint viewportPos) const {
    // Only x is shifted. Vertical scrolling goes by rows, and HitTest takes topRow_ for that.
    return viewportPos + QPoint(horizontalScrollBar()->value(), 0);
}

void HexView::mousePressEvent(QMouseEvent* event) {
    HexDocument& doc = *document_;
    const QPoint pos = contentPos(event->position().toPoint());
    const HexLayout::Hit hit = layout_.HitTest(pos.x(), pos.y(), topRow_, doc.DataSize());
    if (event->button() == Qt::RightButton) {
        const auto offset = static_cast<int64_t>(hit.offset);
        // SelectionEnd is the last byte selected, not the one behind it, hence the <=.
        const bool inSelection = doc.SelectionCount() > 0 && offset >= doc.SelectionStart() &&
                                 offset <= doc.SelectionEnd();
        // A right click within the selection keeps it, so that the context menu can act on it; one
        // in the gutter moves nothing either.
        if (!hit.inGutter && !inSelection) {
            pane_ = hit.pane;
            placeCursor(offset);
        }
        return;
    }
    if (event->button() != Qt::LeftButton)
        return;
    if (!hit.inGutter)
        pane_ = hit.pane;
    if (event->modifiers() & Qt::ShiftModifier) {
        moveCursorTo(static_cast<int64_t>(hit.offset), true);
    } else {
        placeCursor(static_cast<int64_t>(hit.offset));
        // Set after placeCursor, which clears it. A click on the second digit of a byte makes
        // typing start with the low half.
        nibble_ = pane_ == HexPane::Hex ? hit.nibble : 0;
    }
    dragging_ = true;
    viewport()->update();
}

void HexView::mouseMoveEvent(QMouseEvent* event) {
    // The button is checked as well as the flag, because a release that went to another window
    // would leave dragging_ set.
    if (!dragging_ || !(event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = contentPos(event->position().toPoint());
    const HexLayout::Hit hit = layout_.HitTest(pos.x(), pos.y(), topRow_, document_->DataSize());
    moveCursorTo(static_cast<int64_t>(hit.offset), true);
}

void HexView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        dragging_ = false;
}

void HexView::wheelEvent(QWheelEvent* event) {
    // Fine wheels and touchpads send less than a full step of 120 at a time, so the rest is
    // carried over: 50 and then 80 make 130, one step with 10 left. The division rounds towards
    // zero, which works for both directions.
    wheelRemainder_ += event->angleDelta().y();
    const int steps = wheelRemainder_ / QWheelEvent::DefaultDeltasPerStep;
    wheelRemainder_ -= steps * QWheelEvent::DefaultDeltasPerStep;
    // A positive delta means turning away from the user, which scrolls towards the start.
    scrollBy(-static_cast<int64_t>(steps) * QApplication::wheelScrollLines());
    event->accept();
}

void HexView::contextMenuEvent(QContextMenuEvent* event) {
    // A menu opened by the keyboard has no click to place it, so it never counts as one on the
    // gutter.
    const bool onGutter = event->reason() == QContextMenuEvent::Mouse &&
                          contentPos(event->pos()).x() < layout_.GutterWidth();
    if (onGutter)
        emit offsetGutterMenuRequested(event->globalPos());
    else if (contextMenu_)
        contextMenu_->popup(event->globalPos());
    event->accept();
}

void HexView::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // paintCursor draws the cursor differently without the focus.
    viewport()->update();
}

void HexView::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// --- Geometry and scrolling

void HexView::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        updateLayout();
}

void HexView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    // The header comes first: its margin takes height from the viewport, and the scroll range
    // depends on the rows that fit.
    placeHeader();
    updateScrollBars();
}

void HexView::placeHeader() {
    if (!header_) return; // a font set while the view is being made
    // One line of margin at the top makes room for the header, which lies in the view's own
    // coordinates inside the frame.
    setViewportMargins(0, layout_.LineHeight(), 0, 0);
    header_->setGeometry(frameWidth(), frameWidth(), viewport()->width(), layout_.LineHeight());
    header_->SetLayout(layout_, horizontalScrollBar()->value());
}

QSize HexView::sizeHint() const {
    const int width = layout_.TotalWidth() + verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
    return {width, 25 * layout_.LineHeight() + 2 * frameWidth()}; // 24 rows and the header
}

int HexView::visibleRowCount() const { return layout_.FullRows(viewport()->height()); }

uint64_t HexView::maxTopRow() const {
    return HexLayout::MaxTopRow(document_->DataSize(), visibleRowCount());
}

void HexView::updateLayout() {
    const QFontMetrics metrics(font());
    const uint64_t size = document_->DataSize();
    // Relies on RowCount being at least 1 for an empty document too, as the subtraction is
    // unsigned.
    const uint64_t lastRowStart = HexLayout::RowStart(HexLayout::RowCount(size) - 1);
    // The last row's offset can be shorter than the last byte's: with 1001 bytes and plain decimal
    // offsets they are 992 and 1000, so the gutter gets 4 characters and one more.
    const size_t widest = std::max(document_->FormatOffset(lastRowStart).size(),
                                   document_->FormatOffset(size == 0 ? 0 : size - 1).size());
    layout_ = HexLayout(metrics.horizontalAdvance(QLatin1Char('0')), metrics.height(),
                        static_cast<int>(widest) + 1);
    placeHeader();
    updateScrollBars();
    // sizeHint depends on layout_, so the parent's layout has to ask for it again.
    updateGeometry();
    viewport()->update();
}

void HexView::updateScrollBars() {
    // Setting the range or value emits valueChanged. Without this guard, onScrollValueChanged
    // would turn the bar's value back into a row, which on a scaled bar may be another one.
    QScopedValueRollback guard(syncingScroll_, true);
    const uint64_t maxTop = maxTopRow();
    // Must come before the value is computed: after a deletion or in a taller window, topRow_ may
    // lie beyond the last allowed row.
    topRow_ = std::min(topRow_, maxTop);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, HexLayout::ScrollMaximum(maxTop));
    // On a scaled bar a page can come out as 0, which would leave the bar without a page step.
    bar->setPageStep(std::max(HexLayout::ScrollValue(static_cast<uint64_t>(visibleRowCount()), maxTop), 1));
    bar->setSingleStep(1);
    bar->setValue(HexLayout::ScrollValue(topRow_, maxTop));
    QScrollBar* across = horizontalScrollBar();
    // Horizontal values are pixels, and the range is 0 when everything fits.
    across->setRange(0, std::max(layout_.TotalWidth() - viewport()->width(), 0));
    across->setPageStep(viewport()->width());
    across->setSingleStep(layout_.CharWidth());
}

void HexView::scrollToRow(uint64_t row) {
    topRow_ = std::min(row, maxTopRow());
    updateScrollBars();
    viewport()->update();
}

void HexView::scrollBy(int64_t rows) {
    // Compared before subtracting, because topRow_ is unsigned: 5 rows up from row 3 gives 0, not
    // a huge number.
    if (rows < 0)
        scrollToRow(static_cast<uint64_t>(-rows) > topRow_ ? 0 : topRow_ - static_cast<uint64_t>(-rows));
    else
        scrollToRow(topRow_ + static_cast<uint64_t>(rows));
}

void HexView::ensureCursorVisible() {
    ensureOffsetVisible(static_cast<uint64_t>(cursorPosition()));
}

void HexView::ensureOffsetVisible(uint64_t offset) {
    const uint64_t row = HexLayout::RowOf(offset);
    const uint64_t top = HexLayout::TopRowShowing(row, topRow_, visibleRowCount());
    if (top != topRow_)
        scrollToRow(top);
}

void HexView::onScrollValueChanged(int value) {
    if (syncingScroll_)
        return;
    const uint64_t maxTop = maxTopRow();
    // A scaled scroll value stands for many rows: keep the top row while it maps to it.
    if (HexLayout::ScrollValue(topRow_, maxTop) != value)
        topRow_ = HexLayout::TopRowForScroll(value, maxTop);
    viewport()->update();
}

// Steps and pages of the scroll bar move by rows, also when its range is scaled.
void HexView::onScrollAction(int action) {
    int64_t rows = 0;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: rows = 1; break;
    case QAbstractSlider::SliderSingleStepSub: rows = -1; break;
    case QAbstractSlider::SliderPageStepAdd: rows = visibleRowCount(); break;
    case QAbstractSlider::SliderPageStepSub: rows = -visibleRowCount(); break;
    // Dragging and jumps to either end are left to onScrollValueChanged.
    default: return;
    }
    const uint64_t maxTop = maxTopRow();
    topRow_ = rows < 0 ? (static_cast<uint64_t>(-rows) > topRow_ ? 0 : topRow_ - static_cast<uint64_t>(-rows))
                       : std::min(topRow_ + static_cast<uint64_t>(rows), maxTop);
    // Qt emits actionTriggered before it takes over the slider position as the value, so setting
    // it here replaces Qt's own step. On a scaled bar the value may stay the same and emit
    // nothing, hence the explicit update.
    verticalScrollBar()->setSliderPosition(HexLayout::ScrollValue(topRow_, maxTop));
    viewport()->update();
}

// --- Painting

QColor HexView::fieldColour(uint64_t offset) const {
    const auto& ranges = fieldPieces_.Ranges;
    // Finds the first piece that starts behind the offset; only the one before it can contain the
    // offset. With [0,4) and [6,8), offset 5 leads to [0,4) and, as 5 >= 4, to no colour. An
    // invalid QColor tells the painter to fill nothing.
    const auto after = std::upper_bound(
        ranges.begin(), ranges.end(), offset,
        [](uint64_t value, const auto& range) { return value < range.first; });
    if (after == ranges.begin())
        return {};
    const auto range = std::prev(after);
    if (offset >= range->second)
        return {};
    const uint32_t field = fieldPieces_.FieldOf(static_cast<size_t>(range - ranges.begin()));
    return kFieldBackgrounds[field % kFieldBackgrounds.size()];
}

void HexView::paintEvent(QPaintEvent* event) {
    const HexDocument& doc = *document_;
    QPainter painter(viewport());
    painter.setFont(font());
    const QPalette& pal = palette();
    painter.fillRect(event->rect(), pal.base());
    // From here on x is in content coordinates, the reverse of contentPos, so the gutter scrolls
    // sideways with the rows.
    painter.translate(-horizontalScrollBar()->value(), 0);

    const int cw = layout_.CharWidth();
    const int lh = layout_.LineHeight();
    const int ascent = QFontMetrics(font()).ascent();
    painter.fillRect(QRect(0, 0, layout_.GutterWidth() + cw / 2, viewport()->height()), pal.window());

    // Only the bytes on screen are read.
    const uint64_t size = doc.DataSize();
    // The subtraction is unsigned and needs topRow_ below the row count, which updateScrollBars
    // sees to through maxTopRow.
    const uint64_t rows = std::min<uint64_t>(static_cast<uint64_t>(layout_.PartialRows(viewport()->height())),
                                             HexLayout::RowCount(size) - topRow_);
    const uint64_t first = HexLayout::RowStart(topRow_);
    std::vector<uint8_t> bytes;
    if (first < size) {
        bytes.resize(static_cast<size_t>(std::min<uint64_t>(rows * kRow, size - first)));
        try {
            // Read may deliver fewer bytes than asked for; the vector shrinks to what came, and
            // the cells beyond stay empty.
            bytes.resize(doc.Bytes().Read(first, bytes.size(), bytes.data()));
        } catch (const std::exception&) {
            bytes.clear(); // unreadable: the rows stay empty
        }
    }

    std::array<int64_t, 10> bookmarks{};
    for (int i = 0; i < 10; ++i)
        bookmarks[static_cast<size_t>(i)] = doc.Bookmark(i);
    const bool selected = doc.SelectionCount() > 0;
    const int64_t selStart = doc.SelectionStart(), selEnd = doc.SelectionEnd();

    for (uint64_t r = 0; r < rows; ++r) {
        const int y = static_cast<int>(r) * lh;
        const uint64_t rowStart = first + r * kRow;
        painter.setPen(pal.color(QPalette::WindowText));
        painter.drawText(cw / 2, y + ascent, QString::fromStdString(doc.FormatOffset(rowStart)));

        // With 20 bytes read, row 1 has 4 and row 2 none; the comparison keeps the unsigned
        // difference from wrapping.
        const int count = static_cast<int>(std::min<uint64_t>(kRow, bytes.size() > r * kRow ? bytes.size() - r * kRow : 0));
        // The backgrounds of the whole row are worked out first, because filling a cell depends on
        // the background of the next one.
        std::array<QColor, kRow> backgrounds;
        std::array<bool, kRow> inSelection{};
        for (int c = 0; c < count; ++c) {
            const auto offset = static_cast<int64_t>(rowStart) + c;
            inSelection[static_cast<size_t>(c)] = selected && offset >= selStart && offset <= selEnd;
            backgrounds[static_cast<size_t>(c)] = inSelection[static_cast<size_t>(c)]
                                                      ? pal.color(QPalette::Highlight)
                                                      : fieldColour(static_cast<uint64_t>(offset));
        }
        for (int c = 0; c < count; ++c) {
            const auto i = static_cast<size_t>(c);
            const uint64_t offset = rowStart + i;
            const uint8_t byte = bytes[static_cast<size_t>(r * kRow) + i];
            const int hexX = layout_.HexCellX(c), charX = layout_.CharCellX(c);
            if (backgrounds[i].isValid()) {
                // A run of equal backgrounds also covers the blanks between its bytes.
                const bool joined = c + 1 < count && backgrounds[i + 1] == backgrounds[i];
                const int width = joined ? layout_.HexCellX(c + 1) - hexX : 2 * cw;
                painter.fillRect(QRect(hexX, y, width, lh), backgrounds[i]);
                painter.fillRect(QRect(charX, y, cw, lh), backgrounds[i]);
            }
            // The selection's text colour wins over the one for changed bytes, which might not be
            // readable on the highlight.
            const QColor text = inSelection[i] ? pal.color(QPalette::HighlightedText)
                                : doc.IsChanged(offset) ? kChangedText
                                                        : pal.color(QPalette::Text);
            painter.setPen(text);
            painter.drawText(hexX, y + ascent, QString(HexDigit(byte >> 4)) + HexDigit(byte));
            painter.drawText(charX, y + ascent, QString(DisplayChar(byte)));
            if (std::find(bookmarks.begin(), bookmarks.end(), static_cast<int64_t>(offset)) != bookmarks.end()) {
                painter.setPen(QPen(kBookmark, 1));
                // drawRect covers one pixel more than the width given, so this frame runs just
                // outside the two digits, while the one below stays within its character cell.
                painter.drawRect(QRect(hexX - 1, y, 2 * cw + 1, lh - 1));
                painter.drawRect(QRect(charX, y, cw - 1, lh - 1));
            }
        }
    }
    // Last, so that no background or text covers the cursor.
    paintCursor(painter, first);
}

// In the active pane the cursor is a bar before the digit or character to type (insert) or
// a box around it (overwrite); in the other pane a thin box around the byte.
void HexView::paintCursor(QPainter& painter, uint64_t firstRowOffset) const {
    const auto pos = static_cast<uint64_t>(cursorPosition());
    // Checked before the unsigned subtraction below, which would wrap for a cursor above the first
    // row.
    if (pos < firstRowOffset)
        return;
    const uint64_t r = HexLayout::RowOf(pos - firstRowOffset);
    if (r >= static_cast<uint64_t>(layout_.PartialRows(viewport()->height())))
        return;
    const int cw = layout_.CharWidth(), lh = layout_.LineHeight();
    const int y = static_cast<int>(r) * lh;
    const int column = HexLayout::ColumnOf(pos);
    const QColor colour = palette().color(QPalette::Text);
    const QRect hexCell(layout_.HexCellX(column), y, 2 * cw, lh);
    const QRect charCell(layout_.CharCellX(column), y, cw, lh);
    // nibble_ moves the cursor one character to the right, onto the low digit; the character pane
    // has no such halves.
    const QRect active = pane_ == HexPane::Hex
                             ? QRect(hexCell.x() + nibble_ * cw, y, cw, lh)
                             : charCell;
    const QRect other = pane_ == HexPane::Hex ? charCell : hexCell;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, 1, Qt::DotLine));
    // The outline adds a pixel to the right and below, which the adjustment takes off again to
    // stay within the cell.
    painter.drawRect(other.adjusted(0, 0, -1, -1));
    // Without the focus the active pane gets the thin dotted pen too, showing that typing goes
    // elsewhere.
    if (!hasFocus())
        painter.setPen(QPen(colour, 1, Qt::DotLine));
    else
        painter.setPen(QPen(colour, 2));
    if (insertMode_)
        painter.drawLine(active.topLeft() + QPoint(1, 0), active.bottomLeft() + QPoint(1, 0));
    else
        painter.drawRect(active.adjusted(1, 1, -1, -1));
}

} // namespace bytrelle
