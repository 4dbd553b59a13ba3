// The parser object, its helpers, and the rules of the program, the options and the
// declarations.
#include "script/DataScriptParser.h"

#include "script/DataScriptFollowSets.h"
#include "script/DataScriptTokens.h"
#include "script/RecognizerConstants.h"

namespace bytrelle {

using namespace ds;
namespace follow = ds::follow;

DataScriptParser::DataScriptParser(std::shared_ptr<TokenStream> input)
    : Parser(std::move(input)), adaptor_(std::make_shared<CommonTreeAdaptor>()) {}

const std::vector<std::string>& DataScriptParser::GetTokenNames() const { return TokenNames(); }

std::string DataScriptParser::GetErrorMessage(const RecognitionException& e,
                                               const std::vector<std::string>& tokenNames) {
    if (dynamic_cast<const NestingTooDeepException*>(&e)) return "nesting too deep";
    return Parser::GetErrorMessage(e, tokenNames);
}

DataScriptParser::NestingGuard::NestingGuard(DataScriptParser& p, int n)
    : parser(p), levels(n) {
    parser.nesting_ += n;
    if (parser.nesting_ > kMaxNesting) {
        parser.nesting_ -= n;
        throw NestingTooDeepException(parser.input_.get());
    }
}

DataScriptParser::Result& DataScriptParser::Finish(Result& r) {
    r.Stop = LT(-1);
    if (Building()) {
        r.Tree = adaptor_->RulePostProcessing(r.Tree);
        adaptor_->SetTokenBoundaries(r.Tree, r.Start, r.Stop);
    }
    return r;
}

DataScriptParser::Result DataScriptParser::Call(Rule rule, const BitSet& follow) {
    PushFollow(follow);
    Result r = (this->*rule)();
    PopFollow();
    return r;
}

TokenPtr DataScriptParser::MatchToken(int type, const BitSet& follow) {
    TokenPtr token = LT(1);
    const int before = input_->Index();
    Match(*input_, type, &follow);
    if (Failed || token->TokenType() == type) return token;
    if (input_->Index() != before) return LT(-1); // the surplus token was skipped
    auto missing = std::make_shared<Token>(type, std::string(FixedText(type)));
    missing->SetLine(token->Line());
    missing->SetColumn(token->Column());
    return missing;
}

TokenPtr DataScriptParser::MatchSet(const BitSet& set, const BitSet& follow) {
    TokenPtr token = LT(1);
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
    const MismatchedSetException e(std::nullopt, input_.get());
    RecoverFromMismatchedSet(*input_, e, &follow);
    return nullptr;
}

void DataScriptParser::NoViableAlt(int decision) {
    if (Backtracking > 0) {
        Failed = true;
        return;
    }
    throw NoViableAltException("ENoViableAltException", decision, 0, input_.get());
}

void DataScriptParser::EarlyExit(int decision) {
    if (Backtracking > 0) {
        Failed = true;
        return;
    }
    throw EarlyExitException(decision, input_.get());
}

// Tokens in a syntax tree are never changed once it is built, so the nodes of one imaginary
// type share one token: a script of millions of statements makes no token per statement.
TreePtr DataScriptParser::Imaginary(int type) {
    if (imaginaryTokens_.empty()) imaginaryTokens_.resize(kTokenTypeCount);
    TokenPtr& token = imaginaryTokens_.at(type);
    if (!token) {
        token = adaptor_->GetToken(adaptor_->Create(type, std::string(ReportedName(type))));
    }
    return adaptor_->Create(token);
}

TreePtr DataScriptParser::EmptyStatement() {
    if (!emptyStatement_) emptyStatement_ = Imaginary(TNOP);
    return emptyStatement_;
}

TreePtr DataScriptParser::Body(const TreePtr& tree) {
    if (!tree || !tree->IsNil() || tree->ChildCount() < 2) return tree;
    TreePtr block = Imaginary(TBLOCK);
    block->AddChild(tree);
    return block;
}

// prog: optionList declList stmtList EOF
DataScriptParser::Result DataScriptParser::prog() {
    Result r = Begin();
    try {
        const Result options = Call(&DataScriptParser::optionList, follow::optionList_in_prog);
        const Result decls = Call(&DataScriptParser::declList, follow::declList_in_prog);
        const Result stmts = Call(&DataScriptParser::stmtList, follow::stmtList_in_prog);
        // The statements must reach the end of input: a token that can begin none ends the
        // parse with an error there, without a repair.
        if (LA(1) != kEOF) throw MismatchedTokenException(kEOF, input_.get());
        TreePtr root = Imaginary(TPROGRAM);
        for (const auto& [holderType, list] :
             {std::pair{TOPTIONLIST, options.Tree}, {TDECLLIST, decls.Tree}, {TSTMTLIST, stmts.Tree}}) {
            TreePtr holder = Imaginary(holderType);
            holder->AddChild(list);
            root->AddChild(holder);
        }
        r.Tree = root;
        return Finish(r);
    } catch (const RecognitionException& e) {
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
DataScriptParser::Result DataScriptParser::optionList() {
    Result r = Begin();
    TreePtr list = Building() ? Nil() : nullptr;
    if (LA(1) == OPTIONS) {
        MatchToken(OPTIONS, follow::OPTIONS_in_optionList);
        if (Failed) return r;
        MatchToken(LCURLY, follow::LCURLY_in_optionList);
        if (Failed) return r;
        while (LA(1) == ID) {
            const Result opt = Call(&DataScriptParser::option, follow::option_in_optionList);
            if (Failed) return r;
            if (Building()) list->AddChild(opt.Tree);
        }
        MatchToken(RCURLY, follow::RCURLY_in_optionList);
        if (Failed) return r;
        MatchToken(SEMI, follow::SEMI_in_optionList);
        if (Failed) return r;
    }
    r.Tree = list;
    return Finish(r);
}

// option: ID TASSIGN optionVal SEMI  ->  (TOPTIONDEF ID optionVal)
DataScriptParser::Result DataScriptParser::option() {
    Result r = Begin();
    const TokenPtr id = MatchToken(ID, follow::ID_in_option);
    if (Failed) return r;
    MatchToken(TASSIGN, follow::TASSIGN_in_option);
    if (Failed) return r;
    const Result value = Call(&DataScriptParser::optionVal, follow::optionVal_in_option);
    if (Failed) return r;
    MatchToken(SEMI, follow::SEMI_in_option);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TOPTIONDEF);
        r.Tree->AddChild(Node(id));
        r.Tree->AddChild(value.Tree);
    }
    return Finish(r);
}

// optionVal: ID | constExpr
DataScriptParser::Result DataScriptParser::optionVal() {
    Result r = Begin();
    if (LA(1) == ID) {
        const TokenPtr id = MatchToken(ID, follow::ID_in_optionVal);
        if (Failed) return r;
        if (Building()) r.Tree = Node(id);
    } else if (follow::constants.Member(LA(1))) {
        r.Tree = Call(&DataScriptParser::constExpr, follow::constExpr_in_optionVal).Tree;
        if (Failed) return r;
    } else {
        NoViableAlt(1);
        return r;
    }
    return Finish(r);
}

// declList: (decl SEMI)*
DataScriptParser::Result DataScriptParser::declList() {
    Result r = Begin();
    TreePtr list = Building() ? Nil() : nullptr;
    for (;;) {
        const int t1 = LA(1);
        const int t2 = LA(2);
        const bool starts = (t1 == ID && t2 == ID) || t1 == STRUCT ||
                            (t1 == RESERVE_TYPE && (t2 == ID || t2 == TSET || t2 == ENUM));
        if (!starts) break;
        const Result d = Call(&DataScriptParser::decl, follow::decl_in_declList);
        if (Failed) return r;
        MatchToken(SEMI, follow::SEMI_in_declList);
        if (Failed) return r;
        if (Building()) list->AddChild(d.Tree);
    }
    r.Tree = list;
    return Finish(r);
}

// decl: STRUCT ID LCURLY typeDeclList RCURLY  ->  (TSTRUCTDEF ID typeDeclList)
//     | typeDecl | setDecl | enumDecl
DataScriptParser::Result DataScriptParser::decl() {
    Result r = Begin();
    const int t1 = LA(1);
    const int t2 = LA(2);
    Rule alternative = nullptr;
    const BitSet* follow = nullptr;
    if (t1 == ID || (t1 == RESERVE_TYPE && t2 == ID)) {
        alternative = &DataScriptParser::typeDecl;
        follow = &follow::typeDecl_in_decl;
    } else if (t1 == RESERVE_TYPE && t2 == TSET) {
        alternative = &DataScriptParser::setDecl;
        follow = &follow::setDecl_in_decl;
    } else if (t1 == RESERVE_TYPE && t2 == ENUM) {
        alternative = &DataScriptParser::enumDecl;
        follow = &follow::enumDecl_in_decl;
    } else if (t1 != STRUCT) {
        NoViableAlt(2);
        return r;
    }
    if (alternative) {
        r.Tree = Call(alternative, *follow).Tree;
        if (Failed) return r;
        return Finish(r);
    }
    MatchToken(STRUCT, follow::STRUCT_in_decl);
    if (Failed) return r;
    const TokenPtr name = MatchToken(ID, follow::ID_in_decl);
    if (Failed) return r;
    MatchToken(LCURLY, follow::LCURLY_in_decl);
    if (Failed) return r;
    const Result members = Call(&DataScriptParser::typeDeclList, follow::typeDeclList_in_decl);
    if (Failed) return r;
    MatchToken(RCURLY, follow::RCURLY_in_decl);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TSTRUCTDEF);
        r.Tree->AddChild(Node(name));
        r.Tree->AddChild(members.Tree);
    }
    return Finish(r);
}

