/*
 * Cuts a character stream into tokens and turns mismatches into diagnostics. NextToken notes where
 * a token starts, lets the grammar's Tokens try to recognise it, and then either returns a token
 * or reports what Raise left in raised_. A RecognitionException handed to ReportError is brought
 * to the same LexicalError form where it has one, so both kinds of error share their codes and
 * texts. Only the first reported error is kept in error_, until Reset.
 */
#include "script/Lexer.h"

#include "script/RecognizerConstants.h"
#include "script/ScriptMessages.h"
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
    error_ = {};
    raised_.reset();
    // A default-constructed lexer has no input to seek.
    if (input_) input_->Seek(0);
}

void Lexer::ReportError(const RecognitionException& e) {
    // Later errors are still displayed but do not replace the first. Columns count from 0 in the
    // exception and from 1 in the diagnostic, so column 0 is stored as 1.
    if (error_.Ok())
        error_ = {DiagnosticKind::Syntax, GetErrorCode(e), GetErrorMessage(e, GetTokenNames()),
                  {e.Line, e.Column + 1}};
    DisplayRecognitionError(GetTokenNames(), e);
}

// The same record and the same displayed text as for the matching exception.
void Lexer::ReportError(const LexicalError& e) {
    const std::string message = GetErrorMessage(e);
    if (error_.Ok())
        error_ = {DiagnosticKind::Syntax, CodeOf(e.kind), message, {e.line, e.column + 1}};
    EmitErrorMessage("line " + std::to_string(e.line) + ":" + std::to_string(e.column) + " " +
                     message);
}

std::string Lexer::GetCharErrorDisplay(int c) {
    // kEOF is -1 and would otherwise be cast to the code unit 0xFFFF.
    if (c == kEOF) return "<EOF>";
    return Utf16ToUtf8(std::u16string(1, static_cast<char16_t>(c)));
}

MessageCode Lexer::CodeOf(LexicalError::Kind kind) {
    switch (kind) {
    case LexicalError::Kind::MismatchedCharacter: return MessageCode::MismatchedCharacter;
    case LexicalError::Kind::NoViableAlternative: return MessageCode::NoViableAltAtCharacter;
    case LexicalError::Kind::EarlyExit: return MessageCode::EarlyExitAtCharacter;
    case LexicalError::Kind::MismatchedSet: return MessageCode::MismatchedCharacterSet;
    case LexicalError::Kind::MismatchedRange: return MessageCode::MismatchedCharacterRange;
    }
    return MessageCode::UnknownRecognitionError;
}

std::string Lexer::GetErrorMessage(const LexicalError& e) {
    return FormatText(ScriptMessage(CodeOf(e.kind)),
                      {GetCharErrorDisplay(e.character), GetCharErrorDisplay(e.expecting),
                       GetCharErrorDisplay(e.high)});
}

// The lexical error an exception stands for; nothing for one a lexer does not raise.
std::optional<LexicalError> Lexer::AsLexicalError(const RecognitionException& e) {
    // Line and column stay 0 here, since the callers use only the kind and the characters;
    // ReportError takes the position from the exception itself.
    LexicalError error;
    error.character = e.Character;
    if (const auto* m = dynamic_cast<const MismatchedTokenException*>(&e)) {
        error.kind = LexicalError::Kind::MismatchedCharacter;
        error.expecting = m->Expecting;
    } else if (dynamic_cast<const NoViableAltException*>(&e)) {
        error.kind = LexicalError::Kind::NoViableAlternative;
    } else if (dynamic_cast<const EarlyExitException*>(&e)) {
        error.kind = LexicalError::Kind::EarlyExit;
    } else if (dynamic_cast<const MismatchedSetException*>(&e)) {
        error.kind = LexicalError::Kind::MismatchedSet;
    } else if (const auto* r = dynamic_cast<const MismatchedRangeException*>(&e)) {
        error.kind = LexicalError::Kind::MismatchedRange;
        error.expecting = r->Low;
        error.high = r->High;
    } else {
        return std::nullopt;
    }
    return error;
}

MessageCode Lexer::GetErrorCode(const RecognitionException& e) const {
    const std::optional<LexicalError> error = AsLexicalError(e);
    return error ? CodeOf(error->kind) : BaseRecognizer::GetErrorCode(e);
}

std::string Lexer::GetErrorMessage(const RecognitionException& e,
                                   const std::vector<std::string>& tokenNames) {
    const std::optional<LexicalError> error = AsLexicalError(e);
    return error ? GetErrorMessage(*error) : BaseRecognizer::GetErrorMessage(e, tokenNames);
}

// An error drops the token begun and one more character after whatever the failed rule
// consumed, then lexing starts afresh.
Token Lexer::NextToken() {
    for (;;) {
        Emitted.reset();
        PendingChannel = 0;
        PendingText.clear();
        TokenStartCharIndex = input_->Index();
        TokenStartColumn = input_->Column();
        TokenStartLine = input_->Line();
        if (input_->LookAhead(1) == kEOF) return bytrelle::Token(kEOF);
        raised_.reset();
        Tokens();
        if (raised_) {
            ReportError(*raised_);
            // A failed rule may have consumed nothing, as when no token begins with the character;
            // without this step the same character would fail forever.
            input_->Consume();
            continue;
        }
        // A rule may have called Emit itself; otherwise the token is built from the pending
        // fields.
        if (!Emitted) Emit();
        // A token of type kInvalid is dropped and the loop goes on to the next one; the channel
        // plays no part here.
        if (Emitted->TokenType() == kInvalid) continue;
        return std::move(*Emitted);
    }
}

void Lexer::Emit() {
    // PendingType is not cleared between tokens, so it must be set before this runs. The index
    // already stands behind the last character: a token begun at 4 with the index now at 7 spans 4
    // to 6.
    Emitted.emplace(input_, PendingType, PendingChannel, TokenStartCharIndex, GetCharIndex() - 1);
    Emitted->SetLine(TokenStartLine);
    // An empty PendingText means no replacement, so a rule cannot give a token an empty text this
    // way.
    if (!PendingText.empty()) Emitted->SetText(PendingText);
    Emitted->SetColumn(TokenStartColumn);
}

bool Lexer::Raise(LexicalError::Kind kind, int expecting, int high) {
    // Replaces an error raised earlier for the same token, so NextToken reports the last one.
    raised_.emplace();
    raised_->kind = kind;
    raised_->character = input_->LookAhead(1);
    raised_->line = input_->Line();
    raised_->column = input_->Column();
    raised_->expecting = expecting;
    raised_->high = high;
    return false;
}

bool Lexer::Match(int c) {
    if (input_->LookAhead(1) == c) {
        input_->Consume();
        Failed = false;
        return true;
    }
    // While backtracking, a mismatch only sets Failed: nothing is consumed or recorded.
    if (Backtracking > 0) {
        Failed = true;
        return false;
    }
    // Raise has to come before Consume, or the error would name the character after the offending
    // one. If '=' is expected at the start of "xyz", x is recorded and consumed here, NextToken
    // drops y, and lexing resumes at z.
    Raise(LexicalError::Kind::MismatchedCharacter, c);
    input_->Consume();
    return false;
}

bool Lexer::MatchRange(int low, int high) {
    const int c = input_->LookAhead(1);
    // Both ends belong to the range: with '0' to '9', '9' matches and ':' does not.
    if (c >= low && c <= high) {
        input_->Consume();
        Failed = false;
        return true;
    }
    if (Backtracking > 0) {
        Failed = true;
        return false;
    }
    Raise(LexicalError::Kind::MismatchedRange, low, high);
    input_->Consume();
    return false;
}

} // namespace bytrelle
