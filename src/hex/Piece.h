#pragma once
// One run of the document's bytes: `length` bytes of buffer `buffer`, starting at `from`.
#include <cstdint>

namespace bytrelle {

struct Piece {
    uint64_t from = 0;
    uint64_t length = 0;
    uint32_t buffer = 0;  // index into the piece list's buffer table; 0 is the loaded data
    bool changed = false; // the bytes were put there by an edit (shown as changed bytes)

    // True when `next` continues this piece in the same buffer, so the two can be one.
    bool Continues(const Piece& next) const {
        return buffer == next.buffer && changed == next.changed && from + length == next.from;
    }
    bool operator==(const Piece&) const = default;
};

} // namespace bytrelle
