#include "script/ScriptFrontEnd.h"

#include "script/AntlrTokenStream.h"
#include "script/DataScriptLexer.h"
#include "script/DataScriptParser.h"
#include "script/ScriptSource.h"

namespace bytrelle {

ParsedScript ParseScript(const std::string& text) {
    const TTrimmedScript trimmed = TrimScript(text);
    auto lexer = std::make_shared<TDataScriptLexer>(MakeCharStream(trimmed.text));
    auto tokens = std::make_shared<TAntlrCommonTokenStream>(lexer);
    TDataScriptParser parser(tokens);
    const auto result = parser.prog();
    ParsedScript parsed;
    if (parser.HasError) {
        parsed.diagnostic.kind = DiagnosticKind::Syntax;
        parsed.diagnostic.position =
            MapToUntrimmed(trimmed, {parser.ErrorLine, parser.ErrorColumn});
        parsed.diagnostic.message = parser.ErrorMessage;
    } else {
        parsed.tree = result.Tree;
    }
    return parsed;
}

} // namespace bytrelle
