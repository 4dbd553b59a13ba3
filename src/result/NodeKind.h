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
    Int64 = 8,       // "int64" or "uint64"
    Float = 9,       // "float": IEEE 754, 4 bytes
    Double = 10,     // "double": IEEE 754, 8 bytes
    String = 11,     // "string": text up to and including a zero byte
    Text = 12,       // "text": text of a stated number of bytes
};

// Kinds 2 to 6 carry a 32-bit value in their record.
inline bool KindHasValue(NodeKind kind) {
    return kind >= NodeKind::Char && kind <= NodeKind::Set;
}

// Kinds 8 to 12 keep no value: it is read from their bytes whenever it is shown. Their
// record's Value holds the byte order they were read in (1: big-endian).
inline bool KindReadsBytes(NodeKind kind) {
    return kind >= NodeKind::Int64 && kind <= NodeKind::Text;
}

// The kinds of decoded fields: those that show a value.
inline bool KindShowsValue(NodeKind kind) { return KindHasValue(kind) || KindReadsBytes(kind); }

// Lower-case name of the kind ("struct", "array", "char", ..., "unprocessed").
inline std::string_view KindName(NodeKind kind) {
    static constexpr std::string_view names[] = {
        "struct", "array", "char",  "int",    "short",  "enum",  "set",
        "unprocessed", "int64", "float", "double", "string", "text"};
    return kind <= NodeKind::Text ? names[static_cast<std::size_t>(kind)]
                                  : std::string_view("unknown");
}

} // namespace bytrelle
