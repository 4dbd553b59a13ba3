/*
 * Keeps long stretches of alike array nodes as short runs and forms any node's record by
 * arithmetic on its id. Append extends the last run or starts a new one, with the common fields
 * shared through shapes_. Lookups find the run through RunAtOrBefore, then divide the distance
 * from its first id by the nodes per element. Runs stay ordered by FirstId, and PackedBefore is a
 * running total that Renumber restores after removals. Const lookups write hint_, so readers of
 * one object share changing state.
 */
#include "result/PackedRuns.h"

#include <algorithm>

#include "base/ByteOrder.h"
#include "hex/ByteSource.h"
#include "symbols/BuiltinTypes.h"

namespace bytrelle {
namespace {

// Adds in unsigned arithmetic, which wraps instead of overflowing; RemoveRange relies on this to
// subtract by passing 0 - shift.
std::int64_t OffsetPlus(std::int64_t offset, std::uint64_t by) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(offset) + by);
}

std::uint64_t Extent(std::int64_t start, std::int64_t end) {
    return static_cast<std::uint64_t>(end) - static_cast<std::uint64_t>(start);
}

// Wraps in the same way: the index after 2147483647 is -2147483648.
std::int32_t IndexPlus(std::int32_t index, std::uint32_t by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(index) + by);
}

} // namespace

std::size_t PackedRuns::RunAtOrBefore(NodeId id) const {
    const std::size_t size = runs_.Size();
    // Past this test the first run starts at or below id, so the search below has an answer.
    if (size == 0 || id < runs_[0].FirstId)
        return kNoRun;
    // Ids in the gap behind a run count as covered too; RunOf sorts those out by the run's Count.
    const auto covers = [&](std::size_t r) {
        return runs_[r].FirstId <= id && (r + 1 == size || id < runs_[r + 1].FirstId);
    };
    // The size test comes first because runs may have gone since the hint was set.
    if (hint_ < size && covers(hint_))
        return hint_;
    // A walk in id order steps into the next run here without a search.
    if (hint_ + 1 < size && covers(hint_ + 1))
        return ++hint_;
    if (covers(size - 1)) // nodes being added lie behind the last run
        return size - 1;
    std::size_t low = 0; // runs_[low].FirstId <= id < runs_[high].FirstId, high == size: none
    std::size_t high = size;
    // With first ids 0, 10, 20, 30 and id 15, middle 2 lowers high to 2, middle 1 raises low to 1,
    // and run 1 is the answer.
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        if (runs_[middle].FirstId <= id)
            low = middle;
        else
            high = middle;
    }
    hint_ = low;
    return low;
}

std::size_t PackedRuns::RunOf(NodeId id) const {
    const std::size_t r = RunAtOrBefore(id);
    // The subtraction cannot wrap, as the run found starts at or below id.
    return r != kNoRun && id - runs_[r].FirstId < runs_[r].Count ? r : kNoRun;
}

std::size_t PackedRuns::NodesBelow(NodeId id) const {
    const std::size_t r = RunAtOrBefore(id);
    if (r == kNoRun)
        return 0;
    const PackedRun& run = runs_[r];
    // For a run with FirstId 10, Count 6 and PackedBefore 4, id 12 gives 4 + 2 = 6, and id 20,
    // behind the run, gives 4 + 6 = 10.
    return run.PackedBefore + std::min<std::size_t>(id - run.FirstId, run.Count);
}

// Bytes that are missing (the data became shorter) read as zeros.
std::int32_t PackedRuns::RecordValue(NodeKind kind, std::uint8_t width, std::endian order,
                                     bool valueSigned, std::int64_t offset) const {
    // The width test also keeps the read within the four-byte buffer.
    if (!KindHasValue(kind) || width > 4)
        return 0;
    std::uint8_t bytes[4] = {};
    if (bytes_ != nullptr && offset >= 0)
        bytes_->Read(static_cast<std::uint64_t>(offset), width, bytes);
    return RecordValueOf(LoadUnsigned(bytes, width, order), width, valueSigned);
}

