#pragma once
// How the workbench reaches the user: the three message boxes, the plain message box of an
// evaluation error and a line of text (notices about a script). The application hands the Qt
// implementation to its main window, which passes it on to every window that shows messages;
// the tests hand in a recording one.
#include "session/SaveQuestions.h"

#include <string>
#include <vector>

namespace bytrelle {

// The answers to the question whether to save unsaved work before it is closed.
enum class SaveChoice { Save, Discard, Cancel };

class UserInterface {
public:
    virtual ~UserInterface() = default;

    // The warning question box ("Warning", Yes and No): true exactly when Yes is chosen.
    virtual bool ConfirmWarning(const std::string& text) = 0;
    // The information box ("Information", OK).
    virtual void ShowInformation(const std::string& text) = 0;
    // The error box ("Error", OK).
    virtual void ShowError(const std::string& text) = 0;
    // One line of diagnostic text.
    virtual void WriteLine(const std::string& text) = 0;
    // A plain message box (the application's caption, no icon, OK): evaluation errors.
    virtual void ShowMessage(const std::string& text) = 0;
    // The question before unsaved work is closed (the application's caption, warning icon;
    // Save, Discard and Cancel).
    virtual SaveChoice AskToSave(const std::string& text) = 0;
    // The question when the file to save over was changed by another program (the
    // application's caption, warning icon; Reload, Save Elsewhere... and Cancel).
    virtual ChangedFileChoice AskAboutChangedFile(const std::string& text) = 0;
    // The question when the file to save over has other hard links (the application's
    // caption, question icon; Keep Link, Break Link and Cancel).
    virtual HardLinkChoice AskAboutHardLinks(const std::string& text) = 0;
};

// The question about unsaved work, each item named like `script "a.ds"` or `data "b.bin"`.
std::string SaveChangesQuestion(const std::vector<std::string>& items);

} // namespace bytrelle
