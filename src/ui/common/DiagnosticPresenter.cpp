/*
 * Turns a script diagnostic into a message box and a caret position. Present shows the box first
 * and then moves the caret; both steps can also be used alone. The text is put together in one
 * static method, so the error box and the plain box word a diagnostic alike.
 */
#include "ui/common/DiagnosticPresenter.h"

#include "ui/common/UserInterface.h"

#include <QString>

#include <algorithm>
#include <utility>

namespace bytrelle {
namespace {

// The presenter's own texts.
constexpr const char* kSyntaxErrorLine = "Script Syntax Error";
constexpr const char* kPositionLine = "Line %1, column %2";
constexpr const char* kEndOfScriptLine = "At the end of the script";
constexpr const char* kLineBreak = "\r\n";

// These two kinds share the heading; the others show their message without it.
bool UnderSyntaxErrorLine(DiagnosticKind kind) {
    return kind == DiagnosticKind::Syntax || kind == DiagnosticKind::Validation;
}

std::string PositionLine(ScriptPosition position) {
    if (position.line == 0) return kEndOfScriptLine;
    return QString(kPositionLine).arg(position.line).arg(position.column).toStdString();
}

} // namespace

DiagnosticPresenter::DiagnosticPresenter(UserInterface& ui, CaretPlacer placeCaret)
    : ui_(ui), placeCaret_(std::move(placeCaret)) {}

void DiagnosticPresenter::Present(const Diagnostic& diagnostic) const {
    Show(diagnostic);
    PlaceCaret(diagnostic);
}

void DiagnosticPresenter::Show(const Diagnostic& diagnostic) const {
    if (diagnostic.Ok()) return;
    if (diagnostic.Rejected())
        ui_.ShowError(MessageText(diagnostic));
    else
        ui_.ShowMessage(MessageText(diagnostic));
}

bool DiagnosticPresenter::PlaceCaret(const Diagnostic& diagnostic) const {
    // An empty placer is allowed and must be caught here, since calling an empty std::function
    // throws.
    if (!placeCaret_ || !diagnostic.HasPosition()) return false;
    // The end of the script (line 0) puts the caret at the start, as it always has.
    placeCaret_(std::max(diagnostic.position.line, 1), std::max(diagnostic.position.column, 1));
    return true;
}

std::string DiagnosticPresenter::MessageText(const Diagnostic& diagnostic) {
    std::string text;
    if (UnderSyntaxErrorLine(diagnostic.kind)) text = std::string(kSyntaxErrorLine) + kLineBreak;
    text += diagnostic.message;
    if (diagnostic.HasPosition()) text += kLineBreak + PositionLine(diagnostic.position);
    return text;
}

} // namespace bytrelle
