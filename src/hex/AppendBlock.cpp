/*
 * Copies new bytes in behind used_ and hands them out again by offset. Reads are bounded by the
 * capacity, not by used_, so callers must keep to ranges that Append has filled.
 */
#include "hex/AppendBlock.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace bytrelle {

size_t AppendBlock::Read(uint64_t offset, size_t n, uint8_t* dst) const {
    const auto view = View(offset, n);
    if (!view.empty())
        std::memcpy(dst, view.data(), view.size());
    return view.size();
}

std::span<const uint8_t> AppendBlock::View(uint64_t offset, size_t n) const {
    if (offset >= capacity_)
        return {};
    // With a capacity of 100, asking for 20 bytes at offset 90 gives 10.
    return {bytes_.get() + offset, static_cast<size_t>(std::min<uint64_t>(n, capacity_ - offset))};
}

uint64_t AppendBlock::Append(std::span<const uint8_t> bytes) {
    assert(bytes.size() <= Room());
    if (!bytes.empty())
        std::memcpy(bytes_.get() + used_, bytes.data(), bytes.size());
    const uint64_t at = used_;
    used_ += bytes.size();
    return at;
}

} // namespace bytrelle
