/*
 * Tells whether a typed entry reads as hex digits, and turns an entry into bytes.
 */
#include "ui/dataeditor/DataSearchOptions.h"

#include "hex/HexConversions.h"

#include <cctype>

namespace bytrelle {

// "12 af" and "add" pass; "0x12", an empty text or spaces alone do not.
bool IsHexLooking(std::string_view text) {
    bool digit = false;
    for (const char c : text) {
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (c != ' ')
            return false;
    }
    return digit;
}

std::vector<std::uint8_t> EntryBytes(std::string_view text, bool isText, bool swapNibbles) {
    if (isText)
        return {text.begin(), text.end()};
    return HexTextToBytes(text, swapNibbles);
}

} // namespace bytrelle
