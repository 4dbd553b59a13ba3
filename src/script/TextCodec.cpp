/*
 * Converts script text between bytes, UTF-8 and UTF-16. Both UTF-8 readers step through DecodeOne,
 * which moves forward even on malformed input, so their loops end; one rejects the text at the
 * first malformed sequence, the other replaces it and goes on. File bytes are first tested as a
 * whole, then kept or converted from Latin-1.
 */
#include "script/TextCodec.h"

#include <cstdint>

#include "base/Utf8.h"

namespace bytrelle {
namespace {

// Decodes one UTF-8 sequence at text[i]; returns the code point and advances i, or returns
// -1 (and advances i by one byte) when the sequence is malformed.
long DecodeOne(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    const Utf8Character c = DecodeUtf8(text.substr(i));
    // A length of 0 marks a malformed sequence; stepping one byte lets decoding resume at the
    // next.
    i += c.Length == 0 ? 1 : c.Length;
    return c.Length == 0 ? -1 : static_cast<long>(c.CodePoint);
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
        if (DecodeOne(bytes, i) < 0) return false;
    }
    return true;
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for the whole result: a four-byte sequence gives two units, and shorter ones or a
    // malformed byte give one.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const long cp = DecodeOne(text, i);
        if (cp < 0) {
            out += u'\uFFFD';
        } else if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: its upper bits, 0x3D, give 0xD83D and its low ten bits,
            // 0x200, give 0xDE00.
            const unsigned long v = static_cast<unsigned long>(cp) - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) +
                                (units[i + 1] - 0xDC00));
            // Steps over the low half, which would otherwise be met again as an unpaired
            // surrogate.
            ++i;
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            // Pairs were taken above, so this is a high half with no low half after it, or a low
            // half alone.
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::string Latin1ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    // The cast matters where char is signed: byte 0xE9 has to become U+00E9, not a negative value.
    for (const char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
    return out;
}

std::string DecodeScriptBytes(std::string_view bytes) {
    // One malformed sequence turns the whole text to Latin-1, so valid multi-byte characters
    // elsewhere in it then come out as several characters.
    return IsValidUtf8(bytes) ? std::string(bytes) : Latin1ToUtf8(bytes);
}

std::string NormalizeLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    for (size_t i = 0; i < text.size(); ++i) {
        // Tests the input, not the output: "\n\n" becomes "\r\n\r\n", while "\r\n" stays as it is,
        // so a second pass changes nothing.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace bytrelle
