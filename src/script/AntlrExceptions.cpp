/*
 * Captures where recognition stopped and words the failure. The base constructor reads the stream
 * when the exception is built and fills its fields by the kind of stream: token, tree node or
 * character. Derived constructors run after it, so they can call UnexpectedType to put the found
 * symbol next to the expected one in Message. UnexpectedType goes back to Input, so the stream
 * must still exist when it is called.
 */
#include "script/AntlrExceptions.h"

#include "script/AntlrTokenStream.h"
#include "script/AntlrTreeNodeStream.h"
#include "script/IntStream.h"

namespace bytrelle {

ERecognitionException::ERecognitionException(IIntStream* input) : Input(input) {
    if (!input) return;
    Index = input->Index();
    if (auto* tokens = dynamic_cast<ITokenStream*>(input)) {
        Token = tokens->TokenAhead(1);
        Line = Token->Line();
        Column = Token->Column();
    }
    if (dynamic_cast<ITreeNodeStream*>(input)) {
        TakePositionFromNodes();
    } else if (auto* chars = dynamic_cast<ICharStream*>(input)) {
        Character = input->LookAhead(1);
        Line = chars->Line();
        Column = chars->Column();
        return;
    }
    // Token and node streams get here, and for them the lookahead is a symbol type rather than a
    // character.
    Character = input->LookAhead(1);
}

// A node stream has no positions of its own: they come from the tokens of the nodes, and an
// imaginary node borrows the position of the nearest earlier node that stems from a token.
void ERecognitionException::TakePositionFromNodes() {
    auto* nodes = dynamic_cast<ITreeNodeStream*>(Input);
    Node = nodes->NodeAhead(1);
    const auto& adaptor = nodes->TreeAdaptor();
    if (ITokenPtr token = adaptor->GetToken(Node)) {
        Token = token;
        if (token->Line() > 0) {
            Line = token->Line();
            Column = token->Column();
            return;
        }
        for (int k = -1;; --k) {
            const ITreePtr& prior = nodes->NodeAhead(k);
            if (!prior) break;
            const ITokenPtr priorToken = adaptor->GetToken(prior);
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
        // With no node to look at, a token made from the type and text the adaptor reports keeps
        // Token filled for later messages.
        Token = std::make_shared<TAntlrCommonToken>(adaptor->GetType(Node), adaptor->GetText(Node));
    }
}

int ERecognitionException::UnexpectedType() const {
    if (dynamic_cast<ITokenStream*>(Input)) return Token ? Token->TokenType() : 0;
    if (auto* nodes = dynamic_cast<ITreeNodeStream*>(Input)) return nodes->TreeAdaptor()->GetType(Node);
    return Character;
}

EMismatchedTokenException::EMismatchedTokenException(int expecting, IIntStream* input)
    : ERecognitionException(input), Expecting(expecting) {
    // Finding type 5 where 7 was expected gives MismatchedTokenException(5<>7).
    Message = "MismatchedTokenException(" + std::to_string(UnexpectedType()) + "<>" +
              std::to_string(expecting) + ")";
}

EMismatchedSetException::EMismatchedSetException(std::optional<TAntlrBitset> expecting,
                                                 IIntStream* input)
    : ERecognitionException(input), Expecting(std::move(expecting)) {
    Message = "MismatchedSetException(" + std::to_string(UnexpectedType()) + "<>" +
              (Expecting ? Expecting->ToString() : std::string("null")) + ")";
}

// Message stays empty here, so what() returns an empty string; Low and High carry the detail.
EMismatchedRangeException::EMismatchedRangeException(int low, int high, IIntStream* input)
    : ERecognitionException(input), Low(low), High(high) {}

ENoViableAltException::ENoViableAltException(std::string description, int decisionNumber,
                                             int stateNumber, IIntStream* input)
    : ERecognitionException(input), GrammarDecisionDescription(std::move(description)),
      DecisionNumber(decisionNumber), StateNumber(stateNumber) {
    Message = "NoViableAltException(" + std::to_string(UnexpectedType()) + "<>[" +
              GrammarDecisionDescription + "])";
}

EEarlyExitException::EEarlyExitException(int decisionNumber, IIntStream* input)
    : ERecognitionException(input), DecisionNumber(decisionNumber) {}

} // namespace bytrelle
