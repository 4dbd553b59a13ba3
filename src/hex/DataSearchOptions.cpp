/*
 * Decides in one pass whether text can pass for hex digits.
 */
#include "hex/DataSearchOptions.h"

#include <cctype>

namespace bytrelle {

bool IsHexLooking(std::string_view text) {
    bool digit = false;
    for (const char c : text) {
        // Without the cast, a negative char would be undefined behaviour here.
        if (std::isxdigit(static_cast<unsigned char>(c)))
            digit = true;
        else if (c != ' ')
            return false;
    }
    return digit;
}

} // namespace bytrelle
