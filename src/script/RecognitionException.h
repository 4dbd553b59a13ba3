#pragma once
// Recognition errors: where the input stopped fitting the grammar, and what was expected.
#include "script/BitSet.h"
#include "script/Token.h"
#include "script/Tree.h"

#include <exception>
#include <optional>
#include <string>

namespace bytrelle {

class IntStream;

class RecognitionException : public std::exception {
public:
    // Records where the input stands now: the offending token, node or character and its
    // line and column. The input must outlive the exception's handling.
    explicit RecognitionException(IntStream* input);

    const char* what() const noexcept override { return Message.c_str(); }
    // The offending symbol's type: the token's, the node's or the character itself.
    int UnexpectedType() const;

    IntStream* Input = nullptr;
    int Index = 0;
    mutable TokenPtr Token; // a tree parser names the offending node through it
    TreePtr Node;
    int Character = 0;
    int Line = 0;
    int Column = 0;
    bool ApproximateLineInfo = false;
    std::string Message;

private:
    void TakePositionFromNodes();
};

class MismatchedTokenException : public RecognitionException {
public:
    MismatchedTokenException(int expecting, IntStream* input);
    int Expecting;
};

class MismatchedSetException : public RecognitionException {
public:
    MismatchedSetException(std::optional<BitSet> expecting, IntStream* input);
    std::optional<BitSet> Expecting;
};

class MismatchedRangeException : public RecognitionException {
public:
    MismatchedRangeException(int low, int high, IntStream* input);
    int Low;
    int High;
};

class NoViableAltException : public RecognitionException {
public:
    NoViableAltException(std::string description, int decisionNumber, int stateNumber,
                          IntStream* input);
    std::string GrammarDecisionDescription;
    int DecisionNumber;
    int StateNumber;
};

class EarlyExitException : public RecognitionException {
public:
    EarlyExitException(int decisionNumber, IntStream* input);
    int DecisionNumber;
};

} // namespace bytrelle
