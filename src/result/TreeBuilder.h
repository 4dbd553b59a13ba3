#pragma once
// Adds decoded fields to a result tree as the evaluator reads them: leaves, packed array
// elements, and arrays and structs that stay open while their members are added.
//
// A builder keeps nothing of its own: new nodes go under the tree's deepest open node, so a
// builder made at any time continues the tree where it stands (after ResetTree, under the
// root). Arrays and structs open and close where the input that is being read stands.
#include <bit>
#include <cstdint>
#include <string_view>

#include "symbols/NodeKind.h"
#include "result/NodeStore.h"
#include "result/PackedRuns.h"

namespace bytrelle {

class ByteStream;
class ResultTree;

class TreeBuilder {
public:
    // The input is the stream the fields are read from (it must outlive the builder).
    TreeBuilder(ResultTree& tree, const ByteStream& input);

    ResultTree& Tree() const { return tree_; }
    // The open node new nodes go under, or kNoNode for an empty tree.
    NodeId Current() const { return current_; }

    // A string id for a type or field name, for callers that add the same names millions of
    // times.
    std::uint32_t InternName(std::string_view text);

    // A node under Current named fieldName, or "%s[%d]" with fieldName and index when
    // count >= 2; its bytes were read in the byte order, and its value sign-extends them or
    // not (see NodeRecord::SetEncoding).
    NodeId AddLeaf(std::string_view typeName, std::string_view fieldName, NodeKind kind,
                   std::int64_t endOffset, std::int64_t startOffset, std::int32_t index,
                   std::int32_t count, std::int32_t value,
                   std::endian order = std::endian::little, bool valueSigned = false);
    NodeId AddLeaf(std::uint32_t typeId, std::uint32_t nameId, NodeKind kind,
                   std::int64_t endOffset, std::int64_t startOffset, std::int32_t index,
                   std::int32_t count, std::int32_t value,
                   std::endian order = std::endian::little, bool valueSigned = false);
    // count elements of an array of two or more under Current, one per elements.ElementBytes()
    // bytes from elements.StartOffset (numbers in the given byte order), with indexes and
    // offsets counting on from the first: the nodes AddLeaf would add for them with count >= 2,
    // or for struct elements those BeginStruct and AddLeaf would add for the struct and its
    // single members. Their values are read from the bytes. Returns the first one's id, or
    // kNoNode when count is 0.
    NodeId AddPackedElements(const PackedElements& elements, std::uint32_t count);

    // Opens an array or struct node under Current, starting at the input's position with
    // EndOffset -1, and makes it Current. Named as given, or: an array "%s %s[%d]" (type, field,
    // count); a struct element "%s %s" (type, field) when count < 2, else "%s[%d]" (field,
    // index).
    NodeId BeginArray(std::string_view name);
    NodeId BeginStruct(std::string_view name);
    NodeId BeginArray(std::string_view typeName, std::string_view fieldName, std::int32_t count);
    NodeId BeginStruct(std::string_view typeName, std::string_view fieldName, std::int32_t index,
                       std::int32_t count);
    NodeId BeginArray(std::uint32_t typeId, std::uint32_t nameId, std::int32_t count);
    NodeId BeginStruct(std::uint32_t typeId, std::uint32_t nameId, std::int32_t index,
                       std::int32_t count);
    // Closes Current at the input's position and returns to its parent. Raises
    // std::logic_error when nothing below the root is open.
    void EndArray() { CloseCurrent(); }
    void EndStruct() { CloseCurrent(); }

private:
    void AddElement(const PackedElements& elements, std::uint32_t k);
    NodeId OpenNode(NodeKind kind, NameForm form, std::uint32_t typeId, std::uint32_t nameId,
                    std::int32_t index);
    NodeId OpenNode(NodeKind kind, NameForm form, std::uint32_t typeId, std::uint32_t nameId,
                    std::int32_t index, std::int64_t start);
    void CloseCurrent();
    void CloseCurrentAt(std::int64_t end);

    ResultTree& tree_;
    const ByteStream& input_;
    NodeId current_;
};

} // namespace bytrelle
