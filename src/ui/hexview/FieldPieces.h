#pragma once
// The coloured fields of the hex view as pieces that do not overlap. Fields read by a script
// that jumps may lie across one another; each byte then takes the colour of the innermost
// field over it: the one with the fewest bytes, the later one given on equal ranges.
#include <cstdint>
#include <utility>
#include <vector>

namespace bytrelle {

struct FieldPieces {
    // Sorted by start, not overlapping, not empty.
    std::vector<std::pair<uint64_t, uint64_t>> Ranges;
    // For each range, the position of its field among the fields sorted by start (which picks
    // its colour); empty when no fields overlap, as the ranges are then the fields themselves.
    std::vector<uint32_t> Fields;

    // The position of the field of range i among the fields sorted by start.
    uint32_t FieldOf(std::size_t i) const {
        return Fields.empty() ? static_cast<uint32_t>(i) : Fields[i];
    }
};

// The pieces of the byte ranges [start, end); empty ranges are dropped.
FieldPieces MakeFieldPieces(std::vector<std::pair<uint64_t, uint64_t>> ranges);

} // namespace bytrelle
