#pragma once
// Runs a script over a few bytes and returns the report lines of the result tree.
#include "result/TreeReport.h"
#include "session/DataSession.h"

#include <sstream>
#include <string>
#include <vector>

namespace bytrelle::testing_support {

struct AppliedScript {
    bool ok = false;           // the script passed its check
    std::string report;        // the report lines after the root's
    std::vector<std::string> notices; // lines of notice about the script
    std::string error;         // of the evaluation
    ScriptPosition where{-1, -1}; // of the statement or data item that failed
    std::int64_t position = 0; // in the data after the run
};

inline AppliedScript ApplyScript(const std::string& script, std::vector<std::uint8_t> bytes,
                            RunOptions options = {}) {
    AppliedScript result;
    options.notices = [&result](const std::string& line) { result.notices.push_back(line); };
    DataSession session;
    session.OpenBytes(std::move(bytes));
    const RunOutcome outcome = session.Apply(script, options);
    const Diagnostic& diagnostic = outcome.diagnostic;
    result.ok = !diagnostic.Rejected();
    if (diagnostic.kind == DiagnosticKind::Evaluation) {
        result.error = diagnostic.message;
        result.where = diagnostic.position;
    }
    std::ostringstream report;
    WriteTreeReport(session.Tree(), report);
    const std::string all = report.str();
    const size_t firstLine = all.find('\n');
    result.report = firstLine == std::string::npos ? "" : all.substr(firstLine + 1);
    result.position = outcome.position;
    return result;
}

} // namespace bytrelle::testing_support
