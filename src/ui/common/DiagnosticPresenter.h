#pragma once
// How the workbench shows a diagnostic: one message box whose text names the position, and the
// script editor's caret put at that position. A rejected script shows the error box (a syntax
// or check error under the "Script Syntax Error" line, a literal that does not convert or a
// lack of memory as it is); an evaluation error the plain message box.
#include "script/Diagnostic.h"

#include <functional>
#include <string>

namespace bytrelle {

class UserInterface;

class DiagnosticPresenter {
public:
    // Puts the script editor's caret at a line and column (from 1) and scrolls it into view.
    using CaretPlacer = std::function<void(int line, int column)>;

    // The placer may be missing (a data tab knows no script editor): the caret then stays.
    explicit DiagnosticPresenter(UserInterface& ui, CaretPlacer placeCaret = {});

    // The message box, then the caret: both what Show and PlaceCaret do.
    void Present(const Diagnostic& diagnostic) const;
    // The diagnostic's message box; nothing for an accepted script.
    void Show(const Diagnostic& diagnostic) const;
    // Puts the editor's caret at the diagnostic's position; false (the caret stays) when the
    // diagnostic has no position or there is no placer.
    bool PlaceCaret(const Diagnostic& diagnostic) const;

    // The text of the diagnostic's message box: the message, behind the syntax error line for
    // a syntax or check error, and the line with the position when there is one.
    static std::string MessageText(const Diagnostic& diagnostic);

private:
    UserInterface& ui_;
    CaretPlacer placeCaret_;
};

} // namespace bytrelle
