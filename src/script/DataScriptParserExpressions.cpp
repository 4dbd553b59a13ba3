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
    // The choice rests on two tokens read before anything is taken, so a branch may use Take for
    // what was seen here and needs Expect for the rest.
    const int t1 = LA(1);
    const int t2 = LA(2);
    // A comma ends a name only as a call's argument; nested expressions do not inherit that.
    const bool commaEnds = std::exchange(argumentFollows_, false);
    if (t1 == ID && t2 == TASSIGN) {
        const TokenPtr name = Take(ID);
        Take(TASSIGN);
        // The right side is a whole expr again, so assignments group to the right: x TASSIGN y
        // TASSIGN 1 gives (TASSIGN x (TASSIGN y (TNUM 1))).
        const Result value = Call(&DataScriptParser::expr, follow::expr_in_expr);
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
            name = Take(ID);
            Take(op);
        } else {
            Take(op);
            // With a prefix operator the name has not been looked at yet, so it may be missing and
            // must go through Expect's repair.
            name = Expect(ID, follow::ID_in_expr);
        }
        if (Building()) {
            r.Tree = Imaginary(postfix ? TPOSTFIX : TPREFIX);
            r.Tree->AddChild(Node(name));
            // The root is the same for ++ and --, so the sign of this step is what tells them
            // apart in the tree.
            r.Tree->AddChild(adaptor_->Create(DECIMAL_LITERAL, op == INC ? "1" : "-1"));
        }
        return Finish(r);
    }
    // Set before the choice, because with Calls off the same two tokens end in NoViableAlt below.
    if (t1 == ID && t2 == LPAREN) SawCallSyntax = true;
    // A name is accepted only with a second token that can follow it; for the other starts the
    // first token is enough. In f(a, b) the a passes because commaEnds is true, while in f((a, b))
    // the inner expr finds it false and fails the decision.
    if ((t1 == ID && t2 == DATA) || t1 == RESERVE_TYPE) {
        r.Tree = Call(&DataScriptParser::declExpr, follow::declExpr_in_expr).Tree;
    } else if ((t1 == ID && (t2 == SEMI || t2 == RPAREN || IsBinaryOperatorType(t2) ||
                             (Calls && t2 == LPAREN) || (commaEnds && t2 == COMMA))) ||
               t1 == LPAREN || t1 == DECIMAL_LITERAL || t1 == HEX_LITERAL || t1 == MINUS ||
               t1 == NOT || t1 == BITNOT) {
        r.Tree = Call(&DataScriptParser::orExpr, follow::orExpr_in_expr).Tree;
    } else {
        return NoViableAlt(Decision::Expr);
    }
    return Finish(r);
}

DataScriptParser::Result DataScriptParser::BinaryLevel(OperatorLevel level, Rule operand,
                                                       const BitSet& operandFollow) {
    const BitSet& ops = follow::OperatorsAt(level);
    Result r = Begin();
    TreePtr tree = Call(operand, operandFollow).Tree;
    // Every operator puts the tree built so far one level deeper.
    int levels = 0;
    // Gives back the levels this loop added, on return and when an exception leaves the function.
    // It refers to the counter, so it sees the final count.
    struct Restore {
        DataScriptParser& p;
        int& levels;
        ~Restore() { p.nesting_ -= levels; }
    } restore{*this, levels};
    // Grouping is to the left: a - b - c first makes (- a b), then (- (- a b) c). The Failed test
    // matters because a failed step takes no token, so the same operator would be met again until
    // the nesting limit threw.
    while (!Failed && ops.Member(LA(1))) {
        // Both counters rise before the test, so Restore also undoes the level that throws.
        // Entered with nesting_ at 2, a chain of 998 operators passes and the next one throws.
        if (++nesting_, ++levels; nesting_ > kMaxNesting)
            throw NestingTooDeepException(input_.get());
        const TokenPtr op = TakeOneOf(ops);
        const Result right = Call(operand, operandFollow);
        if (Building()) {
            TreePtr node = Node(op);
            node->AddChild(tree);
            node->AddChild(right.Tree);
            tree = node;
        }
    }
    // Without an operator the operand's tree goes up unchanged, so a lone 7 gains no node from the
    // seven binary levels.
    r.Tree = tree;
    return Finish(r);
}

// orExpr: andExpr ('||' andExpr)*
DataScriptParser::Result DataScriptParser::orExpr() {
    // The weakest level is entered first and ends up nearest the root: a || b && c gives (|| a (&&
    // b c)).
    return BinaryLevel(OperatorLevel::Or, &DataScriptParser::andExpr, follow::andExpr_in_orExpr);
}

// andExpr: equalityExpr ('&&' equalityExpr)*
DataScriptParser::Result DataScriptParser::andExpr() {
    return BinaryLevel(OperatorLevel::And, &DataScriptParser::equalityExpr,
                       follow::equalityExpr_in_andExpr);
}

// equalityExpr: comparisonExpr (('==' | '!=') comparisonExpr)*
DataScriptParser::Result DataScriptParser::equalityExpr() {
    return BinaryLevel(OperatorLevel::Equality, &DataScriptParser::comparisonExpr,
                       follow::comparisonExpr_in_equalityExpr);
}

