/*
 * Appends bytes to a string as readable text in one forward pass, taking one byte or one whole
 * UTF-8 sequence at a time.
 */
#include "result/FieldText.h"

#include "base/Utf8.h"

namespace bytrelle {

void AppendEscapedText(std::string& out, std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < bytes.size();) {
        const std::uint8_t b = bytes[i];
        // Tested before the printable range, which contains both characters.
        if (b == '"' || b == '\\') {
            out += '\\';
            out += static_cast<char>(b);
            ++i;
        } else if (b >= 0x20 && b < 0x7F) {
            out += static_cast<char>(b);
            ++i;
        } else if (const std::size_t n = b >= 0x80 ? DecodeUtf8(bytes.subspan(i)).Length : 0) {
            // A length of 0 means no valid sequence starts here; that byte alone is then written
            // in hex.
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
