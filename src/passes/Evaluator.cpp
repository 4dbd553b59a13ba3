// The evaluator's frame and its statements.
#include "passes/Evaluator.h"

#include "result/ByteStream.h"
#include "symbols/Analysis.h"
#include "script/RecognizerConstants.h"
#include "script/DataScriptTokens.h"

#include <new>
#include <stdexcept>
#include <string>

namespace bytrelle {

using namespace ds;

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

Evaluator::Evaluator(std::shared_ptr<IndexedTreeNodeStream> input, Analysis& manager,
             DataReader& reader)
    : TreePass(std::move(input), "Eval.g"), reader_(reader) {
    SetManager(&manager);
    loops_.reserve(16);
    switches_.reserve(16);
    reader_.OnElements = [this](std::int32_t elements) {
        Step(elements);
        fields_ += elements;
    };
}

// The hook is asked before the first statement too: a stop requested before the evaluation
// began ends it at once, however short it would have been.
std::optional<std::string> Evaluator::Run() {
    try {
        AskProgress();
        evalProgram();
        return std::nullopt;
    } catch (const std::bad_alloc&) {
        return OutOfMemoryMessage(fields_);
    } catch (const std::exception& e) {
        if (cancelled_) failedAt_ = nullptr;
        return std::string(e.what());
    }
}

std::string Evaluator::OutOfMemoryMessage(std::int64_t fields) {
    return "Out of memory after " + std::to_string(fields) + " fields";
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
        throw std::runtime_error("Evaluation cancelled");
    }
}

// TPROGRAM DOWN TOPTIONLIST (skipped) TDECLLIST (skipped) TSTMTLIST DOWN stmtList UP UP.
// Recognition errors are not recovered here: every error ends the evaluation.
void Evaluator::evalProgram() {
    MatchNode(TPROGRAM);
    MatchNode(kDOWN);
    for (const int holder : {TOPTIONLIST, TDECLLIST}) {
        MatchNode(holder);
        if (LA(1) != kDOWN) continue;
        MatchNode(kDOWN);
        while (LA(1) >= TPROGRAM && LA(1) <= BITNOT) MatchAny(*input_);
        MatchNode(kUP);
    }
    MatchNode(TSTMTLIST);
    statements();
    MatchNode(kUP);
}

void Evaluator::statements() {
    MatchNode(kDOWN);
    stmtList();
    MatchNode(kUP);
}

TreePtr Evaluator::PassSubtree() {
    TreePtr node = input_->NodeAhead(1);
    MatchAny(*input_);
    return node;
}

void Evaluator::RewalkStmt(const TreePtr& node) {
    input_->Push(input_->GetNodeIndex(node));
    stmt();
    input_->Pop();
}

std::int32_t Evaluator::RewalkExpr(const TreePtr& node) {
    input_->Push(input_->GetNodeIndex(node));
    const std::int32_t v = expr();
    input_->Pop();
    return v;
}

// Statements up to the parent's UP.
void Evaluator::stmtList() {
    while (LA(1) != kUP && LA(1) != kEOF) stmt();
}

void Evaluator::stmt() {
    const Tree* node = input_->NodeAhead(1).get();
    try {
        evalStmt();
    } catch (...) {
        Blame(node);
        throw;
    }
}

void Evaluator::evalStmt() {
    Step();
    if ((!switches_.empty() && switches_.back().BreakFlag) ||
        (!loops_.empty() && loops_.back().BreakFlag)) {
        MatchAny(*input_);
        return;
    }
    switch (LA(1)) {
    case TBLOCK:
        MatchNode(TBLOCK);
        statements();
        return;
    case TCASE: caseStmt(); return;
    case TDEFAULT: defaultStmt(); return;
    default: basicStmt();
    }
}

void Evaluator::basicStmt() {
    if (!switches_.empty() && !switches_.back().Executing) {
        MatchAny(*input_);
        return;
    }
    const int type = LA(1);
    switch (type) {
    case TNOP: MatchNode(TNOP); break;
    case TBREAK:
        MatchNode(TBREAK);
        if (!switches_.empty()) switches_.back().BreakFlag = true;
        if (!loops_.empty()) loops_.back().BreakFlag = true;
        return;
    case TIF: ifStmt(); break;
    case TSWITCH: switchStmt(); break;
    case TWHILE: whileStmt(); break;
    case TDATADEF: case TARRDEF: dataDefinition(false); break;
    case TCALL: call(false); break;
    default: expr();
    }
    if (!switches_.empty()) switches_.back().LabelRun = false;
}

// (TIF condition then else)
void Evaluator::ifStmt() {
    MatchNode(TIF);
    MatchNode(kDOWN);
    const std::int32_t condition = expr();
    const TreePtr thenStmt = PassSubtree();
    const TreePtr elseStmt = PassSubtree();
    MatchNode(kUP);
    RewalkStmt(condition != 0 ? thenStmt : elseStmt);
}

// (TWHILE condition body): the condition is evaluated again before every pass.
void Evaluator::whileStmt() {
    ScopeGuard<LoopScope> scope(loops_);
    MatchNode(TWHILE);
    MatchNode(kDOWN);
    const TreePtr condition = PassSubtree();
    const TreePtr body = PassSubtree();
    MatchNode(kUP);
    while (!loops_.back().BreakFlag && RewalkExpr(condition) != 0) RewalkStmt(body);
}

// (TSWITCH expression body)
void Evaluator::switchStmt() {
    ScopeGuard<SwitchScope> scope(switches_);
    MatchNode(TSWITCH);
    MatchNode(kDOWN);
    switches_.back().SwitchValue = expr();
    stmt();
    MatchNode(kUP);
}

// (TCASE number statement): a matching label starts execution; a label that follows a
// statement and does not match stops it; labels in a row act together.
void Evaluator::caseStmt() {
    MatchNode(TCASE);
    MatchNode(kDOWN);
    const std::int32_t label = Constant();
    const TreePtr body = PassSubtree();
    MatchNode(kUP);
    if (!switches_.empty()) { // a label outside any switch only runs its statement
        SwitchScope& scope = switches_.back();
        if (label == scope.SwitchValue)
            scope.Executing = true;
        else if (!scope.LabelRun)
            scope.Executing = false;
        scope.LabelRun = true;
    }
    RewalkStmt(body);
}

// (TDEFAULT statement): always starts execution.
void Evaluator::defaultStmt() {
    MatchNode(TDEFAULT);
    MatchNode(kDOWN);
    if (!switches_.empty()) {
        switches_.back().Executing = true;
        switches_.back().LabelRun = true;
    }
    stmt();
    MatchNode(kUP);
}

} // namespace bytrelle
