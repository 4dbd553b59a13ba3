#pragma once
// Recognition errors: where the input stopped fitting the grammar, and what was expected.
#include "script/AntlrBitset.h"
#include "script/AntlrToken.h"
#include "script/AntlrTree.h"

#include <exception>
#include <optional>
#include <string>

namespace bytrelle {

class IIntStream;

class ERecognitionException : public std::exception {
public:
    // Records where the input stands now: the offending token, node or character and its
    // line and column. The input must outlive the exception's handling.
    explicit ERecognitionException(IIntStream* input);

    const char* what() const noexcept override { return Message.c_str(); }
    // The offending symbol's type: the token's, the node's or the character itself.
    int UnexpectedType() const;

    IIntStream* Input = nullptr;
    int Index = 0;
    mutable ITokenPtr Token; // a tree parser names the offending node through it
    ITreePtr Node;
    int Character = 0;
    int Line = 0;
    int Column = 0;
    bool ApproximateLineInfo = false;
    std::string Message;

private:
    void TakePositionFromNodes();
};

class EMismatchedTokenException : public ERecognitionException {
public:
    EMismatchedTokenException(int expecting, IIntStream* input);
    int Expecting;
};

class EMismatchedSetException : public ERecognitionException {
public:
    EMismatchedSetException(std::optional<TAntlrBitset> expecting, IIntStream* input);
    std::optional<TAntlrBitset> Expecting;
};

class EMismatchedRangeException : public ERecognitionException {
public:
    EMismatchedRangeException(int low, int high, IIntStream* input);
    int Low;
    int High;
};

class ENoViableAltException : public ERecognitionException {
public:
    ENoViableAltException(std::string description, int decisionNumber, int stateNumber,
                          IIntStream* input);
    std::string GrammarDecisionDescription;
    int DecisionNumber;
    int StateNumber;
};

class EEarlyExitException : public ERecognitionException {
public:
    EEarlyExitException(int decisionNumber, IIntStream* input);
    int DecisionNumber;
};

} // namespace bytrelle
