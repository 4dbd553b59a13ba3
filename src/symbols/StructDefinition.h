#pragma once
// A struct: a name and its ordered members, each with a type and a fixed count.
#include <string>
#include <vector>

#include "symbols/TypedDeclaration.h"

namespace bytrelle {

struct StructDefinition {
    std::string Name;
    std::vector<TypedDeclaration> Members; // declaration order
};

} // namespace bytrelle
