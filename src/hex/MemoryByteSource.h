#pragma once
// Bytes held in memory, as a byte source: the base of a document loaded from a stream.
#include "hex/ByteSource.h"

#include <vector>

namespace bytrelle {

class MemoryByteSource final : public ByteSource {
public:
    explicit MemoryByteSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    uint64_t Size() const override { return bytes_.size(); }
    size_t Read(uint64_t offset, size_t n, uint8_t* dst) const override;
    std::span<const uint8_t> View(uint64_t offset, size_t n) const override;

private:
    const std::vector<uint8_t> bytes_;
};

} // namespace bytrelle
