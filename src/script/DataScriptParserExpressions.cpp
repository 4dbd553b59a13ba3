// The expression rules of the DataScript parser.
#include "script/DataScriptFollowSets.h"
#include "script/DataScriptParser.h"
#include "script/DataScriptTokens.h"

namespace bytrelle {

using namespace ds;
namespace fs = ds::follow;

// expr: ID TASSIGN expr  ->  (TASSIGN ID expr)
//     | ID '++'  ->  (TPOSTFIX ID 1)   | ID '--'  ->  (TPOSTFIX ID -1)
//     | '++' ID  ->  (TPREFIX ID 1)    | '--' ID  ->  (TPREFIX ID -1)
//     | declExpr | orExpr
TDataScriptParser::Result TDataScriptParser::expr() {
    NestingGuard nesting(*this, 1);
    Result r = Begin();
    const int t1 = LA(1);
    const int t2 = LA(2);
    if (t1 == ID && t2 == TASSIGN) {
        const ITokenPtr name = MatchToken(ID, fs::ID_in_expr_assign);
        if (Failed) return r;
        MatchToken(TASSIGN, fs::TASSIGN_in_expr);
        if (Failed) return r;
        const Result value = Call(&TDataScriptParser::expr, fs::expr_in_expr);
        if (Failed) return r;
        if (Building()) {
            r.Tree = Imaginary(TASSIGN);
            r.Tree->AddChild(Node(name));
            r.Tree->AddChild(value.Tree);
        }
        return Finish(r);
    }
    const bool postfix = t1 == ID && (t2 == INC || t2 == DEC);
    const bool prefix = t1 == INC || t1 == DEC;
    if (postfix || prefix) {
        const int op = postfix ? t2 : t1;
        ITokenPtr name;
        if (postfix) {
            name = MatchToken(ID, op == INC ? fs::ID_in_expr_inc : fs::ID_in_expr_dec);
            if (Failed) return r;
            MatchToken(op, op == INC ? fs::INC_in_expr_post : fs::DEC_in_expr_post);
        } else {
            MatchToken(op, op == INC ? fs::INC_in_expr_pre : fs::DEC_in_expr_pre);
            if (Failed) return r;
            name = MatchToken(ID, op == INC ? fs::ID_in_expr_pre_inc : fs::ID_in_expr_pre_dec);
        }
        if (Failed) return r;
        if (Building()) {
            r.Tree = Imaginary(postfix ? TPOSTFIX : TPREFIX);
            r.Tree->AddChild(Node(name));
            r.Tree->AddChild(adaptor_->Create(DECIMAL_LITERAL, op == INC ? "1" : "-1"));
        }
        return Finish(r);
    }
    Rule rule = nullptr;
    const TAntlrBitset* follow = nullptr;
    if ((t1 == ID && t2 == DATA) || t1 == RESERVE_TYPE) {
        rule = &TDataScriptParser::declExpr;
        follow = &fs::declExpr_in_expr;
    } else if ((t1 == ID && (t2 == SEMI || t2 == RPAREN || t2 == STAR || t2 == PLUS ||
                             (t2 >= OR && t2 <= MOD))) ||
               t1 == LPAREN || t1 == DECIMAL_LITERAL || t1 == HEX_LITERAL || t1 == MINUS ||
               t1 == NOT || t1 == BITNOT) {
        rule = &TDataScriptParser::orExpr;
        follow = &fs::orExpr_in_expr;
    } else {
        NoViableAlt(20);
        return r;
    }
    r.Tree = Call(rule, *follow).Tree;
    if (Failed) return r;
    return Finish(r);
}

TDataScriptParser::Result TDataScriptParser::BinaryLevel(Rule operand,
                                                         const TAntlrBitset& operandFollow,
                                                         const TAntlrBitset& ops,
                                                         const TAntlrBitset& opFollow) {
    Result r = Begin();
    const Result first = Call(operand, operandFollow);
    if (Failed) return r;
    ITreePtr tree = first.Tree;
    // Every operator puts the tree built so far one level deeper.
    int levels = 0;
    struct Restore {
        TDataScriptParser& p;
        int& levels;
        ~Restore() { p.nesting_ -= levels; }
    } restore{*this, levels};
    while (ops.Member(LA(1))) {
        if (++nesting_, ++levels; nesting_ > kMaxNesting)
            throw ENestingTooDeepException(input_.get());
        const ITokenPtr op = MatchSet(ops, opFollow);
        if (Failed) return r;
        const Result right = Call(operand, operandFollow);
        if (Failed) return r;
        if (Building()) {
            ITreePtr node = Node(op);
            node->AddChild(tree);
            node->AddChild(right.Tree);
            tree = node;
        }
    }
    r.Tree = tree;
    return Finish(r);
}

// orExpr: andExpr ('||' andExpr)*
TDataScriptParser::Result TDataScriptParser::orExpr() {
    static const TAntlrBitset ops = TAntlrBitset::Of({OR});
    return BinaryLevel(&TDataScriptParser::andExpr, fs::andExpr_in_orExpr, ops, fs::OR_in_orExpr);
}

// andExpr: equalityExpr ('&&' equalityExpr)*
TDataScriptParser::Result TDataScriptParser::andExpr() {
    static const TAntlrBitset ops = TAntlrBitset::Of({AND});
    return BinaryLevel(&TDataScriptParser::equalityExpr, fs::equalityExpr_in_andExpr, ops,
                       fs::AND_in_andExpr);
}

// equalityExpr: comparisonExpr (('==' | '!=') comparisonExpr)*
TDataScriptParser::Result TDataScriptParser::equalityExpr() {
    return BinaryLevel(&TDataScriptParser::comparisonExpr, fs::comparisonExpr_in_equalityExpr,
                       fs::equalityOps, fs::set_in_equalityExpr);
}

// comparisonExpr: logicExpr (('>' | '<' | '<=' | '>=') logicExpr)*
TDataScriptParser::Result TDataScriptParser::comparisonExpr() {
    return BinaryLevel(&TDataScriptParser::logicExpr, fs::logicExpr_in_comparisonExpr,
                       fs::comparisonOps, fs::set_in_comparisonExpr);
}

// logicExpr: additiveExpr (('^' | '|' | '&' | '>>' | '<<') additiveExpr)*
TDataScriptParser::Result TDataScriptParser::logicExpr() {
    return BinaryLevel(&TDataScriptParser::additiveExpr, fs::additiveExpr_in_logicExpr,
                       fs::logicOps, fs::set_in_logicExpr);
}

// additiveExpr: multiplicativeExpr ((PLUS | '-') multiplicativeExpr)*
TDataScriptParser::Result TDataScriptParser::additiveExpr() {
    return BinaryLevel(&TDataScriptParser::multiplicativeExpr,
                       fs::multiplicativeExpr_in_additiveExpr, fs::additiveOps,
                       fs::set_in_additiveExpr);
}

// multiplicativeExpr: notExpr ((STAR | '/' | '%') notExpr)*
TDataScriptParser::Result TDataScriptParser::multiplicativeExpr() {
    return BinaryLevel(&TDataScriptParser::notExpr, fs::notExpr_in_multiplicativeExpr,
                       fs::multiplicativeOps, fs::set_in_multiplicativeExpr);
}

// notExpr: '!'? bitnotExpr  ->  (TNOT bitnotExpr) with the text "NOT"
TDataScriptParser::Result TDataScriptParser::notExpr() {
    Result r = Begin();
    ITokenPtr op;
    if (LA(1) == NOT) {
        op = MatchToken(NOT, fs::NOT_in_notExpr);
        if (Failed) return r;
    }
    const Result operand = Call(&TDataScriptParser::bitnotExpr, fs::bitnotExpr_in_notExpr);
    if (Failed) return r;
    if (Building()) {
        r.Tree = operand.Tree;
        if (op) {
            r.Tree = Retyped(TNOT, op, "NOT");
            r.Tree->AddChild(operand.Tree);
        }
    }
    return Finish(r);
}

// bitnotExpr: '~'? negationExpr  ->  (TBITNOT negationExpr) with the text "BITNOT"
TDataScriptParser::Result TDataScriptParser::bitnotExpr() {
    Result r = Begin();
    ITokenPtr op;
    if (LA(1) == BITNOT) {
        op = MatchToken(BITNOT, fs::BITNOT_in_bitnotExpr);
        if (Failed) return r;
    }
    const Result operand =
        Call(&TDataScriptParser::negationExpr, fs::negationExpr_in_bitnotExpr);
    if (Failed) return r;
    if (Building()) {
        r.Tree = operand.Tree;
        if (op) {
            r.Tree = Retyped(TBITNOT, op, "BITNOT");
            r.Tree->AddChild(operand.Tree);
        }
    }
    return Finish(r);
}

// negationExpr: '-'? primary  ->  (TNEG primary) with the text "NEGATE"
TDataScriptParser::Result TDataScriptParser::negationExpr() {
    Result r = Begin();
    ITokenPtr op;
    if (LA(1) == MINUS) {
        op = MatchToken(MINUS, fs::MINUS_in_negationExpr);
        if (Failed) return r;
    }
    const Result operand = Call(&TDataScriptParser::primary, fs::primary_in_negationExpr);
    if (Failed) return r;
    if (Building()) {
        r.Tree = operand.Tree;
        if (op) {
            r.Tree = Retyped(TNEG, op, "NEGATE");
            r.Tree->AddChild(operand.Tree);
        }
    }
    return Finish(r);
}

// primary: ID  ->  (TVAR ID) | constExpr  ->  (TNUM constExpr) | LPAREN expr RPAREN  ->  expr
TDataScriptParser::Result TDataScriptParser::primary() {
    Result r = Begin();
    const int t1 = LA(1);
    if (t1 == ID) {
        const ITokenPtr name = MatchToken(ID, fs::ID_in_primary);
        if (Failed) return r;
        if (Building()) {
            r.Tree = Imaginary(TVAR);
            r.Tree->AddChild(Node(name));
        }
    } else if (fs::constants.Member(t1)) {
        const Result value = Call(&TDataScriptParser::constExpr, fs::constExpr_in_primary);
        if (Failed) return r;
        if (Building()) {
            r.Tree = Imaginary(TNUM);
            r.Tree->AddChild(value.Tree);
        }
    } else if (t1 == LPAREN) {
        MatchToken(LPAREN, fs::LPAREN_in_primary);
        if (Failed) return r;
        r.Tree = Call(&TDataScriptParser::expr, fs::expr_in_primary).Tree;
        if (Failed) return r;
        MatchToken(RPAREN, fs::RPAREN_in_primary);
        if (Failed) return r;
    } else {
        NoViableAlt(21);
        return r;
    }
    return Finish(r);
}

} // namespace bytrelle
