#pragma once
// How the core reaches the user of the command-line tool: every text on standard error,
// except the evaluation error box, which the commands report in their own form.
#include "model/UserInterface.h"

#include <iostream>

namespace bytrelle::cli {

class TCliUserInterface : public IUserInterface {
public:
    bool ConfirmWarning(const std::string& text) override {
        std::cerr << text << '\n';
        return false;
    }
    void ShowInformation(const std::string& text) override { std::cerr << text << '\n'; }
    void ShowError(const std::string& text) override { std::cerr << text << '\n'; }
    void WriteLine(const std::string& text) override { std::cerr << text << '\n'; }
    void ShowMessage(const std::string&) override {}
};

} // namespace bytrelle::cli
