#pragma once
// Runs a script over a few bytes and returns the report lines of the result tree.
#include "model/BufferHexEditor.h"
#include "model/ByteStream.h"
#include "model/DsManager.h"
#include "model/RecordingUserInterface.h"
#include "model/TreeMgr.h"
#include "model/TreeReport.h"
#include "passes/AnalysisPipeline.h"

#include "hex/MemoryByteSource.h"

#include <sstream>
#include <string>
#include <vector>

namespace bytrelle::testing_support {

struct TApplied {
    bool ok = false;
    std::string report;        // the report lines after the root's
    std::vector<TUserMessage> messages;
    std::string error;         // of the evaluation
    std::int64_t position = 0; // in the data after the run
};

inline TApplied ApplyScript(const std::string& script, std::vector<std::uint8_t> bytes,
                            const TRunOptions& given = {}) {
    TRecordingUserInterface ui;
    TScopedUserInterface scope(ui);
    TBufferHexEditor hex;
    TTreeMgr tree(nullptr, nullptr, &hex);
    tree.LoadFromStream(MemoryByteSource(std::move(bytes)));
    tree.SyncDataStream();
    auto owned = std::make_unique<TDsManager>(&tree);
    TDsManager& manager = *owned;
    tree.SetManager(std::move(owned));
    tree.ResetTree();
    TApplied result;
    TRunOptions options = given;
    options.evaluationError = &result.error;
    result.ok = Apply(manager, script, options);
    std::ostringstream report;
    WriteTreeReport(tree, report);
    const std::string all = report.str();
    const size_t firstLine = all.find('\n');
    result.report = firstLine == std::string::npos ? "" : all.substr(firstLine + 1);
    result.messages = ui.Messages;
    result.position = tree.DataStream().Position();
    return result;
}

} // namespace bytrelle::testing_support
