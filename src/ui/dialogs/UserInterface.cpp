/*
 * Holds the process's one active user interface and a fallback that writes to standard error.
 * SetUserInterface swaps the pointer, and ActiveUserInterface and WriteNotice look it up on each
 * call, so a change takes effect at once.
 */
#include "ui/dialogs/UserInterface.h"

#include <iostream>

namespace bytrelle {
namespace {

// Built on first use, so it is also there for calls made while static objects are being set up.
StdErrUserInterface& DefaultUserInterface() {
    static StdErrUserInterface ui;
    return ui;
}

UserInterface* installed = nullptr;

} // namespace

bool StdErrUserInterface::ConfirmWarning(const std::string& text) {
    std::cerr << "Warning: " << text << '\n';
    return false;
}

void StdErrUserInterface::ShowInformation(const std::string& text) {
    std::cerr << text << '\n';
}

void StdErrUserInterface::ShowError(const std::string& text) {
    std::cerr << "Error: " << text << '\n';
}

void StdErrUserInterface::WriteLine(const std::string& text) {
    std::cerr << text << '\n';
}

void StdErrUserInterface::ShowMessage(const std::string& text) {
    std::cerr << text << '\n';
}

void WriteNotice(const std::string& line) { ActiveUserInterface().WriteLine(line); }

UserInterface& ActiveUserInterface() {
    return installed != nullptr ? *installed : DefaultUserInterface();
}

UserInterface* SetUserInterface(UserInterface* ui) {
    UserInterface* previous = installed;
    installed = ui;
    return previous;
}

} // namespace bytrelle
