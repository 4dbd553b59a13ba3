#pragma once
// The state and machinery shared by lexers, parsers and tree parsers: follow sets, matching
// with single-token repair, resynchronisation, and the reporting chain (whose output is
// discarded: only the parser's first unrepaired error ever reaches the user).
#include "base/MessageCode.h"
#include "script/BitSet.h"
#include "script/RecognitionException.h"
#include "script/IntStream.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace bytrelle {

class BaseRecognizer {
public:
    BaseRecognizer();
    virtual ~BaseRecognizer() = default;

    virtual void Reset();
    virtual void ReportError(const RecognitionException& e);
    // The code of an error's message (base/MessageCode.h) and the message.
    virtual MessageCode GetErrorCode(const RecognitionException& e) const;
    virtual std::string GetErrorMessage(const RecognitionException& e,
                                        const std::vector<std::string>& tokenNames);
    virtual const std::vector<std::string>& GetTokenNames() const;
    virtual std::string GetGrammarFileName() const { return {}; }

    void DisplayRecognitionError(const std::vector<std::string>& tokenNames,
                                 const RecognitionException& e);
    std::string GetErrorHeader(const RecognitionException& e) const;
    virtual void EmitErrorMessage(const std::string&) {}
    static std::string GetTokenErrorDisplay(const TokenPtr& t);

    // Matches one symbol of type t; repairs a single surplus or missing symbol, else raises.
    void Match(IntStream& input, int t, const BitSet* follow);
    void Mismatch(IntStream& input, int t, const BitSet* follow);
    void RecoverFromMismatchedToken(IntStream& input, const MismatchedTokenException& e,
                                    int t, const BitSet* follow);
    bool RecoverFromMismatchedElement(IntStream& input, const RecognitionException& e,
                                      const BitSet* follow);
    void RecoverFromMismatchedSet(IntStream& input, const MismatchedSetException& e,
                                  const BitSet* follow);

    void PushFollow(const BitSet& set) {
        if (FollowStack.capacity() == 0) FollowStack.reserve(100); // room for deep nesting at once
        FollowStack.push_back(&set);
    }
    void PopFollow() { FollowStack.pop_back(); }
    BitSet CombineFollows(bool exact) const;
    BitSet ComputeContextSensitiveRuleFollow() const { return CombineFollows(true); }
    BitSet ComputeErrorRecoverySet() const { return CombineFollows(false); }

    // Resynchronises: skips input until a symbol that some active rule can continue with.
    void Recover(IntStream& input, const RecognitionException& e);
    void ConsumeUntil(IntStream& input, const BitSet& set);
    void BeginResync() {}
    void EndResync() {}

    void SetDecisionValue(int d, int k, int v) { decisionValues_[d * 256 + k] = v; }
    int GetDecisionValue(int d, int k) const;
    void SetLoopCount(int d, int n) { loopCounts_[d] = n; }
    int GetLoopCount(int d) const;

    std::vector<const BitSet*> FollowStack;
    bool ErrorRecovery = false;
    int LastErrorIndex = -1;
    bool Failed = false;
    int Backtracking = 0;

private:
    std::unordered_map<int, int> decisionValues_;
    std::unordered_map<int, int> loopCounts_;
};

} // namespace bytrelle
