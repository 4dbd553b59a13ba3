// The parser object, its helpers, and the rules of the program, the options and the
// declarations.
#include "script/DataScriptParser.h"

#include "script/DataScriptFollowSets.h"
#include "script/DataScriptTokens.h"

namespace bytrelle {

using namespace ds;
namespace fs = ds::follow;

TDataScriptParser::TDataScriptParser(std::shared_ptr<ITokenStream> input)
    : TAntlrParser(std::move(input)), adaptor_(std::make_shared<TAntlrCommonTreeAdaptor>()) {}

const std::vector<std::string>& TDataScriptParser::GetTokenNames() const { return TokenNames(); }

std::string TDataScriptParser::GetErrorMessage(const ERecognitionException& e,
                                               const std::vector<std::string>& tokenNames) {
    if (dynamic_cast<const ENestingTooDeepException*>(&e)) return "nesting too deep";
    return TAntlrParser::GetErrorMessage(e, tokenNames);
}

TDataScriptParser::NestingGuard::NestingGuard(TDataScriptParser& p, int n)
    : parser(p), levels(n) {
    parser.nesting_ += n;
    if (parser.nesting_ > kMaxNesting) {
        parser.nesting_ -= n;
        throw ENestingTooDeepException(parser.input_.get());
    }
}

TDataScriptParser::Result& TDataScriptParser::Finish(Result& r) {
    r.Stop = LT(-1);
    if (Building()) {
        r.Tree = adaptor_->RulePostProcessing(r.Tree);
        adaptor_->SetTokenBoundaries(r.Tree, r.Start, r.Stop);
    }
    return r;
}

TDataScriptParser::Result TDataScriptParser::Call(Rule rule, const TAntlrBitset& follow) {
    PushFollow(follow);
    Result r = (this->*rule)();
    PopFollow();
    return r;
}

ITokenPtr TDataScriptParser::MatchToken(int type, const TAntlrBitset& follow) {
    ITokenPtr token = LT(1);
    Match(*input_, type, &follow);
    return token;
}

ITokenPtr TDataScriptParser::MatchSet(const TAntlrBitset& set, const TAntlrBitset& follow) {
    ITokenPtr token = LT(1);
    if (set.Member(token->TokenType())) {
        input_->Consume();
        ErrorRecovery = false;
        Failed = false;
        return token;
    }
    if (Backtracking > 0) {
        Failed = true;
        return nullptr;
    }
    const EMismatchedSetException e(std::nullopt, input_.get());
    RecoverFromMismatchedSet(*input_, e, &follow);
    return nullptr;
}

void TDataScriptParser::NoViableAlt(int decision) {
    if (Backtracking > 0) {
        Failed = true;
        return;
    }
    throw ENoViableAltException("ENoViableAltException", decision, 0, input_.get());
}

void TDataScriptParser::EarlyExit(int decision) {
    if (Backtracking > 0) {
        Failed = true;
        return;
    }
    throw EEarlyExitException(decision, input_.get());
}

ITreePtr TDataScriptParser::Imaginary(int type) {
    const std::string& quoted = TokenNames()[type];
    return adaptor_->Create(type, quoted.substr(1, quoted.size() - 2));
}

ITreePtr TDataScriptParser::Body(const ITreePtr& tree) {
    if (!tree || !tree->IsNil() || tree->ChildCount() < 2) return tree;
    ITreePtr block = Imaginary(TBLOCK);
    block->AddChild(tree);
    return block;
}

// prog: optionList declList stmtList
TDataScriptParser::Result TDataScriptParser::prog() {
    Result r = Begin();
    try {
        const Result options = Call(&TDataScriptParser::optionList, fs::optionList_in_prog);
        const Result decls = Call(&TDataScriptParser::declList, fs::declList_in_prog);
        const Result stmts = Call(&TDataScriptParser::stmtList, fs::stmtList_in_prog);
        ITreePtr root = Imaginary(TPROGRAM);
        for (const auto& [holderType, list] :
             {std::pair{TOPTIONLIST, options.Tree}, {TDECLLIST, decls.Tree}, {TSTMTLIST, stmts.Tree}}) {
            ITreePtr holder = Imaginary(holderType);
            holder->AddChild(list);
            root->AddChild(holder);
        }
        r.Tree = root;
        return Finish(r);
    } catch (const ERecognitionException& e) {
        if (e.Token) {
            ErrorMessage = GetErrorMessage(e, GetTokenNames());
            ErrorLine = e.Token->Line();
            ErrorColumn = e.Token->Column() + 1;
        }
        HasError = true;
        r.Tree = nullptr;
        return r;
    }
}

// optionList: (OPTIONS LCURLY option* RCURLY SEMI)?
TDataScriptParser::Result TDataScriptParser::optionList() {
    Result r = Begin();
    ITreePtr list = Building() ? Nil() : nullptr;
    if (LA(1) == OPTIONS) {
        MatchToken(OPTIONS, fs::OPTIONS_in_optionList);
        if (Failed) return r;
        MatchToken(LCURLY, fs::LCURLY_in_optionList);
        if (Failed) return r;
        while (LA(1) == ID) {
            const Result opt = Call(&TDataScriptParser::option, fs::option_in_optionList);
            if (Failed) return r;
            if (Building()) list->AddChild(opt.Tree);
        }
        MatchToken(RCURLY, fs::RCURLY_in_optionList);
        if (Failed) return r;
        MatchToken(SEMI, fs::SEMI_in_optionList);
        if (Failed) return r;
    }
    r.Tree = list;
    return Finish(r);
}

// option: ID TASSIGN optionVal SEMI  ->  (TOPTIONDEF ID optionVal)
TDataScriptParser::Result TDataScriptParser::option() {
    Result r = Begin();
    const ITokenPtr id = MatchToken(ID, fs::ID_in_option);
    if (Failed) return r;
    MatchToken(TASSIGN, fs::TASSIGN_in_option);
    if (Failed) return r;
    const Result value = Call(&TDataScriptParser::optionVal, fs::optionVal_in_option);
    if (Failed) return r;
    MatchToken(SEMI, fs::SEMI_in_option);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TOPTIONDEF);
        r.Tree->AddChild(Node(id));
        r.Tree->AddChild(value.Tree);
    }
    return Finish(r);
}

