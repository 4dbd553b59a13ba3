// The statement rules of the DataScript parser.
#include "script/DataScriptFollowSets.h"
#include "script/DataScriptParser.h"
#include "script/DataScriptTokens.h"

namespace bytrelle {

using namespace ds;
namespace follow = ds::follow;

// stmtList: stmt+
// Nothing looks back past a whole statement unless the parse is speculative: the tokens behind
// each one are let go of.
DataScriptParser::Result DataScriptParser::stmtList() {
    return List({.rule = &DataScriptParser::stmt,
                 .follow = &follow::stmt_in_stmtList,
                 .releaseBehind = true},
                [this] { return follow::firstOfStmt.Member(LA(1)); }, Decision::StmtList);
}

// stmt: SEMI | expr SEMI | TBREAK SEMI | ifStmt | block | switchStmt | caseStmt
//     | whileStmt | doStmt | forStmt
DataScriptParser::Result DataScriptParser::stmt() {
    NestingGuard nesting(*this, 1);
    Result r = Begin();
    Rule rule = nullptr;
    switch (const int t1 = LA(1)) {
    case SEMI:
        Take(SEMI);
        if (Building()) r.Tree = EmptyStatement();
        return r;
    case TBREAK: {
        const TokenPtr brk = Take(TBREAK);
        Expect(SEMI, follow::SEMI_in_stmt);
        if (Building()) r.Tree = Node(brk);
        return Finish(r);
    }
    case TIF: rule = &DataScriptParser::ifStmt; break;
    case LCURLY: rule = &DataScriptParser::block; break;
    case TSWITCH: rule = &DataScriptParser::switchStmt; break;
    case TCASE: case TDEFAULT: rule = &DataScriptParser::caseStmt; break;
    case TWHILE: rule = &DataScriptParser::whileStmt; break;
    case TDO: rule = &DataScriptParser::doStmt; break;
    case TFOR: rule = &DataScriptParser::forStmt; break;
    default:
        if (!follow::firstOfExpr.Member(t1)) return NoViableAlt(Decision::Stmt);
        r.Tree = Call(&DataScriptParser::expr, follow::expr_in_stmt).Tree;
        Expect(SEMI, follow::SEMI_in_stmt);
        return Finish(r);
    }
    r.Tree = Call(rule, follow::rule_in_stmt).Tree;
    return Finish(r);
}

// whileStmt: TWHILE LPAREN expr RPAREN stmt  ->  (TWHILE expr stmt)
DataScriptParser::Result DataScriptParser::whileStmt() {
    Result r;
    const TokenPtr loop = Take(TWHILE);
    Expect(LPAREN, follow::LPAREN_in_whileStmt);
    const Result cond = Call(&DataScriptParser::expr, follow::expr_in_whileStmt);
    Expect(RPAREN, follow::RPAREN_in_whileStmt);
    const Result body = Call(&DataScriptParser::stmt, follow::stmt_in_whileStmt);
    if (Building()) {
        r.Tree = Node(loop);
        r.Tree->AddChild(cond.Tree);
        r.Tree->AddChild(Body(body.Tree));
    }
    return r;
}

// doStmt: TDO stmt TWHILE LPAREN expr RPAREN SEMI  ->  stmt (TWHILE expr stmt')
DataScriptParser::Result DataScriptParser::doStmt() {
    Result r;
    Take(TDO);
    const Result body = Call(&DataScriptParser::stmt, follow::stmt_in_doStmt);
    const TokenPtr loop = Expect(TWHILE, follow::TWHILE_in_doStmt);
    Expect(LPAREN, follow::LPAREN_in_doStmt);
    const Result cond = Call(&DataScriptParser::expr, follow::expr_in_doStmt);
    Expect(RPAREN, follow::RPAREN_in_doStmt);
    Expect(SEMI, follow::SEMI_in_doStmt);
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

// forStmt: TFOR LPAREN initExpr=expr SEMI testExpr=expr SEMI stepExpr=expr RPAREN stmt
//     ->  initExpr (TWHILE testExpr (TBLOCK stmt stepExpr))
DataScriptParser::Result DataScriptParser::forStmt() {
    Result r;
    Take(TFOR);
    Expect(LPAREN, follow::LPAREN_in_forStmt);
    const Result initExpr = Call(&DataScriptParser::expr, follow::initExpr_in_forStmt);
    Expect(SEMI, follow::SEMI_in_forStmt);
    const Result testExpr = Call(&DataScriptParser::expr, follow::testExpr_in_forStmt);
    Expect(SEMI, follow::SEMI_in_forStmt);
    const Result stepExpr = Call(&DataScriptParser::expr, follow::stepExpr_in_forStmt);
    Expect(RPAREN, follow::RPAREN_in_forStmt);
    const Result body = Call(&DataScriptParser::stmt, follow::stmt_in_forStmt);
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

// ifStmt: TIF LPAREN expr RPAREN thenStmt=stmt TELSE elseStmt=stmt
//             ->  (TIF expr thenStmt elseStmt)
//       | TIF LPAREN expr RPAREN thenStmt=stmt  ->  (TIF expr thenStmt TNOP)
// The first form is taken exactly when a speculative parse of it succeeds, so an else
// belongs to the nearest if that has none.
DataScriptParser::Result DataScriptParser::ifStmt() {
    return IfStatement(SpeculateIfElse());
}

DataScriptParser::Result DataScriptParser::IfStatement(bool withElse) {
    Result r = Begin();
    const TokenPtr token = Take(TIF);
    Expect(LPAREN, follow::LPAREN_in_ifStmt);
    const Result cond = Call(&DataScriptParser::expr, follow::expr_in_ifStmt);
    Expect(RPAREN, follow::RPAREN_in_ifStmt);
    const Result thenStmt =
        Call(&DataScriptParser::stmt,
             withElse ? follow::thenStmt_in_ifStmt_else : follow::thenStmt_in_ifStmt_plain);
    Result elseStmt;
    if (withElse) {
        Expect(TELSE, follow::TELSE_in_ifStmt);
        elseStmt = Call(&DataScriptParser::stmt, follow::elseStmt_in_ifStmt);
    }
    if (Building()) {
        r.Tree = Node(token);
        r.Tree->AddChild(cond.Tree);
        r.Tree->AddChild(Body(thenStmt.Tree));
        r.Tree->AddChild(withElse ? Body(elseStmt.Tree) : Imaginary(TNOP));
    }
    return Finish(r);
}

// Reads the if statement with its else part from here without building trees, then rewinds.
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
        (void)IfStatement(true);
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
    Take(LCURLY);
    const Result stmts = Call(&DataScriptParser::stmtList, follow::stmtList_in_block);
    Expect(RCURLY, follow::RCURLY_in_block);
    if (Building()) {
        r.Tree = Imaginary(TBLOCK);
        r.Tree->AddChild(stmts.Tree);
    }
    return Finish(r);
}

// switchStmt: TSWITCH LPAREN expr RPAREN stmt  ->  (TSWITCH expr stmt)
DataScriptParser::Result DataScriptParser::switchStmt() {
    Result r = Begin();
    const TokenPtr token = Take(TSWITCH);
    Expect(LPAREN, follow::LPAREN_in_switchStmt);
    const Result cond = Call(&DataScriptParser::expr, follow::expr_in_switchStmt);
    Expect(RPAREN, follow::RPAREN_in_switchStmt);
    const Result body = Call(&DataScriptParser::stmt, follow::stmt_in_switchStmt);
    if (Building()) {
        r.Tree = Node(token);
        r.Tree->AddChild(cond.Tree);
        r.Tree->AddChild(Body(body.Tree));
    }
    return Finish(r);
}

// caseStmt: TCASE constExpr COLON stmt  ->  (TCASE constExpr stmt)
//         | TDEFAULT COLON stmt  ->  (TDEFAULT stmt)
DataScriptParser::Result DataScriptParser::caseStmt() {
    Result r = Begin();
    const bool isCase = LA(1) == TCASE;
    const TokenPtr token = Take(isCase ? TCASE : TDEFAULT);
    Result label;
    if (isCase) label = Call(&DataScriptParser::constExpr, follow::constExpr_in_caseStmt);
    Expect(COLON, follow::COLON_in_caseStmt);
    const Result body = Call(&DataScriptParser::stmt, follow::stmt_in_caseStmt);
    if (Building()) {
        r.Tree = Node(token);
        if (isCase) r.Tree->AddChild(label.Tree);
        r.Tree->AddChild(Body(body.Tree));
    }
    return Finish(r);
}

} // namespace bytrelle
