#pragma once
// The kinds of result nodes, stored in one byte. What a kind of built-in type does (where its
// value lives, its width) is stated by the types' table (BuiltinTypes.h).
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
    Int64 = 8,       // "int64" or "uint64"
    Float = 9,       // "float"
    Double = 10,     // "double"
    String = 11,     // "string"
    Text = 12,       // "text"
    Int24 = 13,      // "int24" or "uint24"
};

inline constexpr std::size_t kNodeKindCount = 14;

// Lower-case name of the kind ("struct", "array", "char", ..., "unprocessed").
inline std::string_view KindName(NodeKind kind) {
    static constexpr std::string_view names[kNodeKindCount] = {
        "struct",      "array", "char",  "int",    "short",  "enum", "set",
        "unprocessed", "int64", "float", "double", "string", "text", "int24"};
    return kind <= NodeKind::Int24 ? names[static_cast<std::size_t>(kind)]
                                   : std::string_view("unknown");
}

} // namespace bytrelle
