#pragma once
// Packed array elements: runs of consecutive leaf nodes of one built-in, enum or set type that
// are kept as a few numbers instead of one record each. A run names the ids it stands for and
// holds everything a separate leaf record would but the values, so every element's record can
// be formed on demand (see PackedRuns::ElementRecord).
//
// The values are not copied: they are read from the data's bytes when asked for, so an edit of
// the bytes under an array shows in its elements, and an array over gigabytes costs nothing
// but its run.
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "result/ChunkedArray.h"
#include "result/NodeStore.h"

namespace bytrelle {

class IByteSource;

// The value of an element stored in width bytes at p: one byte unsigned, two bytes
// sign-extended, four bytes as they are.
std::int32_t PackedValue(const std::uint8_t* p, std::uint8_t width, bool bigEndian);

// What the elements of one run share.
struct PackedElements {
    std::uint32_t TypeId = 0;
    std::uint32_t NameId = 0;
    NodeKind Kind = NodeKind::Char;
    std::uint8_t Width = 1;      // bytes per element: 1, 2 or 4; 4 or 8 for the kinds that
                                 // read their bytes (see KindReadsBytes)
    bool BigEndian = false;      // byte order of elements of 2 bytes and more
    std::int64_t StartOffset = 0; // of the first element
    std::int32_t FirstIndex = 0;  // index in the name of the first element
};

struct PackedRun {
    NodeId FirstId = 0;
    std::uint32_t Count = 0;
    NodeId Parent = kNoNode;
    std::uint32_t PackedBefore = 0; // elements of the runs before this one
    std::int64_t StartOffset = 0;   // of the first element
    std::int32_t FirstIndex = 0;    // index in the name of the first element
    std::uint32_t Shape = 0;        // the type, name, kind, width and byte order, shared
};

static_assert(sizeof(PackedRun) == 32, "2^16 runs fill one huge page");

class PackedRuns {
public:
    static constexpr std::size_t kNoRun = static_cast<std::size_t>(-1);

    // The bytes the elements' values are read from (none: every value reads as 0). They must
    // outlive the runs' use.
    void SetBytes(const IByteSource* bytes) { bytes_ = bytes; }

    bool Empty() const { return runs_.Empty(); }
    std::size_t RunCount() const { return runs_.Size(); }
    const PackedRun& Run(std::size_t run) const { return runs_[run]; }
    // Elements in all runs.
    std::size_t ElementCount() const { return elements_; }

    // The run holding the element with this id, or kNoRun.
    std::size_t RunOf(NodeId id) const;
    // The number of packed elements whose ids are below id.
    std::size_t ElementsBelow(NodeId id) const;

    // The value of an element of width bytes at offset, read from the bytes.
    std::int32_t ReadValue(std::int64_t offset, std::uint8_t width, bool bigEndian) const;
    // The Value of the record of such an element: the value read from the bytes, or for the
    // kinds that keep none their byte order.
    std::int32_t RecordValue(const PackedElements& elements, std::int64_t offset) const;
    // The record a leaf for the element with this id would have, its value read from the
    // bytes.
    NodeRecord ElementRecord(std::size_t run, NodeId id) const;

    // Adds count elements with ids from firstId under parent, one per elements.Width bytes.
    // They join the last run when they continue it.
    void Append(const PackedElements& elements, std::uint32_t count, NodeId firstId,
                NodeId parent);
    // Forgets the run (its ids are taken over by records).
    void Remove(std::size_t run);
    // The nodes with ids in [first, last) are gone: their runs go, the runs behind them take
    // ids lower by last - first, and the runs starting at or behind shiftFrom take offsets
    // lower by shift.
    void RemoveRange(NodeId first, NodeId last, std::int64_t shiftFrom, std::uint64_t shift);
    void Clear();

    std::size_t MemoryBytes() const;

private:
    // The last run whose first id is at or below id, or kNoRun.
    std::size_t RunAtOrBefore(NodeId id) const;
    std::uint32_t ShapeOf(const PackedElements& elements);
    void Renumber(std::size_t from);

    // What the elements of a run share but offsets and indexes.
    using ShapeKey = std::tuple<std::uint32_t, std::uint32_t, NodeKind, std::uint8_t, bool>;
    static ShapeKey KeyOf(const PackedElements& elements) {
        return {elements.TypeId, elements.NameId, elements.Kind, elements.Width,
                elements.BigEndian};
    }

    ChunkedArray<PackedRun, 16> runs_; // by first id
    const IByteSource* bytes_ = nullptr;
    std::vector<PackedElements> shapes_;
    std::map<ShapeKey, std::uint32_t> shapeIds_;
    std::size_t elements_ = 0;
    mutable std::size_t hint_ = 0; // the run last found; callers mostly walk ids in order
};

} // namespace bytrelle
