// The parser object, its helpers, and the rules of the program, the options and the
// declarations.
#include "script/DataScriptParser.h"

#include "script/DataScriptFollowSets.h"
#include "script/DataScriptTokens.h"
#include "script/RecognizerConstants.h"
#include "script/ScriptMessages.h"

#include <stdexcept>

namespace bytrelle {

using namespace ds;
namespace follow = ds::follow;

DataScriptParser::DataScriptParser(std::shared_ptr<TokenStream> input)
    : Parser(std::move(input)), adaptor_(std::make_shared<CommonTreeAdaptor>()) {}

const std::vector<std::string>& DataScriptParser::GetTokenNames() const { return TokenNames(); }

// Must single out the same exceptions as GetErrorMessage, because prog stores the code and the
// message of one exception side by side.
MessageCode DataScriptParser::GetErrorCode(const RecognitionException& e) const {
    if (dynamic_cast<const NestingTooDeepException*>(&e)) return MessageCode::NestingTooDeep;
    return Parser::GetErrorCode(e);
}

std::string DataScriptParser::GetErrorMessage(const RecognitionException& e,
                                               const std::vector<std::string>& tokenNames) {
    if (dynamic_cast<const NestingTooDeepException*>(&e))
        return std::string(ScriptMessage(MessageCode::NestingTooDeep));
    return Parser::GetErrorMessage(e, tokenNames);
}

// Reserves n levels at once; reaching kMaxNesting exactly is still allowed.
DataScriptParser::NestingGuard::NestingGuard(DataScriptParser& p, int n)
    : parser(p), levels(n) {
    parser.nesting_ += n;
    if (parser.nesting_ > kMaxNesting) {
        // C++ runs no destructor for an object whose constructor throws, so the levels are given
        // back here.
        parser.nesting_ -= n;
        throw NestingTooDeepException(parser.input_.get());
    }
}

// Call it after the rule's last token is consumed, since LT(-1) becomes the end of the rule's
// range. The boundaries go on the tree that RulePostProcessing returns, which need not be the root
// passed in.
DataScriptParser::Result& DataScriptParser::Finish(Result& r) {
    if (Building()) {
        r.Stop = LT(-1);
        r.Tree = adaptor_->RulePostProcessing(r.Tree);
        adaptor_->SetTokenBoundaries(r.Tree, r.Start, r.Stop);
    }
    return r;
}

// Keeps the rule's follow set on the stack while the rule runs, so that error recovery inside it
// can tell what the caller accepts next. Once a speculative parse has failed, it returns an empty
// Result without running the rule, which lets rules go on calling without a test after each step.
DataScriptParser::Result DataScriptParser::Call(Rule rule, const BitSet& follow) {
    if (Failed) return {};
    PushFollow(follow);
    Result r = (this->*rule)();
    PopFollow();
    return r;
}

// For tokens that a lookahead has already confirmed. A mismatch is a mistake in the parser, not in
// the script, so it throws a logic_error, which the RecognitionException handler in prog does not
// catch.
TokenPtr DataScriptParser::Take(int type) {
    if (Failed) return nullptr;
    TokenPtr token = LT(1);
    if (token->TokenType() != type)
        throw std::logic_error("the parser takes " + std::string(ReportedName(type)) +
                               " where its decision has not seen one");
    input_->Consume();
    ErrorRecovery = false;
    return token;
}

// The set form of Take, under the same precondition: typeDecl and declExpr test the first token
// against dataTypes before datType gets here.
TokenPtr DataScriptParser::TakeOneOf(const BitSet& set) {
    if (Failed) return nullptr;
    TokenPtr token = LT(1);
    if (!set.Member(token->TokenType()))
        throw std::logic_error("the parser takes a token where its decision has not seen one");
    input_->Consume();
    ErrorRecovery = false;
    return token;
}

// For tokens not yet looked at. Match either consumes the token, repairs the input or fails, and
// the stream index tells the two repairs apart. In "struct S int a;" the "int" may follow "{", so
// the index stays put and a "{" token is made up.
TokenPtr DataScriptParser::Expect(int type, const BitSet& follow) {
    if (Failed) return nullptr;
    TokenPtr token = LT(1);
    // Has to be read before Match, which may move the stream.
    const int before = input_->Index();
    Match(*input_, type, &follow);
    if (Failed || token->TokenType() == type) return token;
    if (input_->Index() != before) return LT(-1); // the surplus token was skipped
    // The made-up token takes the position of the token found in its place. Callers can therefore
    // build a node from the result, such as the name of a struct, without a null test while
    // building.
    auto missing = std::make_shared<Token>(type, std::string(FixedText(type)));
    missing->SetLine(token->Line());
    missing->SetColumn(token->Column());
    return missing;
}

// Returns null after a repair, as a set names no single type to make a token of; constExpr handles
// that case. While backtracking, a mismatch just sets Failed and reports nothing.
TokenPtr DataScriptParser::ExpectOneOf(const BitSet& set, const BitSet& follow) {
    if (Failed) return nullptr;
    TokenPtr token = LT(1);
    if (set.Member(token->TokenType())) {
        input_->Consume();
        ErrorRecovery = false;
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

// Returns a Result so that a rule can end with it in one statement. During backtracking it marks
// the attempt as failed; otherwise the exception leaves the rules and ends the parse in prog.
DataScriptParser::Result DataScriptParser::NoViableAlt(Decision decision) {
    if (Backtracking > 0) {
        Failed = true;
        return {};
    }
    throw NoViableAltException("ENoViableAltException", static_cast<int>(decision), 0,
                               input_.get());
}

// The counterpart of NoViableAlt for a repetition that needs at least one item and finds none.
DataScriptParser::Result DataScriptParser::EarlyExit(Decision decision) {
    if (Backtracking > 0) {
        Failed = true;
        return {};
    }
    throw EarlyExitException(static_cast<int>(decision), input_.get());
}

// Tokens in a syntax tree are never changed once it is built, so the nodes of one imaginary
// type share one token: a script of millions of statements makes no token per statement.
TreePtr DataScriptParser::Imaginary(int type) {
    if (imaginaryTokens_.empty()) imaginaryTokens_.resize(kTokenTypeCount);
    // A reference into the vector, so the token created below stays cached for later calls. The
    // table has its full size by now and is not resized again, which keeps the reference valid.
    TokenPtr& token = imaginaryTokens_.at(type);
    if (!token)
        token = adaptor_->GetToken(adaptor_->Create(type, std::string(ReportedName(type))));
    // The token is shared but the node is new, because each node gets children of its own.
    return adaptor_->Create(token);
}

// Shares the node itself, not just its token, so a child added to it would show up at every empty
// statement in the tree.
TreePtr DataScriptParser::EmptyStatement() {
    if (!emptyStatement_) emptyStatement_ = Imaginary(TNOP);
    return emptyStatement_;
}

// Keeps a list of statements together as one child of its parent. A nil root with three statements
// becomes one TBLOCK holding three; a null tree, a real node, or a nil root with fewer than two
// children comes back unchanged.
TreePtr DataScriptParser::Body(const TreePtr& tree) {
    if (!tree || !tree->IsNil() || tree->ChildCount() < 2) return tree;
    TreePtr block = Imaginary(TBLOCK);
    block->AddChild(tree);
    return block;
}

// prog: optionList declList stmtList EOF
DataScriptParser::Result DataScriptParser::prog() {
    Result r = Begin();
    // Exceptions from the nested rules arrive here, so a syntax error that cannot be repaired ends
    // the whole parse and yields no partial tree.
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
            // The holder is added even if its list is empty, so the options, declarations and
            // statements stay at child positions 0, 1 and 2 of the root.
            TreePtr holder = Imaginary(holderType);
            holder->AddChild(list);
            root->AddChild(holder);
        }
        r.Tree = root;
        return Finish(r);
    } catch (const RecognitionException& e) {
        error_ = {DiagnosticKind::Syntax, GetErrorCode(e), {}, {0, 0}};
        // Without a token the error keeps its code, an empty message and position 0, 0.
        if (e.Token) {
            error_.message = GetErrorMessage(e, GetTokenNames());
            // Token columns count from 0 and reported ones from 1, so an error at the start of a
            // line gets column 1.
            error_.position = {e.Token->Line(), e.Token->Column() + 1};
        }
        r.Tree = nullptr;
        return r;
    }
}

// optionList: (OPTIONS LCURLY option* RCURLY SEMI)?
DataScriptParser::Result DataScriptParser::optionList() {
    Result r = Begin();
    // Repeat adds the options to this root; if the section is absent, it stays an empty list.
    r.Tree = Building() ? Nil() : nullptr;
    if (LA(1) == OPTIONS) {
        Take(OPTIONS);
        Expect(LCURLY, follow::LCURLY_in_optionList);
        Repeat(r.Tree, {&DataScriptParser::option, &follow::option_in_optionList},
               [this] { return LA(1) == ID; });
        Expect(RCURLY, follow::RCURLY_in_optionList);
        Expect(SEMI, follow::SEMI_in_optionList);
    }
    return Finish(r);
}

// option: ID TASSIGN optionVal SEMI  ->  (TOPTIONDEF ID optionVal)
DataScriptParser::Result DataScriptParser::option() {
    Result r = Begin();
    const TokenPtr id = Take(ID);
    // In "name 5;" the literal is in the follow set, so the missing "=" can be repaired and 5 is
    // still read as the value.
    Expect(TASSIGN, follow::TASSIGN_in_option);
    const Result value = Call(&DataScriptParser::optionVal, follow::optionVal_in_option);
    Expect(SEMI, follow::SEMI_in_option);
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
        const TokenPtr id = Take(ID);
        if (Building()) r.Tree = Node(id);
    } else if (follow::constants.Member(LA(1))) {
        r.Tree = Call(&DataScriptParser::constExpr, follow::constExpr_in_optionVal).Tree;
    } else {
        return NoViableAlt(Decision::OptionVal);
    }
    return Finish(r);
}

