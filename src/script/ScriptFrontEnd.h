#pragma once
// The front end in one call: script text to syntax tree, or the first syntax error.
#include "script/AntlrTree.h"
#include "script/ScriptTrim.h"

#include <string>

namespace bytrelle {

struct TParseOutcome {
    ITreePtr tree;            // the syntax tree; nothing when the parse failed
    bool hasError = false;
    TScriptPosition position; // of the error, in the text that was parsed
    std::string message;
};

// Parses text as it stands (the caller trims it first, as every command does).
TParseOutcome ParseScript(const std::string& text);

} // namespace bytrelle
