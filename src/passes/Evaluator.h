#pragma once
// The evaluator: executes the script's statements against the data. Data definitions read
// elements through the data reader (or generate them); variables carry values between
// statements. The statements run in their compiled form (CompiledProgram.h), made once per run.
#include "base/MessageCode.h"
#include "passes/CompiledProgram.h"
#include "passes/DataReader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bytrelle {

class Analysis;

// How far an evaluation has come: the data position reached and the fields (elements) read or
// generated so far.
struct EvaluationProgress {
    std::int64_t position = 0;
    std::int64_t fields = 0;
};

class Evaluator {
public:
    // Asked when the evaluation starts and then every few thousand steps with the progress
    // made; true cancels. A statement is a step, so a loop that reads nothing is asked too.
    using ProgressHook = std::function<bool(const EvaluationProgress& reached)>;
    static constexpr int kProgressInterval = 4096;

    // The program is the checked syntax tree; data items go to the reader: decoded into the
    // tree, or generated as sample data.
    Evaluator(const Tree& program, Analysis& analysis, DataReader& reader);

    // The hook is asked every interval steps.
    void SetProgressHook(ProgressHook hook, std::int32_t interval = kProgressInterval) {
        progress_ = std::move(hook);
        progressInterval_ = interval;
    }

    // Executes the program. An error ends the evaluation: its message is returned; nothing
    // escapes. Running out of memory is such an error too ("Out of memory after N fields").
    std::optional<std::string> Run();
    // The code of the message Run returned; None when it returned nothing.
    MessageCode FailureCode() const { return failureCode_; }

    // The fields (elements) read or generated so far.
    std::int64_t FieldsRead() const { return fields_; }
    // The message of an evaluation that ran out of memory after that many fields.
    static std::string OutOfMemoryMessage(std::int64_t fields);
    // The message of an evaluation that reached a case without its label.
    static std::string CaseWithoutLabelMessage();

    // After an error: the innermost statement or data item that was being evaluated when it
    // happened (a node of the syntax tree); nothing when there was none, or when the
    // evaluation was cancelled rather than failed.
    const Tree* FailedAt() const { return failedAt_; }

private:
    // The code of the message of an error that ended the evaluation.
    static MessageCode CodeOf(const std::exception& e);
    using Instruction = CompiledProgram::Instruction;
    using Op = CompiledProgram::Op;

    struct LoopScope {
        bool BreakFlag = false;
    };
    struct SwitchScope {
        bool BreakFlag = false;
        std::int32_t SwitchValue = 0;
        bool Executing = false;
        bool LabelRun = false;
    };

    // A statement: counted as a step, skipped after a break, and named when an error passes.
    void Statement(const Instruction& statement);
    void RunStatement(const Instruction& statement);
    void BasicStatement(const Instruction& statement);
    void IfStatement(const Instruction& statement);
    void WhileStatement(const Instruction& statement);
    void SwitchStatement(const Instruction& statement);
    void CaseStatement(const Instruction& statement);
    void DefaultStatement(const Instruction& statement);

    std::int32_t Expression(const Instruction& expression);
    // The instruction's literal (a number, a case label, an array's count); one that did not
    // convert fails here with its message.
    static std::int32_t LiteralValue(const Instruction& instruction);
    std::int32_t StepExpression(const Instruction& step);
    // A data item's value; one that is used in an expression (not a statement of its own)
    // must have a 32-bit integer value.
    std::int32_t DataDefinition(const Instruction& item, bool used);
    // A built-in function's call; its value when used as one (a statement ignores it).
    std::int32_t Call(const Instruction& call, bool usedAsValue);
    // Runs the part of the instruction that may fail, naming it when an error passes out
    // (the innermost one named keeps the blame).
    template <typename F>
    auto Blamed(const Instruction& instruction, F&& run) -> decltype(run()) {
        try {
            return run();
        } catch (...) {
            if (!failedAt_) failedAt_ = instruction.Node;
            throw;
        }
    }

    const Instruction& Operand(const Instruction& instruction, std::uint32_t operand) const {
        return program_.At(program_.Operand(instruction, operand));
    }
    // Counts steps (one statement, or elements read); every progressInterval_ of them asks
    // the progress hook.
    void Step(std::int32_t steps = 1);
    // Asks the progress hook; throws "Evaluation cancelled" when it says so.
    void AskProgress();

    CompiledProgram program_;
    DataReader& reader_;
    std::vector<LoopScope> loops_;
    std::vector<SwitchScope> switches_;
    ProgressHook progress_;
    std::int32_t progressInterval_ = kProgressInterval;
    int steps_ = 0;
    std::int64_t fields_ = 0;
    const Tree* failedAt_ = nullptr;
    bool cancelled_ = false;
    MessageCode failureCode_ = MessageCode::None;
};

} // namespace bytrelle
