// The one way the workbench shows a diagnostic: which box, its text with the position, and the
// script editor's caret put at that position.
#include "ui/analyzer/ScriptEditor.h"
#include "ui/common/DiagnosticPresenter.h"

#include "RecordingUserInterface.h"

#include <QTest>

using namespace bytrelle;

// Lets the box kind be a column type of the test table.
Q_DECLARE_METATYPE(bytrelle::UserMessageKind)

class DiagnosticPresenterTest : public QObject {
    Q_OBJECT
private slots:
    void showsOneBoxWithThePosition_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("line");
        QTest::addColumn<int>("column");
        QTest::addColumn<UserMessageKind>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<int>("caretColumn");
        // Only UserMessageKind is registered as a column type, so the diagnostic kind travels as
        // an int and is cast back in the test.
        const auto kind = [](DiagnosticKind k) { return static_cast<int>(k); };
        QTest::newRow("syntax-error") << kind(DiagnosticKind::Syntax) << 3 << 7 << UserMessageKind::Error
                                      << "Script Syntax Error\r\nwhat\r\nLine 3, column 7" << 3 << 7;
        QTest::newRow("syntax-error-at-the-end") << kind(DiagnosticKind::Syntax) << 0 << 0 << UserMessageKind::Error
                                                 << "Script Syntax Error\r\nwhat\r\nAt the end of the script" << 1 << 1;
        QTest::newRow("check-error") << kind(DiagnosticKind::Validation) << 2 << 11 << UserMessageKind::Error
                                     << "Script Syntax Error\r\nwhat\r\nLine 2, column 11" << 2 << 11;
        // A position of -1, -1 adds no line to the text and leaves the caret alone.
        QTest::newRow("check-error-without-place") << kind(DiagnosticKind::Validation) << -1 << -1
                                                   << UserMessageKind::Error << "Script Syntax Error\r\nwhat" << 4 << 2;
        // A conversion error still uses the error box, but without the heading that syntax and
        // check errors get.
        QTest::newRow("literal-that-does-not-convert") << kind(DiagnosticKind::Conversion) << 1 << 5
                                                       << UserMessageKind::Error << "what\r\nLine 1, column 5" << 1 << 5;
        QTest::newRow("out-of-memory") << kind(DiagnosticKind::Memory) << -1 << -1 << UserMessageKind::Error << "what"
                                       << 4 << 2;
        // Evaluation diagnostics use the plain message box instead of the error box.
        QTest::newRow("evaluation-error") << kind(DiagnosticKind::Evaluation) << 4 << 3 << UserMessageKind::Message
                                          << "what\r\nLine 4, column 3" << 4 << 3;
        QTest::newRow("cancelled-evaluation") << kind(DiagnosticKind::Evaluation) << -1 << -1
                                              << UserMessageKind::Message << "what" << 4 << 2;
    }
    void showsOneBoxWithThePosition() {
        QFETCH(int, kind);
        QFETCH(int, line);
        QFETCH(int, column);
        QFETCH(UserMessageKind, box);
        QFETCH(QString, text);
        QFETCH(int, caretLine);
        QFETCH(int, caretColumn);
        const Diagnostic diagnostic{static_cast<DiagnosticKind>(kind), MessageCode::None, "what", {line, column}};
        RecordingUserInterface ui;
        ScriptEditor editor;
        editor.setPlainText("aaaaaaaaaaaa\nbbbbbbbbbbbb\ncccccccccccc\ndddddd\n");
        // No diagnostic in the table points at 4, 2, so a caret moved by mistake cannot pass for
        // one left in place.
        editor.SetCaret(4, 2);
        DiagnosticPresenter(ui, [&editor](int caretAtLine, int caretAtColumn) {
            editor.SetCaret(caretAtLine, caretAtColumn);
        }).Present(diagnostic);
        // Comparing the whole list also proves that only one box was shown.
        QCOMPARE(ui.Messages, (std::vector<UserMessage>{{box, text.toStdString()}}));
        QCOMPARE(editor.CaretLine(), caretLine);
        QCOMPARE(editor.CaretColumn(), caretColumn);
    }

    void withoutEditorOnlyTheBoxShows() {
        RecordingUserInterface ui;
        // Without a caret callback PlaceCaret returns false even for a diagnostic with a position,
        // and Present still shows its box.
        const DiagnosticPresenter presenter(ui);
        const Diagnostic diagnostic{DiagnosticKind::Evaluation, MessageCode::StreamReadError, "Stream read error", {2, 1}};
        QVERIFY(!presenter.PlaceCaret(diagnostic));
        presenter.Present(diagnostic);
        QCOMPARE(ui.Messages.size(), size_t{1});
        // A default-made diagnostic means there is nothing to report, so the count stays at 1.
        presenter.Show(Diagnostic{});
        QCOMPARE(ui.Messages.size(), size_t{1}); // an accepted script shows nothing
    }
};

QTEST_MAIN(DiagnosticPresenterTest)
#include "tst_diagnosticpresenter.moc"
