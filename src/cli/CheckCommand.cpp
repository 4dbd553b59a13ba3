// check SCRIPT: "Syntax Check Ok!", or the reason the script is rejected.
#include "cli/CliCommands.h"
#include "model/DsManager.h"
#include "model/IntegerLiterals.h"
#include "passes/AnalysisPipeline.h"
#include "script/ScriptSource.h"

#include <iostream>

namespace bytrelle::cli {

int RunCheck(const std::vector<std::string>& args, std::ostream& out) {
    ExpectArgs(args, 1, 1, "check SCRIPT");
    const TTrimmedScript script = TrimScript(LoadScriptText(args[0]));
    TDsManager manager;
    try {
        if (!Check(manager, script.text)) {
            const TScriptPosition at{manager.ErrorLine(), manager.ErrorColumn()};
            ReportScriptError(args[0], MapToUntrimmed(script, at), manager.ErrorMessage());
            return kExitRejected;
        }
    } catch (const EConvertError& e) {
        ReportScriptError(args[0], {-1, -1}, e.what());
        return kExitRejected;
    }
    out << "Syntax Check Ok!\n";
    return 0;
}

} // namespace bytrelle::cli
