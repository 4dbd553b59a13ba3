#pragma once
// The built-in functions a script calls by name: pos(), size(), seek(e), skip(n), align(n).
// Each gives a position in the data; the last three move there first.
#include "base/MessageCode.h"

#include <optional>
#include <string>
#include <string_view>

namespace bytrelle {

enum class BuiltinFunction { Pos, Size, Seek, Skip, Align };

// The function of that name, compared exactly; nothing for any other name.
std::optional<BuiltinFunction> FindBuiltinFunction(std::string_view name);

// How many arguments the function takes: 0 or 1.
int ArgumentCount(BuiltinFunction function);

struct CallFailure {
    MessageCode code;
    std::string message;
};

// Why a call of the name with that many arguments is rejected ("Unknown function foo",
// "Function seek takes 1 argument"); nothing for a call that fits.
std::optional<CallFailure> CallError(std::string_view name, int arguments);

} // namespace bytrelle
