#pragma once
// Conversions of DataScript integer literals (and of counts passed around as decimal text) to
// the 32-bit signed values every script value is.
#include "symbols/SourcePlace.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace bytrelle {

// A text that is not a valid integer; what() is "'%s' is not a valid integer value". A pass
// that converts a literal of the script gives it the literal's place.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    SourcePlace Place;
};

// "0x" or "0X" followed by hexadecimal digits. Values 80000000 to FFFFFFFF wrap to negative
// numbers; a larger value fails, and the message names the digits as "$digits".
std::int32_t HexLiteralValue(std::string_view literal);

// Optional sign and decimal digits, within the 32-bit signed range; otherwise fails with the
// text itself in the message.
std::int32_t DecimalLiteralValue(std::string_view literal);

// Hexadecimal digits only (either case), at most maxDigits of them; false for anything else.
bool TryParseHexDigits(std::string_view digits, std::size_t maxDigits, std::uint32_t& value);

} // namespace bytrelle