// optionVal: ID | constExpr
TDataScriptParser::Result TDataScriptParser::optionVal() {
    Result r = Begin();
    if (LA(1) == ID) {
        const ITokenPtr id = MatchToken(ID, fs::ID_in_optionVal);
        if (Failed) return r;
        if (Building()) r.Tree = Node(id);
    } else if (fs::constants.Member(LA(1))) {
        r.Tree = Call(&TDataScriptParser::constExpr, fs::constExpr_in_optionVal).Tree;
        if (Failed) return r;
    } else {
        NoViableAlt(1);
        return r;
    }
    return Finish(r);
}

// declList: (decl SEMI)*
TDataScriptParser::Result TDataScriptParser::declList() {
    Result r = Begin();
    ITreePtr list = Building() ? Nil() : nullptr;
    for (;;) {
        const int t1 = LA(1);
        const int t2 = LA(2);
        const bool starts = (t1 == ID && t2 == ID) || t1 == STRUCT ||
                            (t1 == RESERVE_TYPE && (t2 == ID || t2 == TSET || t2 == ENUM));
        if (!starts) break;
        const Result d = Call(&TDataScriptParser::decl, fs::decl_in_declList);
        if (Failed) return r;
        MatchToken(SEMI, fs::SEMI_in_declList);
        if (Failed) return r;
        if (Building()) list->AddChild(d.Tree);
    }
    r.Tree = list;
    return Finish(r);
}

