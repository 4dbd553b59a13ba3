#pragma once
// The workbench's side of the core's user interface: modal message boxes owned by the
// application, and the diagnostic line on standard output.
#include "ui/common/UserInterface.h"

namespace bytrelle {

class QtUserInterface : public UserInterface {
public:
    // "Warning", question icon, Yes and No.
    bool ConfirmWarning(const std::string& text) override;
    // "Information", information icon, OK.
    void ShowInformation(const std::string& text) override;
    // "Error", error icon, OK.
    void ShowError(const std::string& text) override;
    // A line on standard output.
    void WriteLine(const std::string& text) override;
    // The application's name as caption, no icon, OK.
    void ShowMessage(const std::string& text) override;
    // The application's name as caption, warning icon, Save (the default), Discard and Cancel.
    SaveChoice AskToSave(const std::string& text) override;
    // The application's name as caption, warning icon, Reload, Save Elsewhere... and Cancel
    // (the default: the question comes when the user expected a plain save).
    ChangedFileChoice AskAboutChangedFile(const std::string& text) override;
    // The application's name as caption, question icon, Keep Link, Break Link and Cancel (the
    // default).
    HardLinkChoice AskAboutHardLinks(const std::string& text) override;
};

} // namespace bytrelle
