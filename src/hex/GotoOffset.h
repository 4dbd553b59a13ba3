#pragma once
// The goto expression of the data editor: "[-|+|!]<Amount>".
//
// A leading "+" or "-" moves relative to the caret, "!" counts back from the last byte,
// anything else is absolute. The amount is read in the radix its markers choose ("0x", "$"
// or "h" hexadecimal, "o" octal, "%" binary, else decimal). The target is clamped to the data.
#include <cstdint>
#include <string_view>

namespace bytrelle {

// The offset the expression leads to from the caret in data of dataSize bytes (> 0).
// Throws std::invalid_argument with the conversion error for an amount that is no number.
std::int64_t GotoTarget(std::string_view expression, std::int64_t caret, std::int64_t dataSize);

} // namespace bytrelle
