#pragma once
// How the workbench reaches the user: the three message boxes, the plain message box of an
// evaluation error and a line of text (notices about a script). The application installs the
// Qt implementation, the tests a recording one; until one is installed the texts go to
// standard error.
#include <string>

namespace bytrelle {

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
};

// Writes every text as a line on standard error and answers No to every question.
class StdErrUserInterface : public UserInterface {
public:
    bool ConfirmWarning(const std::string& text) override;
    void ShowInformation(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void WriteLine(const std::string& text) override;
    void ShowMessage(const std::string& text) override;
};

// The implementation in use.
UserInterface& ActiveUserInterface();

// A line of notice about a script (a variable declared twice), written where the active user
// interface writes its lines: the notice writer the workbench hands to a run.
void WriteNotice(const std::string& line);

// Installs an implementation (not owned; nullptr restores the standard-error one) and returns
// the one installed before.
UserInterface* SetUserInterface(UserInterface* ui);

// Installs an implementation for the lifetime of the guard, then restores the previous one.
class ScopedUserInterface {
public:
    explicit ScopedUserInterface(UserInterface& ui) : previous_(SetUserInterface(&ui)) {}
    ~ScopedUserInterface() { SetUserInterface(previous_); }
    ScopedUserInterface(const ScopedUserInterface&) = delete;
    ScopedUserInterface& operator=(const ScopedUserInterface&) = delete;

private:
    UserInterface* previous_;
};

} // namespace bytrelle