// declList: (decl SEMI)*
DataScriptParser::Result DataScriptParser::declList() {
    // The nullopt lets the list be empty, while typeDeclList names a decision to report when no
    // item is there.
    return List({&DataScriptParser::decl, &follow::decl_in_declList, SEMI,
                 &follow::SEMI_in_declList},
                [this] { return StartsDecl(); }, std::nullopt);
}

// Tells declarations from the statements that follow them, which can begin with the same token.
// "Foo bar" is a declaration, but "foo = 1" and "int $x" are not, so the declaration list ends
// there and stmtList reads them.
bool DataScriptParser::StartsDecl() {
    const int t1 = LA(1);
    const int t2 = LA(2);
    return (t1 == ID && t2 == ID) || t1 == STRUCT ||
           (t1 == RESERVE_TYPE && (t2 == ID || t2 == TSET || t2 == ENUM));
}

// decl: STRUCT ID LCURLY typeDeclList RCURLY  ->  (TSTRUCTDEF ID typeDeclList)
//     | typeDecl | setDecl | enumDecl
// declList calls it only where one of them starts (StartsDecl): the first two tokens tell which.
DataScriptParser::Result DataScriptParser::decl() {
    Result r = Begin();
    const int t1 = LA(1);
    const int t2 = LA(2);
    if (t1 == STRUCT) {
        Take(STRUCT);
        // StartsDecl has seen no more than STRUCT on this path, so from the name onwards tokens
        // are matched with repair.
        const TokenPtr name = Expect(ID, follow::ID_in_decl);
        Expect(LCURLY, follow::LCURLY_in_decl);
        const Result members =
            Call(&DataScriptParser::typeDeclList, follow::typeDeclList_in_decl);
        Expect(RCURLY, follow::RCURLY_in_decl);
        if (Building()) {
            r.Tree = Imaginary(TSTRUCTDEF);
            r.Tree->AddChild(Node(name));
            r.Tree->AddChild(members.Tree);
        }
    } else if (t1 == ID || (t1 == RESERVE_TYPE && t2 == ID)) {
        r.Tree = Call(&DataScriptParser::typeDecl, follow::typeDecl_in_decl).Tree;
    } else if (t2 == TSET) {
        // StartsDecl leaves just TSET or ENUM as the second token here, which is why the last
        // branch needs no test.
        r.Tree = Call(&DataScriptParser::setDecl, follow::setDecl_in_decl).Tree;
    } else {
        r.Tree = Call(&DataScriptParser::enumDecl, follow::enumDecl_in_decl).Tree;
    }
    return Finish(r);
}

