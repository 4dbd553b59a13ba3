#pragma once
// The front end parses the script trimmed of blanks and control characters at both ends.
// Positions it reports are mapped back to the text the user sees.
#include <string>

namespace bytrelle {

struct TrimmedScript {
    std::string text;    // what the front end parses
    std::string leading; // what was trimmed at the start
};

TrimmedScript TrimScript(const std::string& text);

struct ScriptPosition {
    int line;   // from 1; 0 for the end of input; -1 when unknown
    int column; // from 1
};

// Maps a position in the trimmed text to the same place in the untrimmed text. Lines start
// after the character that follows a carriage return, as the character stream counts them.
ScriptPosition MapToUntrimmed(const TrimmedScript& script, ScriptPosition trimmed);

} // namespace bytrelle