// decl: STRUCT ID LCURLY typeDeclList RCURLY  ->  (TSTRUCTDEF ID typeDeclList)
//     | typeDecl | setDecl | enumDecl
TDataScriptParser::Result TDataScriptParser::decl() {
    Result r = Begin();
    const int t1 = LA(1);
    const int t2 = LA(2);
    Rule alternative = nullptr;
    const TAntlrBitset* follow = nullptr;
    if (t1 == ID || (t1 == RESERVE_TYPE && t2 == ID)) {
        alternative = &TDataScriptParser::typeDecl;
        follow = &fs::typeDecl_in_decl;
    } else if (t1 == RESERVE_TYPE && t2 == TSET) {
        alternative = &TDataScriptParser::setDecl;
        follow = &fs::setDecl_in_decl;
    } else if (t1 == RESERVE_TYPE && t2 == ENUM) {
        alternative = &TDataScriptParser::enumDecl;
        follow = &fs::enumDecl_in_decl;
    } else if (t1 != STRUCT) {
        NoViableAlt(2);
        return r;
    }
    if (alternative) {
        r.Tree = Call(alternative, *follow).Tree;
        if (Failed) return r;
        return Finish(r);
    }
    MatchToken(STRUCT, fs::STRUCT_in_decl);
    if (Failed) return r;
    const ITokenPtr name = MatchToken(ID, fs::ID_in_decl);
    if (Failed) return r;
    MatchToken(LCURLY, fs::LCURLY_in_decl);
    if (Failed) return r;
    const Result members = Call(&TDataScriptParser::typeDeclList, fs::typeDeclList_in_decl);
    if (Failed) return r;
    MatchToken(RCURLY, fs::RCURLY_in_decl);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TSTRUCTDEF);
        r.Tree->AddChild(Node(name));
        r.Tree->AddChild(members.Tree);
    }
    return Finish(r);
}

// typeDeclList: (typeDecl SEMI)+
TDataScriptParser::Result TDataScriptParser::typeDeclList() {
    Result r = Begin();
    ITreePtr list = Building() ? Nil() : nullptr;
    int count = 0;
    while (LA(1) == ID || LA(1) == RESERVE_TYPE) {
        const Result member = Call(&TDataScriptParser::typeDecl, fs::typeDecl_in_typeDeclList);
        if (Failed) return r;
        MatchToken(SEMI, fs::SEMI_in_typeDeclList);
        if (Failed) return r;
        if (Building()) list->AddChild(member.Tree);
        ++count;
    }
    if (count < 1) {
        EarlyExit(3);
        return r;
    }
    r.Tree = list;
    return Finish(r);
}

// typeDecl: datType ID  ->  (TTYPEDEF datType ID)
//         | datType ID LBRACKET constExpr RBRACKET  ->  (TARRTYPEDEF datType ID constExpr)
TDataScriptParser::Result TDataScriptParser::typeDecl() {
    Result r = Begin();
    if (!fs::dataTypes.Member(LA(1)) || LA(2) != ID || (LA(3) != LBRACKET && LA(3) != SEMI)) {
        NoViableAlt(4);
        return r;
    }
    const bool isArray = LA(3) == LBRACKET;
    const Result type = Call(&TDataScriptParser::datType, fs::datType_in_typeDecl);
    if (Failed) return r;
    const ITokenPtr name =
        MatchToken(ID, isArray ? fs::ID_in_typeDecl_array : fs::ID_in_typeDecl_plain);
    if (Failed) return r;
    Result size;
    if (isArray) {
        MatchToken(LBRACKET, fs::LBRACKET_in_typeDecl);
        if (Failed) return r;
        size = Call(&TDataScriptParser::constExpr, fs::constExpr_in_typeDecl);
        if (Failed) return r;
        MatchToken(RBRACKET, fs::RBRACKET_in_typeDecl);
        if (Failed) return r;
    }
    if (Building()) {
        r.Tree = Imaginary(isArray ? TARRTYPEDEF : TTYPEDEF);
        r.Tree->AddChild(type.Tree);
        r.Tree->AddChild(Node(name));
        if (isArray) r.Tree->AddChild(size.Tree);
    }
    return Finish(r);
}

