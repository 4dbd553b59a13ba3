// The evaluator's frame and its statements.
#include "passes/Evaluator.h"

#include "passes/PassMessages.h"
#include "result/ByteStream.h"
#include "script/RecognizerConstants.h"
#include "symbols/Analysis.h"
#include "symbols/IntegerLiterals.h"

#include <new>
#include <stdexcept>
#include <string>

namespace bytrelle {

namespace {

// Pops a scope stack on the way out, also when an error passes through.
template <typename Scope>
struct ScopeGuard {
    explicit ScopeGuard(std::vector<Scope>& stack) : stack(stack) { stack.emplace_back(); }
    ~ScopeGuard() { stack.pop_back(); }
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    std::vector<Scope>& stack;
};

} // namespace

Evaluator::Evaluator(const Tree& program, Analysis& analysis, DataReader& reader)
    : program_(program, analysis.Symbols()), reader_(reader) {
    loops_.reserve(16);
    switches_.reserve(16);
    reader_.OnElements = [this](std::int32_t elements) {
        Step(elements);
        fields_ += elements;
    };
}

// The statements of the program run one after another; every error ends the evaluation.
// The hook is asked before the first statement too: a stop requested before the evaluation
// began ends it at once, however short it would have been.
std::optional<std::string> Evaluator::Run() {
    try {
        AskProgress();
        const Instruction& statements = program_.At(program_.Root());
        for (std::uint32_t i = 0; i < statements.OperandCount; ++i) Statement(Operand(statements, i));
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        failureCode_ = MessageCode::EvaluationOutOfMemory;
        return OutOfMemoryMessage(fields_);
    } catch (const std::exception& e) {
        if (cancelled_) failedAt_ = nullptr;
        failureCode_ = CodeOf(e);
        return std::string(e.what());
    }
}

MessageCode Evaluator::CodeOf(const std::exception& e) {
    if (const auto* error = dynamic_cast<const EvaluationError*>(&e)) return error->Code();
    if (const auto* error = dynamic_cast<const StreamError*>(&e)) return error->Code();
    if (dynamic_cast<const ConversionError*>(&e)) return MessageCode::InvalidInteger;
    return MessageCode::EvaluationFailure;
}

// What a case without its label has always ended with: the reading of its nodes met the end
// where it expected the case's end.
std::string Evaluator::CaseWithoutLabelMessage() {
    return PassText(MessageCode::CaseWithoutLabel, {std::to_string(kEOF), std::to_string(kUP)});
}

std::int32_t Evaluator::LiteralValue(const Instruction& instruction) {
    if (instruction.InvalidLiteral) throw ConversionError(*instruction.InvalidLiteral);
    return instruction.Value;
}

std::string Evaluator::OutOfMemoryMessage(std::int64_t fields) {
    return PassText(MessageCode::EvaluationOutOfMemory, {std::to_string(fields)});
}

void Evaluator::Step(std::int32_t steps) {
    steps_ += steps;
    if (steps_ < progressInterval_) return;
    steps_ = 0;
    AskProgress();
}

void Evaluator::AskProgress() {
    if (progress_ && progress_(EvaluationProgress{reader_.Position(), fields_})) {
        cancelled_ = true;
        throw EvaluationError(MessageCode::EvaluationCancelled);
    }
}

void Evaluator::Statement(const Instruction& statement) {
    Blamed(statement, [&] { RunStatement(statement); });
}

// After a break, the statements up to the end of its loop or switch are passed over.
void Evaluator::RunStatement(const Instruction& statement) {
    Step();
    if ((!switches_.empty() && switches_.back().BreakFlag) ||
        (!loops_.empty() && loops_.back().BreakFlag))
        return;
    switch (statement.Kind) {
    case Op::Block:
        for (std::uint32_t i = 0; i < statement.OperandCount; ++i) Statement(Operand(statement, i));
        return;
    case Op::Case: CaseStatement(statement); return;
    case Op::CaseWithoutLabel: throw EvaluationError::WithText(MessageCode::CaseWithoutLabel, CaseWithoutLabelMessage());
    case Op::Default: DefaultStatement(statement); return;
    default: BasicStatement(statement);
    }
}

// Inside a switch, statements run only from a matching label on.
void Evaluator::BasicStatement(const Instruction& statement) {
    if (!switches_.empty() && !switches_.back().Executing) return;
    switch (statement.Kind) {
    case Op::Nop: break;
    case Op::Break:
        if (!switches_.empty()) switches_.back().BreakFlag = true;
        if (!loops_.empty()) loops_.back().BreakFlag = true;
        return;
    case Op::If: IfStatement(statement); break;
    case Op::Switch: SwitchStatement(statement); break;
    case Op::While: WhileStatement(statement); break;
    case Op::Data: DataDefinition(statement, false); break;
    case Op::Call: Call(statement, false); break;
    default: Expression(statement);
    }
    if (!switches_.empty()) switches_.back().LabelRun = false;
}

// (TIF condition then else)
void Evaluator::IfStatement(const Instruction& statement) {
    const std::int32_t condition = Expression(Operand(statement, 0));
    Statement(Operand(statement, condition != 0 ? 1 : 2));
}

// (TWHILE condition body): the condition is evaluated again before every pass.
void Evaluator::WhileStatement(const Instruction& statement) {
    ScopeGuard<LoopScope> scope(loops_);
    while (!loops_.back().BreakFlag && Expression(Operand(statement, 0)) != 0)
        Statement(Operand(statement, 1));
}

// (TSWITCH expression body)
void Evaluator::SwitchStatement(const Instruction& statement) {
    ScopeGuard<SwitchScope> scope(switches_);
    switches_.back().SwitchValue = Expression(Operand(statement, 0));
    Statement(Operand(statement, 1));
}

// (TCASE number statement): a matching label starts execution; a label that follows a
// statement and does not match stops it; labels in a row act together.
void Evaluator::CaseStatement(const Instruction& statement) {
    const std::int32_t label = LiteralValue(statement);
    if (!switches_.empty()) { // a label outside any switch only runs its statement
        SwitchScope& scope = switches_.back();
        if (label == scope.SwitchValue)
            scope.Executing = true;
        else if (!scope.LabelRun)
            scope.Executing = false;
        scope.LabelRun = true;
    }
    Statement(Operand(statement, 0));
}

// (TDEFAULT statement): always starts execution.
void Evaluator::DefaultStatement(const Instruction& statement) {
    if (!switches_.empty()) {
        switches_.back().Executing = true;
        switches_.back().LabelRun = true;
    }
    Statement(Operand(statement, 0));
}

} // namespace bytrelle
