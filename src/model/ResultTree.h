#pragma once
// The result tree: the decoded fields of one data editor, built while the evaluator reads, bound
// to the editor's tree view and inspector. It also holds the data stream that the evaluator
// reads (a read-only view of the document's bytes, not a copy) and the analysis manager of the
// last "Apply Script".
//
// Nodes are records in pre-order (see NodeStore.h) named by NodeId; ResultNode is a handle on
// one of them. The elements of arrays of built-in, enum and set types may be kept packed (see
// PackedRuns.h): they have ids and records like every other node, formed when asked for, their
// values read from the data's bytes. Ids stay valid while nodes are only added; ResetTree,
// DeleteNode and the loads renumber or remove nodes and change Generation().
//
// Offsets are 64-bit: fields lie anywhere in data of any size.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ByteStream.h"
#include "model/ResultNode.h"
#include "model/NodeStore.h"
#include "model/PackedRuns.h"
#include "model/StringTable.h"

namespace bytrelle {

class IByteSource;
class Inspector;
class ResultTreeObserver;
class Analysis;

class ResultTree {
public:
    // Any control may be absent (the command-line tool has no view and no inspector).
  explicit ResultTree(ResultTreeObserver* tree = nullptr, bytrelle::Inspector* inspector = nullptr);
  ~ResultTree();
  ResultTree(const ResultTree&) = delete;
  ResultTree& operator=(const ResultTree&) = delete;

  // --- Controls, stream, manager ----------------------------------------------------------
  ResultTreeObserver* Tree() const { return tree_; }
  bytrelle::Inspector* Inspector() const { return inspector_; }
  // Rebinds the inspector, e.g. to nullptr before the inspector widget goes away.
  void SetInspector(bytrelle::Inspector* inspector) { inspector_ = inspector; }
  void SetView(ResultTreeObserver* tree) { tree_ = tree; }

  ByteStream& DataStream() { return dataStream_; }
  const ByteStream& DataStream() const { return dataStream_; }

  Analysis* Manager() const { return manager_.get(); }
  // Destroys the previous manager and keeps this one; the inspector's items go with it.
  void SetManager(std::unique_ptr<Analysis> manager);

  // --- Building (evaluator) ---------------------------------------------------------------
  // A node under Current named fieldName, or "%s[%d]" with fieldName and index when
  // count >= 2.
  NodeId AddLeaf(std::string_view typeName, std::string_view fieldName, NodeKind kind,
                 std::int64_t endOffset, std::int64_t startOffset, std::int32_t index,
                 std::int32_t count, std::int32_t value);
  // The same with type and field names already interned through InternName, for callers that
  // add the same names millions of times.
  std::uint32_t InternName(std::string_view text) { return strings_.Intern(text); }
  NodeId AddLeaf(std::uint32_t typeId, std::uint32_t nameId, NodeKind kind, std::int64_t endOffset,
                 std::int64_t startOffset, std::int32_t index, std::int32_t count,
                 std::int32_t value);
  NodeId BeginArray(std::uint32_t typeId, std::uint32_t nameId, std::int32_t count);
  // count elements of an array of two or more under Current, one per elements.Width bytes
  // from elements.StartOffset (numbers in the given byte order), with indexes and offsets
  // counting on from the first: the nodes AddLeaf would add for them with count >= 2. Their
  // values are read from the bytes (see ReadValuesFrom). Returns the first one's id, or
  // kNoNode when count is 0.
  NodeId AddPackedElements(const PackedElements& elements, std::uint32_t count);
  // Whether AddPackedElements keeps elements packed (the default) or adds a record for each.
  bool PackArrays() const { return packArrays_; }
  void SetPackArrays(bool pack) { packArrays_ = pack; }
  NodeId BeginStruct(std::uint32_t typeId, std::uint32_t nameId, std::int32_t index,
                     std::int32_t count);
  // Opens an array or struct node under Current, starting at the data stream's position with
  // EndOffset -1, and makes it Current.
  NodeId BeginArray(std::string_view name);
  NodeId BeginStruct(std::string_view name);
  // The same with the name formed here: an array "%s %s[%d]" (type, field, count); a struct
  // element "%s %s" (type, field) when count < 2, else "%s[%d]" (field, index).
  NodeId BeginArray(std::string_view typeName, std::string_view fieldName, std::int32_t count);
  NodeId BeginStruct(std::string_view typeName, std::string_view fieldName, std::int32_t index,
                     std::int32_t count);
  // Closes Current at the data stream's position and returns to its parent. Raises
  // std::logic_error when nothing is open.
  void EndArray() { CloseCurrent(); }
  void EndStruct() { CloseCurrent(); }
  NodeId Current() const { return current_; }

