// tree SCRIPT: the syntax tree on one line, or the first syntax error at its place in the file.
#include "cli/CliCommands.h"
#include "script/ScriptFrontEnd.h"
#include "script/ScriptSource.h"

#include <iostream>

namespace bytrelle::cli {

int RunTree(const std::vector<std::string>& args, std::ostream& out) {
    ExpectArgs(args, 1, 1, "tree SCRIPT");
    const ParsedScript parsed = ParseScript(LoadScriptText(args[0]));
    if (!parsed.diagnostic.Ok()) {
        ReportDiagnostic(args[0], parsed.diagnostic);
        return kExitRejected;
    }
    out << parsed.tree->ToStringTree() << '\n';
    return 0;
}

} // namespace bytrelle::cli
