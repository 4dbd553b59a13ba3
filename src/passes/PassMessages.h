#pragma once
// Every text that the passes, the evaluator and the pipeline report, by its code
// (base/MessageCode.h); the script model's own texts are in symbols/Messages.h. A "%s" or "%d"
// marks where FormatText puts an argument.
#include "base/MessageCode.h"
#include "base/MessageFormat.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace bytrelle {

inline constexpr MessageEntry<MessageCode> kPassMessages[] = {
    // Calls of built-in functions, rejected by the check.
    {MessageCode::UnknownFunction, "Unknown function %s"},
    {MessageCode::FunctionTakesOneArgument, "Function %s takes %d argument"},
    {MessageCode::FunctionTakesArguments, "Function %s takes %d arguments"},

    {MessageCode::CheckOutOfMemory, "Out of memory while checking the script"},

    // What stops an evaluation.
    {MessageCode::EvaluationCancelled, "Evaluation cancelled"},
    {MessageCode::EvaluationOutOfMemory, "Out of memory after %d fields"},
    {MessageCode::DivisionByZero, "Division by zero"},
    {MessageCode::IntegerOverflow, "Integer overflow"},
    {MessageCode::AlignmentZero, "align(0): the alignment must be at least 1"},
    {MessageCode::PositionTooWide, "Position %d does not fit in 32 bits"},
    {MessageCode::DataSizeTooWide, "Data size %d does not fit in 32 bits"},
    {MessageCode::SampleDataTooLarge, "Sample data exceeds %s"},
    {MessageCode::UnknownTypeName, "can not find type name%s"},
    {MessageCode::StructNestingTooDeep, "Struct nesting too deep: %s"},
    {MessageCode::JumpBeyondEnd, "Jump to %d is beyond the end of the data (%d bytes)"},
    // A case without its label: the reading of its nodes met the end (EOF, -1) where it
    // expected the case's end (UP, 3).
    {MessageCode::CaseWithoutLabel, "MismatchedTokenException(%d<>%d)"},
    {MessageCode::NoViableAltAtNode, "no viable alternative at node %s"},
};

// The text or format of one of the passes' messages.
constexpr std::string_view PassMessage(MessageCode code) { return FormatOf(kPassMessages, code); }

// The message of the code, its format filled with the arguments.
inline std::string PassText(MessageCode code, std::initializer_list<std::string_view> arguments = {}) {
    return FormatText(PassMessage(code), arguments);
}

// An error that ends an evaluation, with the code of its message.
class EvaluationError : public std::runtime_error {
public:
    // The code's own text, its format filled with the arguments.
    EvaluationError(MessageCode code, std::initializer_list<std::string_view> arguments = {})
        : std::runtime_error(PassText(code, arguments)), code_(code) {}
    // A text made elsewhere (another layer's table, a message put together). A name of its own,
    // not an overload: {text} would pick one constructor or the other by the compiler.
    static EvaluationError WithText(MessageCode code, const std::string& text) {
        return EvaluationError(text, code);
    }
    MessageCode Code() const { return code_; }

private:
    EvaluationError(const std::string& text, MessageCode code) : std::runtime_error(text), code_(code) {}

    MessageCode code_;
};

} // namespace bytrelle
