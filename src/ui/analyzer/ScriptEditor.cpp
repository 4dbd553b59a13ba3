/*
 * Adds the script editor's own behaviour to QPlainTextEdit. Key presses and drops are examined
 * here first, and those without special treatment go on to the base class. The gutter is a child
 * widget that hands its paint events back to the editor, which keeps a left viewport margin free
 * for it. A search turns its options into one regular expression, runs it over the plain text and
 * yields a cursor; replacing repeats that search over a range whose end shifts with each edit.
 */
#include "ui/analyzer/ScriptEditor.h"

#include "ui/analyzer/DataScriptHighlighter.h"

#include <QMimeData>
#include <QPainter>
#include <QRegularExpression>
#include <QTextBlock>

namespace bytrelle {
namespace {

// The gutter beside the text: line numbers, painted by the editor.
class LineNumberArea : public QWidget {
public:
    explicit LineNumberArea(ScriptEditor* editor) : QWidget(editor), editor_(editor) {}
    QSize sizeHint() const override { return {editor_->LineNumberAreaWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { editor_->PaintLineNumbers(event); }

private:
    ScriptEditor* editor_;
};

QRegularExpression PatternOf(const QString& search, const ScriptSearchOptions& options) {
    QString pattern = options.RegularExpression ? search : QRegularExpression::escape(search);
    // The group makes both word boundaries apply to the whole pattern: a|b becomes \b(?:a|b)\b,
    // where otherwise each boundary would bind to one alternative.
    if (options.WholeWords) pattern = QStringLiteral("\\b(?:%1)\\b").arg(pattern);
    QRegularExpression expression(pattern);
    if (!options.CaseSensitive)
        expression.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    return expression;
}

} // namespace


ScriptEditor::ScriptEditor(QWidget* parent) : QPlainTextEdit(parent), gutter_(new LineNumberArea(this)) {
    setObjectName(QStringLiteral("scriptEditor"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setAcceptDrops(true);
    SetEditorFont(QStringLiteral("Courier New"), 10);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { UpdateGutterWidth(); });
    connect(this, &QPlainTextEdit::updateRequest, this, &ScriptEditor::UpdateGutter);
    UpdateGutterWidth();
}

void ScriptEditor::SetHighlighter(DataScriptScanner& scanner) {
    // The old highlighter goes first, so two never colour the same document; on the first call
    // delete gets null and does nothing. The new one keeps a reference to the scanner, which must
    // therefore outlive it.
    delete highlighter_;
    highlighter_ = new DataScriptHighlighter(scanner, document());
}

void ScriptEditor::SetEditorFont(const QString& name, int size) {
    QFont font(name, size > 0 ? size : 10);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    setFont(font);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * kTabWidth);
    UpdateGutterWidth();
}

int ScriptEditor::CaretLine() const { return textCursor().blockNumber() + 1; }
int ScriptEditor::CaretColumn() const { return textCursor().positionInBlock() + 1; }

void ScriptEditor::SetCaret(int line, int column) {
    const QTextBlock block = document()->findBlockByNumber(std::clamp(line, 1, LineCount()) - 1);
    QTextCursor cursor(block);
    // A block's length counts its separator, so the last caret offset is length minus one: in
    // "abc", length 4, column 9 lands at offset 3, after the c.
    cursor.setPosition(block.position() + std::clamp(column - 1, 0, block.length() - 1));
    setTextCursor(cursor);
}

void ScriptEditor::CenterCaret() {
    ensureCursorVisible();
    centerCursor();
}

void ScriptEditor::GotoLineAndCenter(int line) {
    SetCaret(line, 1);
    CenterCaret();
}

// --- Gutter --------------------------------------------------------------------------------

int ScriptEditor::LineNumberAreaWidth() const {
    int digits = 1;
    // 1234 blocks divide down to 123, 12 and 1, giving four digits; the minimum of three keeps the
    // width steady below 1000 lines.
    for (int max = std::max(1, blockCount()); max >= 10; max /= 10) ++digits;
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(digits, 3);
}

void ScriptEditor::UpdateGutterWidth() { setViewportMargins(LineNumberAreaWidth(), 0, 0, 0); }

void ScriptEditor::UpdateGutter(const QRect& rect, int dy) {
    if (dy)
        gutter_->scroll(0, dy);
    else
        gutter_->update(0, rect.y(), gutter_->width(), rect.height());
}

void ScriptEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    const QRect area = contentsRect();
    gutter_->setGeometry(QRect(area.left(), area.top(), LineNumberAreaWidth(), area.height()));
}

void ScriptEditor::PaintLineNumbers(QPaintEvent* event) {
    QPainter painter(gutter_);
    painter.fillRect(event->rect(), palette().window());
    painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    QTextBlock block = firstVisibleBlock();
    // contentOffset turns document coordinates into viewport ones; the tops of later blocks follow
    // by adding heights.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= event->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        if (block.isVisible() && top + height >= event->rect().top())
            painter.drawText(0, top, gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                             QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

// --- Typing --------------------------------------------------------------------------------

void ScriptEditor::keyPressEvent(QKeyEvent* event) {
    // The keypad's Enter arrives with KeypadModifier, so it has to count as plain.
    const bool plain = event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        InsertNewLineWithIndent();
        return;
    }
    if (plain && event->key() == Qt::Key_Tab) {
        InsertTab();
        return;
    }
    if (plain && event->key() == Qt::Key_Backspace && SmartBackspace()) return;
    QPlainTextEdit::keyPressEvent(event);
}

// Auto indent: the new line starts with the leading blanks of the current one.
void ScriptEditor::InsertNewLineWithIndent() {
    QTextCursor cursor = textCursor();
    const QString line = cursor.block().text();
    int blanks = 0;
    while (blanks < line.size() && (line[blanks] == u' ' || line[blanks] == u'\t')) ++blanks;
    // Blanks right of the caret move down with the rest of the line, so just those left of it are
    // copied: with 8 blanks and the caret after 3, 3 are inserted and 5 follow, again 8.
    cursor.insertText(QStringLiteral("\n") + line.left(std::min(blanks, cursor.positionInBlock())));
    setTextCursor(cursor);
}

// Smart tabs: up to the next word start of the line above, else to the next tab stop; always
// as spaces.
void ScriptEditor::InsertTab() {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) cursor.removeSelectedText();
    const int column = cursor.positionInBlock();
    int target = (column / kTabWidth + 1) * kTabWidth;
    for (QTextBlock above = cursor.block().previous(); above.isValid(); above = above.previous()) {
        const QString text = above.text();
        if (text.trimmed().isEmpty()) continue;
        // Just the nearest non-blank line above counts. Under "foo   bar" from column 3 the scan
        // stops at 6, so three spaces go in; if it finds no word start, the tab stop at 8 stands.
        for (int i = column; i < text.size(); ++i) {
            if (text[i] != u' ' && (i == 0 || text[i - 1] == u' ')) {
                target = i;
                break;
            }
        }
        break;
    }
    cursor.insertText(QString(std::max(1, target - column), QLatin1Char(' ')));
    setTextCursor(cursor);
}

// Smart tab delete: in the leading blanks, Backspace goes back to the previous indent.
bool ScriptEditor::SmartBackspace() {
    QTextCursor cursor = textCursor();
    // False hands the key to the base class, which deletes a selection, joins lines or removes one
    // character.
    if (cursor.hasSelection()) return false;
    const int column = cursor.positionInBlock();
    const QString before = cursor.block().text().left(column);
    if (column == 0 || !before.trimmed().isEmpty()) return false;
    int target = 0;
    for (QTextBlock above = cursor.block().previous(); above.isValid(); above = above.previous()) {
        const QString text = above.text();
        const int indent = static_cast<int>(text.size() - QString(text).remove(QRegularExpression("^ +")).size());
        // Lines indented as far as the caret or further are passed over: from column 6 with
        // indents 8 and then 4 above, the target is 4 and two blanks go. With no smaller indent it
        // stays 0.
        if (!text.trimmed().isEmpty() && indent < column) {
            target = indent;
            break;
        }
    }
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, column - target);
    cursor.removeSelectedText();
    setTextCursor(cursor);
    return true;
}

// --- Dropping files ------------------------------------------------------------------------

void ScriptEditor::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        QPlainTextEdit::dragEnterEvent(event);
}