// typeDeclList: (typeDecl SEMI)+
DataScriptParser::Result DataScriptParser::typeDeclList() {
    Result r = Begin();
    TreePtr list = Building() ? Nil() : nullptr;
    int count = 0;
    while (LA(1) == ID || LA(1) == RESERVE_TYPE) {
        const Result member = Call(&DataScriptParser::typeDecl, follow::typeDecl_in_typeDeclList);
        if (Failed) return r;
        MatchToken(SEMI, follow::SEMI_in_typeDeclList);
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
DataScriptParser::Result DataScriptParser::typeDecl() {
    Result r = Begin();
    if (!follow::dataTypes.Member(LA(1)) || LA(2) != ID || (LA(3) != LBRACKET && LA(3) != SEMI)) {
        NoViableAlt(4);
        return r;
    }
    const bool isArray = LA(3) == LBRACKET;
    const Result type = Call(&DataScriptParser::datType, follow::datType_in_typeDecl);
    if (Failed) return r;
    const TokenPtr name =
        MatchToken(ID, isArray ? follow::ID_in_typeDecl_array : follow::ID_in_typeDecl_plain);
    if (Failed) return r;
    Result size;
    if (isArray) {
        MatchToken(LBRACKET, follow::LBRACKET_in_typeDecl);
        if (Failed) return r;
        size = Call(&DataScriptParser::constExpr, follow::constExpr_in_typeDecl);
        if (Failed) return r;
        MatchToken(RBRACKET, follow::RBRACKET_in_typeDecl);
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
DataScriptParser::Result DataScriptParser::datType() {
    Result r = Begin();
    const TokenPtr token = MatchSet(follow::dataTypes, follow::set_in_datType);
    if (Failed) return r;
    if (Building()) r.Tree = token ? Node(token) : Nil();
    return Finish(r);
}

// setDecl: RESERVE_TYPE TSET ID LCURLY setDeclList RCURLY
//          ->  (TSETDEF RESERVE_TYPE ID setDeclList)
DataScriptParser::Result DataScriptParser::setDecl() {
    Result r = Begin();
    const TokenPtr base = MatchToken(RESERVE_TYPE, follow::RESERVE_TYPE_in_setDecl);
    if (Failed) return r;
    MatchToken(TSET, follow::TSET_in_setDecl);
    if (Failed) return r;
    const TokenPtr name = MatchToken(ID, follow::ID_in_setDecl);
    if (Failed) return r;
    MatchToken(LCURLY, follow::LCURLY_in_setDecl);
    if (Failed) return r;
    const Result items = Call(&DataScriptParser::setDeclList, follow::setDeclList_in_setDecl);
    if (Failed) return r;
    MatchToken(RCURLY, follow::RCURLY_in_setDecl);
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
DataScriptParser::Result DataScriptParser::setDeclList() {
    Result r = Begin();
    TreePtr list = Building() ? Nil() : nullptr;
    int count = 0;
    while (LA(1) == ID) {
        const Result item =
            Call(&DataScriptParser::setDeclItem, follow::setDeclItem_in_setDeclList);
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
DataScriptParser::Result DataScriptParser::setDeclItem() {
    Result r = Begin();
    const TokenPtr name = MatchToken(ID, follow::ID_in_setDeclItem);
    if (Failed) return r;
    MatchToken(COLON, follow::COLON_in_setDeclItem);
    if (Failed) return r;
    const Result value = Call(&DataScriptParser::constExpr, follow::constExpr_in_setDeclItem);
    if (Failed) return r;
    MatchToken(COMMA, follow::COMMA_in_setDeclItem);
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
DataScriptParser::Result DataScriptParser::enumDecl() {
    Result r = Begin();
    const TokenPtr base = MatchToken(RESERVE_TYPE, follow::RESERVE_TYPE_in_enumDecl);
    if (Failed) return r;
    MatchToken(ENUM, follow::ENUM_in_enumDecl);
    if (Failed) return r;
    const TokenPtr name = MatchToken(ID, follow::ID_in_enumDecl);
    if (Failed) return r;
    MatchToken(LCURLY, follow::LCURLY_in_enumDecl);
    if (Failed) return r;
    const Result items = Call(&DataScriptParser::enumDeclList, follow::enumDeclList_in_enumDecl);
    if (Failed) return r;
    MatchToken(RCURLY, follow::RCURLY_in_enumDecl);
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
DataScriptParser::Result DataScriptParser::enumDeclList() {
    Result r = Begin();
    TreePtr list = Building() ? Nil() : nullptr;
    int count = 0;
    while (LA(1) == ID) {
        const Result item =
            Call(&DataScriptParser::enumDeclItem, follow::enumDeclItem_in_enumDeclList);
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
DataScriptParser::Result DataScriptParser::enumDeclItem() {
    Result r = Begin();
    const TokenPtr name = MatchToken(ID, follow::ID_in_enumDeclItem);
    if (Failed) return r;
    MatchToken(TASSIGN, follow::TASSIGN_in_enumDeclItem);
    if (Failed) return r;
    const Result value = Call(&DataScriptParser::constExpr, follow::constExpr_in_enumDeclItem);
    if (Failed) return r;
    MatchToken(COMMA, follow::COMMA_in_enumDeclItem);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TENUMITEMDEF);
        r.Tree->AddChild(Node(name));
        r.Tree->AddChild(value.Tree);
    }
    return Finish(r);
}

// constExpr: DECIMAL_LITERAL | HEX_LITERAL
DataScriptParser::Result DataScriptParser::constExpr() {
    Result r = Begin();
    const TokenPtr token = MatchSet(follow::constants, follow::set_in_constExpr);
    if (Failed) return r;
    if (Building()) r.Tree = token ? Node(token) : Nil();
    return Finish(r);
}

// declExpr: datType DATA  ->  (TDATADEF datType DATA)
//         | datType DATA LBRACKET arrIndex RBRACKET  ->  (TARRDEF datType DATA arrIndex)
DataScriptParser::Result DataScriptParser::declExpr() {
    Result r = Begin();
    const int t3 = LA(3);
    if (!follow::dataTypes.Member(LA(1)) || LA(2) != DATA ||
        (t3 != LBRACKET && t3 != SEMI && t3 != RPAREN)) {
        NoViableAlt(7);
        return r;
    }
    const bool isArray = t3 == LBRACKET;
    const Result type = Call(&DataScriptParser::datType, follow::datType_in_declExpr);
    if (Failed) return r;
    const TokenPtr name =
        MatchToken(DATA, isArray ? follow::DATA_in_declExpr_array : follow::DATA_in_declExpr_plain);
    if (Failed) return r;
    Result index;
    if (isArray) {
        MatchToken(LBRACKET, follow::LBRACKET_in_declExpr);
        if (Failed) return r;
        index = Call(&DataScriptParser::arrIndex, follow::arrIndex_in_declExpr);
        if (Failed) return r;
        MatchToken(RBRACKET, follow::RBRACKET_in_declExpr);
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
DataScriptParser::Result DataScriptParser::arrIndex() {
    Result r = Begin();
    if (follow::constants.Member(LA(1))) {
        r.Tree = Call(&DataScriptParser::constExpr, follow::constExpr_in_arrIndex).Tree;
        if (Failed) return r;
    } else if (LA(1) == ID) {
        const TokenPtr id = MatchToken(ID, follow::ID_in_arrIndex);
        if (Failed) return r;
        if (Building()) r.Tree = Node(id);
    } else {
        NoViableAlt(8);
        return r;
    }
    return Finish(r);
}

} // namespace bytrelle
