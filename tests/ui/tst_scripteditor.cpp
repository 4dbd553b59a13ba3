// The script editor and its dialogs: typing rules, search and replace, search histories and
// the input box.
#include "ui/analyzer/ScriptEditor.h"
#include "ui/analyzer/ScriptFindDialog.h"
#include "ui/dialogs/InputDialog.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace bytrelle;

// Drives the script editor, the replace dialog and the input box through key events and setters,
// then checks the text, selection, history or button state that results. The slots share no widget
// or state, so they can run in any order. Qt Test runs the search slot once per row of its data
// slot, pairing the two by the _data suffix. The dialogs are never shown: their setters, accept()
// and child widgets are used directly.
class TestScriptEditor : public QObject {
    Q_OBJECT
private slots:
    void typingKeepsIndentAndUsesSpaces() {
        ScriptEditor editor;
        editor.setPlainText("    if (a) x;");
        editor.moveCursor(QTextCursor::End);
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClicks(&editor, "y;");
        QCOMPARE(editor.toPlainText(), QString("    if (a) x;\n    y;"));
        // This line is left holding nothing but its indent, so the Tab that follows is pressed at
        // column 4, level with "y".
        QTest::keyClick(&editor, Qt::Key_Return);
        QTest::keyClick(&editor, Qt::Key_Tab); // to the next word start above: "y" is at 4 already
        QVERIFY(!editor.toPlainText().contains('\t'));
        editor.setPlainText("");
        // An empty document has no line above to align with, so Tab falls back to a full kTabWidth
        // of spaces.
        QTest::keyClick(&editor, Qt::Key_Tab);
        QCOMPARE(editor.toPlainText(), QString(ScriptEditor::kTabWidth, ' '));
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("flags"); // 1 backwards, 2 case, 4 whole words, 8 regex
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("foundAt"); // -1: nothing
        // Caret 1 is inside the match at 0, so a forward search passes over it and lands on 3.
        QTest::newRow("forward-from-caret") << "ab ab ab" << "ab" << 0 << 1 << 3;
        // The match at 3 ends exactly at caret 5, and a backward search must still count it.
        QTest::newRow("backward-from-caret") << "ab ab ab" << "ab" << 1 << 5 << 3;
        QTest::newRow("ignore-case") << "x AB" << "ab" << 0 << 0 << 2;
        QTest::newRow("match-case") << "x AB ab" << "ab" << 2 << 0 << 5;
        QTest::newRow("whole-words") << "abc ab" << "ab" << 4 << 0 << 4;
        QTest::newRow("regex") << "uint $a; ushort $b;" << "u[a-z]+t" << 8 << 0 << 0;
        // From caret 1 the literal "a.c" at 0 is already behind, and "abc" at 4 would match only
        // if the dot were a wildcard. The result -1 also shows that the search does not wrap round
        // to the start.
        QTest::newRow("plain-text-is-not-a-pattern") << "a.c abc" << "a.c" << 0 << 1 << -1;
        QTest::newRow("nothing") << "abc" << "zz" << 0 << 0 << -1;
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QString, search);
        QFETCH(int, flags);
        QFETCH(int, caret);
        QFETCH(int, foundAt);
        ScriptEditor editor;
        editor.setPlainText(text);
        QTextCursor cursor = editor.textCursor();
        // Moving the position without KeepAnchor leaves no selection, so the caret alone decides
        // where the search starts.
        cursor.setPosition(caret);
        editor.setTextCursor(cursor);
        ScriptSearchOptions options;
        options.Backwards = flags & 1;
        options.CaseSensitive = flags & 2;
        options.WholeWords = flags & 4;
        options.RegularExpression = flags & 8;
        const int found = editor.SearchReplace(search, {}, options);
        // The return value counts matches: at most 1 for a plain search, and the number of
        // replacements for replace all.
        QCOMPARE(found, foundAt < 0 ? 0 : 1);
        // The match is left selected. Its start is compared because the caret itself may stand at
        // the end.
        if (foundAt >= 0) QCOMPARE(editor.textCursor().selectionStart(), foundAt);
    }

    void replaceAllIsOneUndoStep() {
        ScriptEditor editor;
        editor.setPlainText("a = 1; a = 2; b = a;");
        ScriptSearchOptions options;
        options.Replace = true;
        options.EntireScope = true;
        options.WholeWords = true;
        options.CaseSensitive = true;
        QCOMPARE(editor.SearchReplace("a", "count", options), 3);
        QCOMPARE(editor.toPlainText(), QString("count = 1; count = 2; b = count;"));
        // One undo has to bring back all three places, so the replacements must form a single edit
        // block.
        editor.undo();
        QCOMPARE(editor.toPlainText(), QString("a = 1; a = 2; b = a;"));
    }

    void searchHistoryMovesToTopAndKeepsTen() {
        ScriptReplaceDialog dialog;
        QStringList entries;
        // Twelve distinct entries exceed the limit of ten. Since "e5" is already among them, using
        // it again must move it, not add a copy.
        for (int i = 0; i < 12; ++i) entries << QString("e%1").arg(i);
        dialog.SetSearchHistory(entries.join("\r\n"));
        dialog.SetSearchFor("e5");
        dialog.SetReplaceWith("new");
        // The histories are read after accept(), which is where the texts in use join them.
        dialog.accept();
        const QStringList history = dialog.SearchHistory().split("\r\n");
        QCOMPARE(history.size(), 10);
        QCOMPARE(history.first(), QString("e5"));
        QCOMPARE(history.count("e5"), 1);
        QCOMPARE(dialog.ReplaceHistory(), QString("new"));
        QVERIFY(!dialog.RegularExpression());
        QCOMPARE(dialog.windowTitle(), QString("Replace text"));
    }

    // Tab from "Search for" goes to "Replace with", the next field in visual order.
    void replaceDialogTabsInVisualOrder() {
        ScriptReplaceDialog dialog;
        auto* search = dialog.findChild<QComboBox*>("searchText");
        auto* replace = dialog.findChild<QComboBox*>("replaceText");
        QVERIFY(search && replace);
        QWidget* next = search;
        // The chain also holds the combo box's own inner widgets and widgets that refuse Tab, so
        // the walk skips those to find where a real Tab press would land.
        do
            next = next->nextInFocusChain();
        while (next == search || search->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus));
        // Focus may belong to the combo box or to the line edit inside it, and both count.
        QVERIFY(next == replace || replace->isAncestorOf(next));
    }

    void inputBoxNeedsText() {
        InputDialog input;
        auto* ok = input.findChild<QPushButton*>("ok");
        QVERIFY(ok && !ok->isEnabled());
        // Blanks alone do not count as text, and Value() returns the text trimmed.
        input.SetValue("   ");
        QVERIFY(!ok->isEnabled());
        input.SetValue(" 12 ");
        QVERIFY(ok->isEnabled());
        QCOMPARE(input.Value(), QString("12"));
    }
};

QTEST_MAIN(TestScriptEditor)
#include "tst_scripteditor.moc"
