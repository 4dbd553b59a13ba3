/*
 * Turns characters into tokens, one per NextToken call. NextToken records the start position, lets
 * the grammar's Tokens run the matching methods, and emits a token from the pending fields if
 * Tokens did not set one itself. A mismatch either raises an exception, which NextToken catches
 * before trying again further on, or, while Backtracking is above zero, just sets Failed and
 * leaves the decision to the caller. PendingType is cleared only by Reset, so the grammar has to
 * set it for each token it leaves to Emit.
 */
#include "script/AntlrLexer.h"

#include "script/AntlrConstants.h"
#include "script/TextCodec.h"

namespace bytrelle {

TAntlrLexer::TAntlrLexer(std::shared_ptr<ICharStream> input) : input_(std::move(input)) {
    Reset();
}

void TAntlrLexer::Reset() {
    TAntlrBaseRecognizer::Reset();
    Token = nullptr;
    PendingType = 0;
    PendingChannel = 0;
    TokenStartCharIndex = -1;
    TokenStartLine = -1;
    TokenStartColumn = -1;
    PendingText.clear();
    if (input_) input_->Seek(0);
}

void TAntlrLexer::ReportError(const ERecognitionException& e) {
    DisplayRecognitionError(GetTokenNames(), e);
}

std::string TAntlrLexer::GetCharErrorDisplay(int c) {
    // The end marker is no character, so it gets a name before the cast to one UTF-16 unit.
    if (c == kEOF) return "<EOF>";
    return Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(c)));
}

std::string TAntlrLexer::GetErrorMessage(const ERecognitionException& e,
                                         const std::vector<std::string>& tokenNames) {
    const std::string c = GetCharErrorDisplay(e.Character);
    if (const auto* m = dynamic_cast<const EMismatchedTokenException*>(&e))
        return "mismatched character " + c + " expecting " + GetCharErrorDisplay(m->Expecting);
    if (dynamic_cast<const ENoViableAltException*>(&e))
        return "no viable alternative at character " + c;
    if (dynamic_cast<const EEarlyExitException*>(&e))
        return "required (...)+ loop did not match anything at character " + c;
    if (dynamic_cast<const EMismatchedSetException*>(&e))
        return "mismatched character " + c + " expecting set ";
    if (const auto* r = dynamic_cast<const EMismatchedRangeException*>(&e))
        return "mismatched character " + c + "  expecting set " + GetCharErrorDisplay(r->Low) +
               " .." + GetCharErrorDisplay(r->High);
    return TAntlrBaseRecognizer::GetErrorMessage(e, tokenNames);
}

ITokenPtr TAntlrLexer::NextToken() {
    for (;;) {
        Token = nullptr;
        PendingChannel = 0;
        PendingText.clear();
        TokenStartCharIndex = input_->Index();
        TokenStartColumn = input_->Column();
        TokenStartLine = input_->Line();
        if (input_->LookAhead(1) == kEOF) return MakeEofToken();
        try {
            Tokens();
            if (!Token) Emit();
            // A token of type kInvalid is dropped and the scan goes on from where it ended; the
            // caller never sees it.
            if (Token->TokenType() == kInvalid) continue;
            return Token;
        } catch (const ERecognitionException& e) {
            ReportError(e);
            // Moves the input on; without this a retry could fail at the same character forever.
            Recover(e);
        }
    }
}

void TAntlrLexer::Emit() {
    // The index already stands past the last matched character, hence the minus one: a token that
    // starts at 4 and has three characters leaves the index at 7 and gets stop 6.
    auto token = std::make_shared<TAntlrCommonToken>(input_, PendingType, PendingChannel,
                                                     TokenStartCharIndex, GetCharIndex() - 1);
    token->SetLine(TokenStartLine);
    token->SetText(PendingText);
    token->SetColumn(TokenStartColumn);
    Token = std::move(token);
}

void TAntlrLexer::Match(int c) {
    if (input_->LookAhead(1) == c) {
        input_->Consume();
        Failed = false;
        return;
    }
    if (Backtracking > 0) {
        Failed = true;
        return;
    }
    const EMismatchedTokenException e(c, input_.get());
    Recover(e);
    throw e;
}

// Escapes are expanded before matching: a backslash and n, in either case, become one newline,
// while an unknown pair such as backslash and q stays two characters to match. While backtracking,
// the first miss returns with the earlier characters already consumed, so the caller has to
// rewind.
void TAntlrLexer::Match(const std::u16string& text) {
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

void TAntlrLexer::MatchRange(int low, int high) {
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
    const EMismatchedRangeException e(low, high, input_.get());
    Recover(e);
    throw e;
}

void TAntlrLexer::MatchAny() { input_->Consume(); }

void TAntlrLexer::Recover(const ERecognitionException&) { input_->Consume(); }

} // namespace bytrelle
