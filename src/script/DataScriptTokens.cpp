#include "script/DataScriptTokens.h"

namespace bytrelle::ds {

const std::vector<std::string>& TokenNames() {
    static const std::vector<std::string> names = [] {
        const char* const plain[kTokenTypeCount] = {
            "<invalid>", "<EOR>", "<DOWN>", "<UP>", "TPROGRAM", "TOPTIONLIST", "TSTMTLIST",
            "TOPTIONDEF", "TDATADEF", "TARRDEF", "TTYPEDEF", "TARRTYPEDEF", "TSTRUCTDEF",
            "TDECLLIST", "TASSIGN", "TNOP", "TBLOCK", "TVAR", "TNUM", "TENUMITEMDEF", "TENUMDEF",
            "TSETDEF", "TSETITEMDEF", "TNOT", "TBITNOT", "TNEG", "TUNSIGN", "TPOSTFIX", "TPREFIX",
            "OPTIONS", "LCURLY", "RCURLY", "SEMI", "ID", "STRUCT", "RESERVE_TYPE", "TSET", "COMMA",
            "LBRACKET", "RBRACKET", "ENUM", "TBREAK", "TWHILE", "TDO", "TFOR", "TSWITCH", "TIF",
            "TCASE", "TDEFAULT", "LPAREN", "RPAREN", "DATA", "DECIMAL_LITERAL", "HEX_LITERAL",
            "TELSE", "LCHAR", "DIGIT", "STAR", "PLUS", "TCHAR", "LC", "UC", "UNI", "HexDigit",
            "NEWLINE", "WS", "ML_COMMENT", "':'", "'++'", "'--'", "'||'", "'&&'", "'=='", "'!='",
            "'>'", "'<'", "'<='", "'>='", "'^'", "'|'", "'&'", "'>>'", "'<<'", "'-'", "'/'",
            "'%'", "'!'", "'~'", "SL_COMMENT", "TCALL"};
        std::vector<std::string> list;
        for (int i = 0; i < kTokenTypeCount; ++i)
            list.push_back(i < 4 ? std::string(plain[i]) : "\"" + std::string(plain[i]) + "\"");
        return list;
    }();
    return names;
}

std::string FixedText(int type) {
    switch (type) {
    case OPTIONS: return "options";
    case STRUCT: return "struct";
    case TSET: return "set";
    case ENUM: return "enum";
    case TIF: return "if";
    case TELSE: return "else";
    case TSWITCH: return "switch";
    case TCASE: return "case";
    case TDEFAULT: return "default";
    case TBREAK: return "break";
    case TWHILE: return "while";
    case TDO: return "do";
    case TFOR: return "for";
    case LCURLY: return "{";
    case RCURLY: return "}";
    case SEMI: return ";";
    case COMMA: return ",";
    case LBRACKET: return "[";
    case RBRACKET: return "]";
    case LPAREN: return "(";
    case RPAREN: return ")";
    case TASSIGN: return "=";
    case STAR: return "*";
    case PLUS: return "+";
    default: break;
    }
    if (type >= COLON && type <= BITNOT) {
        const std::string& quoted = TokenNames()[type]; // "'<<'"
        return quoted.substr(2, quoted.size() - 4);
    }
    return {};
}

} // namespace bytrelle::ds
