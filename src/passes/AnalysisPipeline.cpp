#include "passes/AnalysisPipeline.h"

#include "result/ByteStream.h"
#include "symbols/Analysis.h"
#include "symbols/IntegerLiterals.h"
#include "passes/PassMessages.h"
#include "passes/GeneratingReader.h"
#include "passes/DeclarationPass.h"
#include "passes/ValidationPass.h"
#include "script/ScriptFrontEnd.h"

#include <chrono>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>

namespace bytrelle {
namespace {

// Where a place in the parsed (trimmed) script stands in the script as given; unknown for a
// place that stands nowhere.
ScriptPosition PositionIn(const std::string& script, SourcePlace place) {
    if (place.Line <= 0) return {-1, -1};
    return MapToUntrimmed(TrimScript(script), {place.Line, place.Column});
}

// Parses and runs the structure and validation passes; the tree when both succeeded,
// otherwise the diagnostic says why.
TreePtr ParseAndValidate(Analysis& analysis, const std::string& script, Diagnostic& diagnostic) {
    ParsedScript parsed = ParseScript(script);
    if (!parsed.diagnostic.Ok()) {
        diagnostic = std::move(parsed.diagnostic);
        return nullptr;
    }
    // Both passes walk the tree flattened once: the validation starts where the declaration
    // pass started.
    const auto nodes = std::make_shared<CommonTreeNodeStream>(parsed.tree);
    DeclarationPass structure(nodes);
    structure.SetAnalysis(&analysis);
    structure.program();
    nodes->Seek(0);
    ValidationPass validator(nodes);
    validator.SetAnalysis(&analysis);
    validator.program();
    if (const CheckFailure& failure = analysis.Failure(); failure.Code != MessageCode::None) {
        diagnostic = {DiagnosticKind::Validation, failure.Code, failure.Message,
                      PositionIn(script, failure.Place)};
        return nullptr;
    }
    return parsed.tree;
}

// The same, with a literal that does not convert and a script too large for the memory
// reported as diagnostics too.
TreePtr CheckedTree(Analysis& analysis, const std::string& script, Diagnostic& diagnostic) {
    try {
        return ParseAndValidate(analysis, script, diagnostic);
    } catch (const ConversionError& e) {
        diagnostic = {DiagnosticKind::Conversion, MessageCode::InvalidInteger, e.what(),
                      PositionIn(script, e.Place)};
    } catch (const std::bad_alloc&) {
        diagnostic = {DiagnosticKind::Memory, MessageCode::CheckOutOfMemory,
                      std::string(PassMessage(MessageCode::CheckOutOfMemory)), {-1, -1}};
    }
    return nullptr;
}

// Where the text of a subtree begins in the parsed (trimmed) script: the first of its nodes'
// tokens; unknown when none of them stands at a place in the script.
ScriptPosition FirstPosition(const Tree& tree) {
    ScriptPosition first{-1, -1};
    const auto visit = [&first](const Tree& node, const auto& self) -> void {
        if (const TokenPtr& token = node.GetToken(); token && token->Line() > 0) {
            const ScriptPosition here{token->Line(), token->Column() + 1};
            if (first.line < 0 || here.line < first.line ||
                (here.line == first.line && here.column < first.column))
                first = here;
        }
        for (int i = 0; i < node.ChildCount(); ++i) self(*node.GetChild(i), self);
    };
    visit(tree, visit);
    return first;
}

std::uint32_t ClockSeed() {
    return static_cast<std::uint32_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
}

} // namespace

Diagnostic Check(Analysis& analysis, const std::string& script) {
    Diagnostic diagnostic;
    CheckedTree(analysis, script, diagnostic);
    return diagnostic;
}

RunOutcome Evaluate(Analysis& analysis, const std::string& script, const RunOptions& options,
                    const std::function<std::unique_ptr<DataReader>()>& makeReader) {
    RunOutcome done;
    const TreePtr syntax = CheckedTree(analysis, script, done.diagnostic);
    if (!syntax) return done;
    const std::unique_ptr<DataReader> reader = makeReader();
    Evaluator eval(*syntax, analysis, *reader);
    eval.SetProgressHook(options.progress, options.progressInterval);
    std::optional<std::string> error = eval.Run();
    done.fields = eval.FieldsRead();
    if (error) {
        ScriptPosition position{-1, -1};
        if (const Tree* failed = eval.FailedAt())
            position = MapToUntrimmed(TrimScript(script), FirstPosition(*failed));
        done.diagnostic = {DiagnosticKind::Evaluation, eval.FailureCode(), std::move(*error), position};
    }
    return done;
}

Diagnostic Generate(Analysis& analysis, const std::string& script, ByteStream& output,
                    const RunOptions& options) {
    // The reader is made once the check has set the options that give the byte order.
    return Evaluate(analysis, script, options, [&] {
        return std::make_unique<GeneratingReader>(analysis, output,
                                                  options.seed.value_or(ClockSeed()),
                                                  options.maxSampleBytes);
    }).diagnostic;
}

} // namespace bytrelle
