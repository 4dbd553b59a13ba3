#include "hex/PieceTable.h"

#include "hex/MemoryByteSource.h"

#include <algorithm>
#include <cassert>

namespace bytrelle {
namespace {

// Blocks start small and double each time one fills up, to the largest size; so a document
// with a few edits holds a few KiB rather than a MiB per block.
constexpr size_t kFirstBlockCapacity = 4 << 10;
constexpr size_t kBlockCapacity = 1 << 20;

// Appends piece to out, joining it to the last piece when it continues it.
void PushMerged(std::vector<Piece>& out, const Piece& piece) {
    if (piece.length == 0)
        return;
    if (!out.empty() && out.back().Continues(piece))
        out.back().length += piece.length;
    else
        out.push_back(piece);
}

} // namespace

PieceTable::PieceTable() {
    Reset(std::make_shared<MemoryByteSource>(std::vector<uint8_t>{}));
}

void PieceTable::Reset(std::shared_ptr<const IByteSource> base) {
    const uint64_t size = base->Size();
    list_.SetBuffers({std::move(base)});
    list_.Assign(size ? std::vector<Piece>{Piece{0, size, 0, false}} : std::vector<Piece>{});
    block_.reset();
    nextBlockCapacity_ = kFirstBlockCapacity;
}

std::shared_ptr<const IByteSource> PieceTable::Snapshot() const {
    return std::make_shared<PieceList>(list_);
}

PieceChange PieceTable::Replace(uint64_t offset, uint64_t eraseLength,
                                std::span<const uint8_t> bytes) {
    assert(offset <= Size() && eraseLength <= Size() - offset);
    const auto& pieces = list_.Pieces();
    const size_t count = pieces.size();
    const uint64_t end = offset + eraseLength;
    // Pieces first .. last-1 hold the edited range (or the byte at offset for an insert);
    // lo and hi widen that by one neighbour each side so the result can merge with them.
    const size_t first = list_.PieceIndexAt(offset);
    const size_t last = eraseLength ? list_.PieceIndexAt(end - 1) + 1 : std::min(first + 1, count);
    const size_t lo = first > 0 ? first - 1 : first;
    const size_t hi = last < count ? last + 1 : last;

    PieceChange change;
    change.index = lo;
    change.offset = offset;
    change.before.assign(pieces.begin() + static_cast<std::ptrdiff_t>(lo),
                         pieces.begin() + static_cast<std::ptrdiff_t>(hi));
    for (size_t i = lo; i < first; ++i)
        PushMerged(change.after, pieces[i]);
    if (first < last) {
        Piece left = pieces[first];
        left.length = offset - list_.PieceStart(first);
        PushMerged(change.after, left);
    }
    if (!bytes.empty())
        PushMerged(change.after, Append(bytes));
    if (first < last) {
        Piece right = pieces[last - 1];
        const uint64_t cut = end - list_.PieceStart(last - 1);
        right.from += cut;
        right.length -= cut;
        PushMerged(change.after, right);
    }
    for (size_t i = last; i < hi; ++i)
        PushMerged(change.after, pieces[i]);
    Redo(change);
    return change;
}

PieceChange PieceTable::ReplaceEach(std::span<const uint64_t> offsets, uint64_t length,
                                    std::span<const uint8_t> bytes) {
    PieceChange change;
    change.offset = offsets.empty() ? 0 : offsets.front();
    change.before = list_.Pieces();
    const Piece replacement = bytes.empty() ? Piece{} : Append(bytes); // shared by all
    uint64_t at = 0;
    for (const uint64_t offset : offsets) {
        assert(offset >= at && offset + length <= Size());
        CopyRange(at, offset, change.after);
        PushMerged(change.after, replacement);
        at = offset + length;
    }
    CopyRange(at, Size(), change.after);
    Redo(change);
    return change;
}

void PieceTable::CopyRange(uint64_t from, uint64_t to, std::vector<Piece>& out) const {
    const auto& pieces = list_.Pieces();
    for (size_t i = list_.PieceIndexAt(from); from < to; ++i) {
        Piece part = pieces[i];
        const uint64_t skip = from - list_.PieceStart(i);
        part.from += skip;
        part.length = std::min(part.length - skip, to - from);
        PushMerged(out, part);
        from += part.length;
    }
}

void PieceTable::Undo(const PieceChange& change) {
    list_.Splice(change.index, change.after.size(), change.before);
}

void PieceTable::Redo(const PieceChange& change) {
    list_.Splice(change.index, change.before.size(), change.after);
}

bool PieceTable::IsChanged(uint64_t offset) const {
    const size_t i = list_.PieceIndexAt(offset);
    return i < list_.Pieces().size() && list_.Pieces()[i].changed;
}

void PieceTable::Settle() {
    const auto& buffers = list_.Buffers();
    std::vector<uint32_t> newIndex(buffers.size(), UINT32_MAX);
    std::vector<std::shared_ptr<const IByteSource>> kept{buffers[0]};
    newIndex[0] = 0;
    for (const Piece& piece : list_.Pieces()) {
        if (newIndex[piece.buffer] == UINT32_MAX) {
            newIndex[piece.buffer] = static_cast<uint32_t>(kept.size());
            kept.push_back(buffers[piece.buffer]);
        }
    }
    list_.ForEachPiece([&](Piece& piece) {
        piece.buffer = newIndex[piece.buffer];
        piece.changed = false;
    });
    list_.SetBuffers(std::move(kept));
    // Pieces that were apart only by their marks may now be one.
    std::vector<Piece> merged;
    merged.reserve(list_.Pieces().size());
    for (const Piece& piece : list_.Pieces())
        PushMerged(merged, piece);
    list_.Assign(std::move(merged));
    block_.reset(); // the next edit starts a fresh block
}

Piece PieceTable::Append(std::span<const uint8_t> bytes) {
    if (!block_ || block_->Room() < bytes.size())
        StartBlock(bytes.size());
    const uint64_t from = block_->Append(bytes);
    return Piece{from, bytes.size(), blockBuffer_, true};
}

void PieceTable::StartBlock(size_t minimum) {
    if (block_) // the last block filled up: the next one is twice as large
        nextBlockCapacity_ = std::min(2 * nextBlockCapacity_, kBlockCapacity);
    block_ = std::make_shared<AppendBlock>(std::max(minimum, nextBlockCapacity_));
    blockBuffer_ = list_.AddBuffer(block_);
}

} // namespace bytrelle
