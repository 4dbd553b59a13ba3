#pragma once
// The token and node types of DataScript, shared by the lexer, the parser and every pass. One
// table states each type once; the enum, the reported names, the fixed texts and the operator
// predicates below are all made from it.
#include "script/RecognizerConstants.h"

#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace bytrelle::ds {

// The levels at which a binary operator joins two operands, loosest first: one expression rule
// each (orExpr to multiplicativeExpr).
enum class OperatorLevel { None, Or, And, Equality, Comparison, Logic, Additive, Multiplicative };

// X(enumerator, reported name, fixed text, operator level): one row per type, numbered in row
// order from 4, after the recognizer's own symbols. The numbers are printed (the tokens command
// shows them), so a new type is a new last row.
// - reported name: how error messages name the type; the grammar's literal operators are
//   reported by their quoted text.
// - fixed text: the one text every token of the type has; empty for the types whose text
//   varies (names, data names, literals, built-in types, comments) and for node types.
// - operator level: where the token joins two operands as a binary operator; None otherwise.
#define BYTRELLE_DS_TOKENS(X)                                        \
    X(TPROGRAM,        "TPROGRAM",        "",        None)           \
    X(TOPTIONLIST,     "TOPTIONLIST",     "",        None)           \
    X(TSTMTLIST,       "TSTMTLIST",       "",        None)           \
    X(TOPTIONDEF,      "TOPTIONDEF",      "",        None)           \
    X(TDATADEF,        "TDATADEF",        "",        None)           \
    X(TARRDEF,         "TARRDEF",         "",        None)           \
    X(TTYPEDEF,        "TTYPEDEF",        "",        None)           \
    X(TARRTYPEDEF,     "TARRTYPEDEF",     "",        None)           \
    X(TSTRUCTDEF,      "TSTRUCTDEF",      "",        None)           \
    X(TDECLLIST,       "TDECLLIST",       "",        None)           \
    X(TASSIGN,         "TASSIGN",         "=",       None)           \
    X(TNOP,            "TNOP",            "",        None)           \
    X(TBLOCK,          "TBLOCK",          "",        None)           \
    X(TVAR,            "TVAR",            "",        None)           \
    X(TNUM,            "TNUM",            "",        None)           \
    X(TENUMITEMDEF,    "TENUMITEMDEF",    "",        None)           \
    X(TENUMDEF,        "TENUMDEF",        "",        None)           \
    X(TSETDEF,         "TSETDEF",         "",        None)           \
    X(TSETITEMDEF,     "TSETITEMDEF",     "",        None)           \
    X(TNOT,            "TNOT",            "",        None)           \
    X(TBITNOT,         "TBITNOT",         "",        None)           \
    X(TNEG,            "TNEG",            "",        None)           \
    X(TUNSIGN,         "TUNSIGN",         "",        None)           \
    X(TPOSTFIX,        "TPOSTFIX",        "",        None)           \
    X(TPREFIX,         "TPREFIX",         "",        None)           \
    X(OPTIONS,         "OPTIONS",         "options", None)           \
    X(LCURLY,          "LCURLY",          "{",       None)           \
    X(RCURLY,          "RCURLY",          "}",       None)           \
    X(SEMI,            "SEMI",            ";",       None)           \
    X(ID,              "ID",              "",        None)           \
    X(STRUCT,          "STRUCT",          "struct",  None)           \
    X(RESERVE_TYPE,    "RESERVE_TYPE",    "",        None)           \
    X(TSET,            "TSET",            "set",     None)           \
    X(COMMA,           "COMMA",           ",",       None)           \
    X(LBRACKET,        "LBRACKET",        "[",       None)           \
    X(RBRACKET,        "RBRACKET",        "]",       None)           \
    X(ENUM,            "ENUM",            "enum",    None)           \
    X(TBREAK,          "TBREAK",          "break",   None)           \
    X(TWHILE,          "TWHILE",          "while",   None)           \
    X(TDO,             "TDO",             "do",      None)           \
    X(TFOR,            "TFOR",            "for",     None)           \
    X(TSWITCH,         "TSWITCH",         "switch",  None)           \
    X(TIF,             "TIF",             "if",      None)           \
    X(TCASE,           "TCASE",           "case",    None)           \
    X(TDEFAULT,        "TDEFAULT",        "default", None)           \
    X(LPAREN,          "LPAREN",          "(",       None)           \
    X(RPAREN,          "RPAREN",          ")",       None)           \
    X(DATA,            "DATA",            "",        None)           \
    X(DECIMAL_LITERAL, "DECIMAL_LITERAL", "",        None)           \
    X(HEX_LITERAL,     "HEX_LITERAL",     "",        None)           \
    X(TELSE,           "TELSE",           "else",    None)           \
    X(LCHAR,           "LCHAR",           "",        None)           \
    X(DIGIT,           "DIGIT",           "",        None)           \
    X(STAR,            "STAR",            "*",       Multiplicative) \
    X(PLUS,            "PLUS",            "+",       Additive)       \
    X(TCHAR,           "TCHAR",           "",        None)           \
    X(LC,              "LC",              "",        None)           \
    X(UC,              "UC",              "",        None)           \
    X(UNI,             "UNI",             "",        None)           \
    X(HexDigit,        "HexDigit",        "",        None)           \
    X(NEWLINE,         "NEWLINE",         "",        None)           \
    X(WS,              "WS",              "",        None)           \
    X(ML_COMMENT,      "ML_COMMENT",      "",        None)           \
    X(COLON,           "':'",             ":",       None)           \
    X(INC,             "'++'",            "++",      None)           \
    X(DEC,             "'--'",            "--",      None)           \
    X(OR,              "'||'",            "||",      Or)             \
    X(AND,             "'&&'",            "&&",      And)            \
    X(EQ,              "'=='",            "==",      Equality)       \
    X(NE,              "'!='",            "!=",      Equality)       \
    X(GT,              "'>'",             ">",       Comparison)     \
    X(LT,              "'<'",             "<",       Comparison)     \
    X(LE,              "'<='",            "<=",      Comparison)     \
    X(GE,              "'>='",            ">=",      Comparison)     \
    X(BITXOR,          "'^'",             "^",       Logic)          \
    X(BITOR,           "'|'",             "|",       Logic)          \
    X(BITAND,          "'&'",             "&",       Logic)          \
    X(SHR,             "'>>'",            ">>",      Logic)          \
    X(SHL,             "'<<'",            "<<",      Logic)          \
    X(MINUS,           "'-'",             "-",       Additive)       \
    X(DIV,             "'/'",             "/",       Multiplicative) \
    X(MOD,             "'%'",             "%",       Multiplicative) \
    X(NOT,             "'!'",             "!",       None)           \
    X(BITNOT,          "'~'",             "~",       None)           \
    X(SL_COMMENT,      "SL_COMMENT",      "",        None) /* // to the line's end, hidden */ \
    X(TCALL,           "TCALL",           "",        None) /* (TCALL name argument...) */

