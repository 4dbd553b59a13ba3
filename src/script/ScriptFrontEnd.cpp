#include "script/ScriptFrontEnd.h"

#include "script/TokenStream.h"
#include "script/DataScriptLexer.h"
#include "script/DataScriptParser.h"
#include "script/ScriptSource.h"

#include <algorithm>

namespace bytrelle {
namespace {

// Whether a position comes before another in the text; the end of input (line 0) is last.
bool Before(ScriptPosition a, ScriptPosition b) {
    if (a.line <= 0) return false;
    if (b.line <= 0) return true;
    return a.line != b.line ? a.line < b.line : a.column < b.column;
}

// The tokens of the trimmed text, with or without line comments, read as far as a parser
// asks; and the lexer that reads them (it offers the first lexical error).
struct LexedScript {
    std::shared_ptr<DataScriptLexer> lexer;
    std::shared_ptr<TokenBuffer> tokens;
};

LexedScript Lex(const TrimmedScript& trimmed, bool lineComments) {
    auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream(trimmed.text));
    lexer->LineComments = lineComments;
    const auto expected = std::min<std::size_t>(trimmed.text.size() + 1, TokenBuffer::kMaxChunkSize);
    return {lexer, std::make_shared<TokenBuffer>(lexer, static_cast<int>(expected))};
}

// Parses the tokens with calls, or as scripts were read before them; sawCallSyntax tells
// whether the parser met a name followed by "(", the only place where the two readings part.
ParsedScript Parse(const LexedScript& lexed, const TrimmedScript& trimmed, bool extended,
                   bool& sawCallSyntax) {
    DataScriptParser parser(std::make_shared<CommonTokenStream>(lexed.tokens));
    parser.Calls = extended;
    const auto result = parser.prog();
    sawCallSyntax = parser.SawCallSyntax;
    ParsedScript parsed;
    const Diagnostic& lexical = lexed.lexer->Error();
    const Diagnostic& syntactic = parser.Error();
    if (syntactic.Ok() && lexical.Ok()) {
        parsed.tree = result.Tree;
        return parsed;
    }
    // The lexer has read as far as the parser looked: a lexical error not met yet stands
    // after the parser's error. Of the two, the one that stands first in the text is the
    // script's.
    const bool lexerFirst =
        !lexical.Ok() && (syntactic.Ok() || !Before(syntactic.position, lexical.position));
    parsed.diagnostic = lexerFirst ? lexical : syntactic;
    parsed.diagnostic.position = MapToUntrimmed(trimmed, parsed.diagnostic.position);
    return parsed;
}

} // namespace

// A script is read first as scripts were before line comments and calls, so one accepted then
// keeps its tree (a repair included); only one rejected that way is read with them. Without
// "//" in the text, line comments change no token, and the tokens read for the first parse
// serve the second, which reads on from where the first stopped if it must — unless the first
// let go of tokens behind it; then the text is read again. Without "//" and without a name
// followed by "(" up to where the first reading stopped, the second would take the same steps
// to the same error: it is not made.
ParsedScript ParseScript(const std::string& text) {
    const TrimmedScript trimmed = TrimScript(text);
    LexedScript lexed = Lex(trimmed, false);
    bool sawCallSyntax = false;
    ParsedScript parsed = Parse(lexed, trimmed, false, sawCallSyntax);
    if (parsed.tree) return parsed;
    const bool lineComments = trimmed.text.find("//") != std::string::npos;
    if (!lineComments && !sawCallSyntax) return parsed;
    if (lineComments || lexed.tokens->FirstKept() > 0) {
        lexed = {}; // the tokens without line comments are not needed any more
        lexed = Lex(trimmed, true);
    }
    return Parse(lexed, trimmed, true, sawCallSyntax);
}

} // namespace bytrelle
