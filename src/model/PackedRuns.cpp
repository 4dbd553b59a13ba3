#include "model/PackedRuns.h"

#include <algorithm>

namespace bytrelle {
namespace {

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

std::size_t TPackedRuns::RunAtOrBefore(NodeId id) const {
    if (runs_.empty() || id < runs_.front().FirstId)
        return kNoRun;
    const auto covers = [&](std::size_t r) {
        return runs_[r].FirstId <= id && (r + 1 == runs_.size() || id < runs_[r + 1].FirstId);
    };
    if (hint_ < runs_.size() && covers(hint_))
        return hint_;
    if (hint_ + 1 < runs_.size() && covers(hint_ + 1))
        return ++hint_;
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), id,
                                        [](NodeId n, const TPackedRun& run) { return n < run.FirstId; });
    hint_ = static_cast<std::size_t>(after - runs_.begin()) - 1;
    return hint_;
}

std::size_t TPackedRuns::RunOf(NodeId id) const {
    const std::size_t r = RunAtOrBefore(id);
    return r != kNoRun && id - runs_[r].FirstId < runs_[r].Count ? r : kNoRun;
}

std::size_t TPackedRuns::ElementsBelow(NodeId id) const {
    const std::size_t r = RunAtOrBefore(id);
    if (r == kNoRun)
        return 0;
    const TPackedRun& run = runs_[r];
    return run.PackedBefore + std::min<std::size_t>(id - run.FirstId, run.Count);
}

std::int32_t TPackedRuns::ValueAt(const TPackedRun& run, std::uint32_t k) const {
    return PackedValue(bytes_.data() + run.BytesAt + std::size_t{k} * run.Elements.Width,
                       run.Elements.Width, run.Elements.BigEndian);
}

TNodeRecord TPackedRuns::ElementRecord(std::size_t run, NodeId id) const {
    const TPackedRun& r = runs_[run];
    const std::uint32_t k = id - r.FirstId;
    const std::uint8_t width = r.Elements.Width;
    TNodeRecord record;
    record.StartOffset = OffsetPlus(r.Elements.StartOffset, k * width);
    record.EndOffset = OffsetPlus(record.StartOffset, width);
    record.Value = ValueAt(r, k);
    record.Index = static_cast<std::int32_t>(static_cast<std::uint32_t>(r.Elements.FirstIndex) + k);
    record.Parent = r.Parent;
    record.SubtreeEnd = id + 1;
    record.NameId = r.Elements.NameId;
    record.TypeId = r.Elements.TypeId;
    record.Kind = r.Elements.Kind;
    record.Flags = nfIndexed;
    return record;
}

bool TPackedRuns::SetValue(std::size_t run, NodeId id, std::int32_t value) {
    const TPackedRun& r = runs_[run];
    const std::uint8_t width = r.Elements.Width;
    if (!FitsWidth(value, width))
        return false;
    std::uint8_t* p = bytes_.data() + r.BytesAt + std::size_t{id - r.FirstId} * width;
    for (int i = 0; i < width; ++i) {
        const int k = r.Elements.BigEndian ? width - 1 - i : i;
        p[k] = static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
    return true;
}

void TPackedRuns::Append(const TPackedElements& elements, NodeId firstId, NodeId parent,
                         std::span<const std::uint8_t> bytes) {
    const auto count = static_cast<std::uint32_t>(bytes.size() / elements.Width);
    if (count == 0)
        return;
    if (!runs_.empty()) {
        TPackedRun& last = runs_.back();
        const TPackedElements& e = last.Elements;
        const bool continues =
            last.FirstId + last.Count == firstId && last.Parent == parent &&
            e.TypeId == elements.TypeId && e.NameId == elements.NameId &&
            e.Kind == elements.Kind && e.Width == elements.Width &&
            e.BigEndian == elements.BigEndian &&
            static_cast<std::uint32_t>(e.FirstIndex) + last.Count ==
                static_cast<std::uint32_t>(elements.FirstIndex) &&
            OffsetPlus(e.StartOffset, last.Count * e.Width) == elements.StartOffset &&
            last.BytesAt + std::size_t{last.Count} * e.Width == bytes_.size();
        if (continues) {
            bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + count * elements.Width);
            last.Count += count;
            elements_ += count;
            return;
        }
    }
    TPackedRun run;
    run.Elements = elements;
    run.FirstId = firstId;
    run.Count = count;
    run.Parent = parent;
    run.PackedBefore = static_cast<std::uint32_t>(elements_);
    run.BytesAt = bytes_.size();
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.begin() + count * elements.Width);
    runs_.push_back(run);
    elements_ += count;
}

void TPackedRuns::Renumber(std::size_t from) {
    std::uint32_t before = from == 0 ? 0 : runs_[from - 1].PackedBefore + runs_[from - 1].Count;
    for (std::size_t r = from; r < runs_.size(); ++r) {
        runs_[r].PackedBefore = before;
        before += runs_[r].Count;
    }
    elements_ = before;
    hint_ = 0;
}

void TPackedRuns::Remove(std::size_t run) {
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(run));
    Renumber(run);
}

void TPackedRuns::RemoveRange(NodeId first, NodeId last, std::uint32_t shift) {
    const NodeId count = last - first;
    std::erase_if(runs_, [&](const TPackedRun& run) {
        return run.FirstId >= first && run.FirstId < last;
    });
    for (TPackedRun& run : runs_) {
        if (run.FirstId < last)
            continue;
        run.FirstId -= count;
        if (run.Parent >= last)
            run.Parent -= count;
        run.Elements.StartOffset = OffsetPlus(run.Elements.StartOffset, 0u - shift);
    }
    Renumber(0);
}

void TPackedRuns::Clear() {
    runs_.clear();
    bytes_.clear();
    bytes_.shrink_to_fit();
    elements_ = 0;
    hint_ = 0;
}

std::size_t TPackedRuns::MemoryBytes() const {
    return runs_.capacity() * sizeof(TPackedRun) + bytes_.capacity();
}

} // namespace bytrelle
