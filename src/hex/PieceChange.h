#pragma once
// One step of the edit history: the pieces from `index` on that an edit replaced (`before`)
// and the pieces it put in their place (`after`). Undo swaps them back, redo again.
#include "hex/Piece.h"

#include <vector>

namespace bytrelle {

struct PieceChange {
    size_t index = 0;
    std::vector<Piece> before;
    std::vector<Piece> after;
    uint64_t offset = 0; // where the edit began in the data; the caret goes there on undo/redo
};

} // namespace bytrelle
