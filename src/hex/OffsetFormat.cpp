/*
 * Parses a gutter format string once, in the constructor, into flags, radix, prefix and suffix,
 * which Format then applies to each offset. Malformed text leaves the constructor as an exception
 * built by BadFormat, so Format can rely on a radix from 2 to 16.
 */
#include "hex/OffsetFormat.h"

#include "hex/DigitValue.h"

#include "hex/HexMessages.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace bytrelle {
namespace {

std::invalid_argument BadFormat(std::string_view text) {
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, hexmsg::kInvalidOffsetFormat,
                  std::string(text.substr(0, 400)).c_str());
    return std::invalid_argument(buffer);
}

std::string Digits(uint64_t value, unsigned radix, bool upperCase) {
    const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string out;
    do {
        out += digits[value % radix];
        value /= radix;
    } while (value != 0);
    std::reverse(out.begin(), out.end());
    return out;
}

} // namespace

OffsetFormat::OffsetFormat(std::string_view text) : text_(text.empty() ? kHex : text) {
    std::string_view rest = text_;
    for (; !rest.empty() && (rest.front() == '-' || rest.front() == '!'); rest.remove_prefix(1))
        (rest.front() == '-' ? zeroFill_ : upperCase_) = true;
    const size_t colon = rest.find(':');
    // Searching from the colon on lets the prefix contain further colons and the suffix further
    // bars.
    const size_t bar = rest.find('|', colon == std::string_view::npos ? 0 : colon);
    if (colon == 0 || colon == std::string_view::npos || bar == std::string_view::npos)
        throw BadFormat(text_);
    unsigned radix = 0;
    for (const char c : rest.substr(0, colon)) {
        const int digit = HexDigitValue(c);
        // Testing the radix before it grows stops long digit strings before they overflow; "10"
        // goes 0, 1, 16.
        if (digit < 0 || radix > 16)
            throw BadFormat(text_);
        radix = radix * 16 + static_cast<unsigned>(digit);
    }
    if (radix < 2 || radix > 16)
        throw BadFormat(text_);
    radix_ = radix;
    prefix_ = rest.substr(colon + 1, bar - colon - 1);
    suffix_ = rest.substr(bar + 1);
}

std::string OffsetFormat::Format(uint64_t offset, uint64_t largestOffset) const {
    std::string digits = Digits(offset, radix_, upperCase_);
    if (zeroFill_) {
        // Taking the larger of the two offsets keeps the width from falling below the digits
        // present, so the subtraction cannot wrap. Offset 255 with largest 0x100000 in base 16
        // gets four zeros: 0000FF.
        const size_t width = Digits(std::max(offset, largestOffset), radix_, false).size();
        digits.insert(0, width - digits.size(), '0');
    }
    return prefix_ + digits + suffix_;
}

} // namespace bytrelle
