#pragma once
// A growable array of plain records in fixed chunks of 2^ChunkBits, so that growing never
// copies what is there and never holds two copies of it at once. Large chunks are offered to
// the kernel as huge pages.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "base/HugePageAllocator.h"

namespace bytrelle {

template <typename T, unsigned ChunkBits>
class ChunkedArray {
public:
    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    T& operator[](std::size_t i) { return chunks_[i >> ChunkBits][i & kChunkMask]; }
    const T& operator[](std::size_t i) const { return chunks_[i >> ChunkBits][i & kChunkMask]; }
    T& Back() { return (*this)[size_ - 1]; }
    const T& Back() const { return (*this)[size_ - 1]; }

    void Append(const T& item) {
        AddChunkIfFull();
        Chunk& chunk = chunks_[size_ >> ChunkBits];
        if (chunk.size() == chunk.capacity() && chunk.size() >= kSmall) chunk.reserve(kChunkSize);
        chunk.push_back(item);
        ++size_;
    }

    void Append(const T* items, std::size_t count) {
        while (count > 0) {
            AddChunkIfFull();
            Chunk& chunk = chunks_[size_ >> ChunkBits];
            const std::size_t n = std::min(count, kChunkSize - chunk.size());
            chunk.insert(chunk.end(), items, items + n);
            size_ += n;
            items += n;
            count -= n;
        }
    }

    // Keeps the first count items.
    void Truncate(std::size_t count) {
        if (count >= size_)
            return;
        size_ = count;
        chunks_.resize((count + kChunkSize - 1) >> ChunkBits);
        if (!chunks_.empty())
            chunks_.back().resize(count - ((chunks_.size() - 1) << ChunkBits));
    }

    // Removes the items for which drop is true; the others keep their order.
    template <typename Predicate>
    void RemoveIf(Predicate drop) {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < size_; ++i)
            if (!drop((*this)[i]))
                (*this)[kept++] = (*this)[i];
        Truncate(kept);
    }

    void Clear() {
        chunks_.clear();
        size_ = 0;
    }

    std::size_t MemoryBytes() const {
        std::size_t bytes = chunks_.capacity() * sizeof(Chunk);
        for (const auto& chunk : chunks_)
            bytes += chunk.capacity() * sizeof(T);
        return bytes;
    }

private:
    // The first chunk grows as items come, so a small array stays small; later chunks are
    // allocated whole. Once the first chunk holds kSmall items the array is taken to be a large
    // one and the chunk gets its whole size at once, rather than by doubling, which would copy
    // it and fault in fresh memory at every step.
    void AddChunkIfFull() {
        if ((size_ & kChunkMask) != 0 || (size_ >> ChunkBits) != chunks_.size()) return;
        chunks_.emplace_back();
        if (chunks_.size() > 1) chunks_.back().reserve(kChunkSize);
    }

    static constexpr std::size_t kChunkSize = std::size_t{1} << ChunkBits;
    static constexpr std::size_t kChunkMask = kChunkSize - 1;
    static constexpr std::size_t kSmall = std::min<std::size_t>(std::size_t{1} << 14, kChunkSize);

    using Chunk = std::vector<T, HugePageAllocator<T>>;
    std::vector<Chunk> chunks_;
    std::size_t size_ = 0;
};

} // namespace bytrelle
