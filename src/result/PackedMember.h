#pragma once
// One member of the elements of a packed struct array: a leaf of a fixed-width built-in, enum
// or set type at the same place in every element. Its record is the one a single item of the
// struct gets: named plainly by its field name, index 0.
#include <compare>
#include <cstdint>

#include "symbols/NodeKind.h"

namespace bytrelle {

struct PackedMember {
    std::uint32_t TypeId = 0;
    std::uint32_t NameId = 0;
    NodeKind Kind = NodeKind::Char;
    std::uint8_t Width = 1;   // bytes (BuiltinType::Width)
    bool ValueSigned = false; // BuiltinType::ValueSigned
    std::uint32_t Offset = 0; // from the start of the element

    auto operator<=>(const PackedMember&) const = default;
};

} // namespace bytrelle
