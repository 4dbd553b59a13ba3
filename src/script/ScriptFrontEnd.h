#pragma once
// The front end in one call: script text to syntax tree, or the first syntax error.
#include "script/Tree.h"
#include "script/Diagnostic.h"

#include <string>

namespace bytrelle {

struct ParsedScript {
    TreePtr tree;         // the syntax tree; nothing when the parse failed
    Diagnostic diagnostic; // the syntax error, if any
};

// Parses the text trimmed of blanks and control characters at both ends (as every command
// does). A text that parses without line comments and calls of built-in functions is read so;
// only one that does not is read with them. The syntax error is the lexer's first error or the
// parser's, whichever stands first in the text; its position is mapped back to the text as
// given.
ParsedScript ParseScript(const std::string& text);

} // namespace bytrelle
