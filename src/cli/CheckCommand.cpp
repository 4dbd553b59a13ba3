// check SCRIPT: "Syntax Check Ok!", or the reason the script is rejected.
#include "cli/CliCommands.h"
#include "script/ScriptSource.h"
#include "session/DataSession.h"

#include <iostream>

namespace bytrelle::cli {

int RunCheck(const std::vector<std::string>& args, std::ostream& out) {
    ExpectArgs(args, 1, 1, "check SCRIPT");
    const Diagnostic diagnostic = DataSession::Check(LoadScriptText(args[0]));
    if (!diagnostic.Ok()) {
        ReportDiagnostic(args[0], diagnostic);
        return kExitRejected;
    }
    out << "Syntax Check Ok!\n";
    return 0;
}

} // namespace bytrelle::cli
