/*
 * Appends each call as a kind and a text to one list, so a test can check both what was shown and
 * in which order, and answers confirmations with a value set beforehand.
 */
#pragma once
// A user interface that remembers what it was asked to show, for tests.
#include <string>
#include <vector>

#include "model/UserInterface.h"

namespace bytrelle {

enum TUserMessageKind { umkWarning, umkInformation, umkError, umkLine, umkMessage };

struct TUserMessage {
    TUserMessageKind Kind;
    std::string Text;
    // Lets a test compare Messages with an expected list directly.
    bool operator==(const TUserMessage&) const = default;
};

class TRecordingUserInterface : public IUserInterface {
public:
    std::vector<TUserMessage> Messages;
    bool WarningAnswer = true; // what ConfirmWarning answers

    bool ConfirmWarning(const std::string& text) override {
        // The question is recorded whatever the answer; set WarningAnswer to false before the call
        // to follow the refused path.
        Messages.push_back({umkWarning, text});
        return WarningAnswer;
    }
    void ShowInformation(const std::string& text) override {
        Messages.push_back({umkInformation, text});
    }
    void ShowError(const std::string& text) override { Messages.push_back({umkError, text}); }
    void WriteLine(const std::string& text) override { Messages.push_back({umkLine, text}); }
    void ShowMessage(const std::string& text) override { Messages.push_back({umkMessage, text}); }
};

} // namespace bytrelle
