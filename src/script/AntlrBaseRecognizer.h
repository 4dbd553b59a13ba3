#pragma once
// The state and machinery shared by lexers, parsers and tree parsers: follow sets, matching
// with single-token repair, resynchronisation, and the reporting chain (whose output is
// discarded: only the parser's first unrepaired error ever reaches the user).
#include "script/AntlrBitset.h"
#include "script/AntlrExceptions.h"
#include "script/IntStream.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace bytrelle {

class TAntlrBaseRecognizer {
public:
    TAntlrBaseRecognizer();
    virtual ~TAntlrBaseRecognizer() = default;

    virtual void Reset();
    virtual void ReportError(const ERecognitionException& e);
    virtual std::string GetErrorMessage(const ERecognitionException& e,
                                        const std::vector<std::string>& tokenNames);
    virtual const std::vector<std::string>& GetTokenNames() const;
    virtual std::string GetGrammarFileName() const { return {}; }

    void DisplayRecognitionError(const std::vector<std::string>& tokenNames,
                                 const ERecognitionException& e);
    std::string GetErrorHeader(const ERecognitionException& e) const;
    virtual void EmitErrorMessage(const std::string&) {}
    static std::string GetTokenErrorDisplay(const ITokenPtr& t);

    // Matches one symbol of type t; repairs a single surplus or missing symbol, else raises.
    void Match(IIntStream& input, int t, const TAntlrBitset* follow);
    void Mismatch(IIntStream& input, int t, const TAntlrBitset* follow);
    void RecoverFromMismatchedToken(IIntStream& input, const EMismatchedTokenException& e,
                                    int t, const TAntlrBitset* follow);
    bool RecoverFromMismatchedElement(IIntStream& input, const ERecognitionException& e,
                                      const TAntlrBitset* follow);
    void RecoverFromMismatchedSet(IIntStream& input, const EMismatchedSetException& e,
                                  const TAntlrBitset* follow);

    void PushFollow(const TAntlrBitset& set) { FollowStack.push_back(&set); }
    void PopFollow() { FollowStack.pop_back(); }
    TAntlrBitset CombineFollows(bool exact) const;
    TAntlrBitset ComputeContextSensitiveRuleFollow() const { return CombineFollows(true); }
    TAntlrBitset ComputeErrorRecoverySet() const { return CombineFollows(false); }

    // Resynchronises: skips input until a symbol that some active rule can continue with.
    void Recover(IIntStream& input, const ERecognitionException& e);
    void ConsumeUntil(IIntStream& input, const TAntlrBitset& set);
    void BeginResync() {}
    void EndResync() {}

    void SetDecisionValue(int d, int k, int v) { decisionValues_[d * 256 + k] = v; }
    int GetDecisionValue(int d, int k) const;
    void SetLoopCount(int d, int n) { loopCounts_[d] = n; }
    int GetLoopCount(int d) const;

    std::vector<const TAntlrBitset*> FollowStack;
    bool ErrorRecovery = false;
    int LastErrorIndex = -1;
    bool Failed = false;
    int Backtracking = 0;

private:
    std::unordered_map<int, int> decisionValues_;
    std::unordered_map<int, int> loopCounts_;
};

} // namespace bytrelle