  // --- Life cycle (data editor frame) -----------------------------------------------------
  // Removes every node below the root and makes the root Current with the data size as its
  // end; without a root, creates "Noname" over the whole data.
  void ResetTree();
  // The data stream reads these bytes from offset 0 (its byte order stays).
  void AttachData(std::shared_ptr<const IByteSource> bytes);
  // Packed elements read their values from these bytes from now on (the live bytes of the
  // document, so that edits show), instead of the data stream's; nullptr returns to those.
  // The bytes must outlive the tree's use of them.
  void ReadValuesFrom(const IByteSource* bytes);
  // The tree becomes one root with this name over the whole data.
  void NewRoot(std::string_view name);
  // Removes the node and its subtree after the frame deleted its bytes from the data: every
  // node behind it moves Size() bytes to the front and every ancestor shrinks by as much.
  // Deleting the root empties the tree.
  void DeleteNode(NodeId node);
  void SetNodeName(NodeId node, std::string_view name);
  // A leaf's value after an edit of its bytes; a packed element needs none (its value is
  // read from the bytes).
  void SetNodeValue(NodeId node, std::int32_t value);

  // Batches changes: the view hears one BeginChange/EndChange for the outermost pair. The
  // frame wraps ResetTree and Apply in one update so the view rebuilds once.
  void BeginUpdate();
  void EndUpdate();

  // --- Reading ----------------------------------------------------------------------------
  std::size_t NodeCount() const { return nodes_.Size() + packed_.ElementCount(); }
  NodeId Root() const { return nodes_.Empty() ? kNoNode : 0; }
  ResultNode Node(NodeId node) { return ResultNode(*this, node); }
  // The node's fields (formed for a packed element).
  NodeRecord Record(NodeId node) const {
      return packed_.Empty() ? nodes_[node] : RecordAmongPacked(node);
    }
    const StringTable& Strings() const { return strings_; }
    // Changes whenever existing ids are renumbered or removed.
    std::uint64_t Generation() const { return generation_; }

    NodeId Parent(NodeId node) const;
    NodeId SubtreeEnd(NodeId node) const;
    NodeId FirstChild(NodeId node) const;
    NodeId NextSibling(NodeId node) const;
    bool HasChildren(NodeId node) const { return SubtreeEnd(node) > node + 1; }
    int Level(NodeId node) const;

    // Texts (NodeText is what the tree view shows).
    std::string NodeName(NodeId node) const;
    const std::string& NodeTypeName(NodeId node) const;
    std::string NodeText(NodeId node) const;
    void AppendNodeName(NodeId node, std::string& out) const;
    void AppendNodeText(NodeId node, std::string& out) const;
    // The value part of the tree line: the number as its type shows it, the enum item's name,
    // or the set's item list; nothing for a node without a value.
    void AppendNodeValueText(NodeId node, std::string& out) const;

    // --- Selection --------------------------------------------------------------------------
    // The innermost node with StartOffset <= start and end < EndOffset (the later of two
    // siblings on a tie), or kNoNode. The ends are taken in order.
    NodeId FindInnermostNode(std::int64_t start, std::int64_t end) const;

    // Bytes held by the nodes and their names.
    std::size_t MemoryBytes() const;

    // BeginUpdate for its lifetime, EndUpdate when it ends (also when an error passes).
    class UpdateGuard {
    public:
        explicit UpdateGuard(ResultTree& owner) : owner_(owner) { owner_.BeginUpdate(); }
        ~UpdateGuard() { owner_.EndUpdate(); }
        UpdateGuard(const UpdateGuard&) = delete;
        UpdateGuard& operator=(const UpdateGuard&) = delete;

    private:
        ResultTree& owner_;
    };

private:

    NodeId AttachNode(NodeRecord record, NodeId parent);
    // The stored record of a node that is not a packed element.
    NodeRecord& Stored(NodeId node) { return nodes_[StoreIndex(node)]; }
    NodeId StoreIndex(NodeId node) const {
        return static_cast<NodeId>(node - packed_.ElementsBelow(node));
    }
    // A packed element's run becomes records (ids stay); anything else is left as it is.
    void Unpack(NodeId node);
    NodeRecord RecordAmongPacked(NodeId node) const;
    void AppendName(const NodeRecord& record, std::string& out) const;
    const std::string& TypeNameOf(const NodeRecord& record) const;
    NodeId OpenNode(NodeKind kind, NameForm form, std::uint32_t typeId,
                    std::uint32_t nameId, std::int32_t index);
    void CloseCurrent();
    void ClearTree();
    void Invalidate();
    std::int64_t StreamOffset() const;
    const IByteSource* ValueBytes() const;
    NodeId FindInnermostByScan(std::int64_t start, std::int64_t end) const;

    std::vector<NodeId> parents_;
    NodeId current_ = kNoNode;
    ByteStream dataStream_;
    ResultTreeObserver* tree_;
    bytrelle::Inspector* inspector_;
    std::unique_ptr<Analysis> manager_;

    NodeStore nodes_;
    PackedRuns packed_;
    bool packArrays_ = true;
    const IByteSource* valueBytes_ = nullptr;
    std::int64_t lastStart_ = 0; // start offset of the last node
    StringTable strings_;
    // True while every node was added at or behind the ends of all closed nodes, which lets
    // FindInnermostNode search by offset instead of visiting every node.
    bool forward_ = true;
    std::int64_t frontier_ = std::numeric_limits<std::int64_t>::min(); // largest end offset of a closed node
    int updateDepth_ = 0;
    std::uint64_t generation_ = 0;
};

} // namespace bytrelle
