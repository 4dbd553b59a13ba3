// The evaluator's expressions: 32-bit integers that wrap, computed in unsigned arithmetic.
#include "passes/Evaluator.h"

#include "passes/PassMessages.h"
#include "script/DataScriptTokens.h"
#include "symbols/Messages.h"
#include "symbols/TypedDeclaration.h"

#include <limits>
#include <stdexcept>

namespace bytrelle {

using namespace ds;

namespace {

std::uint32_t U(std::int32_t v) { return static_cast<std::uint32_t>(v); }
std::int32_t S(std::uint32_t v) { return static_cast<std::int32_t>(v); }

std::int32_t Divide(std::int32_t a, std::int32_t b, bool remainder) {
    if (b == 0) throw EvaluationError(MessageCode::DivisionByZero);
    if (a == std::numeric_limits<std::int32_t>::min() && b == -1)
        throw EvaluationError(MessageCode::IntegerOverflow);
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

// Where the function moves the reader, from the position here; the argument is unsigned.
std::uint64_t Target(BuiltinFunction function, std::uint64_t here, std::uint32_t argument) {
    switch (function) {
    case BuiltinFunction::Seek: return argument;
    case BuiltinFunction::Skip: return here + argument;
    default: // Align
        if (argument == 0) throw EvaluationError(MessageCode::AlignmentZero);
        return (here + argument - 1) / argument * argument;
    }
}

// A position as a script value: the 32-bit pattern, as a uint's value is; beyond 32 bits the
// evaluation stops.
std::int32_t PositionValue(BuiltinFunction function, std::int64_t position) {
    if (static_cast<std::uint64_t>(position) <= std::numeric_limits<std::uint32_t>::max())
        return S(static_cast<std::uint32_t>(position));
    throw EvaluationError(function == BuiltinFunction::Size ? MessageCode::DataSizeTooWide
                                                            : MessageCode::PositionTooWide,
                          {std::to_string(position)});
}

} // namespace

std::int32_t Evaluator::Expression(const Instruction& expression) {
    switch (expression.Kind) {
    case Op::Binary: { // the left side first: both may read data or move the position
        const std::int32_t left = Expression(Operand(expression, 0));
        return Apply(expression.Token, left, Expression(Operand(expression, 1)));
    }
    case Op::And: // 0 when the left side is 0, without evaluating the right; else the right's value
        return Expression(Operand(expression, 0)) == 0 ? 0 : Expression(Operand(expression, 1));
    case Op::Or: // 1 when the left side is not 0, without evaluating the right; else the right's value
        return Expression(Operand(expression, 0)) != 0 ? 1 : Expression(Operand(expression, 1));
    case Op::Negate: return S(0u - U(Expression(Operand(expression, 0))));
    case Op::BitNot: return S(~U(Expression(Operand(expression, 0))));
    case Op::Not: return Expression(Operand(expression, 0)) == 0;
    case Op::Step: return StepExpression(expression);
    case Op::Data: return DataDefinition(expression, true);
    case Op::Call: return Call(expression, true);
    case Op::Number: return LiteralValue(expression);
    // An undeclared name reads as -1 and takes no assignment.
    case Op::Read: return expression.Variable ? expression.Variable->Value : -1;
    case Op::Assign: {
        const std::int32_t v = Expression(Operand(expression, 0));
        if (expression.Variable) expression.Variable->Value = v;
        return v;
    }
    default: throw EvaluationError(MessageCode::NoViableAltAtNode, {expression.Node->Text()});
    }
}

// x++ and x-- give the old value, ++x and --x the new one.
std::int32_t Evaluator::StepExpression(const Instruction& step) {
    const std::int32_t old = step.Variable ? step.Variable->Value : -1;
    const std::int32_t updated = S(U(old) + U(step.Value));
    if (step.Variable) step.Variable->Value = updated;
    return step.Postfix ? old : updated;
}

std::int32_t Evaluator::DataDefinition(const Instruction& item, bool used) {
    return Blamed(item, [&] {
        const std::int32_t count = item.CountByVariable ? (item.Variable ? item.Variable->Value : -1)
                                                        : LiteralValue(item);
        const ItemValue value = reader_.ReadData(*item.Type, *item.Field, count);
        if (used && value.Kind == ItemValue::Form::TooWide)
            throw EvaluationError::WithText(MessageCode::ValueTooWide,
                                            SymbolText(MessageCode::ValueTooWide, {*item.Field}));
        if (used && value.Kind == ItemValue::Form::NotInteger)
            throw EvaluationError::WithText(MessageCode::NoIntegerValue,
                                            SymbolText(MessageCode::NoIntegerValue, {*item.Field}));
        return value.Value;
    });
}

// pos() and size() tell; seek, skip and align move the reader first. Each gives the position
// then reached.
std::int32_t Evaluator::Call(const Instruction& call, bool usedAsValue) {
    return Blamed(call, [&] {
        std::uint32_t argument = 0;
        if (call.OperandCount > 0) argument = U(Expression(Operand(call, 0)));
        if (!call.Function) { // the check rejects it first
            CallFailure failure = *CallError(*call.Type, 0);
            throw EvaluationError::WithText(failure.code, failure.message);
        }
        std::int64_t result = 0;
        if (*call.Function == BuiltinFunction::Pos) {
            result = reader_.Position();
        } else if (*call.Function == BuiltinFunction::Size) {
            result = reader_.Size();
        } else {
            const auto here = static_cast<std::uint64_t>(reader_.Position());
            reader_.MoveTo(static_cast<std::int64_t>(Target(*call.Function, here, argument)));
            result = reader_.Position();
        }
        return usedAsValue ? PositionValue(*call.Function, result) : 0;
    });
}

} // namespace bytrelle