#define BYTRELLE_DS_ENUMERATOR(name, reported, text, level) name,
enum TokenType : int {
    kBeforeFirstType = kUP, // the recognizer's own symbols come first
    BYTRELLE_DS_TOKENS(BYTRELLE_DS_ENUMERATOR)
};
#undef BYTRELLE_DS_ENUMERATOR
static_assert(TCALL == 89, "types are printed: a new type goes after the last row");

struct TokenTypeInfo {
    std::string_view reportedName;
    std::string_view fixedText;
    OperatorLevel level;
};

#define BYTRELLE_DS_TYPE_INFO(name, reported, text, level) {reported, text, OperatorLevel::level},
inline constexpr TokenTypeInfo kTypeInfo[] = {BYTRELLE_DS_TOKENS(BYTRELLE_DS_TYPE_INFO)};
#undef BYTRELLE_DS_TYPE_INFO

constexpr int kFirstTokenType = kBeforeFirstType + 1;
constexpr int kTokenTypeCount = kFirstTokenType + static_cast<int>(std::size(kTypeInfo));

// The table's row of a type; nothing for the recognizer's symbols and numbers beyond the table.
constexpr const TokenTypeInfo* InfoOf(int type) {
    return type >= kFirstTokenType && type < kTokenTypeCount ? &kTypeInfo[type - kFirstTokenType]
                                                             : nullptr;
}

// The one text that a token of this type always has ("while", ";", "<<"); empty for the types
// whose text varies and for node types.
constexpr std::string_view FixedText(int type) {
    const TokenTypeInfo* info = InfoOf(type);
    return info ? info->fixedText : std::string_view();
}

// The name of a type as recognizers report it, unquoted: "ID", "TPROGRAM", "'<<'", "<EOR>".
constexpr std::string_view ReportedName(int type) {
    if (type >= 0 && type < kFirstTokenType) return kSymbolNames[type];
    const TokenTypeInfo* info = InfoOf(type);
    return info ? info->reportedName : std::string_view();
}

constexpr OperatorLevel LevelOf(int type) {
    const TokenTypeInfo* info = InfoOf(type);
    return info ? info->level : OperatorLevel::None;
}

constexpr bool IsBinaryOperatorType(int type) { return LevelOf(type) != OperatorLevel::None; }

// A keyword: a fixed text that is spelled like a name.
constexpr bool IsKeyword(int type) {
    const std::string_view text = FixedText(type);
    return !text.empty() &&
           ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
}

// The kTokenTypeCount names as recognizers report them: entries from kFirstTokenType in double
// quotation marks.
const std::vector<std::string>& TokenNames();

} // namespace bytrelle::ds
