// Texts the user types for the hex document: hex digit strings, numbers with radix markers
// and offset format strings. The first byte chooses the function, the rest is the text.
// Every outcome must be a value or the documented exception.
#include "hex/HexConversions.h"
#include "hex/OffsetFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
    case 0: {
        const auto bytes = bytrelle::HexTextToBytes(text, data[0] & 0x80);
        if (bytes.size() > text.size() / 2) __builtin_trap();
        break;
    }
    case 1:
        try {
            bytrelle::NumberFromText(text);
        } catch (const std::invalid_argument&) {
        }
        break;
    default: {
        // The format string up to the first NUL; behind it 16 bytes of offsets to write.
        const std::size_t end = text.find('\0');
        const std::string_view format = text.substr(0, end);
        std::uint64_t offsets[2] = {0, 0};
        if (end != std::string_view::npos)
            std::memcpy(offsets, text.data() + end + 1,
                        std::min(sizeof offsets, text.size() - end - 1));
        try {
            const bytrelle::OffsetFormat f(format);
            const std::uint64_t largest = std::max(offsets[0], offsets[1]);
            const std::string shown = f.Format(std::min(offsets[0], offsets[1]), largest);
            if (shown.empty() && !f.Text().empty()) __builtin_trap();
        } catch (const std::invalid_argument&) {
        }
        break;
    }
    }
    return 0;
}
