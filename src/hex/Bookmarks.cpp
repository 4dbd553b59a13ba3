/*
 * Turns a bookmark number into an array index, throwing before a number outside the range can
 * reach offsets_.
 */
#include "hex/Bookmarks.h"

#include "hex/HexMessages.h"

#include <cstdio>
#include <stdexcept>

namespace bytrelle {

size_t Bookmarks::Checked(int i) {
    if (i < 0 || i >= kCount) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, hexmsg::kInvalidBookmark, i);
        throw std::out_of_range(buffer);
    }
    return static_cast<size_t>(i);
}

} // namespace bytrelle
