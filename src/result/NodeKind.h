#pragma once
// The kinds of result nodes, stored in one byte.
#include <cstdint>
#include <string_view>

namespace bytrelle {

enum class NodeKind : std::uint8_t {
    Struct = 0,      // the root, or one struct element
    Array = 1,       // an array of two or more elements
    Char = 2,        // "char" or "uchar"
    Int = 3,         // "int" or "uint"
    Short = 4,       // "short" or "ushort"
    Enum = 5,        // an element of an enum type
    Set = 6,         // an element of a set type
    Unprocessed = 7, // the trailing "Unprocessed Data"
};

// Kinds 2 to 6 carry a value.
inline bool KindHasValue(NodeKind kind) {
    return kind >= NodeKind::Char && kind <= NodeKind::Set;
}

// Lower-case name of the kind ("struct", "array", "char", ..., "unprocessed").
inline std::string_view KindName(NodeKind kind) {
    static constexpr std::string_view names[] = {"struct", "array", "char", "int",
                                                 "short",  "enum",  "set",  "unprocessed"};
    return kind <= NodeKind::Unprocessed ? names[static_cast<std::size_t>(kind)]
                                         : std::string_view("unknown");
}

} // namespace bytrelle
