#include "passes/AnalysisPipeline.h"

#include "result/ByteStream.h"
#include "symbols/Analysis.h"
#include "symbols/IntegerLiterals.h"
#include "result/ResultTree.h"
#include "result/TreeBuilder.h"
#include "passes/DecodingReader.h"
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

constexpr const char* kCheckOutOfMemory = "Out of memory while checking the script";

// Parses and runs the structure and validation passes; the tree when both succeeded,
// otherwise the diagnostic says why.
TreePtr ParseAndValidate(Analysis& manager, const std::string& script, Diagnostic& diagnostic) {
    ParsedScript parsed = ParseScript(script);
    if (!parsed.diagnostic.Ok()) {
        manager.SetError(parsed.diagnostic.position.line, parsed.diagnostic.position.column,
                         parsed.diagnostic.message);
        diagnostic = std::move(parsed.diagnostic);
        return nullptr;
    }
    // Both passes walk the tree flattened once: the validation starts where the declaration
    // pass started.
    const auto nodes = std::make_shared<CommonTreeNodeStream>(parsed.tree);
    DeclarationPass structure(nodes);
    structure.SetManager(&manager);
    structure.program();
    nodes->Seek(0);
    ValidationPass validator(nodes);
    validator.SetManager(&manager);
    validator.program();
    if (manager.ErrorCode() != AnalysisError::None) {
        ScriptPosition position{-1, -1};
        if (manager.CheckLine() > 0)
            position = MapToUntrimmed(TrimScript(script),
                                      {manager.CheckLine(), manager.CheckColumn()});
        manager.SetErrorPosition(position.line, position.column);
        diagnostic = {DiagnosticKind::Validation, manager.ErrorMessage(), position};
        return nullptr;
    }
    return parsed.tree;
}

// The same, with a literal that does not convert and a script too large for the memory
// reported as diagnostics too.
TreePtr CheckedTree(Analysis& manager, const std::string& script, Diagnostic& diagnostic) {
    try {
        return ParseAndValidate(manager, script, diagnostic);
    } catch (const ConversionError& e) {
        diagnostic = {DiagnosticKind::Conversion, e.what(), {-1, -1}};
    } catch (const std::bad_alloc&) {
        diagnostic = {DiagnosticKind::Memory, kCheckOutOfMemory, {-1, -1}};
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


// What an evaluation ended with, and the fields it read or generated.
struct Evaluation {
    Diagnostic diagnostic;
    std::int64_t fields = 0;
};

// Check, then the evaluation with the reader that makeReader makes once the check passed.
Evaluation Evaluate(Analysis& manager, const std::string& script, const RunOptions& options,
                    const std::function<std::unique_ptr<DataReader>()>& makeReader) {
    Evaluation done;
    const TreePtr syntax = CheckedTree(manager, script, done.diagnostic);
    if (!syntax) return done;
    const std::unique_ptr<DataReader> reader = makeReader();
    Evaluator eval(*syntax, manager, *reader);
    eval.SetProgressHook(options.progress, options.progressInterval);
    std::optional<std::string> error = eval.Run();
    done.fields = eval.FieldsRead();
    if (error) {
        ScriptPosition position{-1, -1};
        if (const Tree* failed = eval.FailedAt())
            position = MapToUntrimmed(TrimScript(script), FirstPosition(*failed));
        done.diagnostic = {DiagnosticKind::Evaluation, std::move(*error), position};
    }
    return done;
}

// Two or more bytes left unread become one trailing node; a single byte does not. Unread
// means behind the final reading position, also when the script jumped back before it ended.
// Memory may run out here as well, right after an evaluation that used it up: the tree then
// stays without the node, and an evaluation that had ended well reports it.
void AddUnprocessedData(ResultTree& tree, Evaluation& done) {
    const ByteStream& data = tree.DataStream();
    const std::int64_t p = data.Position();
    const std::int64_t s = data.Size();
    if (p >= s - 1) return;
    try {
        TreeBuilder(tree).AddLeaf("", "Unprocessed Data", NodeKind::Unprocessed, s, p, 0, 0, 0);
    } catch (const std::bad_alloc&) {
        if (done.diagnostic.Ok())
            done.diagnostic = {DiagnosticKind::Evaluation,
                               Evaluator::OutOfMemoryMessage(done.fields), {-1, -1}};
    }
}

} // namespace

Diagnostic Check(Analysis& manager, const std::string& script) {
    Diagnostic diagnostic;
    CheckedTree(manager, script, diagnostic);
    return diagnostic;
}

Diagnostic Apply(Analysis& manager, const std::string& script, const RunOptions& options) {
    ResultTree* tree = manager.Tree();
    if (!tree) throw std::logic_error("an apply needs a result tree");
    manager.SetDataStream(&tree->DataStream());
    tree->DataStream().SetPosition(0);
    Evaluation done = Evaluate(manager, script, options, [&manager] {
        return std::make_unique<DecodingReader>(manager);
    });
    if (!done.diagnostic.Rejected()) AddUnprocessedData(*tree, done);
    return done.diagnostic;
}

Diagnostic Generate(Analysis& manager, const std::string& script, ByteStream& output,
                    const RunOptions& options) {
    // The reader is made once the check has set the options that give the byte order.
    return Evaluate(manager, script, options, [&] {
        return std::make_unique<GeneratingReader>(manager, output,
                                                  options.seed.value_or(ClockSeed()),
                                                  options.maxSampleBytes);
    }).diagnostic;
}

} // namespace bytrelle
