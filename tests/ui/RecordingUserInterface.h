/*
 * Stands in for the real user interface by appending each call to one list and answering questions
 * from preset fields. A test sets the answers before it runs the code under test, then compares
 * the list with the calls it expects.
 */
#pragma once
// A user interface that remembers what it was asked to show, for tests.
#include <string>
#include <vector>

#include "ui/common/UserInterface.h"

namespace bytrelle {

enum class UserMessageKind { Warning, Information, Error, Line, Message, SaveQuestion, ChangedFileQuestion, HardLinkQuestion };

// The defaulted comparison lets a test check a whole list at once, covering kinds, texts and
// order.
struct UserMessage {
    UserMessageKind Kind;
    std::string Text;
    bool operator==(const UserMessage&) const = default;
};

class RecordingUserInterface : public UserInterface {
public:
    // Calls of every kind share this list, so their relative order is kept. Nothing here clears
    // it.
    std::vector<UserMessage> Messages;
    bool WarningAnswer = true; // what ConfirmWarning answers
    SaveChoice SaveAnswer = SaveChoice::Discard; // what AskToSave answers
    ChangedFileChoice ChangedFileAnswer = ChangedFileChoice::Cancel; // what AskAboutChangedFile answers
    HardLinkChoice HardLinkAnswer = HardLinkChoice::Cancel;          // what AskAboutHardLinks answers

    // The question is recorded whatever the answer, so a test can prove that it was asked even
    // when the answer stops the operation.
    bool ConfirmWarning(const std::string& text) override {
        Messages.push_back({UserMessageKind::Warning, text});
        return WarningAnswer;
    }
    void ShowInformation(const std::string& text) override {
        Messages.push_back({UserMessageKind::Information, text});
    }
    void ShowError(const std::string& text) override { Messages.push_back({UserMessageKind::Error, text}); }
    void WriteLine(const std::string& text) override { Messages.push_back({UserMessageKind::Line, text}); }
    void ShowMessage(const std::string& text) override { Messages.push_back({UserMessageKind::Message, text}); }
    // The same preset answer is given each time until the test changes the field.
    SaveChoice AskToSave(const std::string& text) override {
        Messages.push_back({UserMessageKind::SaveQuestion, text});
        return SaveAnswer;
    }
    ChangedFileChoice AskAboutChangedFile(const std::string& text) override {
        Messages.push_back({UserMessageKind::ChangedFileQuestion, text});
        return ChangedFileAnswer;
    }
    HardLinkChoice AskAboutHardLinks(const std::string& text) override {
        Messages.push_back({UserMessageKind::HardLinkQuestion, text});
        return HardLinkAnswer;
    }
};

} // namespace bytrelle
