#pragma once
// The document's bytes as a sequence of pieces over a table of buffers, with the offset at
// which each piece starts kept beside it, so that finding the piece of an offset is a binary
// search. A copy of a piece list is an immutable snapshot: the buffers it refers to are
// shared and never change.
#include "hex/ByteSource.h"
#include "hex/Piece.h"

#include <memory>
#include <vector>

namespace bytrelle {

class PieceList final : public IByteSource {
public:
    uint64_t Size() const override { return starts_.back(); }
    size_t Read(uint64_t offset, size_t n, uint8_t* dst) const override;
    std::span<const uint8_t> View(uint64_t offset, size_t n) const override;

    const std::vector<Piece>& Pieces() const { return pieces_; }
    uint64_t PieceStart(size_t index) const { return starts_[index]; }
    // Index of the piece that holds the byte at offset; Pieces().size() when offset >= Size().
    size_t PieceIndexAt(uint64_t offset) const;

    // Replaces `count` pieces from `index` on by `insert` and brings the offsets up to date.
    void Splice(size_t index, size_t count, const std::vector<Piece>& insert);
    void Assign(std::vector<Piece> pieces);

    const std::vector<std::shared_ptr<const IByteSource>>& Buffers() const { return buffers_; }
    uint32_t AddBuffer(std::shared_ptr<const IByteSource> buffer);
    void SetBuffers(std::vector<std::shared_ptr<const IByteSource>> buffers) {
        buffers_ = std::move(buffers);
    }
    // Gives every piece new flags or a new buffer index, keeping lengths and offsets.
    template <class F> void ForEachPiece(F&& f) {
        for (Piece& piece : pieces_)
            f(piece);
    }

private:
    void RebuildStarts(size_t from);

    std::vector<Piece> pieces_;
    std::vector<uint64_t> starts_{0}; // starts_[i] = offset of piece i; back() = size
    std::vector<std::shared_ptr<const IByteSource>> buffers_;
};

} // namespace bytrelle
