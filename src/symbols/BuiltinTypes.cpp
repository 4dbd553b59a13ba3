#include "symbols/BuiltinTypes.h"

namespace bytrelle {

bool IsCharType(std::string_view typeName) {
    return typeName == "char" || typeName == "uchar";
}

bool IsShortType(std::string_view typeName) {
    return typeName == "short" || typeName == "ushort";
}

bool IsIntType(std::string_view typeName) {
    return typeName == "int" || typeName == "uint";
}

bool IsUnsignedType(std::string_view typeName) {
    return typeName == "uchar" || typeName == "ushort" || typeName == "uint";
}

bool IsBuiltinType(std::string_view typeName) {
    return BuiltinTypeSize(typeName) != 0;
}

int BuiltinTypeSize(std::string_view typeName) {
    if (IsCharType(typeName))
        return 1;
    if (IsShortType(typeName))
        return 2;
    if (IsIntType(typeName))
        return 4;
    return 0;
}

ExtendedType ExtendedTypeOf(std::string_view typeName) {
    if (typeName == "int64" || typeName == "uint64")
        return ExtendedType::Int64;
    if (typeName == "float")
        return ExtendedType::Float;
    if (typeName == "double")
        return ExtendedType::Double;
    if (typeName == "string")
        return ExtendedType::String;
    if (typeName == "text")
        return ExtendedType::Text;
    return ExtendedType::None;
}

} // namespace bytrelle
