#pragma once
// How the workbench shows a diagnostic: one message box whose text names the position, and the
// script editor's caret put at that position. A rejected script shows the error box (a syntax
// or check error under the "Script Syntax Error" line, a literal that does not convert or a
// lack of memory as it is); an evaluation error the plain message box.
#include "script/Diagnostic.h"

#include <string>

namespace bytrelle {

class ScriptEditor;
class UserInterface;

class DiagnosticPresenter {
public:
    // The editor may be missing (a data tab knows no script editor): the caret then stays.
    explicit DiagnosticPresenter(UserInterface& ui, ScriptEditor* editor = nullptr);

    // The message box, then the caret: both what Show and PlaceCaret do.
    void Present(const Diagnostic& diagnostic) const;
    // The diagnostic's message box; nothing for an accepted script.
    void Show(const Diagnostic& diagnostic) const;
    // Puts the editor's caret at the diagnostic's position and scrolls it into the middle;
    // false (the caret stays) when the diagnostic has no position or there is no editor.
    bool PlaceCaret(const Diagnostic& diagnostic) const;

    // The text of the diagnostic's message box: the message, behind the syntax error line for
    // a syntax or check error, and the line with the position when there is one.
    static std::string MessageText(const Diagnostic& diagnostic);

private:
    UserInterface& ui_;
    ScriptEditor* editor_;
};

} // namespace bytrelle
