#pragma once
// The document's bytes as pieces over the loaded data (left where it is, for instance in
// its file) and over append-only blocks holding the bytes that edits brought in. Each edit
// returns the PieceChange that undoes it. Single edits cost O(pieces) for the splice;
// replacing many matches builds the new list in one pass, so no edit is quadratic.
#include "hex/AppendBlock.h"
#include "hex/PieceChange.h"
#include "hex/PieceList.h"

#include <memory>
#include <span>

namespace bytrelle {

class PieceTable {
public:
    PieceTable();

    // One piece over all of base; earlier pieces and edit buffers are dropped.
    void Reset(std::shared_ptr<const IByteSource> base);

    uint64_t Size() const { return list_.Size(); }
    const IByteSource& Bytes() const { return list_; }
    size_t PieceCount() const { return list_.Pieces().size(); }
    // Where the piece with this index starts; Size() for index PieceCount().
    uint64_t PieceStart(size_t index) const { return list_.PieceStart(index); }

    // An immutable copy of the present bytes.
    std::shared_ptr<const IByteSource> Snapshot() const;

    // Replaces eraseLength bytes at offset by bytes (either may be empty); offset and
    // offset + eraseLength must lie within 0 ... Size().
    PieceChange Replace(uint64_t offset, uint64_t eraseLength, std::span<const uint8_t> bytes);

    // Replaces `length` bytes at each of the ascending, non-overlapping offsets by bytes, in
    // one pass over the pieces; the result is a single change.
    PieceChange ReplaceEach(std::span<const uint64_t> offsets, uint64_t length,
                            std::span<const uint8_t> bytes);

    void Undo(const PieceChange& change);
    void Redo(const PieceChange& change);

    // True when the byte at offset was put there by an edit since the last Settle().
    bool IsChanged(uint64_t offset) const;

    // Clears every change mark and drops edit buffers that no piece refers to any more.
    // Only valid when no PieceChange of the past will be undone or redone again.
    void Settle();

private:
    Piece Append(std::span<const uint8_t> bytes);
    void StartBlock(size_t minimum);
    // Appends the bytes from..to of the present data to out, as pieces.
    void CopyRange(uint64_t from, uint64_t to, std::vector<Piece>& out) const;

    PieceList list_;
    std::shared_ptr<AppendBlock> block_; // the block that new bytes go to
    uint32_t blockBuffer_ = 0;           // its index in the buffer table
    size_t nextBlockCapacity_ = 0;       // the size of the next block started
};

} // namespace bytrelle
