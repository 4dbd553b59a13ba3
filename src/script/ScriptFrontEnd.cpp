#include "script/ScriptFrontEnd.h"

#include "script/TokenStream.h"
#include "script/DataScriptLexer.h"
#include "script/DataScriptParser.h"
#include "script/ScriptSource.h"

namespace bytrelle {

ParsedScript ParseScript(const std::string& text) {
    const TrimmedScript trimmed = TrimScript(text);
    auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream(trimmed.text));
    auto tokens = std::make_shared<CommonTokenStream>(lexer);
    DataScriptParser parser(tokens);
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
