/*
 * Consumes the tree rule by rule and passes options, constant array sizes and calls to the
 * analysis, which has to be set before the walk starts. Places are read before their nodes are
 * matched, and a check runs after the closing UP, so a node that breaks off with a recognition
 * error is not checked. Most rules recover from such errors themselves; itemList() and call()
 * leave some to their callers, declaration() and expr().
 */
#include "passes/ValidationPass.h"

#include "passes/BuiltinFunctions.h"
#include "symbols/Analysis.h"
#include "script/RecognizerConstants.h"
#include "script/DataScriptTokens.h"

namespace bytrelle {

using namespace ds;

namespace {

// Has to accept the same node types as expr(): stmtList() stops in front of a type that is missing
// here, and stmt() refuses it.
bool BeginsExpression(int type) {
    switch (type) {
    case TNEG: case TNOT: case TBITNOT: case TASSIGN: case TPOSTFIX: case TPREFIX: case TVAR:
    case TNUM: case TDATADEF: case TARRDEF: case TCALL:
        return true;
    default:
        return IsBinaryOperatorType(type);
    }
}

bool BeginsStatement(int type) {
    // The two ranges depend on the numbering of the token constants, so renumbering them changes
    // which nodes begin a statement.
    return BeginsExpression(type) || (type >= TASSIGN && type <= TNUM) || type == TBREAK ||
           type == TWHILE || (type >= TSWITCH && type <= TDEFAULT);
}

} // namespace

ValidationPass::ValidationPass(std::shared_ptr<IndexedTreeNodeStream> input)
    : TreePass(std::move(input), "Validator.g") {}

// DOWN stmtList UP: the parser always gives the holder at least one statement.
void ValidationPass::statements() {
    MatchNode(kDOWN);
    stmtList();
    MatchNode(kUP);
}

// (TOPTIONDEF ID value): the value is an ID's text or a constant in decimal.
void ValidationPass::optionDef() {
    try {
        MatchNode(TOPTIONDEF);
        MatchNode(kDOWN);
        const SourcePlace namePlace = PlaceAhead();
        const std::string name = MatchText(ID);
        const SourcePlace valuePlace = PlaceAhead();
        // Both literal forms reach the check in decimal spelling: a hex literal worth sixteen
        // arrives as "16". A literal node repaired by Constant() arrives as "0".
        const std::string value = LA(1) == ID ? MatchText(ID) : std::to_string(Constant());
        MatchNode(kUP);
        analysis_->CheckOption(name, value, namePlace, valuePlace);
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    }
}

// (TSTRUCTDEF ID typeDecl+) | typeDecl | (TENUMDEF RESERVE_TYPE ID item+) | (TSETDEF ...)
void ValidationPass::declaration() {
    try {
        switch (LA(1)) {
        case TTYPEDEF:
        case TARRTYPEDEF:
            typeDecl();
            return;
        case TSTRUCTDEF: {
            MatchNode(TSTRUCTDEF);
            MatchNode(kDOWN);
            MatchNode(ID);
            int count = 0;
            for (; LA(1) == TTYPEDEF || LA(1) == TARRTYPEDEF; ++count) typeDecl();
            // A struct without members leaves count at 0, and the exception thrown here ends up in
            // the catch below.
            if (count == 0) EarlyExit();
            MatchNode(kUP);
            return;
        }
        case TENUMDEF:
        case TSETDEF: {
            // Read before the match, because afterwards LA(1) is no longer the node that tells an
            // enum from a set.
            const bool isEnum = LA(1) == TENUMDEF;
            MatchNode(isEnum ? TENUMDEF : TSETDEF);
            MatchNode(kDOWN);
            MatchNode(RESERVE_TYPE);
            MatchNode(ID);
            itemList(isEnum ? TENUMITEMDEF : TSETITEMDEF);
            MatchNode(kUP);
            return;
        }
        default:
            NoViableAlt();
        }
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    }
}

// (item ID constant)+
void ValidationPass::itemList(int itemType) {
    int count = 0;
    for (; LA(1) == itemType; ++count) {
        // Each item has its own try, so a malformed one does not end the list. It still counts,
        // since the loop adds 1 after recovery too.
        try {
            MatchNode(itemType);
            MatchNode(kDOWN);
            MatchNode(ID);
            // The value is dropped; the call moves past the literal and raises ConversionError if
            // it does not convert.
            Constant();
            MatchNode(kUP);
        } catch (const RecognitionException& e) {
            RecoverFrom(e);
        }
    }
    if (count == 0) EarlyExit();
}

// (TTYPEDEF type ID) | (TARRTYPEDEF type ID constant), the size checked
void ValidationPass::typeDecl() {
    try {
        const bool isArray = LA(1) == TARRTYPEDEF;
        MatchNode(isArray ? TARRTYPEDEF : TTYPEDEF);
        MatchNode(kDOWN);
        TypeName();
        MatchNode(ID);
        const SourcePlace sizePlace = PlaceAhead();
        // The 1 for a plain declaration is a filler that is not checked. For an array, a size node
        // repaired by Constant() goes to the check as 0.
        const std::int32_t size = isArray ? Constant() : 1;
        MatchNode(kUP);
        if (isArray) analysis_->CheckArraySize(size, sizePlace);
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    }
}

// stmt+
void ValidationPass::stmtList() {
    try {
        int count = 0;
        // Normally ends at the UP that closes the list, which is left for the caller to match.
        for (; BeginsStatement(LA(1)); ++count) stmt();
        if (count == 0) EarlyExit();
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    }
}

void ValidationPass::stmt() {
    try {
        // Kept in a variable because LA(1) changes with the first match, while the type is still
        // needed after it.
        const int type = LA(1);
        switch (type) {
        case TNOP:
        case TBREAK:
            MatchNode(type);
            return;
        case TIF:     // (TIF expr stmt stmt)
        case TSWITCH: // (TSWITCH expr stmt)
        case TWHILE:  // (TWHILE expr stmt)
            MatchNode(type);
            MatchNode(kDOWN);
            expr();
            stmt();
            // Runs for every TIF, so the tree has to hold a node for both branches, even where one
            // does nothing.
            if (type == TIF) stmt();
            MatchNode(kUP);
            return;
        case TBLOCK: // (TBLOCK stmtList)
            MatchNode(TBLOCK);
            MatchNode(kDOWN);
            stmtList();
            MatchNode(kUP);
            return;
        case TCASE:    // (TCASE constant stmt)
        case TDEFAULT: // (TDEFAULT stmt)
            MatchNode(type);
            MatchNode(kDOWN);
            if (type == TCASE) Constant();
            stmt();
            MatchNode(kUP);
            return;
        default:
            // Expression nodes stand directly as statements, without a wrapper, so nothing is
            // matched before expr() takes over.
            if (!BeginsExpression(type)) NoViableAlt();
            expr();
        }
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    }
}

void ValidationPass::expr() {
    try {
        const int type = LA(1);
        // Binary operators are told apart by a function and not by the switch, so they are handled
        // first. Each expr() consumes one whole operand subtree: for an operator over a TVAR and a
        // TNUM, the first call takes the variable and the second the number.
        if (IsBinaryOperatorType(type)) { // (op expr expr)
            MatchNode(type);
            MatchNode(kDOWN);
            expr();
            expr();
            MatchNode(kUP);
            return;
        }
        switch (type) {
        case TNEG: case TNOT: case TBITNOT: // (op expr)
            MatchNode(type);
            MatchNode(kDOWN);
            expr();
            MatchNode(kUP);
            return;
        case TASSIGN: // (TASSIGN ID expr)
            MatchNode(TASSIGN);
            MatchNode(kDOWN);
            MatchNode(ID);
            expr();
            MatchNode(kUP);
            return;
        case TPOSTFIX: case TPREFIX: // (op ID step)
            MatchNode(type);
            MatchNode(kDOWN);
            MatchNode(ID);
            // The step is matched by its type only; its value is not read.
            MatchNode(DECIMAL_LITERAL);
            MatchNode(kUP);
            return;
        case TVAR: // (TVAR ID)
            MatchNode(TVAR);
            MatchNode(kDOWN);
            MatchNode(ID);
            MatchNode(kUP);
            return;
        case TNUM: // (TNUM constant)
            MatchNode(TNUM);
            MatchNode(kDOWN);
            Constant();
            MatchNode(kUP);
            return;
        case TCALL:
            // call() has no catch of its own, so an error in its frame is recovered here, and the
            // call is then not checked.
            call();
            return;
        case TDATADEF: // (TDATADEF type DATA)
            MatchNode(TDATADEF);
            MatchNode(kDOWN);
            TypeName();
            MatchNode(DATA);
            MatchNode(kUP);
            return;
        case TARRDEF: { // (TARRDEF type DATA index), a constant index checked
            MatchNode(TARRDEF);
            MatchNode(kDOWN);
            TypeName();
            MatchNode(DATA);
            // The value of a variable index is not known in this walk, so the node is matched and
            // left unchecked.
            if (LA(1) == ID) {
                MatchNode(ID);
                MatchNode(kUP);
                return;
            }
            const SourcePlace sizePlace = PlaceAhead();
            const std::int32_t size = Constant();
            MatchNode(kUP);
            analysis_->CheckArraySize(size, sizePlace);
            return;
        }
        default:
            NoViableAlt();
        }
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    }
}

// (TCALL ID expr*): the name and the number of arguments checked, at the name's place
void ValidationPass::call() {
    MatchNode(TCALL);
    MatchNode(kDOWN);
    const SourcePlace place = PlaceAhead();
    const std::string name = MatchText(ID);
    int arguments = 0;
    // Each round takes a whole argument, nested calls included: f(g(1, 2), 3) counts 2 for f, and
    // g has been checked before f. The test for kEOF ends the loop when the tree breaks off before
    // its UP.
    for (; LA(1) != kUP && LA(1) != kEOF; ++arguments) expr();
    MatchNode(kUP);
    // An empty result means that the name and the count fit a built-in function, and nothing is
    // recorded.
    if (std::optional<CallFailure> error = CallError(name, arguments))
        analysis_->RejectCall(error->code, std::move(error->message), place);
}

} // namespace bytrelle
