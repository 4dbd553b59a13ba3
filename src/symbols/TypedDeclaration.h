#pragma once
// A typed declaration (struct member, or the carrier of a script variable declaration) and a
// script variable.
#include <cstdint>
#include <string>
#include <string_view>

namespace bytrelle {

struct TypedDeclaration {
    std::string Name;     // declared name
    std::string TypeName; // built-in type, or a struct, enum or set name
    std::int32_t Count;   // 1 for a plain declaration, else the array's constant

    TypedDeclaration(std::string name, std::int32_t count, std::string typeName);
    // The count as decimal text; raises ConversionError when it does not convert.
    TypedDeclaration(std::string name, std::string_view countText, std::string typeName);
};

// A script variable always holds one 32-bit integer, whatever its declared type or count.
struct ScriptVariable {
    std::string Name;
    std::string TypeName; // kept, never used for arithmetic
    std::int32_t Count = 1;
    std::int32_t Value = 0;
};

} // namespace bytrelle
