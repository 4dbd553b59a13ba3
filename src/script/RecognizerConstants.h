#pragma once
// Symbol codes and channels shared by every recognizer.
#include <string_view>

namespace bytrelle {

constexpr int kEOF = -1;       // end of input: past the end of any stream
constexpr int kInvalid = 0;    // invalid token type; type of a node without a token
constexpr int kEOR = 1;        // end-of-rule marker inside follow sets
constexpr int kDOWN = 2;       // navigation node: the children of the previous node follow
constexpr int kUP = 3;         // navigation node: the children of the current parent end
constexpr int kDefaultChannel = 0;
constexpr int kHiddenChannel = 99;

// The names of the symbols 0 to kUP, as recognizers report them; a grammar's types follow.
constexpr std::string_view kSymbolNames[] = {"<invalid>", "<EOR>", "<DOWN>", "<UP>"};

} // namespace bytrelle
