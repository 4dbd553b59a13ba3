// The evaluator's expressions: 32-bit integers that wrap, computed in unsigned arithmetic.
#include "symbols/Analysis.h"
#include "symbols/IntegerLiterals.h"
#include "symbols/Messages.h"
#include "passes/BuiltinFunctions.h"
#include "passes/Evaluator.h"
#include "script/RecognizerConstants.h"
#include "script/DataScriptTokens.h"

#include <limits>
#include <stdexcept>

namespace bytrelle {

using namespace ds;

namespace {

std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }
std::int32_t S(std::uint32_t v) { return static_cast<std::int32_t>(v); }

std::int32_t Divide(std::int32_t a, std::int32_t b, bool remainder) {
    if (b == 0) throw std::runtime_error("Division by zero");
    if (a == std::numeric_limits<std::int32_t>::min() && b == -1)
        throw std::runtime_error("Integer overflow");
    return remainder ? a % b : a / b;
}

std::int32_t Apply(int op, std::int32_t a, std::int32_t b) {
    switch (op) {
    case STAR: return S(U(a) * U(b));
    case PLUS: return S(U(a) + U(b));
    case MINUS: return S(U(a) - U(b));
    case DIV: return Divide(a, b, false);
    case MOD: return Divide(a, b, true);
    case SHL: return S(U(a) << (U(b) & 31));
    case SHR: return S(U(a) >> (U(b) & 31));
    case BITAND: return S(U(a) & U(b));
    case BITOR: return S(U(a) | U(b));
    case BITXOR: return S(U(a) ^ U(b));
    case EQ: return a == b;
    case NE: return a != b;
    case LT: return a < b;
    case LE: return a <= b;
    case GT: return a > b;
    default: return a >= b; // GE
    }
}

bool IsBinary(int type) { return (type >= EQ && type <= MOD) || type == STAR || type == PLUS; }

// Where the function moves the reader, from the position here; the argument is unsigned.
std::uint64_t Target(BuiltinFunction function, std::uint64_t here, std::uint32_t argument) {
    switch (function) {
    case BuiltinFunction::Seek: return argument;
    case BuiltinFunction::Skip: return here + argument;
    default: // Align
        if (argument == 0) throw std::runtime_error("align(0): the alignment must be at least 1");
        return (here + argument - 1) / argument * argument;
    }
}

// A position as a script value: the 32-bit pattern, as a uint's value is; beyond 32 bits the
// evaluation stops.
std::int32_t PositionValue(BuiltinFunction function, std::int64_t position) {
    if (static_cast<std::uint64_t>(position) <= std::numeric_limits<std::uint32_t>::max())
        return S(static_cast<std::uint32_t>(position));
    const char* what = function == BuiltinFunction::Size ? "Data size " : "Position ";
    throw std::runtime_error(what + std::to_string(position) + " does not fit in 32 bits");
}

} // namespace

std::int32_t Evaluator::expr() {
    const int type = LA(1);
    if (IsBinary(type)) return binaryExpr(type);
    switch (type) {
    case AND: return andStmt();
    case OR: return orStmt();
    case TNEG: case TBITNOT: case TNOT: return unaryExpr(type);
    case TPOSTFIX: case TPREFIX: return stepExpr(type);
    case TDATADEF: case TARRDEF: return dataDefinition(true);
    case TCALL: return call(true);
    case TNUM: {
        MatchNode(TNUM);
        MatchNode(kDOWN);
        const std::int32_t v = Constant();
        MatchNode(kUP);
        return v;
    }
    case TVAR: {
        MatchNode(TVAR);
        MatchNode(kDOWN);
        const ScriptVariable* variable = MatchVariable();
        MatchNode(kUP);
        return variable ? variable->Value : -1;
    }
    case TASSIGN: {
        MatchNode(TASSIGN);
        MatchNode(kDOWN);
        ScriptVariable* variable = MatchVariable();
        const std::int32_t v = expr();
        MatchNode(kUP);
        if (variable) variable->Value = v;
        return v;
    }
    default:
        NoViableAlt();
    }
}

// (op a b): a before b, both always evaluated.
// An undeclared name reads as -1 and takes no assignment.
ScriptVariable* Evaluator::MatchVariable() {
    const Tree* node = input_->NodeAhead(1).get();
    MatchNode(ID);
    const auto known = variables_.find(node);
    if (known != variables_.end()) return known->second;
    return variables_.emplace(node, manager_->Symbols().Variable(node->Text())).first->second;
}

