#pragma once
// The lexer base: the next-token loop, token emission and character matching. A grammar
// lexer supplies the token dispatch (Tokens), which recognises exactly one token.
#include "script/AntlrBaseRecognizer.h"
#include "script/AntlrTokenStream.h"

#include <memory>
#include <string>

namespace bytrelle {

class TAntlrLexer : public TAntlrBaseRecognizer, public ITokenSource {
public:
    TAntlrLexer() = default;
    explicit TAntlrLexer(std::shared_ptr<ICharStream> input);

    void Reset() override;
    void ReportError(const ERecognitionException& e) override;
    std::string GetErrorMessage(const ERecognitionException& e,
                                const std::vector<std::string>& tokenNames) override;

    ITokenPtr NextToken() override;
    // Recognises one token at the current position (the grammar's dispatch).
    virtual void Tokens() = 0;

    void Emit();
    int GetCharIndex() { return input_->Index(); }
    static std::string GetCharErrorDisplay(int c);

protected:
    using TAntlrBaseRecognizer::Match;
    void Match(int c);
    void Match(const std::u16string& text);
    void MatchRange(int low, int high);
    void MatchAny();
    void Recover(const ERecognitionException& e);
    ICharStream& Input() { return *input_; }

    ITokenPtr Token;
    int TokenStartCharIndex = -1;
    int TokenStartLine = -1;
    int TokenStartColumn = -1;
    int PendingChannel = 0;
    int PendingType = 0;
    std::string PendingText;

private:
    std::shared_ptr<ICharStream> input_;
};

} // namespace bytrelle
