#pragma once
// The six built-in integer types of DataScript and their family tests. Names compare exactly:
// "Int" or "UINT" are user type names.
#include <string_view>

namespace bytrelle {

bool IsCharType(std::string_view typeName);     // "char", "uchar": 1 byte
bool IsShortType(std::string_view typeName);    // "short", "ushort": 2 bytes
bool IsIntType(std::string_view typeName);      // "int", "uint": 4 bytes
bool IsUnsignedType(std::string_view typeName); // "uchar", "ushort", "uint"

// True for any of the six names.
bool IsBuiltinType(std::string_view typeName);

// 1, 2 or 4 for a built-in type name, 0 for any other name.
int BuiltinTypeSize(std::string_view typeName);

} // namespace bytrelle
