#include "result/PackedRuns.h"

#include <algorithm>

#include "hex/ByteSource.h"

namespace bytrelle {
namespace {

std::int64_t OffsetPlus(std::int64_t offset, std::uint64_t by) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(offset) + by);
}

} // namespace

std::int32_t PackedValue(const std::uint8_t* p, std::uint8_t width, bool bigEndian) {
    switch (width) {
    case 1: return p[0];
    case 2: {
        const auto v = static_cast<std::uint16_t>(bigEndian ? (p[0] << 8) | p[1]
                                                            : (p[1] << 8) | p[0]);
        return static_cast<std::int16_t>(v);
    }
    default: {
        std::uint32_t v = 0;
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
    const auto covers = [&](std::size_t r) {
        return runs_[r].FirstId <= id && (r + 1 == size || id < runs_[r + 1].FirstId);
    };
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
    return r != kNoRun && id - runs_[r].FirstId < runs_[r].Count ? r : kNoRun;
}

std::size_t PackedRuns::ElementsBelow(NodeId id) const {
    const std::size_t r = RunAtOrBefore(id);
    if (r == kNoRun)
        return 0;
    const PackedRun& run = runs_[r];
    return run.PackedBefore + std::min<std::size_t>(id - run.FirstId, run.Count);
}

// Bytes that are missing (the data became shorter) read as zeros.
std::int32_t PackedRuns::ReadValue(std::int64_t offset, std::uint8_t width,
                                  bool bigEndian) const {
    std::uint8_t bytes[4] = {};
    if (bytes_ != nullptr && offset >= 0)
        bytes_->Read(static_cast<std::uint64_t>(offset), width, bytes);
    return PackedValue(bytes, width, bigEndian);
}

std::int32_t PackedRuns::RecordValue(const PackedElements& elements, std::int64_t offset) const {
    if (KindReadsBytes(elements.Kind))
        return elements.BigEndian ? 1 : 0;
    return ReadValue(offset, elements.Width, elements.BigEndian);
}

NodeRecord PackedRuns::ElementRecord(std::size_t run, NodeId id) const {
    const PackedRun& r = runs_[run];
    const PackedElements& shape = shapes_[r.Shape];
    const std::uint32_t k = id - r.FirstId;
    const std::uint8_t width = shape.Width;
    const std::int64_t start = OffsetPlus(r.StartOffset, std::uint64_t{k} * width);
    NodeRecord record;
    record.SetStartOffset(start);
    record.SetEndOffset(OffsetPlus(start, width));
    record.Value = RecordValue(shape, start);
    record.Index = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.FirstIndex) + k);
    record.Parent = r.Parent;
    record.SubtreeEnd = id + 1;
    record.NameId = shape.NameId;
    record.TypeId = shape.TypeId;
    record.Kind = shape.Kind;
    record.Flags = static_cast<std::uint8_t>(NameForm::Indexed);
    return record;
}

std::uint32_t PackedRuns::ShapeOf(const PackedElements& elements) {
    if (!runs_.Empty() && KeyOf(shapes_[runs_.Back().Shape]) == KeyOf(elements))
        return runs_.Back().Shape;
    const auto [it, added] =
        shapeIds_.emplace(KeyOf(elements), static_cast<std::uint32_t>(shapes_.size()));
    if (added)
        shapes_.push_back(elements);
    return it->second;
}

void PackedRuns::Append(const PackedElements& elements, std::uint32_t count, NodeId firstId,
                        NodeId parent) {
    if (count == 0)
        return;
    const std::uint32_t shape = ShapeOf(elements);
    if (!runs_.Empty()) {
        PackedRun& last = runs_.Back();
        const bool continues =
            last.Shape == shape && last.FirstId + last.Count == firstId && last.Parent == parent &&
            static_cast<std::uint32_t>(last.FirstIndex) + last.Count ==
                static_cast<std::uint32_t>(elements.FirstIndex) &&
            OffsetPlus(last.StartOffset, std::uint64_t{last.Count} * elements.Width) ==
                elements.StartOffset &&
            last.Count <= 0xFFFFFFFFu - count;
        if (continues) {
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
    runs_.Append(run);
    elements_ += count;
}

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

void PackedRuns::RemoveRange(NodeId first, NodeId last, std::int64_t shiftFrom,
                             std::uint64_t shift) {
    const NodeId count = last - first;
    runs_.RemoveIf([&](const PackedRun& run) { return run.FirstId >= first && run.FirstId < last; });
    for (std::size_t r = 0; r < runs_.Size(); ++r) {
        PackedRun& run = runs_[r];
        if (run.StartOffset >= shiftFrom)
            run.StartOffset = OffsetPlus(run.StartOffset, 0 - shift);
        if (run.FirstId < last)
            continue;
        run.FirstId -= count;
        if (run.Parent >= last)
            run.Parent -= count;
    }
    Renumber(0);
}

void PackedRuns::Clear() {
    runs_.Clear();
    shapes_.clear();
    shapeIds_.clear();
    elements_ = 0;
    hint_ = 0;
}

std::size_t PackedRuns::MemoryBytes() const {
    return runs_.MemoryBytes() + shapes_.capacity() * sizeof(PackedElements) +
           shapeIds_.size() * (sizeof(ShapeKey) + 4 * sizeof(void*));
}

} // namespace bytrelle
