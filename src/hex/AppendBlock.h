#pragma once
// A fixed-size block of memory that edits append their new bytes to. Each byte is written
// once, before any piece refers to it, and never changes afterwards; that is what lets
// snapshots share the block with the document that keeps appending behind them.
#include "hex/ByteSource.h"

#include <memory>

namespace bytrelle {

class AppendBlock final : public IByteSource {
public:
    explicit AppendBlock(size_t capacity)
        : bytes_(std::make_unique_for_overwrite<uint8_t[]>(capacity)), capacity_(capacity) {}

    // The whole capacity; only the bytes written so far are ever read.
    uint64_t Size() const override { return capacity_; }
    size_t Read(uint64_t offset, size_t n, uint8_t* dst) const override;
    std::span<const uint8_t> View(uint64_t offset, size_t n) const override;

    size_t Used() const { return used_; }
    size_t Room() const { return capacity_ - used_; }

    // Appends the bytes (which must fit) and returns the offset they start at.
    uint64_t Append(std::span<const uint8_t> bytes);

private:
    std::unique_ptr<uint8_t[]> bytes_;
    size_t capacity_;
    size_t used_ = 0;
};

} // namespace bytrelle
