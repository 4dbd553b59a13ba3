#include "script/ScriptFrontEnd.h"

#include "script/TokenStream.h"
#include "script/DataScriptLexer.h"
#include "script/DataScriptParser.h"
#include "script/ScriptSource.h"

namespace bytrelle {
namespace {

// Whether a position comes before another in the text; the end of input (line 0) is last.
bool Before(ScriptPosition a, ScriptPosition b) {
    if (a.line <= 0) return false;
    if (b.line <= 0) return true;
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// Reads the trimmed text with line comments and calls, or as scripts were read before them.
ParsedScript Parse(const TrimmedScript& trimmed, bool extended) {
    auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream(trimmed.text));
    lexer->LineComments = extended;
    auto tokens = std::make_shared<CommonTokenStream>(lexer);
    DataScriptParser parser(tokens);
    parser.Calls = extended;
    const auto result = parser.prog();
    ParsedScript parsed;
    if (!parser.HasError && !lexer->HasError) {
        parsed.tree = result.Tree;
        return parsed;
    }
    // The whole script is lexed before the parser matches its first token, so both errors
    // are known here; the one that stands first in the text is the script's.
    const ScriptPosition lexical{lexer->ErrorLine, lexer->ErrorColumn};
    const ScriptPosition syntactic{parser.ErrorLine, parser.ErrorColumn};
    const bool lexerFirst = lexer->HasError && (!parser.HasError || !Before(syntactic, lexical));
    parsed.diagnostic.kind = DiagnosticKind::Syntax;
    parsed.diagnostic.position = MapToUntrimmed(trimmed, lexerFirst ? lexical : syntactic);
    parsed.diagnostic.message = lexerFirst ? lexer->ErrorMessage : parser.ErrorMessage;
    return parsed;
}

} // namespace

// A script is read first as scripts were before line comments and calls, so one accepted then
// keeps its tree (a repair included); only one rejected that way is read with them.
ParsedScript ParseScript(const std::string& text) {
    const TrimmedScript trimmed = TrimScript(text);
    ParsedScript parsed = Parse(trimmed, false);
    return parsed.tree ? parsed : Parse(trimmed, true);
}

} // namespace bytrelle
