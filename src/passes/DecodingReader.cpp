#include "passes/DecodingReader.h"

#include "result/ByteStream.h"
#include "symbols/Analysis.h"
#include "symbols/Messages.h"
#include "result/ResultTree.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>

namespace bytrelle {
namespace {

// The node kind of an element of a type that is not a struct.
template <typename Family>
NodeKind KindOf(Family family) {
    switch (family) {
    case Family::Int: return NodeKind::Int;
    case Family::Char: return NodeKind::Char;
    case Family::Short: return NodeKind::Short;
    case Family::Enum: return NodeKind::Enum;
    case Family::Int64: return NodeKind::Int64;
    case Family::Float: return NodeKind::Float;
    case Family::Double: return NodeKind::Double;
    case Family::String: return NodeKind::String;
    case Family::Text: return NodeKind::Text;
    default: return NodeKind::Set;
    }
}

// Bytes per element of a fixed-width stored family.
template <typename Family>
std::uint8_t WidthOf(Family family) {
    switch (family) {
    case Family::Int: case Family::Float: return 4;
    case Family::Short: return 2;
    case Family::Int64: case Family::Double: return 8;
    default: return 1;
    }
}

} // namespace

DecodingReader::DecodingReader(Analysis& manager)
    : DataReader(manager), builder_(*manager.Tree()), data_(manager.DataStream()) {}

std::int64_t DecodingReader::Position() const { return data_ ? data_->Position() : 0; }

std::int64_t DecodingReader::Size() const { return data_ ? data_->Size() : 0; }

void DecodingReader::MoveTo(std::int64_t position) {
    if (position > Size())
        throw std::runtime_error("Jump to " + std::to_string(position) +
                                 " is beyond the end of the data (" + std::to_string(Size()) +
                                 " bytes)");
    data_->SetPosition(position);
}

std::uint32_t DecodingReader::TypeId(ResolvedType& type) {
    if (type.typeId == kNotInterned) type.typeId = builder_.InternName(type.name);
    return type.typeId;
}

std::uint32_t DecodingReader::NameId(const std::string& name) {
    const auto it = nameIds_.find(&name);
    if (it != nameIds_.end()) return it->second;
    return nameIds_.emplace(&name, builder_.InternName(name)).first->second;
}

// The byte order is taken from the options at every data item.
void DecodingReader::BeginItems(const std::string& typeName, const std::string& fieldName,
                                std::int32_t count) {
    data_->SetBigEndian(manager_.IsBigEndian());
    if (count > 1) builder_.BeginArray(NameId(typeName), NameId(fieldName), count);
}

void DecodingReader::EndItems(std::int32_t count) {
    if (count > 1) builder_.EndArray();
}

ItemValue DecodingReader::ReadElements(ResolvedType& type, const std::string& fieldName,
                                       std::int32_t count) {
    if (count > 1 && type.family != Family::Struct && type.family != Family::String &&
        builder_.Tree().PackArrays()) {
        ReadPacked(type, fieldName, count);
        return 0;
    }
    return DataReader::ReadElements(type, fieldName, count);
}

std::int32_t DecodingReader::ReadValue(ResolvedType& type, const std::string& fieldName,
                                       std::int32_t index, std::int32_t count) {
    const std::int64_t start = data_->Position();
    const std::int32_t v = ReadStored(StoredFamily(type));
    builder_.AddLeaf(TypeId(type), NameId(fieldName), KindOf(type.family), data_->Position(), start,
                   index, count, v);
    return v;
}

// Adds a chunk of elements at a time to the tree without reading them: their values are read
// from the bytes when asked for. Elements past the end of the data are not added; the read
// stops there with the error the first missing element's own read would raise, the position
// at the end of the data.
void DecodingReader::ReadPacked(ResolvedType& type, const std::string& fieldName,
                                std::int32_t count) {
    const Family family = StoredFamily(type);
    PackedElements elements;
    elements.TypeId = TypeId(type);
    elements.NameId = NameId(fieldName);
    elements.Kind = KindOf(type.family);
    elements.Width = WidthOf(family);
    elements.BigEndian = data_->BigEndian();
    for (std::int32_t done = 0; done < count;) {
        const std::int32_t n = std::min(count - done, kPackedChunk);
        if (OnElements) OnElements(n);
        const std::int64_t start = data_->Position();
        const std::int64_t wanted = std::int64_t{n} * elements.Width;
        const std::int64_t there = std::min(wanted, std::max<std::int64_t>(data_->Size() - start, 0));
        const std::int64_t whole = there - there % elements.Width;
        elements.StartOffset = start;
        elements.FirstIndex = done;
        builder_.AddPackedElements(elements, static_cast<std::uint32_t>(whole / elements.Width));
        data_->SetPosition(start + there);
        if (there < wanted)
            throw StreamError(messages::kStreamReadError, start + whole);
        done += n;
    }
}

std::int32_t DecodingReader::ReadStored(Family family) {
    switch (family) {
    case Family::Int: return data_->ReadInt32();
    case Family::Short: return static_cast<std::int16_t>(data_->ReadUInt16());
    default: return data_->ReadUInt8();
    }
}

// The leaf keeps the byte order in its value: its value is read from the bytes when shown.
std::uint64_t DecodingReader::ReadWide(ResolvedType& type, const std::string& fieldName,
                                       std::int32_t index, std::int32_t count) {
    const std::int64_t start = data_->Position();
    std::uint64_t bits = 0;
    switch (type.family) {
    case Family::Float: bits = static_cast<std::uint32_t>(data_->ReadInt32()); break;
    case Family::String: SkipString(); break;
    default: bits = data_->ReadUInt64();
    }
    builder_.AddLeaf(TypeId(type), NameId(fieldName), KindOf(type.family), data_->Position(), start,
                     index, count, data_->BigEndian() ? 1 : 0);
    return bits;
}

void DecodingReader::SkipString() {
    const std::int64_t start = data_->Position();
    std::array<std::uint8_t, 4096> chunk;
    for (;;) {
        const std::int64_t at = data_->Position();
        const std::size_t n = data_->ReadBytes(chunk.data(), chunk.size());
        const auto zero = std::find(chunk.begin(), chunk.begin() + n, 0);
        if (zero != chunk.begin() + n) {
            data_->SetPosition(at + (zero - chunk.begin()) + 1);
            return;
        }
        if (n < chunk.size())
            throw StreamError(messages::kStreamReadError, start);
    }
}

// Text that runs past the end of the data consumes what is there, like any other read.
void DecodingReader::ReadText(ResolvedType& type, const std::string& fieldName,
                              std::int32_t length) {
    const std::int64_t start = data_->Position();
    const std::int64_t there = std::clamp<std::int64_t>(data_->Size() - start, 0, length);
    data_->SetPosition(start + there);
    if (there < length)
        throw StreamError(messages::kStreamReadError, start);
    builder_.AddLeaf(TypeId(type), NameId(fieldName), NodeKind::Text, start + length, start, 0, 1,
                     0);
}

void DecodingReader::BeginStruct(ResolvedType& type, const std::string& fieldName,
                                 std::int32_t index, std::int32_t count) {
    builder_.BeginStruct(TypeId(type), NameId(fieldName), index, count);
}

void DecodingReader::EndStruct() { builder_.EndStruct(); }

} // namespace bytrelle
