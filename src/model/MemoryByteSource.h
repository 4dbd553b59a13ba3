/*
 * Serves reads from a vector it owns and that callers can still change through Bytes(), so size
 * and data are taken from the vector anew on each call.
 */
#pragma once
// A byte source over bytes held in memory.
#include <algorithm>
#include <cstring>
#include <vector>

#include "model/ByteSource.h"

namespace bytrelle {

class TMemoryByteSource : public IByteSource {
public:
    TMemoryByteSource() = default;
    explicit TMemoryByteSource(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::vector<std::uint8_t>& Bytes() { return bytes_; }
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

    std::int64_t Size() const override { return static_cast<std::int64_t>(bytes_.size()); }

    std::size_t Read(std::int64_t offset, std::size_t count,
                     std::uint8_t* destination) const override {
        // Tested before the cast to unsigned, where a negative offset would turn into a huge one.
        if (offset < 0 || offset >= Size())
            return 0;
        const auto start = static_cast<std::size_t>(offset);
        // A read across the end is cut short: with 10 bytes, offset 8 and count 4 give 2.
        const std::size_t n = std::min(count, bytes_.size() - start);
        std::memcpy(destination, bytes_.data() + start, n);
        return n;
    }

    // Growing the vector through Bytes() can move its data and leave this pointer stale.
    const std::uint8_t* ContiguousData() const override { return bytes_.data(); }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace bytrelle
