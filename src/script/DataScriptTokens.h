#pragma once
// The token and node types of DataScript, shared by the lexer, the parser and every pass.
#include <string>
#include <vector>

namespace bytrelle::ds {

enum TokenType : int {
    TPROGRAM = 4, TOPTIONLIST = 5, TSTMTLIST = 6, TOPTIONDEF = 7, TDATADEF = 8, TARRDEF = 9,
    TTYPEDEF = 10, TARRTYPEDEF = 11, TSTRUCTDEF = 12, TDECLLIST = 13, TASSIGN = 14, TNOP = 15,
    TBLOCK = 16, TVAR = 17, TNUM = 18, TENUMITEMDEF = 19, TENUMDEF = 20, TSETDEF = 21,
    TSETITEMDEF = 22, TNOT = 23, TBITNOT = 24, TNEG = 25, TUNSIGN = 26, TPOSTFIX = 27,
    TPREFIX = 28, OPTIONS = 29, LCURLY = 30, RCURLY = 31, SEMI = 32, ID = 33, STRUCT = 34,
    RESERVE_TYPE = 35, TSET = 36, COMMA = 37, LBRACKET = 38, RBRACKET = 39, ENUM = 40,
    TBREAK = 41, TWHILE = 42, TDO = 43, TFOR = 44, TSWITCH = 45, TIF = 46, TCASE = 47,
    TDEFAULT = 48, LPAREN = 49, RPAREN = 50, DATA = 51, DECIMAL_LITERAL = 52, HEX_LITERAL = 53,
    TELSE = 54, LCHAR = 55, DIGIT = 56, STAR = 57, PLUS = 58, TCHAR = 59, LC = 60, UC = 61,
    UNI = 62, HexDigit = 63, NEWLINE = 64, WS = 65, ML_COMMENT = 66,
    COLON = 67,       // ':'
    INC = 68,         // '++'
    DEC = 69,         // '--'
    OR = 70,          // '||'
    AND = 71,         // '&&'
    EQ = 72,          // '=='
    NE = 73,          // '!='
    GT = 74,          // '>'
    LT = 75,          // '<'
    LE = 76,          // '<='
    GE = 77,          // '>='
    BITXOR = 78,      // '^'
    BITOR = 79,       // '|'
    BITAND = 80,      // '&'
    SHR = 81,         // '>>'
    SHL = 82,         // '<<'
    MINUS = 83,       // '-'
    DIV = 84,         // '/'
    MOD = 85,         // '%'
    NOT = 86,         // '!'
    BITNOT = 87,      // '~'
    SL_COMMENT = 88,  // '//' to the end of the line, on the hidden channel
    TCALL = 89,       // (TCALL name argument...): a call of a built-in function
};

constexpr int kTokenTypeCount = 90;

// The 90 token names as recognizers report them: entries 4 to 89 in double quotation marks.
const std::vector<std::string>& TokenNames();

// The one text that a token of this type always has ("while", ";", "<<"); empty for the types
// whose text varies (names, data names, literals, built-in types) and for node types.
std::string FixedText(int type);

} // namespace bytrelle::ds
