/*
 * Matches symbols for a recognizer and handles what does not fit. On a mismatch Match either sets
 * Failed, while backtracking, or tries to repair the input in place by deleting one surplus symbol
 * or treating a missing one as present. If neither works the exception is thrown, and Recover can
 * skip ahead to a symbol in a recovery set. FollowStack holds the follow sets that CombineFollows
 * unites, and ErrorRecovery holds back further reports until Match succeeds again.
 */
#include "script/AntlrBaseRecognizer.h"

#include "script/AntlrConstants.h"

namespace bytrelle {

TAntlrBaseRecognizer::TAntlrBaseRecognizer() {
    FollowStack.reserve(100);
    decisionValues_.reserve(50);
    loopCounts_.reserve(50);
}

void TAntlrBaseRecognizer::Reset() {
    FollowStack.clear();
    ErrorRecovery = false;
    LastErrorIndex = -1;
    Failed = false;
    Backtracking = 0;
}

void TAntlrBaseRecognizer::ReportError(const ERecognitionException& e) {
    if (ErrorRecovery) return;
    ErrorRecovery = true;
    DisplayRecognitionError(GetTokenNames(), e);
}

const std::vector<std::string>& TAntlrBaseRecognizer::GetTokenNames() const {
    // Static, so that the returned reference stays valid. With this empty list GetErrorMessage
    // leaves the expected token's name blank unless it is the end of input.
    static const std::vector<std::string> none;
    return none;
}

void TAntlrBaseRecognizer::DisplayRecognitionError(const std::vector<std::string>& tokenNames,
                                                   const ERecognitionException& e) {
    EmitErrorMessage(GetErrorHeader(e) + " " + GetErrorMessage(e, tokenNames));
}

std::string TAntlrBaseRecognizer::GetErrorHeader(const ERecognitionException& e) const {
    return "line " + std::to_string(e.Line) + ":" + std::to_string(e.Column);
}

// A null token gives an empty text; one without text shows its type number, such as "<12>".
std::string TAntlrBaseRecognizer::GetTokenErrorDisplay(const ITokenPtr& t) {
    if (!t) return {};
    const std::string& text = t->Text();
    if (!text.empty()) return text;
    if (t->TokenType() == kEOF) return "<EOF>";
    return "<" + std::to_string(t->TokenType()) + ">";
}

// The exception's class picks the wording. A class not tested here gives an empty message, so only
// the line and column are shown.
std::string TAntlrBaseRecognizer::GetErrorMessage(const ERecognitionException& e,
                                                  const std::vector<std::string>& tokenNames) {
    if (const auto* m = dynamic_cast<const EMismatchedTokenException*>(&e)) {
        std::string expected = "EOF";
        // Expecting is used as an index into tokenNames, so a type outside the list gives an empty
        // name instead of an invalid read.
        if (m->Expecting != kEOF)
            expected = m->Expecting >= 0 && m->Expecting < static_cast<int>(tokenNames.size())
                           ? tokenNames[m->Expecting]
                           : std::string();
        return "mismatched input " + GetTokenErrorDisplay(e.Token) + " expecting " + expected;
    }
    if (dynamic_cast<const ENoViableAltException*>(&e))
        return "no viable alternative at input " + GetTokenErrorDisplay(e.Token);
    if (dynamic_cast<const EEarlyExitException*>(&e))
        return "required (...)+ loop did not match anything at input " +
               GetTokenErrorDisplay(e.Token);
    if (const auto* s = dynamic_cast<const EMismatchedSetException*>(&e))
        return "mismatched input " + GetTokenErrorDisplay(e.Token) + " expecting set " +
               (s->Expecting ? s->Expecting->ToString() : std::string("null"));
    return {};
}

void TAntlrBaseRecognizer::Match(IIntStream& input, int t, const TAntlrBitset* follow) {
    if (input.LookAhead(1) == t) {
        input.Consume();
        ErrorRecovery = false;
        Failed = false;
        return;
    }
    // During backtracking a mismatch only rules out the attempt: the flag is set, and nothing is
    // consumed, reported or thrown.
    if (Backtracking > 0) {
        Failed = true;
        return;
    }
    Mismatch(input, t, follow);
}

void TAntlrBaseRecognizer::Mismatch(IIntStream& input, int t, const TAntlrBitset* follow) {
    const EMismatchedTokenException e(t, &input);
    RecoverFromMismatchedToken(input, e, t, follow);
}

void TAntlrBaseRecognizer::RecoverFromMismatchedToken(IIntStream& input,
                                                      const EMismatchedTokenException& e, int t,
                                                      const TAntlrBitset* follow) {
    if (input.LookAhead(2) == t) {
        // Single-token deletion: the next symbol is a surplus one before the expected one.
        ReportError(e);
        BeginResync();
        // The first Consume drops the surplus symbol and the second takes the expected one: when
        // ";" is expected and ") ;" comes, both are passed.
        input.Consume();
        EndResync();
        input.Consume();
        return;
    }
    // Single-token insertion: the expected symbol is missing when what comes may follow it.
    if (RecoverFromMismatchedElement(input, e, follow)) return;
    throw e;
}

// Consumes nothing: on true the caller carries on as if the missing symbol had been matched.
// Without a follow set there is nothing to judge by, so the answer is false.
bool TAntlrBaseRecognizer::RecoverFromMismatchedElement(IIntStream& input,
                                                        const ERecognitionException& e,
                                                        const TAntlrBitset* follow) {
    if (!follow) return false;
    const TAntlrBitset* used = follow;
    TAntlrBitset extended;
    // kEOR in the set means the rule may end here, so what can follow it in its context counts as
    // well. The union is built in a local because the caller's set must not change.
    if (follow->Member(kEOR)) {
        const TAntlrBitset viable = ComputeContextSensitiveRuleFollow();
        extended = follow->Or(&viable);
        extended.Remove(kEOR);
        used = &extended;
    }
    if (used->Member(input.LookAhead(1))) {
        ReportError(e);
        return true;
    }
    return false;
}

void TAntlrBaseRecognizer::RecoverFromMismatchedSet(IIntStream& input,
                                                    const EMismatchedSetException& e,
                                                    const TAntlrBitset* follow) {
    if (!RecoverFromMismatchedElement(input, e, follow)) throw e;
}

// Unites the sets from the innermost rule outwards. With exact, it stops after the first set
// without kEOR, since that rule cannot end yet and outer ones do not matter. From the top, {A,
// kEOR}, {B}, {C} give {A, B} when exact and {A, B, C} otherwise.
TAntlrBitset TAntlrBaseRecognizer::CombineFollows(bool exact) const {
    TAntlrBitset result;
    for (auto it = FollowStack.rbegin(); it != FollowStack.rend(); ++it) {
        result.OrInPlace(*it);
        if (exact && !(*it)->Member(kEOR)) break;
    }
    result.Remove(kEOR);
    return result;
}

void TAntlrBaseRecognizer::Recover(IIntStream& input, const ERecognitionException&) {
    // The same index as last time means that nothing was consumed since the previous recovery;
    // dropping a symbol forces progress where the parser could otherwise loop forever.
    if (LastErrorIndex == input.Index()) input.Consume();
    LastErrorIndex = input.Index();
    const TAntlrBitset followSet = ComputeErrorRecoverySet();
    BeginResync();
    ConsumeUntil(input, followSet);
    EndResync();
}

void TAntlrBaseRecognizer::ConsumeUntil(IIntStream& input, const TAntlrBitset& set) {
    // Stops in front of the member found, leaving it for the caller; the kEOF test ends the loop
    // when no member comes.
    for (int t = input.LookAhead(1); t != kEOF && !set.Member(t); t = input.LookAhead(1))
        input.Consume();
}

int TAntlrBaseRecognizer::GetDecisionValue(int d, int k) const {
    // Both numbers share one key: d = 2 and k = 5 give 517. Keys stay distinct only while k is
    // within 0 to 255. An unrecorded pair reads as 0.
    const auto it = decisionValues_.find(d * 256 + k);
    return it == decisionValues_.end() ? 0 : it->second;
}

int TAntlrBaseRecognizer::GetLoopCount(int d) const {
    const auto it = loopCounts_.find(d);
    return it == loopCounts_.end() ? 0 : it->second;
}

} // namespace bytrelle