std::int32_t Evaluator::binaryExpr(int op) {
    MatchNode(op);
    MatchNode(kDOWN);
    const std::int32_t a = expr();
    const std::int32_t b = expr();
    MatchNode(kUP);
    return Apply(op, a, b);
}

// (&& a b): 0 when a is 0, without evaluating b; otherwise b's own value.
std::int32_t Evaluator::andStmt() {
    MatchNode(AND);
    MatchNode(kDOWN);
    const std::int32_t a = expr();
    const TreePtr b = PassSubtree();
    MatchNode(kUP);
    return a == 0 ? 0 : RewalkExpr(b);
}

// (|| a b): 1 when a is not 0, without evaluating b; otherwise b's own value.
std::int32_t Evaluator::orStmt() {
    MatchNode(OR);
    MatchNode(kDOWN);
    const std::int32_t a = expr();
    const TreePtr b = PassSubtree();
    MatchNode(kUP);
    return a != 0 ? 1 : RewalkExpr(b);
}

std::int32_t Evaluator::unaryExpr(int op) {
    MatchNode(op);
    MatchNode(kDOWN);
    const std::int32_t e = expr();
    MatchNode(kUP);
    if (op == TNEG) return S(0u - U(e));
    if (op == TBITNOT) return S(~U(e));
    return e == 0;
}

// (TPOSTFIX name step) gives the old value, (TPREFIX name step) the new one.
std::int32_t Evaluator::stepExpr(int op) {
    MatchNode(op);
    MatchNode(kDOWN);
    ScriptVariable* variable = MatchVariable();
    const std::int32_t step = TextAhead() == "1" ? 1 : DecimalLiteralValue(TextAhead());
    MatchNode(DECIMAL_LITERAL);
    MatchNode(kUP);
    const std::int32_t old = variable ? variable->Value : -1;
    const std::int32_t updated = S(U(old) + U(step));
    if (variable) variable->Value = updated;
    return op == TPOSTFIX ? old : updated;
}

// (TDATADEF type DATA) | (TARRDEF type DATA size)
std::int32_t Evaluator::dataDefinition(bool used) {
    const Tree* node = input_->NodeAhead(1).get();
    try {
        return evalDataDefinition(used);
    } catch (...) {
        Blame(node);
        throw;
    }
}

std::int32_t Evaluator::evalDataDefinition(bool used) {
    const bool isArray = LA(1) == TARRDEF;
    MatchNode(isArray ? TARRDEF : TDATADEF);
    MatchNode(kDOWN);
    const std::string& type = TextAhead();
    TypeName();
    const std::string& field = TextAhead();
    MatchNode(DATA);
    std::int32_t count = 1;
    if (isArray && LA(1) == ID) {
        const ScriptVariable* variable = MatchVariable();
        count = variable ? variable->Value : -1;
    } else if (isArray) {
        count = Constant();
    }
    MatchNode(kUP);
    const ItemValue value = reader_.ReadData(type, field, count);
    if (used && value.Kind == ItemValue::Form::TooWide)
        throw std::runtime_error(FormatText(messages::kValueTooWide, field));
    if (used && value.Kind == ItemValue::Form::NotInteger)
        throw std::runtime_error(FormatText(messages::kNoIntegerValue, field));
    return value.Value;
}

// (TCALL name argument?): pos() and size() tell; seek, skip and align move the reader first.
// Each gives the position then reached.
std::int32_t Evaluator::call(bool usedAsValue) {
    const Tree* node = input_->NodeAhead(1).get();
    try {
        return evalCall(usedAsValue);
    } catch (...) {
        Blame(node);
        throw;
    }
}

std::int32_t Evaluator::evalCall(bool usedAsValue) {
    MatchNode(TCALL);
    MatchNode(kDOWN);
    const std::string& name = TextAhead();
    MatchNode(ID);
    std::uint32_t argument = 0;
    if (LA(1) != kUP) argument = U(expr());
    MatchNode(kUP);
    const std::optional<BuiltinFunction> function = FindBuiltinFunction(name);
    if (!function) throw std::runtime_error(*CallError(name, 0)); // the check rejects it first
    std::int64_t result = 0;
    if (*function == BuiltinFunction::Pos) {
        result = reader_.Position();
    } else if (*function == BuiltinFunction::Size) {
        result = reader_.Size();
    } else {
        const auto here = static_cast<std::uint64_t>(reader_.Position());
        reader_.MoveTo(static_cast<std::int64_t>(Target(*function, here, argument)));
        result = reader_.Position();
    }
    return usedAsValue ? PositionValue(*function, result) : 0;
}

} // namespace bytrelle
