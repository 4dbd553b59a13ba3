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

// The further built-in types. They name these types only where the script declares no
// struct, enum or set of the same name.
enum class ExtendedType : unsigned char {
    None,
    Int64,  // "int64", "uint64": 8 bytes in the script's byte order
    Float,  // "float": IEEE 754, 4 bytes
    Double, // "double": IEEE 754, 8 bytes
    String, // "string": text up to and including a zero byte
    Text,   // "text": $t[n] is one field of n bytes of text
};
ExtendedType ExtendedTypeOf(std::string_view typeName);

} // namespace bytrelle
