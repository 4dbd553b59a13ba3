/*
 * Turns data items into nodes of the result tree while moving through the input bytes. BeginItems
 * fixes the byte order and opens an array node for more than one element, ReadElements chooses
 * between adding elements in packed chunks and reading them one by one, and EndItems closes the
 * array. Both ways share the input's position: a node's start is taken before its bytes are passed
 * and its end after. The packed ways work out how many whole elements the data still holds and
 * move the position themselves. When the data ends too early, the read raises an error, and the
 * elements added before it stay in the tree.
 */
#include "passes/DecodingReader.h"

#include "passes/PassMessages.h"
#include "result/ByteStream.h"
#include "symbols/Analysis.h"
#include "symbols/BuiltinTypes.h"
#include "result/ResultTree.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <string>

namespace bytrelle {

// The input is kept by reference and shared with the builder, so it must outlive the reader.
DecodingReader::DecodingReader(Analysis& analysis, ResultTree& tree, ByteStream& input)
    : DataReader(analysis), builder_(tree, input), input_(input) {}

std::int64_t DecodingReader::Position() const { return input_.Position(); }

std::int64_t DecodingReader::Size() const { return input_.Size(); }

void DecodingReader::MoveTo(std::int64_t position) {
    // The end itself is a valid target: with 100 bytes, 100 is accepted and 101 raises, leaving
    // the position unchanged.
    if (position > Size())
        throw EvaluationError(MessageCode::JumpBeyondEnd,
                              {std::to_string(position), std::to_string(Size())});
    input_.SetPosition(position);
}

// The id is kept in the resolved type, so the name is interned once however many elements follow.
std::uint32_t DecodingReader::TypeId(ResolvedType& type) {
    if (type.typeId == kNotInterned) type.typeId = builder_.InternName(type.name);
    return type.typeId;
}

// The cache is keyed by the string's address, not its text. A string that moved, changed or was
// destroyed could give a later lookup the id of another name, so callers must pass strings that
// stay in place.
std::uint32_t DecodingReader::NameId(const std::string& name) {
    const auto it = nameIds_.find(&name);
    if (it != nameIds_.end()) return it->second;
    return nameIds_.emplace(&name, builder_.InternName(name)).first->second;
}

// The byte order is taken from the options at every data item.
void DecodingReader::BeginItems(const std::string& typeName, const std::string& fieldName,
                                std::int32_t count) {
    order_ = analysis_.IsBigEndian() ? std::endian::big : std::endian::little;
    // A count of 0 or 1 opens no array node; EndItems must use the same test to keep the calls
    // paired. The type is not resolved yet, so its name as passed in is interned.
    if (count > 1) builder_.BeginArray(NameId(typeName), NameId(fieldName), count);
}

void DecodingReader::EndItems(std::int32_t count) {
    if (count > 1) builder_.EndArray();
}

ItemValue DecodingReader::ReadElements(ResolvedType& type, const std::string& fieldName,
                                       std::int32_t count) {
    // Structs are tested first because they have no builtin to ask. Whether a struct can really be
    // packed is decided in ReadStructs, once its members' types are known.
    const bool packable = type.kind == NodeKind::Struct || type.builtin->Packable;
    if (count > 1 && packable && builder_.Tree().PackArrays()) {
        if (type.kind == NodeKind::Struct)
            ReadStructs(type, fieldName, count);
        else
            ReadPacked(type, fieldName, count);
        return 0;
    }
    return DataReader::ReadElements(type, fieldName, count);
}

// The first element resolves the members' types and shows, in its nodes, the nodes every
// element gets: their names, types, kinds and places.
void DecodingReader::ReadStructs(ResolvedType& type, const std::string& fieldName,
                                 std::int32_t count) {
    // The node count before the read is the id of the next node, which will be the first struct
    // element.
    const auto first = static_cast<NodeId>(builder_.Tree().NodeCount());
    ReadElement(type, fieldName, 0, count);
    // This test must follow the first ReadElement, since a member's type is null until its first
    // use. Structs with, say, an array or nested struct member take the loop and continue at index
    // 1.
    if (!PackableMembers(type)) {
        for (std::int32_t i = 1; i < count; ++i)
            ReadElement(type, fieldName, i, count);
        return;
    }
    PackedElements elements = StructShape(first, type.members.size());
    ReadPackedStructs(elements, type, fieldName, 1, count);
}

bool DecodingReader::PackableMembers(const ResolvedType& type) {
    const auto packable = [](const ResolvedMember& member) {
        if (member.count != 1 || member.type == nullptr)
            return false;
        const ResolvedType& type = *member.type;
        return type.kind != NodeKind::Struct && type.builtin->Packable;
    };
    // all_of is true for an empty list, so empty structs are ruled out separately: their elements
    // hold no bytes, and ReadPackedStructs divides by the element size.
    return !type.members.empty() && std::all_of(type.members.begin(), type.members.end(), packable);
}

// Relies on PackableMembers: each member is then exactly one node, so member m sits at first + m.
// For a struct at offset 20 with members at 20 to 24 and 24 to 26, the widths are 4 and 2 and the
// offsets 0 and 4.
PackedElements DecodingReader::StructShape(NodeId first, std::size_t members) const {
    const ResultTree& tree = builder_.Tree();
    const NodeRecord element = tree.Record(first);
    PackedElements elements;
    elements.TypeId = element.TypeId;
    elements.NameId = element.NameId;
    elements.Kind = element.Kind;
    elements.ByteOrder = order_;
    for (std::size_t m = 1; m <= members; ++m) {
        const NodeRecord member = tree.Record(first + static_cast<NodeId>(m));
        elements.Members.push_back(
            {member.TypeId, member.NameId, member.Kind,
             static_cast<std::uint8_t>(member.EndOffset() - member.StartOffset()),
             member.ValueSigned(),
             static_cast<std::uint32_t>(member.StartOffset() - element.StartOffset())});
    }
    return elements;
}

// A chunk counts as many items for OnElements as reading its elements node by node would.
// The element that the data ends inside is read node by node, which raises the error and
// leaves the partial element that reading it always leaves.
void DecodingReader::ReadPackedStructs(PackedElements& elements, ResolvedType& type,
                                       const std::string& fieldName, std::int32_t from,
                                       std::int32_t count) {
    const std::uint32_t per = elements.NodesPerElement();
    const auto bytes = static_cast<std::int64_t>(elements.ElementBytes());
    // With 3 nodes per element a chunk is 4096 / 3 = 1365 elements. The minimum of 1 keeps the
    // loop moving when a single element has more than kPackedChunk nodes.
    const std::int32_t chunk =
        std::max<std::int32_t>(1, kPackedChunk / static_cast<std::int32_t>(per));
    for (std::int32_t done = from; done < count;) {
        const std::int32_t n = std::min(count - done, chunk);
        const std::int64_t start = input_.Position();
        // With 63 bytes left and 6 per element, at most 10 elements are whole; the other 3 bytes
        // belong to a partial one.
        const std::int64_t whole =
            std::min<std::int64_t>(n, std::max<std::int64_t>(input_.Size() - start, 0) / bytes);
        if (OnElements && whole > 0) OnElements(static_cast<std::int32_t>(whole * per));
        elements.StartOffset = start;
        elements.FirstIndex = done;
        builder_.AddPackedElements(elements, static_cast<std::uint32_t>(whole));
        input_.SetPosition(start + whole * bytes);
        // If done is 1 and whole is 10, elements 1 to 10 are packed and reading goes on node by
        // node at element 11.
        if (whole < n) {
            for (auto i = static_cast<std::int32_t>(done + whole); i < count; ++i)
                ReadElement(type, fieldName, i, count);
            return;
        }
        done += n;
    }
}

std::int32_t DecodingReader::ReadValue(ResolvedType& type, const std::string& fieldName,
                                       std::int32_t index, std::int32_t count) {
    // For an enum or set this is the base type, which gives width and value, while the leaf takes
    // its name and kind from the type itself.
    const BuiltinType& stored = *type.builtin;
    const std::int64_t start = input_.Position();
    const std::int32_t v = stored.ValueOf(input_.ReadUnsigned(stored.Width, order_));
    builder_.AddLeaf(TypeId(type), NameId(fieldName), type.kind, input_.Position(), start, index,
                     count, v, order_, stored.ValueSigned);
    return v;
}

// Adds a chunk of elements at a time to the tree without reading them: their values are read
// from the bytes when asked for. Elements past the end of the data are not added; the read
// stops there with the error the first missing element's own read would raise, the position
// at the end of the data.
void DecodingReader::ReadPacked(ResolvedType& type, const std::string& fieldName,
                                std::int32_t count) {
    PackedElements elements;
    elements.TypeId = TypeId(type);
    elements.NameId = NameId(fieldName);
    elements.Kind = type.kind;
    elements.Width = type.builtin->Width;
    elements.ValueSigned = type.builtin->ValueSigned;
    elements.ByteOrder = order_;
    for (std::int32_t done = 0; done < count;) {
        const std::int32_t n = std::min(count - done, kPackedChunk);
        if (OnElements) OnElements(n);
        const std::int64_t start = input_.Position();
        const std::int64_t wanted = std::int64_t{n} * elements.Width;
        const std::int64_t there = std::min(wanted, std::max<std::int64_t>(input_.Size() - start, 0));
        // With 10 elements of width 4 wanted and 30 bytes left, there is 30 and whole is 28: seven
        // elements are added, the position moves by 30, and the error names offset start + 28,
        // where the eighth begins.
        const std::int64_t whole = there - there % elements.Width;
        elements.StartOffset = start;
        elements.FirstIndex = done;
        builder_.AddPackedElements(elements, static_cast<std::uint32_t>(whole / elements.Width));
        input_.SetPosition(start + there);
        if (there < wanted)
            throw StreamError(MessageCode::StreamReadError, start + whole);
        done += n;
    }
}

// The leaf keeps its byte order: its value is read from the bytes when shown.
std::uint64_t DecodingReader::ReadWide(ResolvedType& type, const std::string& fieldName,
                                       std::int32_t index, std::int32_t count) {
    const std::int64_t start = input_.Position();
    std::uint64_t bits = 0;
    // Width 0 marks a type without a fixed size, read up to its zero byte; bits then stays 0.
    if (type.builtin->Width == 0)
        SkipString();
    else
        bits = input_.ReadUnsigned(type.builtin->Width, order_);
    builder_.AddLeaf(TypeId(type), NameId(fieldName), type.kind, input_.Position(), start, index,
                     count, 0, order_);
    return bits;
}

void DecodingReader::SkipString() {
    const std::int64_t start = input_.Position();
    std::array<std::uint8_t, 4096> chunk;
    for (;;) {
        const std::int64_t at = input_.Position();
        const std::size_t n = input_.ReadBytes(chunk.data(), chunk.size());
        // Only the first n bytes were filled by this read, so the search must not go beyond them.
        const auto zero = std::find(chunk.begin(), chunk.begin() + n, 0);
        if (zero != chunk.begin() + n) {
            // The read went past the string, so the position is set back to just behind the zero:
            // a chunk read at 100 with its zero at index 5 gives 106.
            input_.SetPosition(at + (zero - chunk.begin()) + 1);
            return;
        }
        // A short chunk without a zero means the data has ended; the error names the string's
        // start, not the place where reading stopped.
        if (n < chunk.size())
            throw StreamError(MessageCode::StreamReadError, start);
    }
}

// Text that runs past the end of the data consumes what is there, like any other read.
void DecodingReader::ReadText(ResolvedType& type, const std::string& fieldName,
                              std::int32_t length) {
    const std::int64_t start = input_.Position();
    // length must not be negative, as clamp needs ordered bounds. With 5 bytes left and a length
    // of 10, the position moves by 5, the error names start, and no leaf is added.
    const std::int64_t there = std::clamp<std::int64_t>(input_.Size() - start, 0, length);
    input_.SetPosition(start + there);
    if (there < length)
        throw StreamError(MessageCode::StreamReadError, start);
    builder_.AddLeaf(TypeId(type), NameId(fieldName), NodeKind::Text, start + length, start, 0, 1,
                     0, order_);
}

void DecodingReader::BeginStruct(ResolvedType& type, const std::string& fieldName,
                                 std::int32_t index, std::int32_t count) {
    builder_.BeginStruct(TypeId(type), NameId(fieldName), index, count);
}

void DecodingReader::EndStruct() { builder_.EndStruct(); }

} // namespace bytrelle
