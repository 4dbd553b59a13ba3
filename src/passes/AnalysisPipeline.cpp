#include "passes/AnalysisPipeline.h"

#include "model/ByteStream.h"
#include "model/DsManager.h"
#include "model/TreeMgr.h"
#include "passes/DataGenerator.h"
#include "passes/StructID.h"
#include "passes/Validator.h"
#include "script/ScriptFrontEnd.h"

#include <chrono>

namespace bytrelle {
namespace {

// Parses and runs the structure and validation passes; the tree when both succeeded.
ITreePtr ParseAndValidate(TDsManager& manager, const std::string& script) {
    const TParseOutcome parsed = ParseScript(script);
    if (parsed.hasError) {
        manager.SetError(parsed.position.line, parsed.position.column, parsed.message);
        return nullptr;
    }
    TStructID structure(std::make_shared<TAntlrCommonTreeNodeStream>(parsed.tree));
    structure.SetManager(&manager);
    structure.program();
    TValidator validator(std::make_shared<TAntlrCommonTreeNodeStream>(parsed.tree));
    validator.SetManager(&manager);
    validator.program();
    if (manager.ErrorCode() != 0) {
        manager.SetErrorPosition(-1, -1);
        return nullptr;
    }
    return parsed.tree;
}

std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

// Two or more bytes left unread become one trailing node; a single byte does not.
void AddUnprocessedData(TTreeMgr& tree) {
    const TByteStream& data = tree.DataStream();
    const std::int64_t p = data.Position();
    const std::int64_t s = data.Size();
    if (p < s - 1)
        tree.AddLeaf("", "Unprocessed Data", dnkUnprocessed, static_cast<std::int32_t>(s),
                     static_cast<std::int32_t>(p), 0, 0, 0);
}

// Keeps the generator in the program-wide slot while it lives.
struct TActiveGenerator {
    explicit TActiveGenerator(TDataGenerator& generator) { SetActiveGenerator(&generator); }
    ~TActiveGenerator() { SetActiveGenerator(nullptr); }
    TActiveGenerator(const TActiveGenerator&) = delete;
    TActiveGenerator& operator=(const TActiveGenerator&) = delete;
};

} // namespace

bool Check(TDsManager& manager, const std::string& script) {
    return ParseAndValidate(manager, script) != nullptr;
}

bool Apply(TDsManager& manager, const std::string& script, const TRunOptions& options) {
    TTreeMgr* tree = manager.TreeMgr();
    if (tree) {
        manager.SetDataStream(&tree->DataStream());
        tree->DataStream().SetPosition(0);
    }
    const ITreePtr syntax = ParseAndValidate(manager, script);
    if (!syntax) return false;
    std::optional<TDataGenerator> generator;
    std::optional<TActiveGenerator> slot;
    if (manager.GenerateMode()) {
        generator.emplace(manager, manager.GetOption("endian") == "big", *manager.OutputStream(),
                          options.seed.value_or(ClockSeed()), options.maxSampleBytes);
        slot.emplace(*generator);
    }
    {
        TEval eval(std::make_shared<TAntlrCommonTreeNodeStream>(syntax), manager);
        eval.SetProgressHook(options.progress, options.progressInterval);
        const std::optional<std::string> error = eval.Run();
        if (error && options.evaluationError) *options.evaluationError = *error;
    }
    if (!manager.GenerateMode() && tree) AddUnprocessedData(*tree);
    return true;
}

void Generate(TDsManager& manager, const std::string& script, TByteStream& output,
              const TRunOptions& options) {
    manager.SetGenerateMode(true);
    manager.SetOutputStream(&output);
    struct TLeaveGenerateMode {
        TDsManager& manager;
        ~TLeaveGenerateMode() { manager.SetGenerateMode(false); }
    } leave{manager};
    Apply(manager, script, options);
}

} // namespace bytrelle
