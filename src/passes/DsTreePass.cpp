/*
 * Walks a script's tree in its fixed order of options, declarations and statements, handing each
 * part to optionDef, declaration and statements. The matching helpers return a node's text or
 * value and move the stream past it. NoViableAlt and EarlyExit throw, and the handlers in program
 * and Constant pass recognition errors to RecoverFrom.
 */
#include "passes/DsTreePass.h"

#include "model/IntegerLiterals.h"
#include "script/AntlrConstants.h"
#include "script/DataScriptTokens.h"

namespace bytrelle {

using namespace ds;

TDsTreePass::TDsTreePass(std::shared_ptr<ICommonTreeNodeStream> input, std::string grammarFileName)
    : TAntlrTreeParser(std::move(input)), grammarFileName_(std::move(grammarFileName)) {}

const std::vector<std::string>& TDsTreePass::GetTokenNames() const { return TokenNames(); }

void TDsTreePass::program() {
    try {
        MatchNode(TPROGRAM);
        MatchNode(kDOWN);
        MatchNode(TOPTIONLIST);
        // A holder without children has no DOWN and UP, so both are matched only when DOWN
        // follows.
        if (LA(1) == kDOWN) {
            MatchNode(kDOWN);
            while (LA(1) == TOPTIONDEF) optionDef();
            MatchNode(kUP);
        }
        MatchNode(TDECLLIST);
        if (LA(1) == kDOWN) {
            MatchNode(kDOWN);
            while (LA(1) == TTYPEDEF || LA(1) == TARRTYPEDEF || LA(1) == TSTRUCTDEF ||
                   LA(1) == TENUMDEF || LA(1) == TSETDEF)
                declaration();
            MatchNode(kUP);
        }
        MatchNode(TSTMTLIST);
        statements();
        MatchNode(kUP);
    } catch (const ERecognitionException& e) {
        RecoverFrom(e);
    }
}

std::string TDsTreePass::MatchText(int type) {
    // The text is fetched first because matching moves past the node.
    std::string text = input_->NodeAhead(1)->Text();
    MatchNode(type);
    return text;
}

std::int32_t TDsTreePass::Constant() {
    try {
        const int type = LA(1);
        if (type == DECIMAL_LITERAL) return DecimalLiteralValue(MatchText(DECIMAL_LITERAL));
        if (type == HEX_LITERAL) return HexLiteralValue(MatchText(HEX_LITERAL));
        NoViableAlt();
    } catch (const ERecognitionException& e) {
        RecoverFrom(e);
    }
    // After a recovered error the caller gets 0, which it cannot tell from a literal 0.
    return 0;
}

std::string TDsTreePass::TypeName() {
    const int type = LA(1);
    if (type == ID || type == RESERVE_TYPE) {
        std::string text = input_->NodeAhead(1)->Text();
        input_->Consume();
        // Consuming directly bypasses MatchNode, so the error state is cleared by hand.
        ErrorRecovery = false;
        Failed = false;
        return text;
    }
    const EMismatchedSetException e(std::nullopt, input_.get());
    // The exception is passed on, not thrown here; if recovery returns, the type name is empty.
    RecoverFromMismatchedSet(*input_, e, nullptr);
    return {};
}

void TDsTreePass::RecoverFrom(const ERecognitionException& e) {
    ReportError(e);
    Recover(*input_, e);
}

void TDsTreePass::NoViableAlt() {
    throw ENoViableAltException("ENoViableAltException", 0, 0, input_.get());
}

void TDsTreePass::EarlyExit() { throw EEarlyExitException(0, input_.get()); }

} // namespace bytrelle
