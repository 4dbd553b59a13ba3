#include "passes/DecodingRun.h"

#include "passes/DecodingReader.h"
#include "result/ResultTree.h"
#include "result/TreeBuilder.h"
#include "symbols/Messages.h"

#include <memory>
#include <new>

namespace bytrelle {

DecodingRun::DecodingRun(Analysis& analysis, ResultTree& tree) : analysis_(analysis), tree_(tree) {
    if (tree.Data()) input_.Attach(tree.Data());
}

RunOutcome DecodingRun::Run(const std::string& script, const RunOptions& options) {
    RunOutcome done = Evaluate(analysis_, script, options, [this] {
        return std::make_unique<DecodingReader>(analysis_, tree_, input_);
    });
    if (!done.diagnostic.Rejected()) AddUnprocessedData(done);
    done.position = input_.Position();
    return done;
}

// Two or more bytes left unread become one trailing node; a single byte does not. Unread
// means behind the final reading position, also when the script jumped back before it ended.
// Memory may run out here as well, right after an evaluation that used it up: the tree then
// stays without the node, and an evaluation that had ended well reports it.
void DecodingRun::AddUnprocessedData(RunOutcome& done) {
    const std::int64_t p = input_.Position();
    const std::int64_t s = input_.Size();
    if (p >= s - 1) return;
    try {
        TreeBuilder(tree_, input_).AddLeaf("", SymbolMessage(MessageCode::UnprocessedData),
                                           NodeKind::Unprocessed, s, p, 0, 0, 0);
    } catch (const std::bad_alloc&) {
        if (done.diagnostic.Ok())
            done.diagnostic = {DiagnosticKind::Evaluation, MessageCode::EvaluationOutOfMemory,
                               Evaluator::OutOfMemoryMessage(done.fields), {-1, -1}};
    }
}

} // namespace bytrelle
