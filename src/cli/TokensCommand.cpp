// tokens SCRIPT: one line per token, every channel, with its 0-based column.
#include "cli/CliCommands.h"
#include "script/TokenStream.h"
#include "script/DataScriptLexer.h"
#include "script/ScriptSource.h"

namespace bytrelle::cli {
namespace {

// Keeps each token on one output line: a token holding a line feed prints a backslash and an n
// instead of breaking the line.
std::string EscapeControls(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\r') out += "\\r";
        else if (c == '\n') out += "\\n";
        else if (c == '\t') out += "\\t";
        else out += c;
    }
    return out;
}

} // namespace

int RunTokens(const std::vector<std::string>& args, std::ostream& out) {
    ExpectArgs(args, 1, 1, "tokens SCRIPT");
    // A local declared before the lexer and the token stream, so the text is destroyed after both
    // of them.
    const std::string text = LoadScriptText(args[0]);
    auto lexer = std::make_shared<DataScriptLexer>(MakeCharStream(text));
    CommonTokenStream tokens(lexer);
    for (int i = 0; i < tokens.Size(); ++i) {
        const TokenPtr token = tokens.Get(i);
        // The escaped text goes in as an argument; the token itself is not changed.
        out << token->ToStringWithText(EscapeControls(token->Text())) << " col:"
            << token->Column() << '\n';
    }
    return 0;
}

} // namespace bytrelle::cli
