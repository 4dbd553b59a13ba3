#pragma once
// UTF-8: one decoder and one encoder for every text the program reads or writes.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace bytrelle {

// A code point and the bytes it took; Length 0 when the bytes do not start with a whole,
// shortest, valid sequence (no surrogates, nothing beyond U+10FFFF).
struct Utf8Character {
    char32_t CodePoint = 0;
    std::size_t Length = 0;
};

constexpr Utf8Character DecodeUtf8(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    const std::uint8_t lead = bytes[0];
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || bytes.size() < length) return {};
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((bytes[i] & 0xC0) != 0x80) return {};
        c = (c << 6) | (bytes[i] & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
    return {c, length};
}

inline Utf8Character DecodeUtf8(std::string_view text) {
    return DecodeUtf8(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

// Appends the code point (at most U+10FFFF) as UTF-8.
inline void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace bytrelle
