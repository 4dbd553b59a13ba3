/*
 * Converts typed text in two ways: HexTextToBytes is lenient and passes over what is not a hex
 * digit, while NumberFromText is strict and throws at the first character that does not fit. For
 * numbers, TakeRadix has to cut off the marker before the digits are walked, and Format fills the
 * error texts.
 */
#include "hex/HexConversions.h"

#include "base/Utf8.h"
#include "hex/HexMessages.h"
#include "hex/DigitValue.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace bytrelle {
namespace {

// The whole character that starts at text[i]: a UTF-8 sequence, or one byte.
std::string CharacterAt(std::string_view text, size_t i) {
    return std::string(text.substr(i, std::max<size_t>(DecodeUtf8(text.substr(i)).Length, 1)));
}

std::string Format(const char* format, const std::string& text, unsigned radix) {
    char buffer[256];
    // An empty text means that the radix is the only argument, so the format must then have no
    // place for a text.
    if (text.empty())
        std::snprintf(buffer, sizeof buffer, format, radix);
    else
        std::snprintf(buffer, sizeof buffer, format, text.c_str(), radix);
    return buffer;
}

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool EndsWith(std::string_view s, char c) { return !s.empty() && s.back() == c; }

// Splits off the radix marker; returns the radix and leaves the digits in text.
unsigned TakeRadix(std::string_view& text) {
    if (StartsWith(text, "0x") || StartsWith(text, "0X")) {
        text.remove_prefix(2);
        return 16;
    }
    if (StartsWith(text, "$")) {
        text.remove_prefix(1);
        return 16;
    }
    if (EndsWith(text, 'h') || EndsWith(text, 'H')) {
        text.remove_suffix(1);
        return 16;
    }
    for (const auto& [marker, radix] : {std::pair{'o', 8u}, {'O', 8u}, {'%', 2u}}) {
        if (EndsWith(text, marker)) {
            text.remove_suffix(1);
            return radix;
        }
        if (StartsWith(text, std::string_view(&marker, 1))) {
            text.remove_prefix(1);
            return radix;
        }
    }
    return 10;
}

} // namespace

std::vector<uint8_t> HexTextToBytes(std::string_view text, bool swapNibbles) {
    std::vector<uint8_t> bytes;
    // The first digit of a pair waits here; -1 means that none does.
    int pending = -1;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit < 0 || digit > 15)
            continue;
        if (pending < 0) {
            pending = digit;
            continue;
        }
        // "4F" gives 0x4F, or 0xF4 with swapNibbles.
        const int value = swapNibbles ? (digit << 4) | pending : (pending << 4) | digit;
        bytes.push_back(static_cast<uint8_t>(value));
        pending = -1;
    }
    return bytes;
}

uint64_t NumberFromText(std::string_view text) {
    const std::string original(text);
    const unsigned radix = TakeRadix(text);
    if (text.empty())
        throw std::invalid_argument(Format(hexmsg::kNoDigits, "", radix));
    uint64_t value = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int digit = DigitValue(text[i]);
        if (digit < 0 || static_cast<unsigned>(digit) >= radix)
            throw std::invalid_argument(Format(hexmsg::kInvalidCharacter, CharacterAt(text, i), radix));
        // Tested before multiplying, as the product could wrap. In decimal, 1844674407370955161
        // followed by 5 still passes and gives UINT64_MAX; followed by 6 it exceeds the limit of
        // 1844674407370955160 and throws.
        if (value > (UINT64_MAX - static_cast<unsigned>(digit)) / radix)
            throw std::invalid_argument(Format(hexmsg::kNumberTooLarge, original, radix));
        value = value * radix + static_cast<unsigned>(digit);
    }
    return value;
}

} // namespace bytrelle
