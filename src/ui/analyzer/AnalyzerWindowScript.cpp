// The analyzer window's script commands: load, save, check, apply, generate, goto and search.
#include "ui/common/UserInterface.h"
#include "script/ScriptSource.h"
#include "session/DataSession.h"
#include "ui/analyzer/AnalyzerWindow.h"
#include "ui/analyzer/ScriptEditor.h"
#include "ui/analyzer/ScriptFindDialog.h"
#include "ui/common/DiagnosticPresenter.h"
#include "ui/dataeditor/DataEditor.h"
#include "ui/dataeditor/ScriptRun.h"
#include "ui/common/SharedResources.h"
#include "ui/common/WholeFile.h"
#include "ui/dialogs/InputDialog.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTabWidget>

#include <stdexcept>

namespace bytrelle {
namespace {

// The editor works with bare line feeds: "a\r\nb" becomes "a\nb". ScriptText and WriteScript turn
// them back.
QString EditorText(const std::string& scriptText) {
    return QString::fromStdString(scriptText).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

QByteArray ReadFile(const QString& fileName) {
    QFile file(fileName);
    // The reason is put into the exception, as the QFile that knows it ends with this function.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot open \"%1\": %2").arg(fileName, file.errorString()).toStdString());
    return file.readAll();
}

} // namespace

void AnalyzerWindow::LoadScript(const QString& fileName) {
    // The file is read before the editor is touched, so an exception while reading leaves text and
    // file name as they were. The modified mark is cleared once the text is in, so that loading
    // does not count as an edit.
    scriptEditor_->setPlainText(EditorText(LoadScriptText(fileName.toStdString())));
    scriptEditor_->SetModified(false);
    SetFileName(fileName);
}

void AnalyzerWindow::SetFileName(const QString& fileName) {
    fileName_ = fileName;
    // Only the last part of the path is shown: "/a/b.ds" gives "Bytrelle - b.ds".
    setWindowTitle(QStringLiteral("Bytrelle - %1").arg(QFileInfo(fileName).fileName()));
}

std::string AnalyzerWindow::ScriptText() const {
    // toPlainText separates lines by "\n" alone, so the replacement cannot double a carriage
    // return: "a\nb" becomes "a\r\nb".
    QString text = scriptEditor_->toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return text.toStdString();
}

DiagnosticPresenter AnalyzerWindow::Presenter() {
    // The Script page is brought to the front first, since the position may be reported while the
    // Data page is showing, and the caret must be set before the view can be centred on it.
    return DiagnosticPresenter(shared_.Ui(), [this](int line, int column) {
        pages_->setCurrentWidget(scriptPage_);
        scriptEditor_->SetCaret(line, column);
        scriptEditor_->CenterCaret();
    });
}

void AnalyzerWindow::ReportRejection(const Diagnostic& diagnostic) { Presenter().Present(diagnostic); }

void AnalyzerWindow::ShowScriptPosition(const Diagnostic& diagnostic) { Presenter().PlaceCaret(diagnostic); }

void AnalyzerWindow::SyntaxCheck() {
    // The check is static and needs no data tab, so it works with all tabs closed.
    const Diagnostic diagnostic = DataSession::Check(ScriptText(), NoticeOptions(shared_.Ui()));
    if (diagnostic.Ok())
        shared_.Ui().ShowInformation("Syntax Check Ok!");
    else
        ReportRejection(diagnostic);
}

void AnalyzerWindow::ApplyScript() {
    DataEditor* frame = ActiveFrame();
    if (!frame) return;
    // Two outcomes are handled here: a rejected script gets message and caret, a failure during
    // evaluation only the caret.
    const Diagnostic diagnostic = frame->ApplyScript(ScriptText());
    if (diagnostic.Rejected())
        ReportRejection(diagnostic);
    else if (diagnostic.kind == DiagnosticKind::Evaluation)
        ShowScriptPosition(diagnostic); // the frame has shown the message
}

void AnalyzerWindow::GenerateSampleData() {
    // The text is fetched once, so the script that is checked is the one that is run. Checking
    // comes first so that a rejected script neither opens a tab nor uses up a Noname number.
    const std::string script = ScriptText();
    if (const Diagnostic diagnostic = DataSession::Check(script, NoticeOptions(shared_.Ui())); !diagnostic.Ok()) {
        ReportRejection(diagnostic);
        return;
    }
    DataEditor* frame = AddDataTab(QStringLiteral("Noname%1").arg(++nonameCounter_));
    // The new tab is brought to the front before the script runs on it. If the evaluation fails,
    // the tab stays and placing the caret switches back to the Script page.
    dataTabs_->setCurrentWidget(frame);
    pages_->setCurrentWidget(dataPage_);
    if (const Diagnostic diagnostic = frame->LoadSample(script); diagnostic.kind == DiagnosticKind::Evaluation)
        ShowScriptPosition(diagnostic); // the frame has shown the message
}

// --- Saving ----------------------------------------------------------------------------------

void AnalyzerWindow::WriteScript(const QString& fileName) {
    QString text = scriptEditor_->toPlainText();
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    // If writing throws, the line below is not reached and the script still counts as modified.
    WriteWholeFile(fileName, text.toUtf8());
    scriptEditor_->SetModified(false);
}

bool AnalyzerWindow::SaveScript() {
    // A script without a file goes through the dialog, so false here means cancelled; a failed
    // write leaves as an exception.
    if (fileName_.isEmpty()) return SaveScriptAs();
    WriteScript(fileName_);
    return true;
}

bool AnalyzerWindow::SaveScriptAs() {
    if (!fileName_.isEmpty()) saveDialog_->selectFile(fileName_);
    if (saveDialog_->exec() != QDialog::Accepted || saveDialog_->selectedFiles().isEmpty()) return false;
    const QString name = saveDialog_->selectedFiles().first();
    // The window takes the new name and announces it only after the write went through, so a
    // failure keeps the old name.
    WriteScript(name);
    SetFileName(name);
    emit scriptSavedAs(name);
    return true;
}

// The first dropped file replaces the text: UTF-16 after a byte order mark, else as script
// files are read. The window keeps its file name.
void AnalyzerWindow::replaceScriptWithDroppedFile(const QStringList& files) {
    if (files.isEmpty()) return;
    const QByteArray bytes = ReadFile(files.first());
    // FF FE marks little-endian and FE FF big-endian text. The decoder reads the same mark to
    // choose the byte order and leaves it out of the result.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (utf16) {
        QStringDecoder decoder(QStringDecoder::Utf16);
        scriptEditor_->setPlainText(QString(decoder(bytes)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    } else {
        scriptEditor_->setPlainText(EditorText(ScriptTextFromBytes(std::string_view(bytes.constData(), bytes.size()))));
    }
}

// --- Goto line -------------------------------------------------------------------------------

void AnalyzerWindow::GotoLineNumber(const QString& answer, bool* again) {
    *again = true;
    bool isNumber = false;
    // toInt fails for an empty answer, for "12a" and for numbers too large for an int, so all of
    // these get the first message.
    const int line = answer.trimmed().toInt(&isNumber);
    if (!isNumber) {
        shared_.Ui().ShowError("ERROR:Invalid line number!");
        return;
    }
    // Lines count from 1: in a script of 20 lines, 1 and 20 are accepted, 0 and 21 are not.
    if (line < 1 || line > scriptEditor_->LineCount()) {
        shared_.Ui().ShowError(
            QStringLiteral("ERROR:Line number must between 1 and %1").arg(scriptEditor_->LineCount()).toStdString());
        return;
    }
    *again = false;
    scriptEditor_->setFocus();
    scriptEditor_->GotoLineAndCenter(line);
}

void AnalyzerWindow::GotoLine() {
    InputDialog input(this);
    input.SetPrompt(QStringLiteral("Enter new line number"));
    // Asks again until GotoLineNumber accepts the answer and clears the flag, or the user cancels.
    for (bool again = true; again;) {
        if (input.exec() != QDialog::Accepted) return;
        GotoLineNumber(input.Value(), &again);
    }
}

// --- Search ----------------------------------------------------------------------------------

void AnalyzerWindow::ScriptSearchDialog(bool replace) {
    // A reference to the state shared by the windows. It fills the dialog and is written only
    // after OK, so Cancel changes nothing.
    ScriptSearchState& state = shared_.ScriptSearch();
    std::unique_ptr<ScriptFindDialog> dialog = replace ? std::make_unique<ScriptReplaceDialog>(this)
                                                        : std::make_unique<ScriptFindDialog>(this);
    dialog->SetBackwards(state.Backwards);
    dialog->SetCaseSensitive(state.CaseSensitive);
    dialog->SetFromCaret(state.FromCaret);
    dialog->SetSelectedOnly(state.SelectedOnly);
    dialog->SetSearchHistory(state.SearchHistory);
    dialog->SetSearchFor(state.SearchText);
    // Null for the plain find dialog, in which case the stored replacement text and its history
    // stay untouched.
    auto* replacing = dynamic_cast<ScriptReplaceDialog*>(dialog.get());
    if (replacing) {
        replacing->SetReplaceHistory(state.ReplaceHistory);
        replacing->SetReplaceWith(state.ReplaceText);
    }
    dialog->SetWholeWords(state.WholeWords);
    if (dialog->exec() != QDialog::Accepted) return;
    state.Backwards = dialog->Backwards();
    state.CaseSensitive = dialog->CaseSensitive();
    state.FromCaret = dialog->FromCaret();
    state.SelectedOnly = dialog->SelectedOnly();
    state.WholeWords = dialog->WholeWords();
    state.RegularExpression = dialog->RegularExpression();
    state.SearchText = dialog->SearchFor();
    state.SearchHistory = dialog->SearchHistory();
    if (replacing) {
        state.ReplaceText = replacing->ReplaceWith();
        state.ReplaceHistory = replacing->ReplaceHistory();
    }
    // The dialog's choice holds for the first search only. Without "from caret" that search covers
    // the entire scope; the flag is then set, so that FindNext and FindPrev go on from the caret
    // instead of finding the first match again.
    searchFromCaret_ = dialog->FromCaret();
    if (!state.SearchText.isEmpty()) {
        Search(replace, state.Backwards);
        searchFromCaret_ = true;
    }
}

bool AnalyzerWindow::Search(bool replace, bool backwards) {
    // The direction comes from the caller and not from the state, so FindPrev does not alter the
    // direction stored by the dialog.
    const ScriptSearchState& state = shared_.ScriptSearch();
    ScriptSearchOptions options;
    options.Replace = replace;
    options.Backwards = backwards;
    options.CaseSensitive = state.CaseSensitive;
    options.EntireScope = !searchFromCaret_;
    options.SelectedOnly = state.SelectedOnly;
    options.WholeWords = state.WholeWords;
    options.RegularExpression = state.RegularExpression;
    if (scriptEditor_->SearchReplace(state.SearchText, state.ReplaceText, options) > 0) return true;
    QApplication::beep();
    QTextCursor cursor = scriptEditor_->textCursor();
    // Nothing found: the selection collapses to its edge in the search direction. With 10 to 15
    // selected, the caret goes to 10 when searching backwards and to 15 when searching forwards.
    const int keep = backwards ? cursor.selectionStart() : cursor.selectionEnd();
    cursor.setPosition(keep);
    // textCursor() gave a copy, so the moved caret has to be set back to take effect.
    scriptEditor_->setTextCursor(cursor);
    return false;
}

} // namespace bytrelle
