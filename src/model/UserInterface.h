#pragma once
// How the core reaches the user: the three message boxes and the one line of text (a script
// variable declared twice). The workbench installs a Qt implementation, the command-line tool
// and the tests their own; until one is installed the texts go to standard error.
#include <string>

namespace bytrelle {

class IUserInterface {
public:
    virtual ~IUserInterface() = default;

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
};

// Writes every text as a line on standard error and answers No to every question.
class TStdErrUserInterface : public IUserInterface {
public:
    bool ConfirmWarning(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void WriteLine(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
};

// The implementation in use.
IUserInterface& UserInterface();

// Installs an implementation (not owned; nullptr restores the standard-error one) and returns
// the one installed before.
IUserInterface* SetUserInterface(IUserInterface* ui);

// Installs an implementation for the lifetime of the guard, then restores the previous one.
class TScopedUserInterface {
public:
    explicit TScopedUserInterface(IUserInterface& ui) : previous_(SetUserInterface(&ui)) {}
    ~TScopedUserInterface() { SetUserInterface(previous_); }
    TScopedUserInterface(const TScopedUserInterface&) = delete;
    TScopedUserInterface& operator=(const TScopedUserInterface&) = delete;

private:
    IUserInterface* previous_;
};

} // namespace bytrelle
