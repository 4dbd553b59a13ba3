/*
 * Turns decoded fields into node records and attaches them to a result tree below a cursor,
 * current_. AddLeaf attaches a finished record and leaves the cursor in place unless there was no
 * current node. OpenNode attaches an open record and moves the cursor onto it; CloseCurrentAt sets
 * the end and moves back to the parent, so opens and closes have to be paired. Runs of array
 * elements are either handed to the tree packed or expanded through these same steps.
 */
#include "result/TreeBuilder.h"

#include <stdexcept>

#include "result/ByteStream.h"
#include "result/ResultTree.h"

namespace bytrelle {

TreeBuilder::TreeBuilder(ResultTree& tree, const ByteStream& input)
    : tree_(tree), input_(input), current_(tree.DeepestOpenNode()) {}

std::uint32_t TreeBuilder::InternName(std::string_view text) { return tree_.strings_.Intern(text); }

NodeId TreeBuilder::AddLeaf(std::string_view typeName, std::string_view fieldName, NodeKind kind,
                            std::int64_t endOffset, std::int64_t startOffset, std::int32_t index,
                            std::int32_t count, std::int32_t value, std::endian order,
                            bool valueSigned) {
    return AddLeaf(InternName(typeName), InternName(fieldName), kind, endOffset, startOffset,
                   index, count, value, order, valueSigned);
}

NodeId TreeBuilder::AddLeaf(std::uint32_t typeId, std::uint32_t nameId, NodeKind kind,
                            std::int64_t endOffset, std::int64_t startOffset, std::int32_t index,
                            std::int32_t count, std::int32_t value, std::endian order,
                            bool valueSigned) {
    NodeRecord record;
    record.SetStartOffset(startOffset);
    record.SetEndOffset(endOffset);
    record.Value = value;
    record.Kind = kind;
    record.TypeId = typeId;
    record.NameId = nameId;
    // With a smaller count the index argument is dropped, and Index and Flags keep the record's
    // defaults.
    if (count >= 2) {
        record.Index = index;
        record.Flags = static_cast<std::uint8_t>(NameForm::Indexed);
    }
    record.SetEncoding(order, valueSigned);
    const NodeId id = tree_.AttachNode(record, current_);
    if (current_ == kNoNode)
        current_ = id; // the new root
    return id;
}

NodeId TreeBuilder::AddPackedElements(const PackedElements& elements, std::uint32_t count) {
    if (count == 0)
        return kNoNode;
    // A packed run is attached below a parent, so without a current node the elements are added
    // one by one.
    if (tree_.PackArrays() && current_ != kNoNode)
        return tree_.AttachPacked(elements, count, current_);
    // Nodes get their ids in the order they are attached, so the count before the loop is the
    // first element's id.
    const auto first = static_cast<NodeId>(tree_.NodeCount());
    for (std::uint32_t k = 0; k < count; ++k)
        AddElement(elements, k);
    return first;
}

// Element k as the readers add it: a leaf, or a struct node holding its members.
void TreeBuilder::AddElement(const PackedElements& elements, std::uint32_t k) {
    // Computed unsigned, where overflow wraps instead of being undefined. With StartOffset 100 and
    // 4-byte elements, k = 3 gives 112.
    const auto offset = static_cast<std::int64_t>(static_cast<std::uint64_t>(elements.StartOffset) +
                                                  k * elements.ElementBytes());
    const auto index =
        static_cast<std::int32_t>(static_cast<std::uint32_t>(elements.FirstIndex) + k);
    const PackedRuns& values = tree_.packed_;
    if (elements.Members.empty()) {
        // The literal count of 2 makes AddLeaf take its indexed branch, however long the run is.
        AddLeaf(elements.TypeId, elements.NameId, elements.Kind, offset + elements.Width, offset,
                index, 2,
                values.RecordValue(elements.Kind, elements.Width, elements.ByteOrder,
                                   elements.ValueSigned, offset),
                elements.ByteOrder, elements.ValueSigned);
        return;
    }
    // Positions come from the run and not from the input stream, so both the start here and the
    // end passed to CloseCurrentAt are explicit.
    OpenNode(NodeKind::Struct, NameForm::Indexed, elements.TypeId, elements.NameId, index, offset);
    for (const PackedMember& member : elements.Members) {
        const std::int64_t at = offset + member.Offset;
        // Count 1 makes AddLeaf ignore the index, since a member is not an array element itself.
        AddLeaf(member.TypeId, member.NameId, member.Kind, at + member.Width, at, 0, 1,
                values.RecordValue(member.Kind, member.Width, elements.ByteOrder,
                                   member.ValueSigned, at),
                elements.ByteOrder, member.ValueSigned);
    }
    CloseCurrentAt(offset + static_cast<std::int64_t>(elements.ElementBytes()));
}

NodeId TreeBuilder::OpenNode(NodeKind kind, NameForm form, std::uint32_t typeId,
                             std::uint32_t nameId, std::int32_t index) {
    return OpenNode(kind, form, typeId, nameId, index, input_.Position());
}

NodeId TreeBuilder::OpenNode(NodeKind kind, NameForm form, std::uint32_t typeId,
                             std::uint32_t nameId, std::int32_t index, std::int64_t start) {
    NodeRecord record;
    record.SetStartOffset(start);
    // -1 stands for an end not yet known; CloseCurrentAt supplies the real one.
    record.SetEndOffset(-1);
    record.Kind = kind;
    record.TypeId = typeId;
    record.NameId = nameId;
    record.Index = index;
    record.Flags = static_cast<std::uint8_t>(form);
    record.SetOpen(true);
    current_ = tree_.AttachNode(record, current_);
    return current_;
}

NodeId TreeBuilder::BeginArray(std::string_view name) {
    return OpenNode(NodeKind::Array, NameForm::Plain, InternName({}), InternName(name), 0);
}

NodeId TreeBuilder::BeginStruct(std::string_view name) {
    return OpenNode(NodeKind::Struct, NameForm::Plain, InternName({}), InternName(name), 0);
}

NodeId TreeBuilder::BeginArray(std::string_view typeName, std::string_view fieldName,
                               std::int32_t count) {
    return BeginArray(InternName(typeName), InternName(fieldName), count);
}

NodeId TreeBuilder::BeginStruct(std::string_view typeName, std::string_view fieldName,
                                std::int32_t index, std::int32_t count) {
    return BeginStruct(InternName(typeName), InternName(fieldName), index, count);
}

NodeId TreeBuilder::BeginArray(std::uint32_t typeId, std::uint32_t nameId, std::int32_t count) {
    // The element count travels in the record's Index field; TypedCounted marks it as a count, not
    // a position.
    return OpenNode(NodeKind::Array, NameForm::TypedCounted, typeId, nameId, count);
}

NodeId TreeBuilder::BeginStruct(std::uint32_t typeId, std::uint32_t nameId, std::int32_t index,
                                std::int32_t count) {
    // A single struct keeps its type and drops its index. An element of a larger array does the
    // reverse: index 3 of count 5 is stored with the empty type and Index 3.
    if (count < 2)
        return OpenNode(NodeKind::Struct, NameForm::Typed, typeId, nameId, 0);
    return OpenNode(NodeKind::Struct, NameForm::Indexed, InternName({}), nameId, index);
}

void TreeBuilder::CloseCurrent() { CloseCurrentAt(input_.Position()); }

void TreeBuilder::CloseCurrentAt(std::int64_t end) {
    // Closing the root would move current_ to kNoNode, and the next node would be attached without
    // a parent.
    if (current_ == kNoNode || current_ == tree_.Root())
        throw std::logic_error("no open array or struct to close");
    // The node has to be closed while current_ still names it.
    tree_.CloseNodeAt(current_, end);
    current_ = tree_.Parent(current_);
}

} // namespace bytrelle
