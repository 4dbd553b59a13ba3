/*
 * Freezes the place where recognition failed, so that the error can be reported after the input
 * has moved on. The base constructor finds out by dynamic_cast whether it reads tokens, tree nodes
 * or characters and fills the fields that apply. The derived constructors run after it and can
 * therefore build their messages from UnexpectedType.
 */
#include "script/RecognitionException.h"

#include "script/TokenStream.h"
#include "script/TreeNodeStream.h"
#include "script/IntStream.h"

namespace bytrelle {

RecognitionException::RecognitionException(IntStream* input) : Input(input) {
    // Without an input all fields keep their defaults, and UnexpectedType gives 0.
    if (!input) return;
    Index = input->Index();
    if (auto* tokens = dynamic_cast<TokenStream*>(input)) {
        Token = tokens->TokenAhead(1);
        Line = Token->Line();
        Column = Token->Column();
    }
    if (dynamic_cast<TreeNodeStream*>(input)) {
        TakePositionFromNodes();
    } else if (auto* chars = dynamic_cast<CharStream*>(input)) {
        Character = input->LookAhead(1);
        Line = chars->Line();
        Column = chars->Column();
        return;
    }
    // For token and node streams this is the code of the next symbol, not a text character.
    Character = input->LookAhead(1);
}

// A node stream has no positions of its own: they come from the tokens of the nodes, and an
// imaginary node borrows the position of the nearest earlier node that stems from a token.
void RecognitionException::TakePositionFromNodes() {
    auto* nodes = dynamic_cast<TreeNodeStream*>(Input);
    Node = nodes->NodeAhead(1);
    const auto& adaptor = nodes->TreeAdaptor();
    if (TokenPtr token = adaptor->GetToken(Node)) {
        Token = token;
        // A line of 0 or less marks a token without a real position, as imaginary nodes have.
        if (token->Line() > 0) {
            Line = token->Line();
            Column = token->Column();
            return;
        }
        for (int k = -1;; --k) {
            const TreePtr& prior = nodes->NodeAhead(k);
            if (!prior) break;
            const TokenPtr priorToken = adaptor->GetToken(prior);
            if (priorToken && priorToken->Line() > 0) {
                Line = priorToken->Line();
                Column = priorToken->Column();
                ApproximateLineInfo = true;
                break;
            }
        }
    } else if (Node) {
        Line = Node->Line();
        Column = Node->Column();
        Token = Node->GetToken();
    } else {
        // There is no node here, so a token is made up to keep Token non-null; Line and Column
        // stay 0.
        Token = std::make_shared<bytrelle::Token>(adaptor->GetType(Node), adaptor->GetText(Node));
    }
}

int RecognitionException::UnexpectedType() const {
    if (dynamic_cast<TokenStream*>(Input)) return Token ? Token->TokenType() : 0;
    if (auto* nodes = dynamic_cast<TreeNodeStream*>(Input)) return nodes->TreeAdaptor()->GetType(Node);
    return Character;
}

MismatchedTokenException::MismatchedTokenException(int expecting, IntStream* input)
    : RecognitionException(input), Expecting(expecting) {
    // Found type first, expected type second: finding 7 where 4 was expected gives
    // "MismatchedTokenException(7<>4)".
    Message = "MismatchedTokenException(" + std::to_string(UnexpectedType()) + "<>" +
              std::to_string(expecting) + ")";
}

MismatchedSetException::MismatchedSetException(std::optional<BitSet> expecting,
                                                 IntStream* input)
    : RecognitionException(input), Expecting(std::move(expecting)) {
    // Reads the member Expecting, because the parameter has already been moved from.
    Message = "MismatchedSetException(" + std::to_string(UnexpectedType()) + "<>" +
              (Expecting ? Expecting->ToString() : std::string("null")) + ")";
}

// Message is left empty, so what() returns an empty string; the limits are in Low and High.
MismatchedRangeException::MismatchedRangeException(int low, int high, IntStream* input)
    : RecognitionException(input), Low(low), High(high) {}

NoViableAltException::NoViableAltException(std::string description, int decisionNumber,
                                             int stateNumber, IntStream* input)
    : RecognitionException(input), GrammarDecisionDescription(std::move(description)),
      DecisionNumber(decisionNumber), StateNumber(stateNumber) {
    Message = "NoViableAltException(" + std::to_string(UnexpectedType()) + "<>[" +
              GrammarDecisionDescription + "])";
}

EarlyExitException::EarlyExitException(int decisionNumber, IntStream* input)
    : RecognitionException(input), DecisionNumber(decisionNumber) {}

} // namespace bytrelle
