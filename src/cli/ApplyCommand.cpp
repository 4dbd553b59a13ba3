// apply SCRIPT DATA [--json | --quiet]: decodes the data file with the script and prints the
// result tree.
#include "cli/CliCommands.h"
#include "cli/JsonTree.h"
#include "result/TreeReport.h"
#include "script/ScriptSource.h"
#include "session/DataSession.h"

#include <iostream>

namespace bytrelle::cli {

int RunApply(const std::vector<std::string>& args, std::ostream& out) {
    const std::string synopsis = "apply SCRIPT DATA [--json | --quiet]";
    ExpectArgs(args, 2, 3, synopsis);
    const std::string form = args.size() == 3 ? args[2] : "";
    if (!form.empty() && form != "--json" && form != "--quiet") throw UsageError("usage: bytrelle-cli " + synopsis);
    const std::string script = LoadScriptText(args[0]);

    DataSession session;
    session.OpenFile(args[1]);
    const Diagnostic diagnostic = session.Apply(script);
    if (diagnostic.Rejected()) {
        ReportDiagnostic(args[0], diagnostic);
        return kExitRejected;
    }

    const ResultTree& tree = session.Tree();
    if (form == "--quiet")
        out << "nodes=" << tree.NodeCount() << " read=" << tree.DataStream().Position()
            << " size=" << tree.DataStream().Size() << '\n';
    else if (form == "--json")
        WriteJsonTree(tree, out);
    else
        WriteTreeReport(tree, out);
    out.flush();
    if (!diagnostic.Ok()) {
        ReportDiagnostic(args[0], diagnostic);
        return kExitStopped;
    }
    return 0;
}

} // namespace bytrelle::cli
