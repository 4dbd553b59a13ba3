/*
 * Turns a typed goto expression into an offset inside the data: a leading sign or mark is cut off,
 * NumberFromText reads the rest, and the result is clamped last.
 */
#include "hex/GotoOffset.h"

#include "hex/HexConversions.h"

#include <algorithm>
#include <limits>

namespace bytrelle {

std::int64_t GotoTarget(std::string_view expression, std::int64_t caret, std::int64_t dataSize) {
    char mode = ' ';
    if (!expression.empty() &&
        (expression.front() == '!' || expression.front() == '+' || expression.front() == '-')) {
        mode = expression.front();
        expression.remove_prefix(1);
    }
    // Amounts beyond the data all clamp alike; keep the arithmetic clear of overflow.
    const auto amount = static_cast<std::int64_t>(
        std::min<std::uint64_t>(NumberFromText(expression),
                                std::numeric_limits<std::int64_t>::max() / 4));
    std::int64_t target = amount;
    if (mode == '+')
        target = caret + amount;
    else if (mode == '-')
        target = caret - amount;
    else if (mode == '!')
        target = dataSize - 1 - amount;
    // With the caret at 10 in 100 bytes, "-30" gives -20 and so 0, while "!5" gives 94.
    return std::clamp<std::int64_t>(target, 0, dataSize - 1);
}

} // namespace bytrelle
