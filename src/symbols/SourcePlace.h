#pragma once
// Where a token of the script stands in the parsed text.
#include <cstdint>

namespace bytrelle {

// Line and column from 1; -1 when the token stands nowhere (one the parser made up to repair a
// mistake, or a check made without a script).
struct SourcePlace {
    std::int32_t Line = -1;
    std::int32_t Column = -1;
};

} // namespace bytrelle
