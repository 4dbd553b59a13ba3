// The statement rules of the DataScript parser.
#include "script/DataScriptFollowSets.h"
#include "script/DataScriptParser.h"
#include "script/DataScriptTokens.h"

namespace bytrelle {

using namespace ds;
namespace fs = ds::follow;

// stmtList: stmt+
TDataScriptParser::Result TDataScriptParser::stmtList() {
    Result r = Begin();
    ITreePtr list = Building() ? Nil() : nullptr;
    int count = 0;
    while (fs::firstOfStmt.Member(LA(1))) {
        const Result s = Call(&TDataScriptParser::stmt, fs::stmt_in_stmtList);
        if (Failed) return r;
        if (Building()) list->AddChild(s.Tree);
        ++count;
    }
    if (count < 1) {
        EarlyExit(10);
        return r;
    }
    r.Tree = list;
    return Finish(r);
}

// stmt: SEMI | expr SEMI | TBREAK SEMI | ifStmt | block | switchStmt | caseStmt
//     | TWHILE LPAREN expr RPAREN stmt | TDO stmt TWHILE LPAREN expr RPAREN SEMI
//     | TFOR LPAREN expr SEMI expr SEMI expr RPAREN stmt
TDataScriptParser::Result TDataScriptParser::stmt() {
    NestingGuard nesting(*this, 1);
    Result r = Begin();
    Rule rule = nullptr;
    switch (LA(1)) {
    case SEMI:
        MatchToken(SEMI, fs::SEMI_in_stmt_empty);
        if (Failed) return r;
        if (Building()) r.Tree = Imaginary(TNOP);
        return Finish(r);
    case TBREAK: {
        const ITokenPtr brk = MatchToken(TBREAK, fs::TBREAK_in_stmt);
        if (Failed) return r;
        MatchToken(SEMI, fs::SEMI_in_stmt_break);
        if (Failed) return r;
        if (Building()) r.Tree = Node(brk);
        return Finish(r);
    }
    case ID: case RESERVE_TYPE: case LPAREN: case DECIMAL_LITERAL: case HEX_LITERAL:
    case INC: case DEC: case MINUS: case NOT: case BITNOT:
        r.Tree = Call(&TDataScriptParser::expr, fs::expr_in_stmt).Tree;
        if (Failed) return r;
        MatchToken(SEMI, fs::SEMI_in_stmt_expr);
        if (Failed) return r;
        return Finish(r);
    case TIF: rule = &TDataScriptParser::ifStmt; break;
    case LCURLY: rule = &TDataScriptParser::block; break;
    case TSWITCH: rule = &TDataScriptParser::switchStmt; break;
    case TCASE: case TDEFAULT: rule = &TDataScriptParser::caseStmt; break;
    case TWHILE: r.Tree = whileStmt().Tree; break;
    case TDO: r.Tree = doStmt().Tree; break;
    case TFOR: r.Tree = forStmt().Tree; break;
    default:
        NoViableAlt(11);
        return r;
    }
    if (rule) r.Tree = Call(rule, fs::rule_in_stmt).Tree;
    if (Failed) return r;
    return Finish(r);
}

// TWHILE LPAREN expr RPAREN stmt  ->  (TWHILE expr stmt)
TDataScriptParser::Result TDataScriptParser::whileStmt() {
    Result r;
    const ITokenPtr loop = MatchToken(TWHILE, fs::TWHILE_in_stmt_while);
    if (Failed) return r;
    MatchToken(LPAREN, fs::LPAREN_in_stmt_while);
    if (Failed) return r;
    const Result cond = Call(&TDataScriptParser::expr, fs::expr_in_stmt_while);
    if (Failed) return r;
    MatchToken(RPAREN, fs::RPAREN_in_stmt_while);
    if (Failed) return r;
    const Result body = Call(&TDataScriptParser::stmt, fs::stmt_in_stmt_while);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Node(loop);
        r.Tree->AddChild(cond.Tree);
        r.Tree->AddChild(Body(body.Tree));
    }
    return r;
}

