#include "passes/AnalysisPipeline.h"

#include "model/DsManager.h"
#include "passes/StructID.h"
#include "passes/Validator.h"
#include "script/ScriptFrontEnd.h"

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

} // namespace

bool Check(TDsManager& manager, const std::string& script) {
    return ParseAndValidate(manager, script) != nullptr;
}

} // namespace bytrelle
