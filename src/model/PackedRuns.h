#pragma once
// Packed array elements: runs of consecutive leaf nodes of one built-in, enum or set type that
// are kept as their stored bytes instead of one record each. A run names the ids it stands for
// and holds everything a separate leaf record would, so every element's record can be formed
// on demand (see PackedRuns::ElementRecord).
//
// The values are the bytes as they were decoded (or as an edit set them), kept in the runs'
// own byte buffer; later changes to the data do not reach them, just as they do not reach a
// leaf record.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <tuple>
#include <vector>

#include "model/ChunkedArray.h"
#include "model/NodeStore.h"

namespace bytrelle {

// The value of an element stored in width bytes at p: one byte unsigned, two bytes
// sign-extended, four bytes as they are.
std::int32_t PackedValue(const std::uint8_t* p, std::uint8_t width, bool bigEndian);

// What the elements of one run share.
struct PackedElements {
    std::uint32_t TypeId = 0;
    std::uint32_t NameId = 0;
    NodeKind Kind = NodeKind::Char;
    std::uint8_t Width = 1;      // bytes per element: 1, 2 or 4
    bool BigEndian = false;      // byte order of 2- and 4-byte elements
    std::int32_t StartOffset = 0; // of the first element
    std::int32_t FirstIndex = 0;  // index in the name of the first element
};

struct PackedRun {
    NodeId FirstId = 0;
    std::uint32_t Count = 0;
    NodeId Parent = kNoNode;
    std::uint32_t PackedBefore = 0; // elements of the runs before this one
    std::int32_t StartOffset = 0;   // of the first element
    std::int32_t FirstIndex = 0;    // index in the name of the first element
    std::uint32_t Shape = 0;        // the type, name, kind, width and byte order, shared
    std::uint32_t BytesAt = 0;      // of the first element in the byte buffer
};

static_assert(sizeof(PackedRun) == 32, "2^16 runs fill one huge page");

class PackedRuns {
public:
    static constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);
    static constexpr std::size_t kMaxBytes = 0xFFFFFFFFu;

    bool Empty() const { return runs_.Empty(); }
    std::size_t RunCount() const { return runs_.Size(); }
    const PackedRun& Run(std::size_t run) const { return runs_[run]; }
    // Elements in all runs.
    std::size_t ElementCount() const { return elements_; }

    // The run holding the element with this id, or kNoRun.
    std::size_t RunOf(NodeId id) const;
    // The number of packed elements whose ids are below id.
    std::size_t ElementsBelow(NodeId id) const;

    // The record a leaf for the element with this id would have.
    NodeRecord ElementRecord(std::size_t run, NodeId id) const;
    // Stores a new value of an element; false (nothing changed) when the element's width can
    // not hold it.
    bool SetValue(std::size_t run, NodeId id, std::int32_t value);

    // Whether the byte buffer has room for count more bytes.
    bool HasRoomFor(std::size_t count) const { return count <= kMaxBytes - bytes_.Size(); }
    // Adds elements with ids from firstId under parent, one per width bytes. They join the last
    // run when they continue it.
    void Append(const PackedElements& elements, NodeId firstId, NodeId parent,
                std::span<const std::uint8_t> bytes);
    // Forgets the run (its ids are taken over by records).
    void Remove(std::size_t run);
    // The nodes with ids in [first, last) are gone: their runs go, and the runs behind them
    // take ids lower by last - first and offsets lower by shift.
    void RemoveRange(NodeId first, NodeId last, std::uint32_t shift);
    void Clear();

    std::size_t MemoryBytes() const;

private:
    // The last run whose first id is at or below id, or kNoRun.
    std::size_t RunAtOrBefore(NodeId id) const;
    std::int32_t ValueAt(const PackedRun& run, std::uint32_t k) const;
    std::uint32_t ShapeOf(const PackedElements& elements);
    void Renumber(std::size_t from);

    // What the elements of a run share but offsets and indexes.
    using ShapeKey = std::tuple<std::uint32_t, std::uint32_t, NodeKind, std::uint8_t, bool>;
    static ShapeKey KeyOf(const PackedElements& elements) {
        return {elements.TypeId, elements.NameId, elements.Kind, elements.Width,
                elements.BigEndian};
    }

    ChunkedArray<PackedRun, 16> runs_; // by first id
    ChunkedArray<std::uint8_t, 21> bytes_;
    std::vector<PackedElements> shapes_;
    std::map<ShapeKey, std::uint32_t> shapeIds_;
    std::size_t elements_ = 0;
    mutable std::size_t hint_ = 0; // the run last found; callers mostly walk ids in order
};

} // namespace bytrelle
