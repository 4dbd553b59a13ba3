#pragma once
// Storage of result nodes: compact records in one sequence, in pre-order (a parent before its
// children, siblings in the order they were added). While a script reads forward, that order
// is also the order of the nodes' start offsets; a script that jumps adds nodes before or
// across earlier ones (ResultTree then finds nodes by offset through an index).
//
// The subtree of node i is the run of records from i to SubtreeEnd(i); its first child is
// i + 1 and the next sibling of a child c is the record after c's subtree. Names are ids into a
// string table; an array element keeps its field name and its index, and the text "$f[3]" is
// formed when it is asked for.
//
// The result tree keeps the elements of arrays of built-in, enum and set types, and of structs
// of single such members, packed (see PackedRuns.h): they own node ids but no record here, so
// the records of a store are the nodes that are not packed, in the same order.
#include <bit>
#include <cstdint>
#include <vector>

#include "symbols/BuiltinTypes.h"
#include "result/ChunkedArray.h"

namespace bytrelle {

using NodeId = std::uint32_t;
inline constexpr NodeId kNoNode = 0xFFFFFFFFu;

// How a node's name is formed from its parts.
enum class NameForm : std::uint8_t {
    Plain = 0,        // Name
    Indexed = 1,      // "%s[%d]": Name, Index
    Typed = 2,        // "%s %s": TypePart, Name
    TypedCounted = 3, // "%s %s[%d]": TypePart, Name, Index
};

// Offsets are 64-bit, kept as two 32-bit halves so that records stay 4-byte aligned and
// compact.
struct NodeRecord {
    std::uint32_t StartLow = 0;
    std::uint32_t StartHigh = 0;
    std::uint32_t EndLow = 0;
    std::uint32_t EndHigh = 0; // the end is -1 while an array or struct is open
    std::int32_t Value = 0;
    std::int32_t Index = 0;       // element index or count in the name
    NodeId Parent = kNoNode;
    NodeId SubtreeEnd = 0;        // one past the last node of the subtree, once closed
    std::uint32_t NameId = 0;     // string id of the field or display name
    std::uint32_t TypeId = 0; // string id of the type name (NameForm::Plain, NameForm::Indexed) or
                              // the type part of the name (NameForm::Typed, NameForm::TypedCounted)
    NodeKind Kind = NodeKind::Struct;
    // Bits 0-1: NameForm; bit 2: open (may receive children); bit 3: a field read big-endian;
    // bit 4: a field whose Value sign-extends its bytes (BuiltinType::ValueSigned).
    std::uint8_t Flags = 0;

    static constexpr std::uint8_t kFormMask = 0x3;
    static constexpr std::uint8_t kOpenFlag = 0x4;
    static constexpr std::uint8_t kBigEndianFlag = 0x8;
    static constexpr std::uint8_t kValueSignedFlag = 0x10;

    std::int64_t StartOffset() const { return Join(StartLow, StartHigh); }
    std::int64_t EndOffset() const { return Join(EndLow, EndHigh); }
    void SetStartOffset(std::int64_t offset) { Split(offset, StartLow, StartHigh); }
    void SetEndOffset(std::int64_t offset) { Split(offset, EndLow, EndHigh); }

    bytrelle::NameForm NameForm() const {
        return static_cast<bytrelle::NameForm>(Flags & kFormMask);
    }
    bool IsOpen() const { return (Flags & kOpenFlag) != 0; }
    void SetOpen(bool open) { SetFlag(kOpenFlag, open); }
    // The byte order the field was read in, which an edit writes it back in.
    std::endian ByteOrder() const {
        return (Flags & kBigEndianFlag) != 0 ? std::endian::big : std::endian::little;
    }
    bool ValueSigned() const { return (Flags & kValueSignedFlag) != 0; }
    // How a field's bytes are read: its byte order, and whether its Value sign-extends them.
    void SetEncoding(std::endian order, bool valueSigned) {
        SetFlag(kBigEndianFlag, order == std::endian::big);
        SetFlag(kValueSignedFlag, valueSigned);
    }

private:
    void SetFlag(std::uint8_t flag, bool on) {
        Flags = static_cast<std::uint8_t>(on ? Flags | flag : Flags & ~flag);
    }
    static std::int64_t Join(std::uint32_t low, std::uint32_t high) {
        return static_cast<std::int64_t>((std::uint64_t{high} << 32) | low);
    }
    static void Split(std::int64_t offset, std::uint32_t& low, std::uint32_t& high) {
        const auto bits = static_cast<std::uint64_t>(offset);
        low = static_cast<std::uint32_t>(bits);
        high = static_cast<std::uint32_t>(bits >> 32);
    }
};

static_assert(sizeof(NodeRecord) <= 44, "a node record must stay compact");

// Records in chunks of 2^19 (exactly 11 huge pages of 44-byte records), so that growing never
// copies the whole tree and never holds two copies of it at once.
class NodeStore {
public:
    std::size_t Size() const { return records_.Size(); }
    bool Empty() const { return records_.Empty(); }

    NodeRecord& operator[](NodeId id) { return records_[id]; }
    const NodeRecord& operator[](NodeId id) const { return records_[id]; }

    NodeId Append(const NodeRecord& record) {
        records_.Append(record);
        return static_cast<NodeId>(records_.Size() - 1);
    }

    // Puts the records before the record at position at, which moves back with all behind it.
    void Insert(std::size_t at, const std::vector<NodeRecord>& records) {
        const std::size_t oldSize = Size();
        for (std::size_t i = 0; i < records.size(); ++i)
            Append(NodeRecord{});
        for (std::size_t i = oldSize; i > at; --i)
            (*this)[static_cast<NodeId>(i - 1 + records.size())] = (*this)[static_cast<NodeId>(i - 1)];
        for (std::size_t i = 0; i < records.size(); ++i)
            (*this)[static_cast<NodeId>(at + i)] = records[i];
    }

    // Keeps the first count records.
    void Truncate(std::size_t count) { records_.Truncate(count); }
    void Clear() { records_.Clear(); }
    // Bytes held by the records, including unused room in the last chunk.
    std::size_t MemoryBytes() const { return records_.MemoryBytes(); }

private:
    ChunkedArray<NodeRecord, 19> records_;
};

} // namespace bytrelle
