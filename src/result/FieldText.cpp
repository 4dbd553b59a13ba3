#include "result/FieldText.h"

#include <bit>
#include <charconv>

namespace bytrelle {
namespace {

// The length of the valid UTF-8 sequence of two to four bytes at the start of bytes, or 0:
// no overlong forms, no surrogates, nothing beyond U+10FFFF.
std::size_t Utf8SequenceLength(std::span<const std::uint8_t> bytes) {
    const std::uint8_t lead = bytes[0];
    std::size_t length = 0;
    std::uint8_t low = 0x80; // the range of the second byte
    std::uint8_t high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (bytes.size() < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return 0;
    return length;
}

template <typename Number>
void AppendShortest(std::string& out, Number value) {
    char digits[64];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, result.ptr);
}

} // namespace

std::uint64_t LoadUnsigned(const std::uint8_t* p, int width, bool bigEndian) {
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | p[bigEndian ? i : width - 1 - i];
    return value;
}

void StoreUnsigned(std::uint64_t value, int width, bool bigEndian, std::uint8_t* p) {
    for (int i = 0; i < width; ++i)
        p[bigEndian ? width - 1 - i : i] = static_cast<std::uint8_t>(value >> (8 * i));
}

void AppendInt64Text(std::string& out, std::uint64_t bits, bool isUnsigned) {
    if (isUnsigned)
        AppendShortest(out, bits);
    else
        AppendShortest(out, static_cast<std::int64_t>(bits));
}

void AppendFloatText(std::string& out, std::uint64_t bits, int width) {
    if (width == 4)
        AppendShortest(out, std::bit_cast<float>(static_cast<std::uint32_t>(bits)));
    else
        AppendShortest(out, std::bit_cast<double>(bits));
}

void AppendEscapedText(std::string& out, std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint8_t b = bytes[i];
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
            ++i;
        } else if (b >= 0x20 && b < 0x7F) {
            out += static_cast<char>(b);
            ++i;
        } else if (const std::size_t n = b >= 0x80 ? Utf8SequenceLength(bytes.subspan(i)) : 0) {
            out.append(reinterpret_cast<const char*>(bytes.data() + i), n);
            i += n;
        } else {
            out += "\\x";
            out += kDigits[b >> 4];
            out += kDigits[b & 15];
            ++i;
        }
    }
}

void AppendQuotedText(std::string& out, std::span<const std::uint8_t> bytes) {
    out += '"';
    AppendEscapedText(out, bytes);
    out += '"';
}

} // namespace bytrelle