// TDO stmt TWHILE LPAREN expr RPAREN SEMI  ->  stmt (TWHILE expr stmt')
TDataScriptParser::Result TDataScriptParser::doStmt() {
    Result r;
    MatchToken(TDO, fs::TDO_in_stmt);
    if (Failed) return r;
    const Result body = Call(&TDataScriptParser::stmt, fs::stmt_in_stmt_do);
    if (Failed) return r;
    const ITokenPtr loop = MatchToken(TWHILE, fs::TWHILE_in_stmt_do);
    if (Failed) return r;
    MatchToken(LPAREN, fs::LPAREN_in_stmt_do);
    if (Failed) return r;
    const Result cond = Call(&TDataScriptParser::expr, fs::expr_in_stmt_do);
    if (Failed) return r;
    MatchToken(RPAREN, fs::RPAREN_in_stmt_do);
    if (Failed) return r;
    MatchToken(SEMI, fs::SEMI_in_stmt_do);
    if (Failed) return r;
    if (Building()) {
        const ITreePtr first = Body(body.Tree);
        ITreePtr again = Node(loop);
        again->AddChild(cond.Tree);
        again->AddChild(first ? first->DupTree() : nullptr);
        r.Tree = Nil();
        r.Tree->AddChild(first);
        r.Tree->AddChild(again);
    }
    return r;
}

// TFOR LPAREN inie=expr SEMI tese=expr SEMI ince=expr RPAREN stmt
//     ->  inie (TWHILE tese (TBLOCK stmt ince))
TDataScriptParser::Result TDataScriptParser::forStmt() {
    Result r;
    MatchToken(TFOR, fs::TFOR_in_stmt);
    if (Failed) return r;
    MatchToken(LPAREN, fs::LPAREN_in_stmt_for);
    if (Failed) return r;
    const Result inie = Call(&TDataScriptParser::expr, fs::inie_in_stmt_for);
    if (Failed) return r;
    MatchToken(SEMI, fs::SEMI1_in_stmt_for);
    if (Failed) return r;
    const Result tese = Call(&TDataScriptParser::expr, fs::tese_in_stmt_for);
    if (Failed) return r;
    MatchToken(SEMI, fs::SEMI2_in_stmt_for);
    if (Failed) return r;
    const Result ince = Call(&TDataScriptParser::expr, fs::ince_in_stmt_for);
    if (Failed) return r;
    MatchToken(RPAREN, fs::RPAREN_in_stmt_for);
    if (Failed) return r;
    const Result body = Call(&TDataScriptParser::stmt, fs::stmt_in_stmt_for);
    if (Failed) return r;
    if (Building()) {
        ITreePtr block = Imaginary(TBLOCK);
        block->AddChild(body.Tree);
        block->AddChild(ince.Tree);
        ITreePtr loop = Imaginary(TWHILE);
        loop->AddChild(tese.Tree);
        loop->AddChild(block);
        r.Tree = Nil();
        r.Tree->AddChild(inie.Tree);
        r.Tree->AddChild(loop);
    }
    return r;
}

// ifStmt: TIF LPAREN expr RPAREN c1=stmt TELSE c2=stmt  ->  (TIF expr c1 c2)
//       | TIF LPAREN expr RPAREN c1=stmt  ->  (TIF expr c1 TNOP)
// The first form is taken exactly when a speculative parse of it succeeds, so an else
// belongs to the nearest if that has none.
TDataScriptParser::Result TDataScriptParser::ifStmt() {
    Result r = Begin();
    if (LA(1) != TIF) {
        NoViableAlt(12);
        return r;
    }
    const bool withElse = SpeculateIfElse();
    const ITokenPtr token = MatchToken(TIF, fs::TIF_in_ifStmt);
    if (Failed) return r;
    MatchToken(LPAREN, fs::LPAREN_in_ifStmt);
    if (Failed) return r;
    const Result cond = Call(&TDataScriptParser::expr, fs::expr_in_ifStmt);
    if (Failed) return r;
    MatchToken(RPAREN, fs::RPAREN_in_ifStmt);
    if (Failed) return r;
    const Result c1 = Call(&TDataScriptParser::stmt,
                           withElse ? fs::c1_in_ifStmt_else : fs::c1_in_ifStmt_plain);
    if (Failed) return r;
    Result c2;
    if (withElse) {
        MatchToken(TELSE, fs::TELSE_in_ifStmt);
        if (Failed) return r;
        c2 = Call(&TDataScriptParser::stmt, fs::c2_in_ifStmt);
        if (Failed) return r;
    }
    if (Building()) {
        r.Tree = Node(token);
        r.Tree->AddChild(cond.Tree);
        r.Tree->AddChild(Body(c1.Tree));
        r.Tree->AddChild(withElse ? Body(c2.Tree) : Imaginary(TNOP));
    }
    return Finish(r);
}

