/*
 * Read copies out whatever View finds, so both stop at the last held byte in the same way.
 */
#include "hex/MemoryByteSource.h"

#include <algorithm>
#include <cstring>

namespace bytrelle {

size_t MemoryByteSource::Read(uint64_t offset, size_t n, uint8_t* dst) const {
    const auto view = View(offset, n);
    if (!view.empty())
        std::memcpy(dst, view.data(), view.size());
    return view.size();
}

std::span<const uint8_t> MemoryByteSource::View(uint64_t offset, size_t n) const {
    if (offset >= bytes_.size())
        return {};
    // The check above keeps this subtraction from wrapping; 16 bytes asked at offset 8 of 10 give
    // 2.
    const size_t count = static_cast<size_t>(std::min<uint64_t>(n, bytes_.size() - offset));
    return {bytes_.data() + offset, count};
}

} // namespace bytrelle
