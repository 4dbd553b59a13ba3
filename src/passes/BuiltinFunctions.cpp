/*
 * One table of names, functions and argument counts answers both lookups and the check of a call,
 * so these cannot disagree about a function that has a row.
 */
#include "passes/BuiltinFunctions.h"

#include "passes/PassMessages.h"

namespace bytrelle {
namespace {

struct Entry {
    std::string_view name;
    BuiltinFunction function;
    int arguments;
};

constexpr Entry kFunctions[] = {
    {"pos", BuiltinFunction::Pos, 0},   {"size", BuiltinFunction::Size, 0},
    {"seek", BuiltinFunction::Seek, 1}, {"skip", BuiltinFunction::Skip, 1},
    {"align", BuiltinFunction::Align, 1},
};

} // namespace

std::optional<BuiltinFunction> FindBuiltinFunction(std::string_view name) {
    for (const Entry& e : kFunctions)
        if (e.name == name) return e.function;
    return std::nullopt;
}

int ArgumentCount(BuiltinFunction function) {
    for (const Entry& e : kFunctions)
        if (e.function == function) return e.arguments;
    return 0;
}

std::optional<CallFailure> CallError(std::string_view name, int arguments) {
    const std::optional<BuiltinFunction> function = FindBuiltinFunction(name);
    // The name is tested first, since an unknown one has no argument count to compare with.
    if (!function)
        return CallFailure{MessageCode::UnknownFunction, PassText(MessageCode::UnknownFunction, {name})};
    const int expected = ArgumentCount(*function);
    if (arguments == expected) return std::nullopt;
    // With seek and 2 arguments, expected is 1 and the singular message is chosen; pos with 1
    // argument gets the other one, with 0 as its number.
    const MessageCode code =
        expected == 1 ? MessageCode::FunctionTakesOneArgument : MessageCode::FunctionTakesArguments;
    return CallFailure{code, PassText(code, {name, std::to_string(expected)})};
}

} // namespace bytrelle