// The element node comes first: a leaf, or a struct whose subtree holds its members.
NodeRecord PackedRuns::ElementRecord(std::size_t run, NodeId id) const {
    const PackedRun& r = runs_[run];
    const PackedElements& shape = shapes_[r.Shape];
    const std::uint32_t per = shape.NodesPerElement();
    // With two members an element owns 3 ids: in a run from id 100, id 104 is element 1, member 1,
    // and so Members[0], since 0 stands for the element node.
    const std::uint32_t element = (id - r.FirstId) / per;
    const std::uint32_t member = (id - r.FirstId) % per;
    const std::uint64_t bytes = shape.ElementBytes();
    // The product is formed in 64 bits, because an array may span more than 4 GB.
    const std::int64_t start = OffsetPlus(r.StartOffset, std::uint64_t{element} * bytes);
    if (member != 0)
        return MemberRecord(shape, start, member - 1, id);
    NodeRecord record;
    record.SetStartOffset(start);
    record.SetEndOffset(OffsetPlus(start, bytes));
    // A struct element gets 0 here, as its kind keeps no value.
    record.Value = RecordValue(shape.Kind, shape.Width, shape.ByteOrder, shape.ValueSigned, start);
    record.Index = IndexPlus(r.FirstIndex, element);
    record.Parent = r.Parent;
    record.SubtreeEnd = id + per;
    record.NameId = shape.NameId;
    record.TypeId = shape.TypeId;
    record.Kind = shape.Kind;
    record.Flags = static_cast<std::uint8_t>(NameForm::Indexed);
    if (shape.Members.empty()) // a leaf
        record.SetEncoding(shape.ByteOrder, shape.ValueSigned);
    return record;
}

NodeRecord PackedRuns::MemberRecord(const PackedElements& shape, std::int64_t elementStart,
                                    std::uint32_t member, NodeId id) const {
    const PackedMember& m = shape.Members[member];
    const std::int64_t start = OffsetPlus(elementStart, m.Offset);
    NodeRecord record;
    record.SetStartOffset(start);
    record.SetEndOffset(OffsetPlus(start, m.Width));
    record.Value = RecordValue(m.Kind, m.Width, shape.ByteOrder, m.ValueSigned, start);
    // Members follow their element node directly: id 104 with member 0 has parent 103.
    record.Parent = id - 1 - member;
    record.SubtreeEnd = id + 1;
    record.NameId = m.NameId;
    record.TypeId = m.TypeId;
    record.Kind = m.Kind;
    record.Flags = static_cast<std::uint8_t>(NameForm::Plain);
    record.SetEncoding(shape.ByteOrder, m.ValueSigned);
    return record;
}

// Gives the same parent as ElementRecord would, but without reading any bytes.
NodeId PackedRuns::ParentOf(std::size_t run, NodeId id) const {
    const PackedRun& r = runs_[run];
    const std::uint32_t member = (id - r.FirstId) % shapes_[r.Shape].NodesPerElement();
    return member == 0 ? r.Parent : id - member;
}

// Only the element that holds both ends covers the selection: its member that holds both,
// else the element's node.
NodeIntervalIndex::Cover PackedRuns::Covering(std::size_t run, std::int64_t start,
                                              std::int64_t end) const {
    const PackedRun& r = runs_[run];
    const PackedElements& shape = shapes_[r.Shape];
    const std::uint64_t bytes = shape.ElementBytes();
    // Start must not lie before the run, or the unsigned distance becomes huge. In a run from 100
    // with 6-byte elements, the selection 107 to 109 has distances 7 and 9: both in element 1, at
    // bytes 1 to 3 of it.
    const std::uint64_t element = Extent(r.StartOffset, start) / bytes;
    if (Extent(r.StartOffset, end) / bytes != element)
        return {};
    const NodeId node = r.FirstId + static_cast<NodeId>(element * shape.NodesPerElement());
    const std::uint64_t from = Extent(r.StartOffset, start) - element * bytes;
    const std::uint64_t to = Extent(r.StartOffset, end) - element * bytes;
    for (std::size_t m = 0; m < shape.Members.size(); ++m) {
        const PackedMember& member = shape.Members[m];
        // Members are tried before the element, so when a single member fills its element, the
        // member wins as the later node. The end is inclusive, hence the strict comparison.
        if (member.Offset <= from && to < std::uint64_t{member.Offset} + member.Width)
            return {node + 1 + static_cast<NodeId>(m), member.Width};
    }
    return {node, bytes};
}

std::uint32_t PackedRuns::ShapeOf(const PackedElements& elements) {
    // Arrays added in a row often share a shape, so the last run's is compared before the map is
    // searched.
    if (!runs_.Empty() && FieldsOf(shapes_[runs_.Back().Shape]) == FieldsOf(elements))
        return runs_.Back().Shape;
    if (const auto it = shapeIds_.find(FieldsOf(elements)); it != shapeIds_.end())
        return it->second;
    const auto shape = static_cast<std::uint32_t>(shapes_.size());
    shapeIds_.emplace(ShapeKey(FieldsOf(elements)), shape);
    // The stored copy also holds the StartOffset and FirstIndex of its first use; those of a run
    // are in the PackedRun.
    shapes_.push_back(elements);
    return shape;
}

