#pragma once
// The kinds of result nodes, stored in one byte.
#include <cstdint>
#include <string_view>

namespace bytrelle {

enum TDataNodeKind : std::uint8_t {
    dnkStruct = 0,      // the root, or one struct element
    dnkArray = 1,       // an array of two or more elements
    dnkChar = 2,        // "char" or "uchar"
    dnkInt = 3,         // "int" or "uint"
    dnkShort = 4,       // "short" or "ushort"
    dnkEnum = 5,        // an element of an enum type
    dnkSet = 6,         // an element of a set type
    dnkUnprocessed = 7, // the trailing "Unprocessed Data"
};

// Kinds 2 to 6 carry a value.
inline bool KindHasValue(TDataNodeKind kind) {
    return kind >= dnkChar && kind <= dnkSet;
}

// Lower-case name of the kind ("struct", "array", "char", ..., "unprocessed").
inline std::string_view KindName(TDataNodeKind kind) {
    static constexpr std::string_view names[] = {"struct", "array", "char", "int",
                                                 "short",  "enum",  "set",  "unprocessed"};
    return kind <= dnkUnprocessed ? names[kind] : std::string_view("unknown");
}

} // namespace bytrelle
