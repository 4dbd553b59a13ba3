// The statement rules of the DataScript parser.
#include "script/DataScriptFollowSets.h"
#include "script/DataScriptParser.h"
#include "script/DataScriptTokens.h"

namespace bytrelle {

using namespace ds;
namespace follow = ds::follow;

// stmtList: stmt+
DataScriptParser::Result DataScriptParser::stmtList() {
    Result r = Begin();
    TreePtr list = Building() ? Nil() : nullptr;
    int count = 0;
    while (follow::firstOfStmt.Member(LA(1))) {
        const Result s = Call(&DataScriptParser::stmt, follow::stmt_in_stmtList);
        if (Failed) return r;
        if (Building()) {
            list->AddChild(s.Tree);
            // Nothing looks back past a whole statement unless the parse is speculative.
            input_->ReleaseBehind();
        }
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
DataScriptParser::Result DataScriptParser::stmt() {
    NestingGuard nesting(*this, 1);
    Result r = Begin();
    Rule rule = nullptr;
    switch (LA(1)) {
    case SEMI:
        MatchToken(SEMI, follow::SEMI_in_stmt_empty);
        if (Failed) return r;
        if (Building()) r.Tree = EmptyStatement();
        return r;
    case TBREAK: {
        const TokenPtr brk = MatchToken(TBREAK, follow::TBREAK_in_stmt);
        if (Failed) return r;
        MatchToken(SEMI, follow::SEMI_in_stmt_break);
        if (Failed) return r;
        if (Building()) r.Tree = Node(brk);
        return Finish(r);
    }
    case ID: case RESERVE_TYPE: case LPAREN: case DECIMAL_LITERAL: case HEX_LITERAL:
    case INC: case DEC: case MINUS: case NOT: case BITNOT:
        r.Tree = Call(&DataScriptParser::expr, follow::expr_in_stmt).Tree;
        if (Failed) return r;
        MatchToken(SEMI, follow::SEMI_in_stmt_expr);
        if (Failed) return r;
        return Finish(r);
    case TIF: rule = &DataScriptParser::ifStmt; break;
    case LCURLY: rule = &DataScriptParser::block; break;
    case TSWITCH: rule = &DataScriptParser::switchStmt; break;
    case TCASE: case TDEFAULT: rule = &DataScriptParser::caseStmt; break;
    case TWHILE: r.Tree = whileStmt().Tree; break;
    case TDO: r.Tree = doStmt().Tree; break;
    case TFOR: r.Tree = forStmt().Tree; break;
    default:
        NoViableAlt(11);
        return r;
    }
    if (rule) r.Tree = Call(rule, follow::rule_in_stmt).Tree;
    if (Failed) return r;
    return Finish(r);
}

// TWHILE LPAREN expr RPAREN stmt  ->  (TWHILE expr stmt)
DataScriptParser::Result DataScriptParser::whileStmt() {
    Result r;
    const TokenPtr loop = MatchToken(TWHILE, follow::TWHILE_in_stmt_while);
    if (Failed) return r;
    MatchToken(LPAREN, follow::LPAREN_in_stmt_while);
    if (Failed) return r;
    const Result cond = Call(&DataScriptParser::expr, follow::expr_in_stmt_while);
    if (Failed) return r;
    MatchToken(RPAREN, follow::RPAREN_in_stmt_while);
    if (Failed) return r;
    const Result body = Call(&DataScriptParser::stmt, follow::stmt_in_stmt_while);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Node(loop);
        r.Tree->AddChild(cond.Tree);
        r.Tree->AddChild(Body(body.Tree));
    }
    return r;
}

// TDO stmt TWHILE LPAREN expr RPAREN SEMI  ->  stmt (TWHILE expr stmt')
DataScriptParser::Result DataScriptParser::doStmt() {
    Result r;
    MatchToken(TDO, follow::TDO_in_stmt);
    if (Failed) return r;
    const Result body = Call(&DataScriptParser::stmt, follow::stmt_in_stmt_do);
    if (Failed) return r;
    const TokenPtr loop = MatchToken(TWHILE, follow::TWHILE_in_stmt_do);
    if (Failed) return r;
    MatchToken(LPAREN, follow::LPAREN_in_stmt_do);
    if (Failed) return r;
    const Result cond = Call(&DataScriptParser::expr, follow::expr_in_stmt_do);
    if (Failed) return r;
    MatchToken(RPAREN, follow::RPAREN_in_stmt_do);
    if (Failed) return r;
    MatchToken(SEMI, follow::SEMI_in_stmt_do);
    if (Failed) return r;
    if (Building()) {
        const TreePtr first = Body(body.Tree);
        TreePtr again = Node(loop);
        again->AddChild(cond.Tree);
        again->AddChild(first ? first->DupTree() : nullptr);
        r.Tree = Nil();
        r.Tree->AddChild(first);
        r.Tree->AddChild(again);
    }
    return r;
}

// TFOR LPAREN initExpr=expr SEMI testExpr=expr SEMI stepExpr=expr RPAREN stmt
//     ->  initExpr (TWHILE testExpr (TBLOCK stmt stepExpr))
DataScriptParser::Result DataScriptParser::forStmt() {
    Result r;
    MatchToken(TFOR, follow::TFOR_in_stmt);
    if (Failed) return r;
    MatchToken(LPAREN, follow::LPAREN_in_stmt_for);
    if (Failed) return r;
    const Result initExpr = Call(&DataScriptParser::expr, follow::initExpr_in_stmt_for);
    if (Failed) return r;
    MatchToken(SEMI, follow::SEMI_afterInit_in_stmt_for);
    if (Failed) return r;
    const Result testExpr = Call(&DataScriptParser::expr, follow::testExpr_in_stmt_for);
    if (Failed) return r;
    MatchToken(SEMI, follow::SEMI_afterTest_in_stmt_for);
    if (Failed) return r;
    const Result stepExpr = Call(&DataScriptParser::expr, follow::stepExpr_in_stmt_for);
    if (Failed) return r;
    MatchToken(RPAREN, follow::RPAREN_in_stmt_for);
    if (Failed) return r;
    const Result body = Call(&DataScriptParser::stmt, follow::stmt_in_stmt_for);
    if (Failed) return r;
    if (Building()) {
        TreePtr block = Imaginary(TBLOCK);
        block->AddChild(body.Tree);
        block->AddChild(stepExpr.Tree);
        TreePtr loop = Imaginary(TWHILE);
        loop->AddChild(testExpr.Tree);
        loop->AddChild(block);
        r.Tree = Nil();
        r.Tree->AddChild(initExpr.Tree);
        r.Tree->AddChild(loop);
    }
    return r;
}

// ifStmt: TIF LPAREN expr RPAREN thenStmt=stmt TELSE elseStmt=stmt  ->  (TIF expr thenStmt
// elseStmt)
//       | TIF LPAREN expr RPAREN thenStmt=stmt  ->  (TIF expr thenStmt TNOP)
// The first form is taken exactly when a speculative parse of it succeeds, so an else
// belongs to the nearest if that has none.
DataScriptParser::Result DataScriptParser::ifStmt() {
    Result r = Begin();
    if (LA(1) != TIF) {
        NoViableAlt(12);
        return r;
    }
    const bool withElse = SpeculateIfElse();
    const TokenPtr token = MatchToken(TIF, follow::TIF_in_ifStmt);
    if (Failed) return r;
    MatchToken(LPAREN, follow::LPAREN_in_ifStmt);
    if (Failed) return r;
    const Result cond = Call(&DataScriptParser::expr, follow::expr_in_ifStmt);
    if (Failed) return r;
    MatchToken(RPAREN, follow::RPAREN_in_ifStmt);
    if (Failed) return r;
    const Result thenStmt =
        Call(&DataScriptParser::stmt,
             withElse ? follow::thenStmt_in_ifStmt_else : follow::thenStmt_in_ifStmt_plain);
    if (Failed) return r;
    Result elseStmt;
    if (withElse) {
        MatchToken(TELSE, follow::TELSE_in_ifStmt);
        if (Failed) return r;
        elseStmt = Call(&DataScriptParser::stmt, follow::elseStmt_in_ifStmt);
        if (Failed) return r;
    }
    if (Building()) {
        r.Tree = Node(token);
        r.Tree->AddChild(cond.Tree);
        r.Tree->AddChild(Body(thenStmt.Tree));
        r.Tree->AddChild(withElse ? Body(elseStmt.Tree) : Imaginary(TNOP));
    }
    return Finish(r);
}

// Tries TIF LPAREN expr RPAREN stmt TELSE stmt from here without building trees, then rewinds.
// The outcome depends only on the tokens from here on, so it is kept by start index.
bool DataScriptParser::SpeculateIfElse() {
    const int start = input_->Index();
    if (RememberSpeculation) {
        const auto known = ifSpeculations_.find(start);
        if (known != ifSpeculations_.end()) return known->second;
    }
    ++Backtracking;
    const int marker = input_->Mark();
    const size_t followDepth = FollowStack.size();
    try {
        Match(*input_, TIF, &follow::TIF_in_ifStmt);
        if (!Failed) Match(*input_, LPAREN, &follow::LPAREN_in_ifStmt);
        if (!Failed) Call(&DataScriptParser::expr, follow::expr_in_ifStmt);
        if (!Failed) Match(*input_, RPAREN, &follow::RPAREN_in_ifStmt);
        if (!Failed) Call(&DataScriptParser::stmt, follow::thenStmt_in_ifStmt_else);
        if (!Failed) Match(*input_, TELSE, &follow::TELSE_in_ifStmt);
        if (!Failed) Call(&DataScriptParser::stmt, follow::elseStmt_in_ifStmt);
    } catch (const RecognitionException&) {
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
DataScriptParser::Result DataScriptParser::block() {
    Result r = Begin();
    MatchToken(LCURLY, follow::LCURLY_in_block);
    if (Failed) return r;
    const Result stmts = Call(&DataScriptParser::stmtList, follow::stmtList_in_block);
    if (Failed) return r;
    MatchToken(RCURLY, follow::RCURLY_in_block);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TBLOCK);
        r.Tree->AddChild(stmts.Tree);
    }
    return Finish(r);
}

// switchStmt: TSWITCH LPAREN expr RPAREN stmt  ->  (TSWITCH expr stmt)
DataScriptParser::Result DataScriptParser::switchStmt() {
    Result r = Begin();
    const TokenPtr token = MatchToken(TSWITCH, follow::TSWITCH_in_switchStmt);
    if (Failed) return r;
    MatchToken(LPAREN, follow::LPAREN_in_switchStmt);
    if (Failed) return r;
    const Result cond = Call(&DataScriptParser::expr, follow::expr_in_switchStmt);
    if (Failed) return r;
    MatchToken(RPAREN, follow::RPAREN_in_switchStmt);
    if (Failed) return r;
    const Result body = Call(&DataScriptParser::stmt, follow::stmt_in_switchStmt);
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
DataScriptParser::Result DataScriptParser::caseStmt() {
    Result r = Begin();
    const bool isCase = LA(1) == TCASE;
    if (!isCase && LA(1) != TDEFAULT) {
        NoViableAlt(13);
        return r;
    }
    TokenPtr token;
    Result label;
    if (isCase) {
        token = MatchToken(TCASE, follow::TCASE_in_caseStmt);
        if (Failed) return r;
        label = Call(&DataScriptParser::constExpr, follow::constExpr_in_caseStmt);
        if (Failed) return r;
    } else {
        token = MatchToken(TDEFAULT, follow::TDEFAULT_in_caseStmt);
        if (Failed) return r;
    }
    MatchToken(COLON, isCase ? follow::COLON_in_caseStmt_case : follow::COLON_in_caseStmt_default);
    if (Failed) return r;
    const Result body = Call(&DataScriptParser::stmt, isCase ? follow::stmt_in_caseStmt_case
                                                             : follow::stmt_in_caseStmt_default);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Node(token);
        if (isCase) r.Tree->AddChild(label.Tree);
        r.Tree->AddChild(Body(body.Tree));
    }
    return Finish(r);
}

} // namespace bytrelle
