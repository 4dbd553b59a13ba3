/*
 * Matches input symbols against what a rule expects, repairs small mismatches and skips ahead
 * after larger ones. Match either sets Failed while backtracking or goes through Mismatch to the
 * repair steps, which report the error and carry on, or throw. Recover deals with an error by
 * skipping to a symbol found in the sets on FollowStack. ErrorRecovery links these parts:
 * ReportError sets it and stays silent while it is set, and a successful Match clears it, so one
 * fault in the input does not produce a run of messages.
 */
#include "script/BaseRecognizer.h"

#include "script/RecognizerConstants.h"
#include "script/ScriptMessages.h"

namespace bytrelle {

// Nothing is allocated up front: a lexer never follows rules or remembers decisions, and one
// is made for every script read.
BaseRecognizer::BaseRecognizer() = default;

void BaseRecognizer::Reset() {
    FollowStack.clear();
    ErrorRecovery = false;
    LastErrorIndex = -1;
    Failed = false;
    Backtracking = 0;
}

void BaseRecognizer::ReportError(const RecognitionException& e) {
    if (ErrorRecovery) return;
    ErrorRecovery = true;
    DisplayRecognitionError(GetTokenNames(), e);
}

const std::vector<std::string>& BaseRecognizer::GetTokenNames() const {
    // Static, because the function returns a reference to it.
    static const std::vector<std::string> none;
    return none;
}

void BaseRecognizer::DisplayRecognitionError(const std::vector<std::string>& tokenNames,
                                                   const RecognitionException& e) {
    EmitErrorMessage(GetErrorHeader(e) + " " + GetErrorMessage(e, tokenNames));
}

std::string BaseRecognizer::GetErrorHeader(const RecognitionException& e) const {
    return "line " + std::to_string(e.Line) + ":" + std::to_string(e.Column);
}

std::string BaseRecognizer::GetTokenErrorDisplay(const TokenPtr& t) {
    if (!t) return {};
    std::string text = t->Text();
    if (!text.empty()) return text;
    if (t->TokenType() == kEOF) return "<EOF>";
    // A token without text is shown by its type number, such as <17>.
    return "<" + std::to_string(t->TokenType()) + ">";
}

MessageCode BaseRecognizer::GetErrorCode(const RecognitionException& e) const {
    if (dynamic_cast<const MismatchedTokenException*>(&e)) return MessageCode::MismatchedInput;
    if (dynamic_cast<const NoViableAltException*>(&e)) return MessageCode::NoViableAltAtInput;
    if (dynamic_cast<const EarlyExitException*>(&e)) return MessageCode::EarlyExitAtInput;
    if (dynamic_cast<const MismatchedSetException*>(&e)) return MessageCode::MismatchedInputSet;
    return MessageCode::UnknownRecognitionError;
}

std::string BaseRecognizer::GetErrorMessage(const RecognitionException& e,
                                                  const std::vector<std::string>& tokenNames) {
    const MessageCode code = BaseRecognizer::GetErrorCode(e);
    const std::string input = GetTokenErrorDisplay(e.Token);
    std::string expected;
    if (const auto* m = dynamic_cast<const MismatchedTokenException*>(&e)) {
        expected = "EOF";
        // A type with no entry in tokenNames, say 52 when there are 40 names, gives an empty
        // string instead of reading past the table.
        if (m->Expecting != kEOF)
            expected = m->Expecting >= 0 && m->Expecting < static_cast<int>(tokenNames.size())
                           ? tokenNames[m->Expecting]
                           : std::string();
    } else if (const auto* s = dynamic_cast<const MismatchedSetException*>(&e)) {
        expected = s->Expecting ? s->Expecting->ToString() : std::string("null");
    }
    return FormatText(ScriptMessage(code), {input, expected});
}

void BaseRecognizer::Match(IntStream& input, int t, const BitSet* follow) {
    if (input.LookAhead(1) == t) {
        input.Consume();
        ErrorRecovery = false;
        Failed = false;
        return;
    }
    // While backtracking, a mismatch only means that this alternative does not fit, so nothing is
    // reported, consumed or thrown; the caller has to test Failed.
    if (Backtracking > 0) {
        Failed = true;
        return;
    }
    Mismatch(input, t, follow);
}

void BaseRecognizer::Mismatch(IntStream& input, int t, const BitSet* follow) {
    const MismatchedTokenException e(t, &input);
    RecoverFromMismatchedToken(input, e, t, follow);
}

void BaseRecognizer::RecoverFromMismatchedToken(IntStream& input,
                                                      const MismatchedTokenException& e, int t,
                                                      const BitSet* follow) {
    if (input.LookAhead(2) == t) {
        // Single-token deletion: the next symbol is a surplus one before the expected one.
        ReportError(e);
        BeginResync();
        input.Consume();
        EndResync();
        // The first Consume dropped the surplus symbol and this one takes the expected symbol, as
        // Match would have done. ErrorRecovery stays set, so further errors are silent until a
        // symbol matches normally.
        input.Consume();
        return;
    }
    // Single-token insertion: the expected symbol is missing when what comes may follow it.
    if (RecoverFromMismatchedElement(input, e, follow)) return;
    throw e;
}

bool BaseRecognizer::RecoverFromMismatchedElement(IntStream& input,
                                                        const RecognitionException& e,
                                                        const BitSet* follow) {
    if (!follow) return false;
    const BitSet* used = follow;
    BitSet extended;
    // kEOR in the set means the rule may end here, so what can come next depends on its callers.
    // Their sets are merged into a copy, which leaves follow unchanged.
    if (follow->Member(kEOR)) {
        const BitSet viable = ComputeContextSensitiveRuleFollow();
        extended = follow->Or(&viable);
        extended.Remove(kEOR);
        used = &extended;
    }
    if (used->Member(input.LookAhead(1))) {
        ReportError(e);
        // Nothing is consumed: the missing symbol is taken as read and matching goes on with the
        // current one.
        return true;
    }
    return false;
}

void BaseRecognizer::RecoverFromMismatchedSet(IntStream& input,
                                                    const MismatchedSetException& e,
                                                    const BitSet* follow) {
    if (!RecoverFromMismatchedElement(input, e, follow)) throw e;
}

BitSet BaseRecognizer::CombineFollows(bool exact) const {
    BitSet result;
    for (auto it = FollowStack.rbegin(); it != FollowStack.rend(); ++it) {
        result.OrInPlace(*it);
        // The walk runs from the innermost rule outward. In exact mode a set without kEOR ends it,
        // since that rule must read more before its callers matter. With {A}, {B} and {C, kEOR}
        // pushed in that order, exact gives {B, C}, otherwise {A, B, C}.
        if (exact && !(*it)->Member(kEOR)) break;
    }
    result.Remove(kEOR);
    return result;
}

void BaseRecognizer::Recover(IntStream& input, const RecognitionException&) {
    // A repeated error at the same index means there was no progress since the last recovery, so
    // one symbol is dropped. Without this, a rule that keeps failing there could loop forever.
    if (LastErrorIndex == input.Index()) input.Consume();
    LastErrorIndex = input.Index();
    const BitSet followSet = ComputeErrorRecoverySet();
    BeginResync();
    ConsumeUntil(input, followSet);
    EndResync();
}

void BaseRecognizer::ConsumeUntil(IntStream& input, const BitSet& set) {
    for (int t = input.LookAhead(1); t != kEOF && !set.Member(t); t = input.LookAhead(1))
        input.Consume();
}

int BaseRecognizer::GetDecisionValue(int d, int k) const {
    // The key packs both numbers, so pairs stay distinct while k is from 0 to 255: d 3 and k 5
    // give 773. An absent pair reads as 0, just like a stored 0.
    const auto it = decisionValues_.find(d * 256 + k);
    return it == decisionValues_.end() ? 0 : it->second;
}

int BaseRecognizer::GetLoopCount(int d) const {
    const auto it = loopCounts_.find(d);
    return it == loopCounts_.end() ? 0 : it->second;
}

} // namespace bytrelle
