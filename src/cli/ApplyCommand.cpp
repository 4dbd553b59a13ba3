// apply SCRIPT DATA... [--json | --csv | --quiet] [--timeout SECONDS]: decodes each data file
// with the script and prints its result tree (the root bears the file's name). With several
// files, --json prints one JSON document per line, --csv one header and the rows of every tree,
// --quiet one line per file starting with its path, and an evaluation error names the data file
// it stopped in; the exit status is the worst of all files. SIGINT, SIGTERM or the timeout
// cancel the evaluation under way like an error of its own ("Evaluation cancelled"), and no
// further file is decoded.
#include "cli/CliCommands.h"
#include "cli/EvaluationWatch.h"
#include "result/TreeExport.h"
#include "result/TreeReport.h"
#include "script/ScriptSource.h"
#include "session/DataSession.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <optional>
#include <utility>

namespace bytrelle::cli {
namespace {

const std::string kSynopsis = "apply SCRIPT DATA... [--json | --csv | --quiet]";

struct ApplyArgs {
    std::string script;
    std::vector<std::string> data;
    std::string form; // "", "--json", "--csv" or "--quiet"
    std::optional<EvaluationWatch::Clock::duration> timeout;
};

// The form and the timeout may stand anywhere after the script, so that `xargs` can append
// data files.
ApplyArgs ParseApplyArgs(const std::vector<std::string>& args) {
    ApplyArgs parsed;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (parsed.script.empty()) {
            parsed.script = arg;
        } else if (arg == "--json" || arg == "--csv" || arg == "--quiet") {
            if (!parsed.form.empty()) throw UsageError("usage: bytrelle-cli " + kSynopsis);
            parsed.form = arg;
        } else if (arg == "--timeout" && i + 1 < args.size() && !parsed.timeout) {
            parsed.timeout = ParseTimeout(args[++i]);
        } else if (arg.starts_with("--")) {
            throw UsageError("usage: bytrelle-cli " + kSynopsis);
        } else {
            parsed.data.push_back(arg);
        }
    }
    if (parsed.data.empty()) throw UsageError("usage: bytrelle-cli " + kSynopsis);
    return parsed;
}

void PrintTree(const ResultTree& tree, const RunOutcome& outcome, const ApplyArgs& args,
               const std::string& data, std::ostream& out) {
    if (args.form == "--quiet") {
        if (args.data.size() > 1) out << data << ": ";
        out << "nodes=" << tree.NodeCount() << " read=" << outcome.position
            << " size=" << tree.DataSize() << '\n';
    } else if (args.form == "--json") {
        WriteJsonTree(tree, out);
    } else if (args.form == "--csv") {
        WriteCsvRows(tree, out);
    } else {
        WriteTreeReport(tree, out);
    }
    out.flush();
}

} // namespace

int RunApply(const std::vector<std::string>& args, std::ostream& out) {
    const ApplyArgs parsed = ParseApplyArgs(args);
    const std::string script = LoadScriptText(parsed.script);
    const bool several = parsed.data.size() > 1;
    EvaluationWatch watch(parsed.timeout);
    int worst = 0;
    bool headerWritten = false; // the CSV header, before the first tree
    for (const std::string& data : parsed.data) {
        DataSession session;
        try {
            session.OpenFile(data);
        } catch (const std::exception& e) {
            if (!several) throw;
            std::cerr << "bytrelle-cli: " << e.what() << '\n';
            worst = std::max(worst, kExitUsage);
            continue;
        }
        const auto size = static_cast<std::int64_t>(session.Document().DataSize());
        RunOutcome outcome = session.Apply(script, watch.Start(data, size));
        Diagnostic& diagnostic = outcome.diagnostic;
        watch.Finish();
        if (diagnostic.Rejected()) { // the same for every file
            ReportDiagnostic(parsed.script, diagnostic);
            return kExitRejected;
        }
        if (parsed.form == "--csv" && !std::exchange(headerWritten, true)) WriteCsvHeader(out);
        PrintTree(session.Tree(), outcome, parsed, data, out);
        if (!diagnostic.Ok()) {
            if (several) diagnostic.message += " (decoding " + data + ")";
            ReportDiagnostic(parsed.script, diagnostic);
            worst = std::max(worst, kExitStopped);
            if (watch.StopAsked()) break;
        }
    }
    return worst;
}

} // namespace bytrelle::cli
