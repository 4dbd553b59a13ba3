/*
 * Keeps stretches of like array elements as raw bytes and works out an element's value, offset and
 * index from its distance to the first id of its run. Append lengthens the last run or starts a
 * new one; lookups search by first id, so runs must be added in rising id order. Runs alike in
 * type, name, kind, width and byte order share an entry in shapes_. PackedBefore and elements_ are
 * running totals, which Renumber rebuilds after runs are removed. The bytes of removed runs stay
 * in bytes_ until Clear.
 */
#include "model/PackedRuns.h"

#include <algorithm>

namespace bytrelle {
namespace {

// Adds as unsigned, which wraps where signed overflow would be undefined. RemoveRange subtracts by
// passing 0u - shift.
std::int32_t OffsetPlus(std::int32_t offset, std::uint32_t by) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(offset) + by);
}

// Whether value is what a read of width bytes can give: 0 to 255 for one byte (read
// unsigned), a sign-extended 16-bit number for two, anything for four.
bool FitsWidth(std::int32_t value, std::uint8_t width) {
    switch (width) {
    case 1: return value >= 0 && value <= 0xFF;
    case 2: return value >= -0x8000 && value <= 0x7FFF;
    default: return true;
    }
}

} // namespace

std::int32_t PackedValue(const std::uint8_t* p, std::uint8_t width, bool bigEndian) {
    switch (width) {
    case 1: return p[0];
    case 2: {
        const auto v = static_cast<std::uint16_t>(bigEndian ? (p[0] << 8) | p[1]
                                                            : (p[1] << 8) | p[0]);
        // The cast brings in the sign: bytes FF FE in big-endian order make 0xFFFE, which becomes
        // -2.
        return static_cast<std::int16_t>(v);
    }
    default: {
        std::uint32_t v = 0;
        // Goes from the most significant byte down: p[0] first in big-endian data, p[3] first in
        // little-endian.
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | p[bigEndian ? i : 3 - i];
        return static_cast<std::int32_t>(v);
    }
    }
}

std::size_t PackedRuns::RunAtOrBefore(NodeId id) const {
    const std::size_t size = runs_.Size();
    if (size == 0 || id < runs_[0].FirstId)
        return kNoRun;
    // A run covers the ids up to the next run's first id, including those behind its own last
    // element, so callers must still check Count.
    const auto covers = [&](std::size_t r) {
        return runs_[r].FirstId <= id && (r + 1 == size || id < runs_[r + 1].FirstId);
    };
    // A walk in id order stays in the hinted run or steps into the next one, and is answered here
    // without a search.
    if (hint_ < size && covers(hint_))
        return hint_;
    if (hint_ + 1 < size && covers(hint_ + 1))
        return ++hint_;
    if (covers(size - 1)) // nodes being added lie behind the last run
        return size - 1;
    std::size_t low = 0; // runs_[low].FirstId <= id < runs_[high].FirstId, high == size: none
    std::size_t high = size;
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
    // A run with FirstId 10 and Count 5 holds ids 10 to 14; id 15 gives kNoRun unless another run
    // starts there.
    return r != kNoRun && id - runs_[r].FirstId < runs_[r].Count ? r : kNoRun;
}

std::size_t PackedRuns::ElementsBelow(NodeId id) const {
    const std::size_t r = RunAtOrBefore(id);
    if (r == kNoRun)
        return 0;
    const PackedRun& run = runs_[r];
    // With 7 elements before a run of 5 that starts at id 10, id 12 gives 9, and an id behind the
    // run gives 12.
    return run.PackedBefore + std::min<std::size_t>(id - run.FirstId, run.Count);
}

std::int32_t PackedRuns::ValueAt(const PackedRun& run, std::uint32_t k) const {
    const PackedElements& shape = shapes_[run.Shape];
    const std::uint64_t at = run.BytesAt + std::uint64_t{k} * shape.Width;
    // Fetched one by one through the index, so an element's bytes need not lie side by side in the
    // chunked buffer.
    std::uint8_t bytes[4] = {};
    for (std::uint8_t i = 0; i < shape.Width; ++i)
        bytes[i] = bytes_[at + i];
    return PackedValue(bytes, shape.Width, shape.BigEndian);
}

NodeRecord PackedRuns::ElementRecord(std::size_t run, NodeId id) const {
    const PackedRun& r = runs_[run];
    const PackedElements& shape = shapes_[r.Shape];
    const std::uint32_t k = id - r.FirstId;
    const std::uint8_t width = shape.Width;
    NodeRecord record;
    record.StartOffset = OffsetPlus(r.StartOffset, k * width);
    record.EndOffset = OffsetPlus(record.StartOffset, width);
    record.Value = ValueAt(r, k);
    record.Index = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.FirstIndex) + k);
    record.Parent = r.Parent;
    // An element is a leaf, so its subtree ends right behind it.
    record.SubtreeEnd = id + 1;
    record.NameId = shape.NameId;
    record.TypeId = shape.TypeId;
    record.Kind = shape.Kind;
    record.Flags = static_cast<std::uint8_t>(NameForm::Indexed);
    return record;
}

