// The expression rules of the DataScript parser.
#include "script/DataScriptFollowSets.h"
#include "script/DataScriptParser.h"
#include "script/DataScriptTokens.h"

#include <utility>
#include <vector>

namespace bytrelle {

using namespace ds;
namespace follow = ds::follow;

// expr: ID TASSIGN expr  ->  (TASSIGN ID expr)
//     | ID '++'  ->  (TPOSTFIX ID 1)   | ID '--'  ->  (TPOSTFIX ID -1)
//     | '++' ID  ->  (TPREFIX ID 1)    | '--' ID  ->  (TPREFIX ID -1)
//     | declExpr | orExpr
DataScriptParser::Result DataScriptParser::expr() {
    NestingGuard nesting(*this, 1);
    Result r = Begin();
    const int t1 = LA(1);
    const int t2 = LA(2);
    // A comma ends a name only as a call's argument; nested expressions do not inherit that.
    const bool commaEnds = std::exchange(argumentFollows_, false);
    if (t1 == ID && t2 == TASSIGN) {
        const TokenPtr name = MatchToken(ID, follow::ID_in_expr_assign);
        if (Failed) return r;
        MatchToken(TASSIGN, follow::TASSIGN_in_expr);
        if (Failed) return r;
        const Result value = Call(&DataScriptParser::expr, follow::expr_in_expr);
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
        TokenPtr name;
        if (postfix) {
            name = MatchToken(ID, op == INC ? follow::ID_in_expr_inc : follow::ID_in_expr_dec);
            if (Failed) return r;
            MatchToken(op, op == INC ? follow::INC_in_expr_post : follow::DEC_in_expr_post);
        } else {
            MatchToken(op, op == INC ? follow::INC_in_expr_pre : follow::DEC_in_expr_pre);
            if (Failed) return r;
            name =
                MatchToken(ID, op == INC ? follow::ID_in_expr_pre_inc : follow::ID_in_expr_pre_dec);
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
    const BitSet* follow = nullptr;
    if (t1 == ID && t2 == LPAREN) SawCallSyntax = true;
    if ((t1 == ID && t2 == DATA) || t1 == RESERVE_TYPE) {
        rule = &DataScriptParser::declExpr;
        follow = &follow::declExpr_in_expr;
    } else if ((t1 == ID && (t2 == SEMI || t2 == RPAREN || IsBinaryOperatorType(t2) ||
                             (Calls && t2 == LPAREN) || (commaEnds && t2 == COMMA))) ||
               t1 == LPAREN || t1 == DECIMAL_LITERAL || t1 == HEX_LITERAL || t1 == MINUS ||
               t1 == NOT || t1 == BITNOT) {
        rule = &DataScriptParser::orExpr;
        follow = &follow::orExpr_in_expr;
    } else {
        NoViableAlt(20);
        return r;
    }
    r.Tree = Call(rule, *follow).Tree;
    if (Failed) return r;
    return Finish(r);
}

DataScriptParser::Result DataScriptParser::BinaryLevel(Rule operand,
                                                         const BitSet& operandFollow,
                                                         const BitSet& ops,
                                                         const BitSet& opFollow) {
    Result r = Begin();
    const Result first = Call(operand, operandFollow);
    if (Failed) return r;
    TreePtr tree = first.Tree;
    // Every operator puts the tree built so far one level deeper.
    int levels = 0;
    struct Restore {
        DataScriptParser& p;
        int& levels;
        ~Restore() { p.nesting_ -= levels; }
    } restore{*this, levels};
    while (ops.Member(LA(1))) {
        if (++nesting_, ++levels; nesting_ > kMaxNesting)
            throw NestingTooDeepException(input_.get());
        const TokenPtr op = MatchSet(ops, opFollow);
        if (Failed) return r;
        const Result right = Call(operand, operandFollow);
        if (Failed) return r;
        if (Building()) {
            TreePtr node = Node(op);
            node->AddChild(tree);
            node->AddChild(right.Tree);
            tree = node;
        }
    }
    r.Tree = tree;
    return Finish(r);
}

// orExpr: andExpr ('||' andExpr)*
DataScriptParser::Result DataScriptParser::orExpr() {
    return BinaryLevel(&DataScriptParser::andExpr, follow::andExpr_in_orExpr,
                       follow::OperatorsAt(OperatorLevel::Or), follow::OR_in_orExpr);
}

// andExpr: equalityExpr ('&&' equalityExpr)*
DataScriptParser::Result DataScriptParser::andExpr() {
    return BinaryLevel(&DataScriptParser::equalityExpr, follow::equalityExpr_in_andExpr,
                       follow::OperatorsAt(OperatorLevel::And), follow::AND_in_andExpr);
}

// equalityExpr: comparisonExpr (('==' | '!=') comparisonExpr)*
DataScriptParser::Result DataScriptParser::equalityExpr() {
    return BinaryLevel(&DataScriptParser::comparisonExpr, follow::comparisonExpr_in_equalityExpr,
                       follow::OperatorsAt(OperatorLevel::Equality), follow::set_in_equalityExpr);
}

// comparisonExpr: logicExpr (('>' | '<' | '<=' | '>=') logicExpr)*
DataScriptParser::Result DataScriptParser::comparisonExpr() {
    return BinaryLevel(&DataScriptParser::logicExpr, follow::logicExpr_in_comparisonExpr,
                       follow::OperatorsAt(OperatorLevel::Comparison), follow::set_in_comparisonExpr);
}

// logicExpr: additiveExpr (('^' | '|' | '&' | '>>' | '<<') additiveExpr)*
DataScriptParser::Result DataScriptParser::logicExpr() {
    return BinaryLevel(&DataScriptParser::additiveExpr, follow::additiveExpr_in_logicExpr,
                       follow::OperatorsAt(OperatorLevel::Logic), follow::set_in_logicExpr);
}

// additiveExpr: multiplicativeExpr ((PLUS | '-') multiplicativeExpr)*
DataScriptParser::Result DataScriptParser::additiveExpr() {
    return BinaryLevel(&DataScriptParser::multiplicativeExpr,
                       follow::multiplicativeExpr_in_additiveExpr, follow::OperatorsAt(OperatorLevel::Additive),
                       follow::set_in_additiveExpr);
}

// multiplicativeExpr: notExpr ((STAR | '/' | '%') notExpr)*
DataScriptParser::Result DataScriptParser::multiplicativeExpr() {
    return BinaryLevel(&DataScriptParser::notExpr, follow::notExpr_in_multiplicativeExpr,
                       follow::OperatorsAt(OperatorLevel::Multiplicative), follow::set_in_multiplicativeExpr);
}

// notExpr: '!'? bitnotExpr  ->  (TNOT bitnotExpr) with the text "NOT"
DataScriptParser::Result DataScriptParser::notExpr() {
    Result r = Begin();
    TokenPtr op;
    if (LA(1) == NOT) {
        op = MatchToken(NOT, follow::NOT_in_notExpr);
        if (Failed) return r;
    }
    const Result operand = Call(&DataScriptParser::bitnotExpr, follow::bitnotExpr_in_notExpr);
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
DataScriptParser::Result DataScriptParser::bitnotExpr() {
    Result r = Begin();
    TokenPtr op;
    if (LA(1) == BITNOT) {
        op = MatchToken(BITNOT, follow::BITNOT_in_bitnotExpr);
        if (Failed) return r;
    }
    const Result operand =
        Call(&DataScriptParser::negationExpr, follow::negationExpr_in_bitnotExpr);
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
DataScriptParser::Result DataScriptParser::negationExpr() {
    Result r = Begin();
    TokenPtr op;
    if (LA(1) == MINUS) {
        op = MatchToken(MINUS, follow::MINUS_in_negationExpr);
        if (Failed) return r;
    }
    const Result operand = Call(&DataScriptParser::primary, follow::primary_in_negationExpr);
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

// primary: call | ID  ->  (TVAR ID) | constExpr  ->  (TNUM constExpr)
//        | LPAREN expr RPAREN  ->  expr
DataScriptParser::Result DataScriptParser::primary() {
    Result r = Begin();
    const int t1 = LA(1);
    const bool callSyntax = t1 == ID && LA(2) == LPAREN;
    if (callSyntax) SawCallSyntax = true;
    if (callSyntax && Calls) {
        r.Tree = Call(&DataScriptParser::call, follow::call_in_primary).Tree;
        if (Failed) return r;
    } else if (t1 == ID) {
        const TokenPtr name = MatchToken(ID, follow::ID_in_primary);
        if (Failed) return r;
        if (Building()) {
            r.Tree = Imaginary(TVAR);
            r.Tree->AddChild(Node(name));
        }
    } else if (follow::constants.Member(t1)) {
        const Result value = Call(&DataScriptParser::constExpr, follow::constExpr_in_primary);
        if (Failed) return r;
        if (Building()) {
            r.Tree = Imaginary(TNUM);
            r.Tree->AddChild(value.Tree);
        }
    } else if (t1 == LPAREN) {
        MatchToken(LPAREN, follow::LPAREN_in_primary);
        if (Failed) return r;
        r.Tree = Call(&DataScriptParser::expr, follow::expr_in_primary).Tree;
        if (Failed) return r;
        MatchToken(RPAREN, follow::RPAREN_in_primary);
        if (Failed) return r;
    } else {
        NoViableAlt(21);
        return r;
    }
    return Finish(r);
}

// call: ID LPAREN (expr (COMMA expr)*)? RPAREN  ->  (TCALL ID expr*)
DataScriptParser::Result DataScriptParser::call() {
    Result r = Begin();
    const TokenPtr name = MatchToken(ID, follow::ID_in_call);
    if (Failed) return r;
    MatchToken(LPAREN, follow::LPAREN_in_call);
    if (Failed) return r;
    std::vector<TreePtr> arguments;
    if (LA(1) != RPAREN) {
        for (;;) {
            argumentFollows_ = true;
            const Result argument = Call(&DataScriptParser::expr, follow::expr_in_call);
            if (Failed) return r;
            arguments.push_back(argument.Tree);
            if (LA(1) != COMMA) break;
            MatchToken(COMMA, follow::COMMA_in_call);
            if (Failed) return r;
        }
    }
    MatchToken(RPAREN, follow::RPAREN_in_call);
    if (Failed) return r;
    if (Building()) {
        r.Tree = Imaginary(TCALL);
        r.Tree->AddChild(Node(name));
        for (const TreePtr& argument : arguments) r.Tree->AddChild(argument);
    }
    return Finish(r);
}

} // namespace bytrelle
