#include "script/DataScriptLexer.h"

#include "script/RecognizerConstants.h"
#include "script/DataScriptTokens.h"

#include <string_view>

namespace bytrelle {

using namespace ds;

namespace {

struct Word {
    std::u16string_view text;
    int type;
};

constexpr Word kWords[] = {
    {u"options", OPTIONS}, {u"struct", STRUCT},        {u"set", TSET},
    {u"enum", ENUM},       {u"if", TIF},               {u"else", TELSE},
    {u"switch", TSWITCH},  {u"case", TCASE},           {u"default", TDEFAULT},
    {u"break", TBREAK},    {u"while", TWHILE},         {u"do", TDO},
    {u"for", TFOR},        {u"char", RESERVE_TYPE},    {u"uchar", RESERVE_TYPE},
    {u"short", RESERVE_TYPE}, {u"ushort", RESERVE_TYPE}, {u"int", RESERVE_TYPE},
    {u"uint", RESERVE_TYPE},
};

} // namespace

DataScriptLexer::DataScriptLexer(std::shared_ptr<CharStream> input)
    : Lexer(std::move(input)) {}

bool DataScriptLexer::Tokens() {
    const int c = LA(1);
    const int next = LA(2);
    switch (c) {
    case '+': return next == '+' ? mOperator(INC, u"++") : mOperator(PLUS, u"+");
    case '-': return next == '-' ? mOperator(DEC, u"--") : mOperator(MINUS, u"-");
    case '|': return next == '|' ? mOperator(OR, u"||") : mOperator(BITOR, u"|");
    case '&': return next == '&' ? mOperator(AND, u"&&") : mOperator(BITAND, u"&");
    case '=': return next == '=' ? mOperator(EQ, u"==") : mOperator(TASSIGN, u"=");
    case '!': return next == '=' ? mOperator(NE, u"!=") : mOperator(NOT, u"!");
    case '>':
        if (next == '=') return mOperator(GE, u">=");
        return next == '>' ? mOperator(SHR, u">>") : mOperator(GT, u">");
    case '<':
        if (next == '<') return mOperator(SHL, u"<<");
        return next == '=' ? mOperator(LE, u"<=") : mOperator(LT, u"<");
    case '/':
        if (next == '*') return mML_COMMENT();
        if (next == '/' && LineComments) return mSL_COMMENT();
        return mOperator(DIV, u"/");
    case ':': return mOperator(COLON, u":");
    case '^': return mOperator(BITXOR, u"^");
    case '%': return mOperator(MOD, u"%");
    case '~': return mOperator(BITNOT, u"~");
    case ',': return mOperator(COMMA, u",");
    case '{': return mOperator(LCURLY, u"{");
    case '}': return mOperator(RCURLY, u"}");
    case '(': return mOperator(LPAREN, u"(");
    case ')': return mOperator(RPAREN, u")");
    case '[': return mOperator(LBRACKET, u"[");
    case ']': return mOperator(RBRACKET, u"]");
    case '*': return mOperator(STAR, u"*");
    case ';': return mOperator(SEMI, u";");
    case '$': return mDATA();
    case '\t': case '\n': case '\r': case ' ': return mWS();
    default: break;
    }
    if (c == '0' && (next == 'x' || next == 'X')) return mHEX_LITERAL();
    if (IsDigit(c)) return mDECIMAL_LITERAL();
    if (IsLetter(c)) return mWordOrID();
    return Raise(LexicalError::Kind::NoViableAlternative);
}

bool DataScriptLexer::mOperator(int type, const char16_t* lexeme) {
    for (const char16_t* c = lexeme; *c; ++c)
        if (!Match(*c)) return false;
    PendingType = type;
    return true;
}

bool DataScriptLexer::mWordOrID() {
    const int first = LA(1);
    for (const Word& w : kWords) {
        if (w.text[0] != first) continue;
        bool spelled = true;
        for (size_t i = 0; i < w.text.size() && spelled; ++i)
            spelled = LA(static_cast<int>(i) + 1) == w.text[i];
        if (!spelled) continue;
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
