#include "script/ScriptFrontEnd.h"

#include "script/AntlrTokenStream.h"
#include "script/DataScriptLexer.h"
#include "script/DataScriptParser.h"
#include "script/ScriptSource.h"

namespace bytrelle {

TParseOutcome ParseScript(const std::string& text) {
    auto lexer = std::make_shared<TDataScriptLexer>(MakeCharStream(text));
    auto tokens = std::make_shared<TAntlrCommonTokenStream>(lexer);
    TDataScriptParser parser(tokens);
    const auto result = parser.prog();
    TParseOutcome outcome;
    if (parser.HasError) {
        outcome.hasError = true;
        outcome.position = {parser.ErrorLine, parser.ErrorColumn};
        outcome.message = parser.ErrorMessage;
    } else {
        outcome.tree = result.Tree;
    }
    return outcome;
}

} // namespace bytrelle