// datType: ID | RESERVE_TYPE
TDataScriptParser::Result TDataScriptParser::datType() {
    Result r = Begin();
    const ITokenPtr token = MatchSet(fs::dataTypes, fs::set_in_datType);
    if (Failed) return r;
    if (Building()) r.Tree = token ? Node(token) : Nil();
    return Finish(r);
}

// setDecl: RESERVE_TYPE TSET ID LCURLY setDeclList RCURLY
//          ->  (TSETDEF RESERVE_TYPE ID setDeclList)
TDataScriptParser::Result TDataScriptParser::setDecl() {
    Result r = Begin();
    const ITokenPtr base = MatchToken(RESERVE_TYPE, fs::RESERVE_TYPE_in_setDecl);
    if (Failed) return r;
    MatchToken(TSET, fs::TSET_in_setDecl);
    if (Failed) return r;
    const ITokenPtr name = MatchToken(ID, fs::ID_in_setDecl);
    if (Failed) return r;
    MatchToken(LCURLY, fs::LCURLY_in_setDecl);
    if (Failed) return r;
    const Result items = Call(&TDataScriptParser::setDeclList, fs::setDeclList_in_setDecl);
    if (Failed) return r;
    MatchToken(RCURLY, fs::RCURLY_in_setDecl);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TSETDEF);
        r.Tree->AddChild(Node(base));
        r.Tree->AddChild(Node(name));
        r.Tree->AddChild(items.Tree);
    }
    return Finish(r);
}

// setDeclList: setDeclItem+
TDataScriptParser::Result TDataScriptParser::setDeclList() {
    Result r = Begin();
    ITreePtr list = Building() ? Nil() : nullptr;
    int count = 0;
    while (LA(1) == ID) {
        const Result item = Call(&TDataScriptParser::setDeclItem, fs::setDeclItem_in_setDeclList);
        if (Failed) return r;
        if (Building()) list->AddChild(item.Tree);
        ++count;
    }
    if (count < 1) {
        EarlyExit(5);
        return r;
    }
    r.Tree = list;
    return Finish(r);
}

// setDeclItem: ID ':' constExpr COMMA  ->  (TSETITEMDEF ID constExpr)
TDataScriptParser::Result TDataScriptParser::setDeclItem() {
    Result r = Begin();
    const ITokenPtr name = MatchToken(ID, fs::ID_in_setDeclItem);
    if (Failed) return r;
    MatchToken(COLON, fs::COLON_in_setDeclItem);
    if (Failed) return r;
    const Result value = Call(&TDataScriptParser::constExpr, fs::constExpr_in_setDeclItem);
    if (Failed) return r;
    MatchToken(COMMA, fs::COMMA_in_setDeclItem);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TSETITEMDEF);
        r.Tree->AddChild(Node(name));
        r.Tree->AddChild(value.Tree);
    }
    return Finish(r);
}

// enumDecl: RESERVE_TYPE ENUM ID LCURLY enumDeclList RCURLY
//           ->  (TENUMDEF RESERVE_TYPE ID enumDeclList)
TDataScriptParser::Result TDataScriptParser::enumDecl() {
    Result r = Begin();
    const ITokenPtr base = MatchToken(RESERVE_TYPE, fs::RESERVE_TYPE_in_enumDecl);
    if (Failed) return r;
    MatchToken(ENUM, fs::ENUM_in_enumDecl);
    if (Failed) return r;
    const ITokenPtr name = MatchToken(ID, fs::ID_in_enumDecl);
    if (Failed) return r;
    MatchToken(LCURLY, fs::LCURLY_in_enumDecl);
    if (Failed) return r;
    const Result items = Call(&TDataScriptParser::enumDeclList, fs::enumDeclList_in_enumDecl);
    if (Failed) return r;
    MatchToken(RCURLY, fs::RCURLY_in_enumDecl);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TENUMDEF);
        r.Tree->AddChild(Node(base));
        r.Tree->AddChild(Node(name));
        r.Tree->AddChild(items.Tree);
    }
    return Finish(r);
}

