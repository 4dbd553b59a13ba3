// apply SCRIPT DATA [--json | --quiet]: decodes the data file with the script and prints the
// result tree.
#include "cli/CliCommands.h"
#include "cli/CliUserInterface.h"
#include "cli/JsonTree.h"
#include "model/BufferHexEditor.h"
#include "model/DsManager.h"
#include "model/TreeMgr.h"
#include "model/TreeReport.h"
#include "passes/AnalysisPipeline.h"
#include "script/ScriptSource.h"

#include <iostream>

namespace bytrelle::cli {

int RunApply(const std::vector<std::string>& args, std::ostream& out) {
    const std::string synopsis = "apply SCRIPT DATA [--json | --quiet]";
    ExpectArgs(args, 2, 3, synopsis);
    const std::string form = args.size() == 3 ? args[2] : "";
    if (!form.empty() && form != "--json" && form != "--quiet") throw UsageError("usage: bytrelle-cli " + synopsis);
    const TTrimmedScript script = TrimScript(LoadScriptText(args[0]));

    TCliUserInterface ui;
    TScopedUserInterface scope(ui);
    TBufferHexEditor hex;
    TTreeMgr tree(nullptr, nullptr, &hex);
    tree.LoadFromFile(args[1]);
    tree.SyncDataStream();
    auto owned = std::make_unique<TDsManager>(&tree);
    TDsManager& manager = *owned;
    tree.SetManager(std::move(owned));
    tree.ResetTree();

    std::string evaluationError;
    TRunOptions options;
    options.evaluationError = &evaluationError;
    if (!RunAccepted(args[0], script, manager, [&] { return Apply(manager, script.text, options); }))
        return kExitRejected;

    if (form == "--quiet")
        out << "nodes=" << tree.NodeCount() << " read=" << tree.DataStream().Position()
            << " size=" << tree.DataStream().Size() << '\n';
    else if (form == "--json")
        WriteJsonTree(tree, out);
    else
        WriteTreeReport(tree, out);
    out.flush();
    if (!evaluationError.empty()) {
        ReportScriptError(args[0], {-1, -1}, evaluationError);
        return kExitStopped;
    }
    return 0;
}

} // namespace bytrelle::cli
