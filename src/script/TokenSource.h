#pragma once
// Where a token stream's tokens come from: a lexer, one token at a time.
#include "script/Token.h"

namespace bytrelle {

class TokenSource {
public:
    virtual ~TokenSource() = default;
    // The next token; one of type kEOF at the end of input.
    virtual Token NextToken() = 0;
    virtual void Reset() = 0;
};

} // namespace bytrelle