// comparisonExpr: logicExpr (('>' | '<' | '<=' | '>=') logicExpr)*
DataScriptParser::Result DataScriptParser::comparisonExpr() {
    return BinaryLevel(OperatorLevel::Comparison, &DataScriptParser::logicExpr,
                       follow::logicExpr_in_comparisonExpr);
}

// logicExpr: additiveExpr (('^' | '|' | '&' | '>>' | '<<') additiveExpr)*
DataScriptParser::Result DataScriptParser::logicExpr() {
    // Shifts and bitwise operators share one level that binds tighter than comparisons, unlike in
    // C: a & b == c reads as (a & b) == c, and a | b & c as (a | b) & c.
    return BinaryLevel(OperatorLevel::Logic, &DataScriptParser::additiveExpr,
                       follow::additiveExpr_in_logicExpr);
}

// additiveExpr: multiplicativeExpr ((PLUS | '-') multiplicativeExpr)*
DataScriptParser::Result DataScriptParser::additiveExpr() {
    return BinaryLevel(OperatorLevel::Additive, &DataScriptParser::multiplicativeExpr,
                       follow::multiplicativeExpr_in_additiveExpr);
}

// multiplicativeExpr: notExpr ((STAR | '/' | '%') notExpr)*
DataScriptParser::Result DataScriptParser::multiplicativeExpr() {
    return BinaryLevel(OperatorLevel::Multiplicative, &DataScriptParser::notExpr,
                       follow::notExpr_in_multiplicativeExpr);
}

// notExpr: '!'? bitnotExpr  ->  (TNOT bitnotExpr) with the text "NOT"
DataScriptParser::Result DataScriptParser::notExpr() {
    Result r = Begin();
    // At most one operator is taken here, and the operand starts a level further down. So !~-a
    // parses, but !!a and ~!a reach primary with the second operator unread and fail there.
    const TokenPtr op = LA(1) == NOT ? Take(NOT) : nullptr;
    const Result operand = Call(&DataScriptParser::bitnotExpr, follow::bitnotExpr_in_notExpr);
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
    const TokenPtr op = LA(1) == BITNOT ? Take(BITNOT) : nullptr;
    const Result operand =
        Call(&DataScriptParser::negationExpr, follow::negationExpr_in_bitnotExpr);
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
    // A minus before a number becomes a node of its own, so -5 is TNEG over TNUM. In a - -b the
    // first minus belongs to additiveExpr and the second is taken here.
    const TokenPtr op = LA(1) == MINUS ? Take(MINUS) : nullptr;
    const Result operand = Call(&DataScriptParser::primary, follow::primary_in_negationExpr);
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
    // Checked again although expr has a similar test, because expr sees just the first two tokens:
    // in 1 + f(2) the call is first noticed here.
    const bool callSyntax = t1 == ID && LA(2) == LPAREN;
    if (callSyntax) SawCallSyntax = true;
    if (callSyntax && Calls) {
        r.Tree = Call(&DataScriptParser::call, follow::call_in_primary).Tree;
    } else if (t1 == ID) {
        // With Calls off, a name before "(" also comes here as a variable, and the "(" is left for
        // the callers.
        const TokenPtr name = Take(ID);
        if (Building()) {
            r.Tree = Imaginary(TVAR);
            r.Tree->AddChild(Node(name));
        }
    } else if (follow::constants.Member(t1)) {
        const Result value = Call(&DataScriptParser::constExpr, follow::constExpr_in_primary);
        if (Building()) {
            r.Tree = Imaginary(TNUM);
            r.Tree->AddChild(value.Tree);
        }
    } else if (t1 == LPAREN) {
        Take(LPAREN);
        // Parentheses add no node; the grouping survives in the tree's shape, as (1 + 2) * 3 puts
        // + under *. The inside is a full expr, so an assignment can serve as an operand.
        r.Tree = Call(&DataScriptParser::expr, follow::expr_in_primary).Tree;
        Expect(RPAREN, follow::RPAREN_in_primary);
    } else {
        return NoViableAlt(Decision::Primary);
    }
    return Finish(r);
}

// call: ID LPAREN (expr (COMMA expr)*)? RPAREN  ->  (TCALL ID expr*)
DataScriptParser::Result DataScriptParser::call() {
    Result r = Begin();
    const TokenPtr name = Take(ID);
    Take(LPAREN);
    std::vector<TreePtr> arguments;
    // Anything but ")" must start an argument, so f(,) fails in expr, and so does f(a,) after its
    // comma is taken.
    if (LA(1) != RPAREN) {
        for (;;) {
            // Set anew for each argument, since expr clears the flag on entry.
            argumentFollows_ = true;
            arguments.push_back(Call(&DataScriptParser::expr, follow::expr_in_call).Tree);
            if (Failed || LA(1) != COMMA) break;
            Take(COMMA);
        }
    }
    Expect(RPAREN, follow::RPAREN_in_call);
    if (Building()) {
        r.Tree = Imaginary(TCALL);
        r.Tree->AddChild(Node(name));
        for (const TreePtr& argument : arguments) r.Tree->AddChild(argument);
    }
    return Finish(r);
}

} // namespace bytrelle
