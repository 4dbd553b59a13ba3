#pragma once
// Packed array elements: runs of consecutive leaf nodes of one built-in, enum or set type, or
// of consecutive struct elements whose members are such leaves, that are kept as a few numbers
// instead of one record each. A run names the ids it stands for and holds everything the
// separate records would but the values, so every node's record can be formed on demand (see
// PackedRuns::ElementRecord). A struct element of k members owns k + 1 consecutive ids: the
// struct node, then its members in order.
//
// The values are not copied: they are read from the data's bytes when asked for, so an edit of
// the bytes under an array shows in its elements, and an array over gigabytes costs nothing
// but its run.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "result/ChunkedArray.h"
#include "result/NodeIntervalIndex.h"
#include "result/NodeStore.h"
#include "result/PackedMember.h"

namespace bytrelle {

class IByteSource;

// What the elements of one run share. The type, name and kind are the element node's: a leaf,
// or a struct element (Kind Struct) with its members.
struct PackedElements {
    std::uint32_t TypeId = 0;
    std::uint32_t NameId = 0;
    NodeKind Kind = NodeKind::Char;
    std::uint8_t Width = 1;      // bytes per leaf element (BuiltinType::Width)
    bool ValueSigned = false;    // of a leaf element (BuiltinType::ValueSigned)
    std::endian ByteOrder = std::endian::little;
    std::int64_t StartOffset = 0; // of the first element
    std::int32_t FirstIndex = 0;  // index in the name of the first element
    std::vector<PackedMember> Members; // a struct element's, one behind the other; a leaf's: none

    // Ids of one element: the element's node and its members'.
    std::uint32_t NodesPerElement() const {
        return 1 + static_cast<std::uint32_t>(Members.size());
    }
    // Bytes of one element.
    std::uint64_t ElementBytes() const {
        return Members.empty() ? Width
                               : std::uint64_t{Members.back().Offset} + Members.back().Width;
    }
    // Bytes of the last node of an element.
    std::uint8_t LastNodeWidth() const { return Members.empty() ? Width : Members.back().Width; }
};

struct PackedRun {
    NodeId FirstId = 0;
    std::uint32_t Count = 0;        // ids: the elements times their nodes per element
    NodeId Parent = kNoNode;
    std::uint32_t PackedBefore = 0; // packed ids of the runs before this one
    std::int64_t StartOffset = 0;   // of the first element
    std::int32_t FirstIndex = 0;    // index in the name of the first element
    std::uint32_t Shape = 0;        // the type, name, kind, width, byte order and members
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
    // Ids in all runs.
    std::size_t NodeCount() const { return nodes_; }

    // The run holding the id, or kNoRun.
    std::size_t RunOf(NodeId id) const;
    // The number of packed ids below id.
    std::size_t NodesBelow(NodeId id) const;

    // The Value of the record at offset of a field of this kind, width and encoding, read
    // from the bytes; 0 for the kinds that keep no value.
    std::int32_t RecordValue(NodeKind kind, std::uint8_t width, std::endian order,
                             bool valueSigned, std::int64_t offset) const;
    // The record the node with this id (of the run) would have, its value read from the
    // bytes.
    NodeRecord ElementRecord(std::size_t run, NodeId id) const;
    // The parent of the node with this id (of the run).
    NodeId ParentOf(std::size_t run, NodeId id) const;
    // The node of the run with the fewest bytes that covers [start, end] (start <= end, both
    // within the run's bytes), the later one on a tie, and its bytes; kNoNode when none does.
    NodeIntervalIndex::Cover Covering(std::size_t run, std::int64_t start, std::int64_t end) const;

    // Adds count elements with ids from firstId under parent, one per elements.ElementBytes()
    // bytes. They join the last run when they continue it.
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

    NodeRecord MemberRecord(const PackedElements& shape, std::int64_t elementStart,
                            std::uint32_t member, NodeId id) const;

    // What the elements of a run share but offsets and indexes, as references to compare and
    // look up without copies, and as the key that keeps them.
    static auto FieldsOf(const PackedElements& elements) {
        return std::tie(elements.TypeId, elements.NameId, elements.Kind, elements.Width,
                        elements.ValueSigned, elements.ByteOrder, elements.Members);
    }
    using ShapeKey = std::tuple<std::uint32_t, std::uint32_t, NodeKind, std::uint8_t, bool,
                                std::endian, std::vector<PackedMember>>;

    ChunkedArray<PackedRun, 16> runs_; // by first id
    const IByteSource* bytes_ = nullptr;
    std::vector<PackedElements> shapes_;
    std::map<ShapeKey, std::uint32_t, std::less<>> shapeIds_;
    std::size_t nodes_ = 0;
    mutable std::size_t hint_ = 0; // the run last found; callers mostly walk ids in order
};

} // namespace bytrelle
