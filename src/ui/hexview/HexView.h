#pragma once
// The hex editor view: offset gutter, hex pane and character pane over a HexDocument.
//
// The view only draws and forwards input; the bytes, caret, selection, edits, history,
// bookmarks and offset format live in the document, and the row and column arithmetic in
// HexLayout. What the view keeps of its own is how the user is typing: the active pane, the
// nibble of the hex digit to type next, insert or overwrite, and whether the cursor stands
// behind the last byte (the document's caret never leaves the data; typing there appends).
//
// The cursor the user moves is the moving end of the selection: the document's caret is the
// selection's anchor, so Shift with a movement key or a drag extends the selection from it.
//
// Painting reads only the bytes of the rows on screen, so a file of gigabytes scrolls and
// paints like a small one.
#include "hex/HexDocument.h"
#include "hex/HexLayout.h"
#include "ui/hexview/FieldPieces.h"

#include <QAbstractScrollArea>
#include <QColor>

#include <memory>
#include <utility>
#include <vector>

class QMenu;

namespace bytrelle {

class HexColumnHeader;

class HexView : public QAbstractScrollArea {
    Q_OBJECT

public:
    using FieldRanges = std::vector<std::pair<uint64_t, uint64_t>>;

    // With a document of its own.
    explicit HexView(QWidget* parent = nullptr);
    // Over the given document, which must outlive the view.
    explicit HexView(HexDocument& document, QWidget* parent = nullptr);
    ~HexView() override;

    HexDocument& document() { return *document_; }
    const HexDocument& document() const { return *document_; }

    bool insertMode() const { return insertMode_; }
    void setInsertMode(bool on);
    HexPane activePane() const { return pane_; }
    void setActivePane(HexPane pane);

    // Where typing goes: the moving end of the selection, or the data size when the cursor
    // stands behind the last byte.
    int64_t cursorPosition() const;
    // 0 or 1: the digit of the byte under the cursor that the next hex digit replaces.
    int cursorNibble() const { return nibble_; }

    // Gives the document the offset format (see OffsetFormat.h) and redraws the gutter.
    // Throws std::invalid_argument for a malformed format.
    void setOffsetFormat(const QString& format);

    // Byte ranges [start, end) drawn on alternating soft backgrounds in the order of their
    // starts, so that the fields decoded from the data stand apart. Where ranges overlap, a
    // byte takes the background of the innermost one (see FieldPieces.h); empty ones are
    // ignored.
    void setFieldRanges(FieldRanges ranges);
    // The background of the byte at offset when it is not selected: its field's, or none.
    QColor fieldColour(uint64_t offset) const;

    // The menu shown on a right click in the hex or character pane (not owned; none by
    // default). A right click in the offset gutter emits offsetGutterMenuRequested instead.
    void setContextMenu(QMenu* menu) { contextMenu_ = menu; }
    QMenu* contextMenu() const { return contextMenu_; }

    // Scrolling by rows of 16 bytes.
    uint64_t topRow() const { return topRow_; }
    void scrollToRow(uint64_t row);
    int visibleRowCount() const; // rows shown whole
    const HexLayout& layout() const { return layout_; }

    QSize sizeHint() const override;

public slots:
    void copy();
    void cut();
    void paste();
    void selectAll();
    void undo();
    void redo();
    void deleteSelection();

signals:
    // After every move of the document's caret or selection end, whoever moved it.
    void caretMoved();
    // When the selected range (start and count) changes.
    void selectionChanged();
    // After every change of the bytes, including loads.
    void dataChanged();
    void insertModeChanged(bool insertMode);
    // A right click (or the menu key) on the offset gutter, at this global position.
    void offsetGutterMenuRequested(QPoint globalPos);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    HexView(std::unique_ptr<HexDocument> owned, HexDocument* document, QWidget* parent);

    // Document notifications.
    void onCaretMoved();
    void onDataChanged();

    // Input.
    bool handleMovementKey(const QKeyEvent& event);
    bool handleEditKey(const QKeyEvent& event);
    void typeHexDigit(int digit);
    void typeBytes(const std::vector<uint8_t>& bytes, bool overwrite);
    void moveCursorTo(int64_t target, bool extendSelection);
    // Caret to p, or behind the last byte when p is the data size or beyond.
    void placeCursor(int64_t p);
    int64_t activeEnd() const;

    // Geometry and scrolling.
    void updateLayout();
    // The column header above the rows: its room, place and scroll.
    void placeHeader();
    void updateScrollBars();
    void ensureCursorVisible();
    void ensureOffsetVisible(uint64_t offset);
    void scrollBy(int64_t rows);
    void onScrollValueChanged(int value);
    void onScrollAction(int action);
    uint64_t maxTopRow() const;
    QPoint contentPos(QPoint viewportPos) const;

    // Painting.
    void paintCursor(class QPainter& painter, uint64_t firstRowOffset) const;

    std::unique_ptr<HexDocument> ownedDocument_;
    HexDocument* document_;
    HexColumnHeader* header_ = nullptr;
    int caretHandler_ = 0;
    int dataHandler_ = 0;

    HexLayout layout_;
    FieldPieces fieldPieces_;
    QMenu* contextMenu_ = nullptr;

    uint64_t topRow_ = 0;
    HexPane pane_ = HexPane::Hex;
    int nibble_ = 0;
    bool insertMode_ = true;
    bool pastEnd_ = false;
    bool internalMove_ = false; // the view itself is moving the caret or editing
    bool syncingScroll_ = false;
    bool dragging_ = false;
    int wheelRemainder_ = 0;
    std::pair<int64_t, uint64_t> lastSelection_{0, 0};
};

} // namespace bytrelle
