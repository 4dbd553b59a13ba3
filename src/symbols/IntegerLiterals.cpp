/*
 * Turns integer texts into 32-bit signed or unsigned values. The hexadecimal conversions share one
 * digit loop: HexLiteralValue strips the prefix and throws on failure, while TryParseHexDigits
 * adds a length limit and reports failure by its result. Decimal text has its own loop because its
 * range depends on the sign.
 */
#include "symbols/IntegerLiterals.h"

#include "hex/DigitValue.h"

#include "symbols/Messages.h"

namespace bytrelle {
namespace {

// Digits to a value of at most 32 bits; leading zeros do not count against the width.
bool TryParseHex32(std::string_view digits, std::uint32_t& value) {
    if (digits.empty())
        return false;
    std::uint64_t result = 0;
    for (const char c : digits) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return false;
        result = (result << 4) | static_cast<std::uint64_t>(digit);
        // Checking after each digit keeps the shift from overflowing: result has at most 32 bits
        // before it and 36 after.
        if (result > 0xFFFFFFFFu)
            return false;
    }
    value = static_cast<std::uint32_t>(result);
    return true;
}

[[noreturn]] void ThrowInvalid(std::string_view shownText) {
    throw ConversionError(FormatText(SymbolMessage(MessageCode::InvalidInteger), shownText));
}

} // namespace

std::int32_t HexLiteralValue(std::string_view literal) {
    // The prefix is dropped by length; a text too short to have one gives no digits and fails.
    const std::string_view digits = literal.size() >= 2 ? literal.substr(2) : std::string_view{};
    std::uint32_t value = 0;
    if (!TryParseHex32(digits, value))
        ThrowInvalid("$" + std::string(digits));
    return static_cast<std::int32_t>(value);
}

std::int32_t DecimalLiteralValue(std::string_view literal) {
    std::string_view digits = literal;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        ThrowInvalid(literal);
    // The negative side reaches one further: -2147483648 passes, while 2147483648 exceeds the
    // limit at its last digit.
    const std::uint64_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    std::uint64_t magnitude = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            ThrowInvalid(literal);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(c - '0');
        if (magnitude > limit)
            ThrowInvalid(literal);
    }
    // Negated in 64 bits, since 2147483648 has no 32-bit signed form.
    const std::int64_t value =
        negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return static_cast<std::int32_t>(value);
}

bool TryParseHexDigits(std::string_view digits, std::size_t maxDigits, std::uint32_t& value) {
    return digits.size() <= maxDigits && TryParseHex32(digits, value);
}

} // namespace bytrelle
