#pragma once
// The lexer base: the next-token loop, token emission and character matching. A grammar
// lexer supplies the token dispatch (Tokens), which recognises exactly one token.
//
// A failed match does not throw: it records a LexicalError and returns false, and the rule
// that called it returns false at once. Bad characters are common in the input a lexer sees
// (every one of them is reported and skipped), and an exception per character costs far more
// than the token it replaces.
#include "script/BaseRecognizer.h"
#include "script/Diagnostic.h"
#include "script/TokenStream.h"

#include <memory>
#include <optional>
#include <string>

namespace bytrelle {

// A lexical error: which check failed, at which character (kEOF at the end of input) and
// where that character stands (column from 0).
struct LexicalError {
    enum class Kind {
        MismatchedCharacter, // expected the character `expecting`
        NoViableAlternative, // no token begins with the character
        EarlyExit,           // a loop that needs one pass matched nothing
        MismatchedSet,       // the character is outside the class a rule needs
        MismatchedRange,     // the character is outside expecting ... high
    };
    Kind kind = Kind::NoViableAlternative;
    int character = 0;
    int line = 0;
    int column = 0;
    int expecting = 0;
    int high = 0;
};

class Lexer : public BaseRecognizer, public TokenSource {
public:
    Lexer() = default;
    explicit Lexer(std::shared_ptr<CharStream> input);

    void Reset() override;
    // Reports every error (the output is discarded) and records the first one.
    void ReportError(const RecognitionException& e) override;
    void ReportError(const LexicalError& e);
    MessageCode GetErrorCode(const RecognitionException& e) const override;
    std::string GetErrorMessage(const RecognitionException& e,
                                const std::vector<std::string>& tokenNames) override;
    static MessageCode CodeOf(LexicalError::Kind kind);
    static std::string GetErrorMessage(const LexicalError& e);

    bytrelle::Token NextToken() override;
    // Recognises one token at the current position (the grammar's dispatch); false when it
    // raised an error (see Raise) or, while backtracking, failed.
    virtual bool Tokens() = 0;

    void Emit();
    int GetCharIndex() { return input_->Index(); }
    static std::string GetCharErrorDisplay(int c);

    // The first lexical error, at the character where it was raised (line and column from 1
    // in the text read); Ok() while there was none.
    const Diagnostic& Error() const { return error_; }

protected:
    using BaseRecognizer::Match;
    // Each returns whether it matched; a mismatch outside backtracking consumes the
    // offending character and raises.
    bool Match(int c);
    bool MatchRange(int low, int high);
    void MatchAny() { input_->Consume(); }
    // Records an error at the current character; returns false for the caller to pass on.
    bool Raise(LexicalError::Kind kind, int expecting = 0, int high = 0);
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
    static std::optional<LexicalError> AsLexicalError(const RecognitionException& e);

    std::optional<LexicalError> raised_; // the error of the token being recognised
    Diagnostic error_;
};

} // namespace bytrelle