void PackedRuns::Append(const PackedElements& elements, std::uint32_t count, NodeId firstId,
                        NodeId parent) {
    if (count == 0)
        return;
    const std::uint32_t shape = ShapeOf(elements);
    const std::uint32_t per = elements.NodesPerElement();
    const std::uint32_t ids = count * per; // the tree keeps its ids below 2^32
    if (!runs_.Empty()) {
        PackedRun& last = runs_.Back();
        const std::uint32_t lastElements = last.Count / per;
        // Joining needs ids, parent, name index and offset all to carry on without a gap. A run of
        // four 2-byte elements from offset 100 and index 0 is continued by elements from offset
        // 108 and index 4. The shape is compared first, as lastElements means something only if
        // both have the same nodes per element. The last test keeps Count within 32 bits.
        const bool continues =
            last.Shape == shape && last.FirstId + last.Count == firstId && last.Parent == parent &&
            IndexPlus(last.FirstIndex, lastElements) == elements.FirstIndex &&
            OffsetPlus(last.StartOffset, std::uint64_t{lastElements} * elements.ElementBytes()) ==
                elements.StartOffset &&
            last.Count <= 0xFFFFFFFFu - ids;
        if (continues) {
            last.Count += ids;
            nodes_ += ids;
            return;
        }
    }
    PackedRun run;
    run.FirstId = firstId;
    run.Count = ids;
    run.Parent = parent;
    // Taken before nodes_ grows, so it counts the earlier runs only.
    run.PackedBefore = static_cast<std::uint32_t>(nodes_);
    run.StartOffset = elements.StartOffset;
    run.FirstIndex = elements.FirstIndex;
    run.Shape = shape;
    runs_.Append(run);
    nodes_ += ids;
}

// Rebuilds the totals from the given run on; the runs before it must already be right. The hint is
// reset because run positions may have moved.
void PackedRuns::Renumber(std::size_t from) {
    std::uint32_t before = from == 0 ? 0 : runs_[from - 1].PackedBefore + runs_[from - 1].Count;
    for (std::size_t r = from; r < runs_.Size(); ++r) {
        runs_[r].PackedBefore = before;
        before += runs_[r].Count;
    }
    nodes_ = before;
    hint_ = 0;
}

void PackedRuns::Remove(std::size_t run) {
    // Moves later runs down one by one to keep the order by first id that the search needs.
    for (std::size_t r = run + 1; r < runs_.Size(); ++r)
        runs_[r - 1] = runs_[r];
    runs_.Truncate(runs_.Size() - 1);
    Renumber(run);
}

void PackedRuns::RemoveRange(NodeId first, NodeId last, std::int64_t shiftFrom,
                             std::uint64_t shift) {
    const NodeId count = last - first;
    // A run is judged by its first id alone and dropped whole, so the range must not split a run.
    runs_.RemoveIf([&](const PackedRun& run) { return run.FirstId >= first && run.FirstId < last; });
    for (std::size_t r = 0; r < runs_.Size(); ++r) {
        PackedRun& run = runs_[r];
        // Offsets are tested apart from ids, before the check below, because a run with lower ids
        // may still lie behind the removed bytes. With shift 100, a start of 500 becomes 400.
        if (run.StartOffset >= shiftFrom)
            run.StartOffset = OffsetPlus(run.StartOffset, 0 - shift);
        if (run.FirstId < last)
            continue;
        run.FirstId -= count;
        // A parent in front of the removed range keeps its id.
        if (run.Parent >= last)
            run.Parent -= count;
    }
    Renumber(0);
}

void PackedRuns::Clear() {
    // Runs refer to shapes by position, so both are emptied together. The byte source stays set.
    runs_.Clear();
    shapes_.clear();
    shapeIds_.clear();
    nodes_ = 0;
    hint_ = 0;
}

std::size_t PackedRuns::MemoryBytes() const {
    std::size_t members = 0;
    for (const PackedElements& shape : shapes_)
        members += shape.Members.capacity();
    // Members count twice, as both the shape and its map key hold them. The four pointers per map
    // entry are an estimate of the tree node's overhead.
    return runs_.MemoryBytes() + shapes_.capacity() * sizeof(PackedElements) +
           shapeIds_.size() * (sizeof(ShapeKey) + 4 * sizeof(void*)) +
           2 * members * sizeof(PackedMember);
}

} // namespace bytrelle
