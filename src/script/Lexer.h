#pragma once
// The lexer base: the next-token loop, token emission and character matching. A grammar
// lexer supplies the token dispatch (Tokens), which recognises exactly one token.
#include "script/BaseRecognizer.h"
#include "script/TokenStream.h"

#include <memory>
#include <optional>
#include <string>

namespace bytrelle {

class Lexer : public BaseRecognizer, public TokenSource {
public:
    Lexer() = default;
    explicit Lexer(std::shared_ptr<CharStream> input);

    void Reset() override;
    // Reports every error (the output is discarded) and records the first one.
    void ReportError(const RecognitionException& e) override;
    std::string GetErrorMessage(const RecognitionException& e,
                                const std::vector<std::string>& tokenNames) override;

    bytrelle::Token NextToken() override;
    // Recognises one token at the current position (the grammar's dispatch).
    virtual void Tokens() = 0;

    void Emit();
    int GetCharIndex() { return input_->Index(); }
    static std::string GetCharErrorDisplay(int c);

    // The first lexical error: its message and the position of the character at which it
    // was raised (column from 1).
    bool HasError = false;
    int ErrorLine = 0;
    int ErrorColumn = 0;
    std::string ErrorMessage;

protected:
    using BaseRecognizer::Match;
    void Match(int c);
    void Match(const std::u16string& text);
    void MatchRange(int low, int high);
    void MatchAny();
    void Recover(const RecognitionException& e);
    CharStream& Input() { return *input_; }

    std::optional<bytrelle::Token> Emitted;
    int TokenStartCharIndex = -1;
    int TokenStartLine = -1;
    int TokenStartColumn = -1;
    int PendingChannel = 0;
    int PendingType = 0;
    std::string PendingText;

private:
    std::shared_ptr<CharStream> input_;
};

} // namespace bytrelle