void ScriptEditor::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) {
        QPlainTextEdit::dropEvent(event);
        return;
    }
    QStringList files;
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile()) files << url.toLocalFile();
    // A drop without local files is accepted too, but emits nothing and inserts no text.
    event->acceptProposedAction();
    if (!files.isEmpty()) emit filesDropped(files);
}

// --- Search and replace --------------------------------------------------------------------

int ScriptEditor::SearchOnce(const QString& search, const ScriptSearchOptions& options,
                              int from, int scopeStart, int scopeEnd, QTextCursor& found) const {
    const QRegularExpression expression = PatternOf(search, options);
    if (!expression.isValid()) return 0;
    // Each call reads the text anew, so offsets are right after a replacement; they serve as
    // document positions because a block separator is one character here.
    const QString text = toPlainText();
    if (!options.Backwards) {
        for (auto it = expression.globalMatch(text, std::max(from, scopeStart)); it.hasNext();) {
            const auto match = it.next();
            // An empty match, as x* can give, would leave the replace loop at the same position.
            if (match.capturedLength() == 0) continue;
            if (match.capturedEnd() > scopeEnd) return 0;
            found = QTextCursor(document());
            found.setPosition(match.capturedStart());
            found.setPosition(match.capturedEnd(), QTextCursor::KeepAnchor);
            return 1;
        }
        return 0;
    }
    int best = -1;
    int bestEnd = -1;
    for (auto it = expression.globalMatch(text, scopeStart); it.hasNext();) {
        const auto match = it.next();
        // Matches come in ascending order, so the last one that ends in time is the nearest: with
        // matches ending at 5, 13 and 23 and from at 15, the one ending at 13 wins.
        if (match.capturedEnd() > std::min(from, scopeEnd)) break;
        if (match.capturedLength() == 0) continue;
        best = static_cast<int>(match.capturedStart());
        bestEnd = static_cast<int>(match.capturedEnd());
    }
    if (best < 0) return 0;
    found = QTextCursor(document());
    found.setPosition(best);
    found.setPosition(bestEnd, QTextCursor::KeepAnchor);
    return 1;
}

