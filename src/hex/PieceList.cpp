/*
 * Maps document offsets to pieces and from there to bytes in the buffers. Read and View both
 * locate their first piece through PieceIndexAt, which relies on the start offsets matching the
 * pieces. Splice and Assign therefore end by calling RebuildStarts.
 */
#include "hex/PieceList.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>

namespace bytrelle {

size_t PieceList::PieceIndexAt(uint64_t offset) const {
    if (offset >= Size())
        return pieces_.size();
    // Finds the first start beyond offset; the piece before it holds the byte. With starts 0, 5,
    // 8, offset 5 finds the 8 at index 2 and yields piece 1.
    const auto it = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return static_cast<size_t>(it - starts_.begin()) - 1;
}

size_t PieceList::Read(uint64_t offset, size_t n, uint8_t* dst) const {
    if (offset >= Size())
        return 0;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(n, Size() - offset));
    size_t done = 0;
    for (size_t i = PieceIndexAt(offset); done < count; ++i) {
        const Piece& piece = pieces_[i];
        const uint64_t inPiece = offset + done - starts_[i];
        const size_t part = static_cast<size_t>(std::min<uint64_t>(count - done, piece.length - inPiece));
        const size_t got = buffers_[piece.buffer]->Read(piece.from + inPiece, part, dst + done);
        // Lengths were clamped to the piece, so a short read means the buffer holds less than the
        // piece claims.
        if (got != part)
            throw std::runtime_error("A buffer of the document ended before its pieces");
        done += part;
    }
    return count;
}

// Stops at the end of one piece, so the result can be shorter than n even when more data follows.
std::span<const uint8_t> PieceList::View(uint64_t offset, size_t n) const {
    const size_t i = PieceIndexAt(offset);
    if (i == pieces_.size())
        return {};
    const Piece& piece = pieces_[i];
    const uint64_t inPiece = offset - starts_[i];
    const size_t part = static_cast<size_t>(std::min<uint64_t>(n, piece.length - inPiece));
    return buffers_[piece.buffer]->View(piece.from + inPiece, part);
}

void PieceList::Splice(size_t index, size_t count, const std::vector<Piece>& insert) {
    assert(index + count <= pieces_.size());
    const auto at = pieces_.begin() + static_cast<std::ptrdiff_t>(index);
    // Overwrites the slots both sides share, then erases or inserts only the difference, so later
    // pieces move at most once.
    if (count >= insert.size()) {
        std::copy(insert.begin(), insert.end(), at);
        pieces_.erase(at + static_cast<std::ptrdiff_t>(insert.size()),
                      at + static_cast<std::ptrdiff_t>(count));
    } else {
        std::copy(insert.begin(), insert.begin() + static_cast<std::ptrdiff_t>(count), at);
        pieces_.insert(at + static_cast<std::ptrdiff_t>(count),
                       insert.begin() + static_cast<std::ptrdiff_t>(count), insert.end());
    }
    // Starts up to index depend only on earlier pieces and stay right.
    RebuildStarts(index);
}

void PieceList::Assign(std::vector<Piece> pieces) {
    pieces_ = std::move(pieces);
    RebuildStarts(0);
}

uint32_t PieceList::AddBuffer(std::shared_ptr<const IByteSource> buffer) {
    buffers_.push_back(std::move(buffer));
    return static_cast<uint32_t>(buffers_.size() - 1);
}

// Needs starts_[from] to be correct already. Replacing the second piece of starts 0, 5, 8 by
// lengths 2 and 4 gives 0, 5, 7, 11.
void PieceList::RebuildStarts(size_t from) {
    starts_.resize(pieces_.size() + 1);
    for (size_t i = from; i < pieces_.size(); ++i)
        starts_[i + 1] = starts_[i] + pieces_[i].length;
}

} // namespace bytrelle
