#include "passes/BuiltinFunctions.h"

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

std::optional<std::string> CallError(std::string_view name, int arguments) {
    const std::optional<BuiltinFunction> function = FindBuiltinFunction(name);
    if (!function) return "Unknown function " + std::string(name);
    const int expected = ArgumentCount(*function);
    if (arguments == expected) return std::nullopt;
    return "Function " + std::string(name) + " takes " + std::to_string(expected) +
           (expected == 1 ? " argument" : " arguments");
}

} // namespace bytrelle
