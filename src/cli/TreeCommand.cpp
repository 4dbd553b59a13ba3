// tree SCRIPT: the syntax tree on one line, or the first syntax error at its place in the file.
#include "cli/CliCommands.h"
#include "script/ScriptFrontEnd.h"
#include "script/ScriptSource.h"

#include <iostream>

namespace bytrelle::cli {

int RunTree(const std::vector<std::string>& args, std::ostream& out) {
    ExpectArgs(args, 1, 1, "tree SCRIPT");
    const TTrimmedScript script = TrimScript(LoadScriptText(args[0]));
    const TParseOutcome parsed = ParseScript(script.text);
    if (parsed.hasError) {
        ReportScriptError(args[0], MapToUntrimmed(script, parsed.position), parsed.message);
        return kExitRejected;
    }
    out << parsed.tree->ToStringTree() << '\n';
    return 0;
}

} // namespace bytrelle::cli
