/*
 * Holds one program-wide pointer to the interface in use; while it is null, requests go to a
 * standard-error object made on first need and shared from then on.
 */
#include "model/UserInterface.h"

#include <iostream>

namespace bytrelle {
namespace {

TStdErrUserInterface& DefaultUserInterface() {
    static TStdErrUserInterface ui;
    return ui;
}

IUserInterface* installed = nullptr;

} // namespace

bool TStdErrUserInterface::ConfirmWarning(const std::string& text) {
    std::cerr << "Warning: " << text << '\n';
    return false;
}

void TStdErrUserInterface::ShowInformation(const std::string& text) {
    std::cerr << text << '\n';
}

void TStdErrUserInterface::ShowError(const std::string& text) {
    std::cerr << "Error: " << text << '\n';
}

void TStdErrUserInterface::WriteLine(const std::string& text) {
    std::cerr << text << '\n';
}

void TStdErrUserInterface::ShowMessage(const std::string& text) {
    std::cerr << text << '\n';
}

IUserInterface& UserInterface() {
    return installed != nullptr ? *installed : DefaultUserInterface();
}

IUserInterface* SetUserInterface(IUserInterface* ui) {
    IUserInterface* previous = installed;
    installed = ui;
    // Null when the default was in use, so handing the result back to this function restores
    // exactly the earlier state.
    return previous;
}

} // namespace bytrelle
