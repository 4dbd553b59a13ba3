// check SCRIPT: "Syntax Check Ok!", or the reason the script is rejected.
#include "cli/CliCommands.h"
#include "model/DsManager.h"
#include "passes/AnalysisPipeline.h"
#include "script/ScriptSource.h"

#include <iostream>

namespace bytrelle::cli {

int RunCheck(const std::vector<std::string>& args, std::ostream& out) {
    ExpectArgs(args, 1, 1, "check SCRIPT");
    const TTrimmedScript script = TrimScript(LoadScriptText(args[0]));
    TDsManager manager;
    if (!RunAccepted(args[0], script, manager, [&] { return Check(manager, script.text); }))
        return kExitRejected;
    out << "Syntax Check Ok!\n";
    return 0;
}

} // namespace bytrelle::cli
