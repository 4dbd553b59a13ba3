/*
 * Walks the fixed frame of a syntax tree (options, then declarations, then statements) and hands
 * what lies inside each part to the hooks of the derived pass. The helpers read from one input
 * stream that moves with each match, so a node's text or place has to be taken before the node is
 * matched. program() and Constant() catch recognition errors and resynchronise, while a
 * ConversionError leaves the walk.
 */
#include "passes/TreePass.h"

#include "symbols/IntegerLiterals.h"
#include "script/RecognizerConstants.h"
#include "script/DataScriptTokens.h"

namespace bytrelle {

using namespace ds;

TreePass::TreePass(std::shared_ptr<IndexedTreeNodeStream> input, std::string grammarFileName)
    : TreeParser(std::move(input)), grammarFileName_(std::move(grammarFileName)) {}

const std::vector<std::string>& TreePass::GetTokenNames() const { return TokenNames(); }

const std::string& TreePass::TextAhead() {
    const Tree* node = input_->NodeAhead(1).get();
    // The map is keyed by the node's address, and its elements stay put when it rehashes, so a
    // returned reference survives later insertions.
    const auto [it, added] = texts_.try_emplace(node);
    if (added) it->second = node->Text();
    return it->second;
}

void TreePass::program() {
    try {
        MatchNode(TPROGRAM);
        MatchNode(kDOWN);
        MatchNode(TOPTIONLIST);
        // A list without children has no DOWN and UP around it, so both are matched only when DOWN
        // is next.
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
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    }
}

std::string TreePass::MatchText(int type) {
    std::string text = input_->NodeAhead(1)->Text();
    MatchNode(type);
    return text;
}

std::int32_t TreePass::Constant() {
    // Taken before the literal is consumed; in the catch below, the stream may already stand at
    // the following node.
    const SourcePlace place = PlaceAhead();
    try {
        const int type = LA(1);
        if (type == DECIMAL_LITERAL) return DecimalLiteralValue(MatchText(DECIMAL_LITERAL));
        if (type == HEX_LITERAL) return HexLiteralValue(MatchText(HEX_LITERAL));
        NoViableAlt();
    } catch (const RecognitionException& e) {
        RecoverFrom(e);
    } catch (ConversionError& e) {
        e.Place = place;
        throw;
    }
    return 0;
}

SourcePlace TreePass::PlaceAhead() {
    const TokenPtr& token = input_->NodeAhead(1)->GetToken();
    if (!token || token->Line() <= 0) return {};
    return {token->Line(), token->Column() + 1};
}

std::string TreePass::TypeName() {
    const int type = LA(1);
    if (type == ID || type == RESERVE_TYPE) {
        std::string text = input_->NodeAhead(1)->Text();
        input_->Consume();
        ErrorRecovery = false;
        Failed = false;
        return text;
    }
    const MismatchedSetException e(std::nullopt, input_.get());
    RecoverFromMismatchedSet(*input_, e, nullptr);
    return {};
}

void TreePass::RecoverFrom(const RecognitionException& e) {
    ReportError(e);
    Recover(*input_, e);
}

void TreePass::NoViableAlt() {
    throw NoViableAltException("ENoViableAltException", 0, 0, input_.get());
}

void TreePass::EarlyExit() { throw EarlyExitException(0, input_.get()); }

} // namespace bytrelle
