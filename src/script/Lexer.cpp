#include "script/Lexer.h"

#include "script/RecognizerConstants.h"
#include "script/TextCodec.h"

namespace bytrelle {

Lexer::Lexer(std::shared_ptr<CharStream> input) : input_(std::move(input)) {
    Reset();
}

void Lexer::Reset() {
    BaseRecognizer::Reset();
    Emitted.reset();
    PendingType = 0;
    PendingChannel = 0;
    TokenStartCharIndex = -1;
    TokenStartLine = -1;
    TokenStartColumn = -1;
    PendingText.clear();
    HasError = false;
    ErrorLine = 0;
    ErrorColumn = 0;
    ErrorMessage.clear();
    if (input_) input_->Seek(0);
}

void Lexer::ReportError(const RecognitionException& e) {
    if (!HasError) {
        HasError = true;
        ErrorLine = e.Line;
        ErrorColumn = e.Column + 1;
        ErrorMessage = GetErrorMessage(e, GetTokenNames());
    }
    DisplayRecognitionError(GetTokenNames(), e);
}

std::string Lexer::GetCharErrorDisplay(int c) {
    if (c == kEOF) return "<EOF>";
    return Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(c)));
}

std::string Lexer::GetErrorMessage(const RecognitionException& e,
                                         const std::vector<std::string>& tokenNames) {
    const std::string c = GetCharErrorDisplay(e.Character);
    if (const auto* m = dynamic_cast<const MismatchedTokenException*>(&e))
        return "mismatched character " + c + " expecting " + GetCharErrorDisplay(m->Expecting);
    if (dynamic_cast<const NoViableAltException*>(&e))
        return "no viable alternative at character " + c;
    if (dynamic_cast<const EarlyExitException*>(&e))
        return "required (...)+ loop did not match anything at character " + c;
    if (dynamic_cast<const MismatchedSetException*>(&e))
        return "mismatched character " + c + " expecting set ";
    if (const auto* r = dynamic_cast<const MismatchedRangeException*>(&e))
        return "mismatched character " + c + "  expecting set " + GetCharErrorDisplay(r->Low) +
               " .." + GetCharErrorDisplay(r->High);
    return BaseRecognizer::GetErrorMessage(e, tokenNames);
}

Token Lexer::NextToken() {
    for (;;) {
        Emitted.reset();
        PendingChannel = 0;
        PendingText.clear();
        TokenStartCharIndex = input_->Index();
        TokenStartColumn = input_->Column();
        TokenStartLine = input_->Line();
        if (input_->LookAhead(1) == kEOF) return bytrelle::Token(kEOF);
        try {
            Tokens();
            if (!Emitted) Emit();
            if (Emitted->TokenType() == kInvalid) continue;
            return std::move(*Emitted);
        } catch (const RecognitionException& e) {
            ReportError(e);
            Recover(e);
        }
    }
}

void Lexer::Emit() {
    Emitted.emplace(input_, PendingType, PendingChannel, TokenStartCharIndex, GetCharIndex() - 1);
    Emitted->SetLine(TokenStartLine);
    if (!PendingText.empty()) Emitted->SetText(PendingText);
    Emitted->SetColumn(TokenStartColumn);
}

void Lexer::Match(int c) {
    if (input_->LookAhead(1) == c) {
        input_->Consume();
        Failed = false;
        return;
    }
    if (Backtracking > 0) {
        Failed = true;
        return;
    }
    const MismatchedTokenException e(c, input_.get());
    Recover(e);
    throw e;
}

void Lexer::Match(const std::u16string& text) {
    std::u16string expanded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            const char16_t next = text[i + 1];
            const char16_t replaced = next == u'r' || next == u'R'   ? u'\r'
                                      : next == u'n' || next == u'N' ? u'\n'
                                      : next == u't' || next == u'T' ? u'\t'
                                      : next == u'f' || next == u'F' ? u'\f'
                                                                     : 0;
            if (replaced) {
                expanded += replaced;
                ++i;
                continue;
            }
        }
        expanded += text[i];
    }
    for (const char16_t c : expanded) {
        Match(c);
        if (Failed) return;
    }
}

void Lexer::MatchRange(int low, int high) {
    const int c = input_->LookAhead(1);
    if (c >= low && c <= high) {
        input_->Consume();
        Failed = false;
        return;
    }
    if (Backtracking > 0) {
        Failed = true;
        return;
    }
    const MismatchedRangeException e(low, high, input_.get());
    Recover(e);
    throw e;
}

void Lexer::MatchAny() { input_->Consume(); }

void Lexer::Recover(const RecognitionException&) { input_->Consume(); }

} // namespace bytrelle