// Tries TIF LPAREN expr RPAREN stmt TELSE stmt from here without building trees, then rewinds.
// The outcome depends only on the tokens from here on, so it is kept by start index.
bool TDataScriptParser::SpeculateIfElse() {
    const int start = input_->Index();
    if (RememberSpeculation) {
        const auto known = ifSpeculations_.find(start);
        if (known != ifSpeculations_.end()) return known->second;
    }
    ++Backtracking;
    const int marker = input_->Mark();
    const size_t followDepth = FollowStack.size();
    try {
        Match(*input_, TIF, &fs::TIF_in_ifStmt);
        if (!Failed) Match(*input_, LPAREN, &fs::LPAREN_in_ifStmt);
        if (!Failed) Call(&TDataScriptParser::expr, fs::expr_in_ifStmt);
        if (!Failed) Match(*input_, RPAREN, &fs::RPAREN_in_ifStmt);
        if (!Failed) Call(&TDataScriptParser::stmt, fs::c1_in_ifStmt_else);
        if (!Failed) Match(*input_, TELSE, &fs::TELSE_in_ifStmt);
        if (!Failed) Call(&TDataScriptParser::stmt, fs::c2_in_ifStmt);
    } catch (const ERecognitionException&) {
        Failed = true;
        FollowStack.resize(followDepth);
    }
    const bool success = !Failed;
    input_->Rewind(marker);
    --Backtracking;
    Failed = false;
    if (RememberSpeculation) ifSpeculations_[start] = success;
    return success;
}

// block: LCURLY stmtList RCURLY  ->  (TBLOCK stmtList)
TDataScriptParser::Result TDataScriptParser::block() {
    Result r = Begin();
    MatchToken(LCURLY, fs::LCURLY_in_block);
    if (Failed) return r;
    const Result stmts = Call(&TDataScriptParser::stmtList, fs::stmtList_in_block);
    if (Failed) return r;
    MatchToken(RCURLY, fs::RCURLY_in_block);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TBLOCK);
        r.Tree->AddChild(stmts.Tree);
    }
    return Finish(r);
}

// switchStmt: TSWITCH LPAREN expr RPAREN stmt  ->  (TSWITCH expr stmt)
TDataScriptParser::Result TDataScriptParser::switchStmt() {
    Result r = Begin();
    const ITokenPtr token = MatchToken(TSWITCH, fs::TSWITCH_in_switchStmt);
    if (Failed) return r;
    MatchToken(LPAREN, fs::LPAREN_in_switchStmt);
    if (Failed) return r;
    const Result cond = Call(&TDataScriptParser::expr, fs::expr_in_switchStmt);
    if (Failed) return r;
    MatchToken(RPAREN, fs::RPAREN_in_switchStmt);
    if (Failed) return r;
    const Result body = Call(&TDataScriptParser::stmt, fs::stmt_in_switchStmt);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Node(token);
        r.Tree->AddChild(cond.Tree);
        r.Tree->AddChild(Body(body.Tree));
    }
    return Finish(r);
}

// caseStmt: TCASE constExpr ':' stmt  ->  (TCASE constExpr stmt)
//         | TDEFAULT ':' stmt  ->  (TDEFAULT stmt)
TDataScriptParser::Result TDataScriptParser::caseStmt() {
    Result r = Begin();
    const bool isCase = LA(1) == TCASE;
    if (!isCase && LA(1) != TDEFAULT) {
        NoViableAlt(13);
        return r;
    }
    ITokenPtr token;
    Result label;
    if (isCase) {
        token = MatchToken(TCASE, fs::TCASE_in_caseStmt);
        if (Failed) return r;
        label = Call(&TDataScriptParser::constExpr, fs::constExpr_in_caseStmt);
        if (Failed) return r;
    } else {
        token = MatchToken(TDEFAULT, fs::TDEFAULT_in_caseStmt);
        if (Failed) return r;
    }
    MatchToken(COLON, isCase ? fs::COLON_in_caseStmt_case : fs::COLON_in_caseStmt_default);
    if (Failed) return r;
    const Result body = Call(&TDataScriptParser::stmt,
                             isCase ? fs::stmt_in_caseStmt_case : fs::stmt_in_caseStmt_default);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Node(token);
        if (isCase) r.Tree->AddChild(label.Tree);
        r.Tree->AddChild(Body(body.Tree));
    }
    return Finish(r);
}

} // namespace bytrelle
