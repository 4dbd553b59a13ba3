#pragma once
// Bytes held in memory, as a byte source: the base of a document loaded from a stream, the
// data of the buffer hex editor.
#include "hex/ByteSource.h"

#include <vector>

namespace bytrelle {

class MemoryByteSource final : public IByteSource {
public:
    explicit MemoryByteSource(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    const std::vector<uint8_t>& Bytes() const { return bytes_; }
    // For the owner that overwrites bytes in place (the buffer hex editor): readers see the new
    // values, and since the number of bytes and their place in memory never change, views
    // handed out stay valid. The hex document never writes to its memory sources.
    std::span<uint8_t> MutableBytes() { return bytes_; }

    uint64_t Size() const override { return bytes_.size(); }
    size_t Read(uint64_t offset, size_t n, uint8_t* dst) const override;
    std::span<const uint8_t> View(uint64_t offset, size_t n) const override;

private:
    std::vector<uint8_t> bytes_;
};

} // namespace bytrelle
