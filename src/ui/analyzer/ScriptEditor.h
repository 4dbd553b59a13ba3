#pragma once
// The script editor: a plain-text editor with a line-number gutter, auto indent, tabs turned
// into spaces, smart tabs, file dropping, and search and replace with the script search options.
#include "ui/common/ScriptSearchOptions.h"

#include <QPlainTextEdit>

namespace bytrelle {

class DataScriptScanner;
class DataScriptHighlighter;

class ScriptEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    static constexpr int kTabWidth = 8;

    explicit ScriptEditor(QWidget* parent = nullptr);

    void SetHighlighter(DataScriptScanner& scanner);
    void SetEditorFont(const QString& name, int size);

    int LineCount() const { return blockCount(); }
    bool Modified() const { return document()->isModified(); }
    void SetModified(bool modified) { document()->setModified(modified); }
    bool SelAvail() const { return textCursor().hasSelection(); }
    // Caret position, both counted from 1.
    int CaretLine() const;
    int CaretColumn() const;
    void SetCaret(int line, int column);
    // Goes to a line (from 1), centring it and clearing the selection.
    void GotoLineAndCenter(int line);
    void CenterCaret();
    // Searches (and with Replace, replaces every match in the scope); returns the number of
    // matches. A found match is selected.
    int SearchReplace(const QString& search, const QString& replacement,
                      const ScriptSearchOptions& options);

    int LineNumberAreaWidth() const;
    void PaintLineNumbers(QPaintEvent* event);

signals:
    void filesDropped(const QStringList& files);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void UpdateGutterWidth();
    void UpdateGutter(const QRect& rect, int dy);
    void InsertNewLineWithIndent();
    void InsertTab();
    bool SmartBackspace();
    int SearchOnce(const QString& search, const ScriptSearchOptions& options, int from,
                   int scopeStart, int scopeEnd, QTextCursor& found) const;

    QWidget* gutter_;
    DataScriptHighlighter* highlighter_ = nullptr;
};

} // namespace bytrelle
