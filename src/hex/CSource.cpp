/*
 * Formats the values into a body first, then wraps it in the declaration, whose array length is
 * the byte count.
 */
#include "hex/CSource.h"

namespace bytrelle {

std::string FormatCSource(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string body;
    body.reserve(bytes.size() * 6 + 16);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool last = i + 1 == bytes.size();
        body += "0x";
        body += kDigits[bytes[i] >> 4];
        body += kDigits[bytes[i] & 0xF];
        if (!last)
            body += ", ";
        // The 16th of 17 values starts a new line; the 16th of 16 does not, so no empty indented
        // line follows.
        if ((i + 1) % 16 == 0 && !last)
            body += "\r\n        ";
    }
    body += "\r\n";
    return "unsigned char rawData[" + std::to_string(bytes.size()) + "]= {\r\n        " + body +
           "};";
}

} // namespace bytrelle