int ScriptEditor::SearchReplace(const QString& search, const QString& replacement,
                                 const ScriptSearchOptions& options) {
    if (search.isEmpty()) return 0;
    const QTextCursor caret = textCursor();
    const int length = document()->characterCount() - 1;
    int scopeStart = 0;
    int scopeEnd = length;
    if (options.SelectedOnly && caret.hasSelection()) {
        scopeStart = caret.selectionStart();
        scopeEnd = caret.selectionEnd();
    }
    int from = options.Backwards ? scopeEnd : scopeStart;
    // Starting past the current selection lets a repeated search move on from the match it
    // selected last time.
    if (!options.EntireScope && !(options.SelectedOnly && caret.hasSelection()))
        from = options.Backwards ? caret.selectionStart() : caret.selectionEnd();

    if (!options.Replace) {
        QTextCursor found;
        if (!SearchOnce(search, options, from, scopeStart, scopeEnd, found)) return 0;
        setTextCursor(found);
        return 1;
    }
    // Replace every match in the scope, as one undo step.
    int count = 0;
    QTextCursor edit(document());
    // Edit blocks belong to the document, so insertions made through found, a different cursor,
    // join this one.
    edit.beginEditBlock();
    ScriptSearchOptions forward = options;
    forward.Backwards = false;
    // A backward replace covers scopeStart up to from, but still works front to back.
    int position = options.Backwards ? scopeStart : from;
    int end = options.Backwards ? from : scopeEnd;
    QTextCursor found;
    while (SearchOnce(search, forward, position, scopeStart, end, found)) {
        const int removed = found.selectionEnd() - found.selectionStart();
        found.insertText(replacement);
        // The search resumes after the inserted text, so replacing a by aa ends. The end moves by
        // the difference in length: 3 characters replaced by 5 turn an end of 20 into 22.
        position = found.position();
        end += static_cast<int>(replacement.size()) - removed;
        ++count;
        setTextCursor(found);
    }
    edit.endEditBlock();
    return count;
}

} // namespace bytrelle
