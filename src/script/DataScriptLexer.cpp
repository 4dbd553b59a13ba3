/*
 * Splits script text into tokens, one rule per call of Tokens(). Tokens() looks at the next two
 * code units without consuming them and picks a rule; the rule consumes the text and then leaves
 * the token's type in PendingType, with the hidden channel in PendingChannel for white space and
 * comments. A rule that fails returns false, so its caller must pass that on instead of setting a
 * type. Words go through kWords, a table built at compile time from the token table, before they
 * count as identifiers.
 */
#include "script/DataScriptLexer.h"

#include "script/RecognizerConstants.h"
#include "script/DataScriptTokens.h"

#include <array>
#include <string_view>

namespace bytrelle {

using namespace ds;

namespace {

struct Word {
    std::string_view text;
    int type;
};

// The names of the built-in types: every one is a RESERVE_TYPE token.
constexpr std::string_view kBuiltinTypes[] = {"char", "uchar", "short", "ushort", "int", "uint"};

// Sizes kWords, so it must stay constexpr and apply the same IsKeyword test as the loop that fills
// the table.
constexpr int CountKeywords() {
    int count = 0;
    for (int type = kFirstTokenType; type < kTokenTypeCount; ++type) count += IsKeyword(type);
    return count;
}

// The words that are not names: the keywords of the token table, then the built-in types.
constexpr auto kWords = [] {
    // A slot left unfilled would hold an empty text, and mWordOrID reads text[0] of the entries
    // without testing for that.
    std::array<Word, CountKeywords() + std::size(kBuiltinTypes)> words{};
    size_t n = 0;
    for (int type = kFirstTokenType; type < kTokenTypeCount; ++type)
        if (IsKeyword(type)) words[n++] = {FixedText(type), type};
    for (const std::string_view name : kBuiltinTypes) words[n++] = {name, RESERVE_TYPE};
    return words;
}();

} // namespace

DataScriptLexer::DataScriptLexer(std::shared_ptr<CharStream> input)
    : Lexer(std::move(input)) {}

// Two-character operators win over their first character: "a+++b" gives INC and then PLUS, and
// ">>=" gives SHR and then TASSIGN.
bool DataScriptLexer::Tokens() {
    const int c = LA(1);
    const int next = LA(2);
    switch (c) {
    case '+': return next == '+' ? mOperator(INC) : mOperator(PLUS);
    case '-': return next == '-' ? mOperator(DEC) : mOperator(MINUS);
    case '|': return next == '|' ? mOperator(OR) : mOperator(BITOR);
    case '&': return next == '&' ? mOperator(AND) : mOperator(BITAND);
    case '=': return next == '=' ? mOperator(EQ) : mOperator(TASSIGN);
    case '!': return next == '=' ? mOperator(NE) : mOperator(NOT);
    case '>':
        if (next == '=') return mOperator(GE);
        return next == '>' ? mOperator(SHR) : mOperator(GT);
    case '<':
        if (next == '<') return mOperator(SHL);
        return next == '=' ? mOperator(LE) : mOperator(LT);
    case '/':
        if (next == '*') return mML_COMMENT();
        // With LineComments off, DIV takes one slash and the next call looks at the second slash
        // afresh, so that one may still open a block comment.
        if (next == '/' && LineComments) return mSL_COMMENT();
        return mOperator(DIV);
    case ':': return mOperator(COLON);
    case '^': return mOperator(BITXOR);
    case '%': return mOperator(MOD);
    case '~': return mOperator(BITNOT);
    case ',': return mOperator(COMMA);
    case '{': return mOperator(LCURLY);
    case '}': return mOperator(RCURLY);
    case '(': return mOperator(LPAREN);
    case ')': return mOperator(RPAREN);
    case '[': return mOperator(LBRACKET);
    case ']': return mOperator(RBRACKET);
    case '*': return mOperator(STAR);
    case ';': return mOperator(SEMI);
    case '$': return mDATA();
    case '\t': case '\n': case '\r': case ' ': return mWS();
    default: break;
    }
    // Must come before the digit test, or "0x1F" would split into the decimal 0 and the identifier
    // x1F.
    if (c == '0' && (next == 'x' || next == 'X')) return mHEX_LITERAL();
    if (IsDigit(c)) return mDECIMAL_LITERAL();
    if (IsLetter(c)) return mWordOrID();
    return Raise(LexicalError::Kind::NoViableAlternative);
}

bool DataScriptLexer::mOperator(int type) {
    for (const char c : FixedText(type))
        if (!Match(static_cast<unsigned char>(c))) return false;
    PendingType = type;
    return true;
}

// Compares by lookahead alone, so a word that fails to match has consumed nothing and mID can
// start from the first letter. For "integer", the entry "int" is spelled out but followed by a
// letter, so the whole text becomes one ID.
bool DataScriptLexer::mWordOrID() {
    const int first = LA(1);
    for (const Word& w : kWords) {
        if (static_cast<unsigned char>(w.text[0]) != first) continue;
        bool spelled = true;
        for (size_t i = 0; i < w.text.size() && spelled; ++i)
            spelled = LA(static_cast<int>(i) + 1) == static_cast<unsigned char>(w.text[i]);
        if (!spelled) continue;
        // LookAhead counts from 1: for "int", with size 3, this is LA(4), the code unit just after
        // the word.
        const int after = LA(static_cast<int>(w.text.size()) + 1);
        if (IsLetter(after) || IsDigit(after)) continue;
        for (size_t i = 0; i < w.text.size(); ++i) MatchAny(); // spelled out above
        PendingType = w.type;
        return true;
    }
    return mID();
}

bool DataScriptLexer::mLetter() {
    if (IsLetter(LA(1))) {
        MatchAny();
        return true;
    }
    // A failed class match consumes the offending character.
    Raise(LexicalError::Kind::MismatchedSet);
    MatchAny();
    return false;
}

bool DataScriptLexer::mID() {
    if (!mLetter()) return false;
    while (IsLetter(LA(1)) || IsDigit(LA(1))) MatchAny();
    PendingType = ID;
    return true;
}

// Goes to mID and not to mWordOrID, so "$int" is a DATA token although "int" is a built-in type.
// mID leaves ID in PendingType, hence DATA is set after it.
bool DataScriptLexer::mDATA() {
    if (!Match('$') || !mID()) return false;
    PendingType = DATA;
    return true;
}

bool DataScriptLexer::mDECIMAL_LITERAL() {
    while (IsDigit(LA(1))) MatchAny();
    PendingType = DECIMAL_LITERAL;
    return true;
}

bool DataScriptLexer::mHEX_LITERAL() {
    if (!Match('0')) return false;
    MatchAny(); // the "x" or "X" the dispatch has seen
    if (!IsHexDigit(LA(1))) return Raise(LexicalError::Kind::EarlyExit);
    while (IsHexDigit(LA(1))) MatchAny();
    PendingType = HEX_LITERAL;
    return true;
}

bool DataScriptLexer::mWS() {
    for (int c = LA(1); c == '\t' || c == '\n' || c == '\r' || c == ' '; c = LA(1)) MatchAny();
    PendingType = WS;
    PendingChannel = kHiddenChannel;
    return true;
}

// Runs to the first "*/"; without one, it fails at the end of input (or at a code unit
// U+FFFF, which ends the comment just as well).
bool DataScriptLexer::mML_COMMENT() {
    if (!Match('/') || !Match('*')) return false;
    for (;;) {
        const int c = LA(1);
        if (c == '*' && LA(2) == '/') break;
        if (c < 0 || c > 0xFFFE) break;
        MatchAny();
    }
    if (!Match('*') || !Match('/')) return false;
    PendingType = ML_COMMENT;
    PendingChannel = kHiddenChannel;
    return true;
}

// Runs to the line break, which stays for the white space after it; or to the end of input.
bool DataScriptLexer::mSL_COMMENT() {
    if (!Match('/') || !Match('/')) return false;
    for (int c = LA(1); c != kEOF && c != '\n' && c != '\r'; c = LA(1)) MatchAny();
    PendingType = SL_COMMENT;
    PendingChannel = kHiddenChannel;
    return true;
}

} // namespace bytrelle
