#pragma once
// Turns DataScript text into tokens. White space and comments travel on the hidden channel;
// characters that begin no token are dropped, and the first of them is recorded as an error.
#include "script/Lexer.h"

namespace bytrelle {

class DataScriptLexer : public Lexer {
public:
    explicit DataScriptLexer(std::shared_ptr<CharStream> input);

    bool Tokens() override;

    // Whether "//" begins a line comment; without, it is two divisions, as scripts were read
    // before line comments (where "a //* half */ 2" divides).
    bool LineComments = true;
    std::string GetGrammarFileName() const override { return "DataScript.g"; }

    static bool IsLetter(int c) {
        return (c >= 'A' && c <= 'Z') || c == '_' || (c >= 'a' && c <= 'z') ||
               (c >= 0x80 && c <= 0xFFFE);
    }
    static bool IsDigit(int c) { return c >= '0' && c <= '9'; }
    static bool IsHexDigit(int c) {
        return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    }

private:
    int LA(int i) { return Input().LookAhead(i); }
    // Each rule returns false when it raised an error; the token is then dropped.
    // An operator or punctuation token: its fixed text.
    bool mOperator(int type);
    // A keyword or built-in type name when the word stands here whole; else an identifier.
    bool mWordOrID();
    bool mID();
    bool mLetter();
    bool mDATA();
    bool mDECIMAL_LITERAL();
    bool mHEX_LITERAL();
    bool mWS();
    bool mML_COMMENT();
    bool mSL_COMMENT();
};

} // namespace bytrelle
