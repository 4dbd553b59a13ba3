// The evaluator's frame and its statements.
#include "passes/Eval.h"

#include "model/ByteStream.h"
#include "model/DsManager.h"
#include "script/AntlrConstants.h"
#include "script/DataScriptTokens.h"

#include <stdexcept>

namespace bytrelle {

using namespace ds;

namespace {

// Pops a scope stack on the way out, also when an error passes through.
template <typename Scope>
struct TScopeGuard {
    explicit TScopeGuard(std::vector<Scope>& stack) : stack(stack) { stack.emplace_back(); }
    ~TScopeGuard() { stack.pop_back(); }
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;
    std::vector<Scope>& stack;
};

} // namespace

TEval::TEval(std::shared_ptr<ICommonTreeNodeStream> input, TDsManager& manager,
             TDataReader& reader)
    : TDsTreePass(std::move(input), "Eval.g"), reader_(reader) {
    SetManager(&manager);
    loops_.reserve(16);
    switches_.reserve(16);
    reader_.OnElements = [this](std::int32_t elements) { Step(elements); };
}

std::optional<std::string> TEval::Run() {
    try {
        evalProgram();
        return std::nullopt;
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
}

void TEval::Step(std::int32_t steps) {
    steps_ += steps;
    if (steps_ < progressInterval_) return;
    steps_ = 0;
    if (progress_ && progress_(reader_.Position()))
        throw std::runtime_error("Evaluation cancelled");
}

// TPROGRAM DOWN TOPTIONLIST (skipped) TDECLLIST (skipped) TSTMTLIST DOWN stmtList UP UP.
// Recognition errors are not recovered here: every error ends the evaluation.
void TEval::evalProgram() {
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

void TEval::statements() {
    MatchNode(kDOWN);
    stmtList();
    MatchNode(kUP);
}

ITreePtr TEval::PassSubtree() {
    ITreePtr node = input_->NodeAhead(1);
    MatchAny(*input_);
    return node;
}

void TEval::RewalkStmt(const ITreePtr& node) {
    input_->Push(input_->GetNodeIndex(node));
    stmt();
    input_->Pop();
}

std::int32_t TEval::RewalkExpr(const ITreePtr& node) {
    input_->Push(input_->GetNodeIndex(node));
    const std::int32_t v = expr();
    input_->Pop();
    return v;
}

// Statements up to the parent's UP.
void TEval::stmtList() {
    while (LA(1) != kUP && LA(1) != kEOF) stmt();
}

void TEval::stmt() {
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

void TEval::basicStmt() {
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
    default: expr();
    }
    if (!switches_.empty()) switches_.back().LabelRun = false;
}

// (TIF condition then else)
void TEval::ifStmt() {
    MatchNode(TIF);
    MatchNode(kDOWN);
    const std::int32_t condition = expr();
    const ITreePtr thenStmt = PassSubtree();
    const ITreePtr elseStmt = PassSubtree();
    MatchNode(kUP);
    RewalkStmt(condition != 0 ? thenStmt : elseStmt);
}

// (TWHILE condition body): the condition is evaluated again before every pass.
void TEval::whileStmt() {
    TScopeGuard<TwhileStmt_scope> scope(loops_);
    MatchNode(TWHILE);
    MatchNode(kDOWN);
    const ITreePtr condition = PassSubtree();
    const ITreePtr body = PassSubtree();
    MatchNode(kUP);
    while (!loops_.back().BreakFlag && RewalkExpr(condition) != 0) RewalkStmt(body);
}

// (TSWITCH expression body)
void TEval::switchStmt() {
    TScopeGuard<TswitchStmt_scope> scope(switches_);
    MatchNode(TSWITCH);
    MatchNode(kDOWN);
    switches_.back().SwitchValue = expr();
    stmt();
    MatchNode(kUP);
}

// (TCASE number statement): a matching label starts execution; a label that follows a
// statement and does not match stops it; labels in a row act together.
void TEval::caseStmt() {
    MatchNode(TCASE);
    MatchNode(kDOWN);
    const std::int32_t label = Constant();
    const ITreePtr body = PassSubtree();
    MatchNode(kUP);
    if (!switches_.empty()) { // a label outside any switch only runs its statement
        TswitchStmt_scope& scope = switches_.back();
        if (label == scope.SwitchValue)
            scope.Executing = true;
        else if (!scope.LabelRun)
            scope.Executing = false;
        scope.LabelRun = true;
    }
    RewalkStmt(body);
}

// (TDEFAULT statement): always starts execution.
void TEval::defaultStmt() {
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