// enumDeclList: enumDeclItem+
TDataScriptParser::Result TDataScriptParser::enumDeclList() {
    Result r = Begin();
    ITreePtr list = Building() ? Nil() : nullptr;
    int count = 0;
    while (LA(1) == ID) {
        const Result item =
            Call(&TDataScriptParser::enumDeclItem, fs::enumDeclItem_in_enumDeclList);
        if (Failed) return r;
        if (Building()) list->AddChild(item.Tree);
        ++count;
    }
    if (count < 1) {
        EarlyExit(6);
        return r;
    }
    r.Tree = list;
    return Finish(r);
}

// enumDeclItem: ID TASSIGN constExpr COMMA  ->  (TENUMITEMDEF ID constExpr)
TDataScriptParser::Result TDataScriptParser::enumDeclItem() {
    Result r = Begin();
    const ITokenPtr name = MatchToken(ID, fs::ID_in_enumDeclItem);
    if (Failed) return r;
    MatchToken(TASSIGN, fs::TASSIGN_in_enumDeclItem);
    if (Failed) return r;
    const Result value = Call(&TDataScriptParser::constExpr, fs::constExpr_in_enumDeclItem);
    if (Failed) return r;
    MatchToken(COMMA, fs::COMMA_in_enumDeclItem);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TENUMITEMDEF);
        r.Tree->AddChild(Node(name));
        r.Tree->AddChild(value.Tree);
    }
    return Finish(r);
}

// constExpr: DECIMAL_LITERAL | HEX_LITERAL
TDataScriptParser::Result TDataScriptParser::constExpr() {
    Result r = Begin();
    const ITokenPtr token = MatchSet(fs::constants, fs::set_in_constExpr);
    if (Failed) return r;
    if (Building()) r.Tree = token ? Node(token) : Nil();
    return Finish(r);
}

// declExpr: datType DATA  ->  (TDATADEF datType DATA)
//         | datType DATA LBRACKET arrIndex RBRACKET  ->  (TARRDEF datType DATA arrIndex)
TDataScriptParser::Result TDataScriptParser::declExpr() {
    Result r = Begin();
    const int t3 = LA(3);
    if (!fs::dataTypes.Member(LA(1)) || LA(2) != DATA ||
        (t3 != LBRACKET && t3 != SEMI && t3 != RPAREN)) {
        NoViableAlt(7);
        return r;
    }
    const bool isArray = t3 == LBRACKET;
    const Result type = Call(&TDataScriptParser::datType, fs::datType_in_declExpr);
    if (Failed) return r;
    const ITokenPtr name =
        MatchToken(DATA, isArray ? fs::DATA_in_declExpr_array : fs::DATA_in_declExpr_plain);
    if (Failed) return r;
    Result index;
    if (isArray) {
        MatchToken(LBRACKET, fs::LBRACKET_in_declExpr);
        if (Failed) return r;
        index = Call(&TDataScriptParser::arrIndex, fs::arrIndex_in_declExpr);
        if (Failed) return r;
        MatchToken(RBRACKET, fs::RBRACKET_in_declExpr);
        if (Failed) return r;
    }
    if (Building()) {
        r.Tree = Imaginary(isArray ? TARRDEF : TDATADEF);
        r.Tree->AddChild(type.Tree);
        r.Tree->AddChild(Node(name));
        if (isArray) r.Tree->AddChild(index.Tree);
    }
    return Finish(r);
}

// arrIndex: constExpr | ID
TDataScriptParser::Result TDataScriptParser::arrIndex() {
    Result r = Begin();
    if (fs::constants.Member(LA(1))) {
        r.Tree = Call(&TDataScriptParser::constExpr, fs::constExpr_in_arrIndex).Tree;
        if (Failed) return r;
    } else if (LA(1) == ID) {
        const ITokenPtr id = MatchToken(ID, fs::ID_in_arrIndex);
        if (Failed) return r;
        if (Building()) r.Tree = Node(id);
    } else {
        NoViableAlt(8);
        return r;
    }
    return Finish(r);
}

} // namespace bytrelle
