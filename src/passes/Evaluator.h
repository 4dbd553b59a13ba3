#pragma once
// The evaluator: executes the script's statements against the data. Data definitions read
// elements through the data reader (or generate them); variables carry values between
// statements. Constructs that run a child later, again or not at all pass it first and
// re-walk it through the node stream's GetNodeIndex, Push and Pop.
#include "passes/DataReader.h"
#include "passes/TreePass.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace bytrelle {

struct ScriptVariable;

// How far an evaluation has come: the data position reached and the fields (elements) read or
// generated so far.
struct EvaluationProgress {
    std::int64_t position = 0;
    std::int64_t fields = 0;
};

class Evaluator : public TreePass {
public:
    // Asked when the evaluation starts and then every few thousand steps with the progress
    // made; true cancels. A statement is a step, so a loop that reads nothing is asked too.
    using ProgressHook = std::function<bool(const EvaluationProgress& reached)>;
    static constexpr int kProgressInterval = 4096;

    // Data items go to the reader: decoded into the tree, or generated as sample data.
    Evaluator(std::shared_ptr<IndexedTreeNodeStream> input, Analysis& manager, DataReader& reader);

    // The hook is asked every interval steps.
    void SetProgressHook(ProgressHook hook, std::int32_t interval = kProgressInterval) {
        progress_ = std::move(hook);
        progressInterval_ = interval;
    }

    // Executes the program. An error ends the evaluation: its message is returned; nothing
    // escapes. Running out of memory is such an error too ("Out of memory after N fields").
    std::optional<std::string> Run();

    // The fields (elements) read or generated so far.
    std::int64_t FieldsRead() const { return fields_; }
    // The message of an evaluation that ran out of memory after that many fields.
    static std::string OutOfMemoryMessage(std::int64_t fields);

    // After an error: the innermost statement or data item that was being evaluated when it
    // happened (a node of the syntax tree); nothing when there was none, or when the
    // evaluation was cancelled rather than failed.
    const Tree* FailedAt() const { return failedAt_; }

private:
    struct LoopScope {
        bool BreakFlag = false;
    };
    struct SwitchScope {
        bool BreakFlag = false;
        std::int32_t SwitchValue = 0;
        bool Executing = false;
        bool LabelRun = false;
    };

    void evalProgram();
    void optionDef() override { MatchAny(*input_); }
    void declaration() override { MatchAny(*input_); }
    void statements() override;
    void stmtList();
    void stmt();
    void evalStmt();
    void basicStmt();
    void ifStmt();
    void whileStmt();
    void switchStmt();
    void caseStmt();
    void defaultStmt();
    std::int32_t expr();
    std::int32_t binaryExpr(int op);
    std::int32_t andStmt();
    std::int32_t orStmt();
    std::int32_t unaryExpr(int op);
    std::int32_t stepExpr(int op);
    // A data definition's value; one that is used in an expression (not a statement of its
    // own) must have a 32-bit integer value.
    std::int32_t dataDefinition(bool used);
    std::int32_t evalDataDefinition(bool used);
    // A built-in function's call; its value when used as one (a statement ignores it).
    std::int32_t call(bool usedAsValue);
    std::int32_t evalCall(bool usedAsValue);
    // Called while an error passes out of the node's evaluation; the innermost node keeps it.
    void Blame(const Tree* node) {
        if (!failedAt_) failedAt_ = node;
    }

    // Passes the next subtree and returns its first node, to be re-walked later.
    TreePtr PassSubtree();
    // Evaluates a passed statement or expression where it stands in the stream, then returns.
    void RewalkStmt(const TreePtr& node);
    std::int32_t RewalkExpr(const TreePtr& node);
    // Counts steps (one statement, or elements read); every progressInterval_ of them asks
    // the progress hook.
    void Step(std::int32_t steps = 1);
    // Asks the progress hook; throws "Evaluation cancelled" when it says so.
    void AskProgress();
    // Matches an ID node and returns its variable (nothing when undeclared), found once per node.
    ScriptVariable* MatchVariable();

    DataReader& reader_;
    std::vector<LoopScope> loops_;
    std::vector<SwitchScope> switches_;
    std::unordered_map<const Tree*, ScriptVariable*> variables_;
    ProgressHook progress_;
    std::int32_t progressInterval_ = kProgressInterval;
    int steps_ = 0;
    std::int64_t fields_ = 0;
    const Tree* failedAt_ = nullptr;
    bool cancelled_ = false;
};

} // namespace bytrelle
