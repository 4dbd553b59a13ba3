#pragma once
// Texts the user types for the hex document: hex digit strings that spell bytes, and
// numbers in the radix their markers choose.
#include <cstdint>
#include <string_view>
#include <vector>

namespace bytrelle {

// Digit pairs to bytes, the first digit of a pair the high nibble (the low one when
// swapNibbles is set). Characters other than hex digits are skipped; a last unpaired digit
// is dropped.
std::vector<uint8_t> HexTextToBytes(std::string_view text, bool swapNibbles = false);

// A number in the radix its markers choose, tested in this order: hexadecimal when it
// starts with "0x", "0X" or "$" or ends with "h" or "H"; octal when it ends or starts with
// "o" or "O"; binary when it ends or starts with "%"; else decimal. The marker is removed
// and every remaining character must be a digit of the radix, else std::invalid_argument
// "Invalid character C, cannot convert using radix Rh" (R the radix in hexadecimal). No
// digits at all, or a value beyond 64 bits, also throw std::invalid_argument.
uint64_t NumberFromText(std::string_view text);

} // namespace bytrelle