bool PackedRuns::SetValue(std::size_t run, NodeId id, std::int32_t value) {
    const PackedRun& r = runs_[run];
    const PackedElements& shape = shapes_[r.Shape];
    const std::uint8_t width = shape.Width;
    // One-byte elements read back unsigned, so -1 is refused for them just as 300 is.
    if (!FitsWidth(value, width))
        return false;
    const std::uint64_t at = r.BytesAt + std::uint64_t{id - r.FirstId} * width;
    for (int i = 0; i < width; ++i) {
        // i counts from the least significant byte: 0x1234 in two big-endian bytes puts 0x34 at k
        // = 1, then 0x12 at k = 0.
        const int k = shape.BigEndian ? width - 1 - i : i;
        bytes_[at + static_cast<std::uint64_t>(k)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
    return true;
}

std::uint32_t PackedRuns::ShapeOf(const PackedElements& elements) {
    if (!runs_.Empty() && KeyOf(shapes_[runs_.Back().Shape]) == KeyOf(elements))
        return runs_.Back().Shape;
    // emplace leaves a known key's id alone; a new key gets the index at which push_back then
    // stores its shape.
    const auto [it, added] =
        shapeIds_.emplace(KeyOf(elements), static_cast<std::uint32_t>(shapes_.size()));
    if (added)
        shapes_.push_back(elements);
    return it->second;
}

void PackedRuns::Append(const PackedElements& elements, NodeId firstId, NodeId parent,
                         std::span<const std::uint8_t> bytes) {
    // Bytes that do not fill an element are dropped: 7 bytes of width 2 make 3 elements.
    const auto count = static_cast<std::uint32_t>(bytes.size() / elements.Width);
    if (count == 0)
        return;
    const std::uint32_t shape = ShapeOf(elements);
    const std::size_t used = std::size_t{count} * elements.Width;
    if (!runs_.Empty()) {
        PackedRun& last = runs_.Back();
        // ElementRecord derives everything from the first element, so ids, indexes, offsets and
        // stored bytes must all follow on without a gap. The byte test fails, for example, when a
        // removed run's bytes still lie at the end of the buffer.
        const bool continues =
            last.Shape == shape && last.FirstId + last.Count == firstId && last.Parent == parent &&
            static_cast<std::uint32_t>(last.FirstIndex) + last.Count ==
                static_cast<std::uint32_t>(elements.FirstIndex) &&
            OffsetPlus(last.StartOffset, last.Count * elements.Width) == elements.StartOffset &&
            last.BytesAt + std::uint64_t{last.Count} * elements.Width == bytes_.Size();
        if (continues) {
            bytes_.Append(bytes.data(), used);
            last.Count += count;
            elements_ += count;
            return;
        }
    }
    PackedRun run;
    run.FirstId = firstId;
    run.Count = count;
    run.Parent = parent;
    run.PackedBefore = static_cast<std::uint32_t>(elements_);
    run.StartOffset = elements.StartOffset;
    run.FirstIndex = elements.FirstIndex;
    run.Shape = shape;
    // Taken before the bytes are added. It has 32 bits, so the caller must have made sure of the
    // room with HasRoomFor.
    run.BytesAt = static_cast<std::uint32_t>(bytes_.Size());
    bytes_.Append(bytes.data(), used);
    runs_.Append(run);
    elements_ += count;
}

// Expects the totals in front of from to be right. The hint is reset because run positions may
// have moved.
void PackedRuns::Renumber(std::size_t from) {
    std::uint32_t before = from == 0 ? 0 : runs_[from - 1].PackedBefore + runs_[from - 1].Count;
    for (std::size_t r = from; r < runs_.Size(); ++r) {
        runs_[r].PackedBefore = before;
        before += runs_[r].Count;
    }
    elements_ = before;
    hint_ = 0;
}

void PackedRuns::Remove(std::size_t run) {
    for (std::size_t r = run + 1; r < runs_.Size(); ++r)
        runs_[r - 1] = runs_[r];
    runs_.Truncate(runs_.Size() - 1);
    Renumber(run);
}

void PackedRuns::RemoveRange(NodeId first, NodeId last, std::uint32_t shift) {
    const NodeId count = last - first;
    // A run goes or stays whole, judged by its first id, so neither end of the range may fall
    // inside a run.
    runs_.RemoveIf([&](const PackedRun& run) { return run.FirstId >= first && run.FirstId < last; });
    for (std::size_t r = 0; r < runs_.Size(); ++r) {
        PackedRun& run = runs_[r];
        if (run.FirstId < last)
            continue;
        run.FirstId -= count;
        // A parent in front of the removed range keeps its id; only one behind it moves.
        if (run.Parent >= last)
            run.Parent -= count;
        run.StartOffset = OffsetPlus(run.StartOffset, 0u - shift);
    }
    Renumber(0);
}

void PackedRuns::Clear() {
    runs_.Clear();
    bytes_.Clear();
    shapes_.clear();
    shapeIds_.clear();
    elements_ = 0;
    hint_ = 0;
}

std::size_t PackedRuns::MemoryBytes() const {
    // The map's share is an estimate: key size plus four pointers per entry.
    return runs_.MemoryBytes() + bytes_.MemoryBytes() +
           shapes_.capacity() * sizeof(PackedElements) +
           shapeIds_.size() * (sizeof(ShapeKey) + 4 * sizeof(void*));
}

} // namespace bytrelle