// typeDeclList: (typeDecl SEMI)+
DataScriptParser::Result DataScriptParser::typeDeclList() {
    // The loop test reads one token; typeDecl checks the next two itself and raises the error if
    // they do not fit.
    return List({&DataScriptParser::typeDecl, &follow::typeDecl_in_typeDeclList, SEMI,
                 &follow::SEMI_in_typeDeclList},
                [this] { return follow::dataTypes.Member(LA(1)); }, Decision::TypeDeclList);
}

// typeDecl: datType ID  ->  (TTYPEDEF datType ID)
//         | datType ID LBRACKET constExpr RBRACKET  ->  (TARRTYPEDEF datType ID constExpr)
DataScriptParser::Result DataScriptParser::typeDecl() {
    Result r = Begin();
    // Checks the three tokens that the Take calls below rely on. It also means that a missing ";"
    // after the name is not repaired: in "int a int b;" the third token is a type, and the rule
    // gives up before consuming anything.
    if (!follow::dataTypes.Member(LA(1)) || LA(2) != ID || (LA(3) != LBRACKET && LA(3) != SEMI))
        return NoViableAlt(Decision::TypeDecl);
    // Must be settled before datType consumes a token and shifts the lookahead. "int a[4]" becomes
    // TARRTYPEDEF with the children int, a and 4.
    const bool isArray = LA(3) == LBRACKET;
    const Result type = Call(&DataScriptParser::datType, follow::datType_in_typeDecl);
    const TokenPtr name = Take(ID);
    Result size;
    if (isArray) {
        Take(LBRACKET);
        size = Call(&DataScriptParser::constExpr, follow::constExpr_in_typeDecl);
        Expect(RBRACKET, follow::RBRACKET_in_typeDecl);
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
    const TokenPtr token = TakeOneOf(follow::dataTypes);
    if (Building()) r.Tree = Node(token);
    return Finish(r);
}

// setDecl: RESERVE_TYPE TSET ID LCURLY setDeclList RCURLY
//          ->  (TSETDEF RESERVE_TYPE ID setDeclList)
DataScriptParser::Result DataScriptParser::setDecl() {
    Result r = Begin();
    // decl has seen the type and TSET, so they are taken as they stand; the name and what follows
    // have not been looked at and go through Expect.
    const TokenPtr base = Take(RESERVE_TYPE);
    Take(TSET);
    const TokenPtr name = Expect(ID, follow::ID_in_setDecl);
    Expect(LCURLY, follow::LCURLY_in_setDecl);
    const Result items = Call(&DataScriptParser::setDeclList, follow::setDeclList_in_setDecl);
    Expect(RCURLY, follow::RCURLY_in_setDecl);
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
    // No separator is passed because setDeclItem consumes its own comma. The last item needs one
    // too, as in "A: 1, B: 2,".
    return List({&DataScriptParser::setDeclItem, &follow::setDeclItem_in_setDeclList},
                [this] { return LA(1) == ID; }, Decision::SetDeclList);
}

// setDeclItem: ID COLON constExpr COMMA  ->  (TSETITEMDEF ID constExpr)
DataScriptParser::Result DataScriptParser::setDeclItem() {
    Result r = Begin();
    const TokenPtr name = Take(ID);
    Expect(COLON, follow::COLON_in_setDeclItem);
    const Result value = Call(&DataScriptParser::constExpr, follow::constExpr_in_setDeclItem);
    Expect(COMMA, follow::COMMA_in_setDeclItem);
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
    // Runs like setDecl, with ENUM as the second token that decl has already seen.
    const TokenPtr base = Take(RESERVE_TYPE);
    Take(ENUM);
    const TokenPtr name = Expect(ID, follow::ID_in_enumDecl);
    Expect(LCURLY, follow::LCURLY_in_enumDecl);
    const Result items = Call(&DataScriptParser::enumDeclList, follow::enumDeclList_in_enumDecl);
    Expect(RCURLY, follow::RCURLY_in_enumDecl);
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
    return List({&DataScriptParser::enumDeclItem, &follow::enumDeclItem_in_enumDeclList},
                [this] { return LA(1) == ID; }, Decision::EnumDeclList);
}

// enumDeclItem: ID TASSIGN constExpr COMMA  ->  (TENUMITEMDEF ID constExpr)
DataScriptParser::Result DataScriptParser::enumDeclItem() {
    Result r = Begin();
    const TokenPtr name = Take(ID);
    // Enum items use "=" where set items use ":", and the value is required: none is counted up
    // from the item before.
    Expect(TASSIGN, follow::TASSIGN_in_enumDeclItem);
    const Result value = Call(&DataScriptParser::constExpr, follow::constExpr_in_enumDeclItem);
    Expect(COMMA, follow::COMMA_in_enumDeclItem);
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
    // One literal token and no sign, so "-1" does not fit wherever the grammar asks for a
    // constExpr.
    const TokenPtr token = ExpectOneOf(follow::constants, follow::set_in_constExpr);
    // A null token here means the literal was repaired away; an empty nil root then takes the
    // place of the value's node.
    if (Building()) r.Tree = token ? Node(token) : Nil();
    return Finish(r);
}

// declExpr: datType DATA  ->  (TDATADEF datType DATA)
//         | datType DATA LBRACKET arrIndex RBRACKET  ->  (TARRDEF datType DATA arrIndex)
DataScriptParser::Result DataScriptParser::declExpr() {
    Result r = Begin();
    // Looks past the name to find the form, and has to do so before anything is consumed. ";" and
    // ")" end a plain declaration and "[" opens an array, so "int $x = 5" is refused: a
    // declaration takes no initial value.
    const int t3 = LA(3);
    if (!follow::dataTypes.Member(LA(1)) || LA(2) != DATA ||
        (t3 != LBRACKET && t3 != SEMI && t3 != RPAREN))
        return NoViableAlt(Decision::DeclExpr);
    const bool isArray = t3 == LBRACKET;
    const Result type = Call(&DataScriptParser::datType, follow::datType_in_declExpr);
    const TokenPtr name = Take(DATA);
    Result index;
    if (isArray) {
        Take(LBRACKET);
        index = Call(&DataScriptParser::arrIndex, follow::arrIndex_in_declExpr);
        Expect(RBRACKET, follow::RBRACKET_in_declExpr);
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
    // Unlike the size in typeDecl, the index may also be a name, but without "$": the lexer turns
    // "$n" into DATA, which ends in NoViableAlt.
    if (follow::constants.Member(LA(1))) {
        r.Tree = Call(&DataScriptParser::constExpr, follow::constExpr_in_arrIndex).Tree;
    } else if (LA(1) == ID) {
        const TokenPtr id = Take(ID);
        if (Building()) r.Tree = Node(id);
    } else {
        return NoViableAlt(Decision::ArrIndex);
    }
    return Finish(r);
}

} // namespace bytrelle
