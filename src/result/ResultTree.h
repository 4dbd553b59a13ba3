#pragma once
// The result tree: the decoded fields of one data editor, their storage and the queries on
// them. TreeBuilder adds nodes while the evaluator reads; views hear of changes through
// handlers. It describes one data: the bytes its offsets point into (the document's, shared,
// not a copy).
//
// Nodes are records in pre-order (see NodeStore.h) named by NodeId; ResultNode is a handle on
// one of them. Pre-order is mostly also the order of the nodes' offsets, and the queries by
// offset use it while it holds; once a node lies before or across an earlier one (a script
// that jumps), they go through an index of the nodes' ranges (NodeIntervalIndex.h), built when
// first asked for and dropped at every change of the nodes. The elements of arrays of built-in,
// enum and set types, and of structs whose members are single such items, may be kept packed
// (see PackedRuns.h): they have ids and records like every other node, formed when asked for,
// their values read from the data's bytes. Ids stay valid while nodes are only added; ResetTree,
// DeleteNode and the loads renumber or remove nodes and change Generation().
//
// Offsets are 64-bit: fields lie anywhere in data of any size.
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "hex/Notifier.h"
#include "result/ResultNode.h"
#include "result/NodeIntervalIndex.h"
#include "result/NodeStore.h"
#include "result/PackedRuns.h"
#include "result/StringTable.h"

namespace bytrelle {

class Analysis;
class IByteSource;

class ResultTree {
public:
    ResultTree() = default;
    ResultTree(const ResultTree&) = delete;
    ResultTree& operator=(const ResultTree&) = delete;

    // --- Data -------------------------------------------------------------------------------
    // The bytes the nodes' offsets point into (nullptr: none, size 0).
    const std::shared_ptr<const IByteSource>& Data() const { return data_; }
    std::int64_t DataSize() const;

    // The declarations that name enum and set values in the texts (not owned; none: values
    // show as numbers).
    void SetAnalysis(const Analysis* analysis) { analysis_ = analysis; }

    // Whether new array elements of built-in, enum and set types and of structs of such
    // members are kept packed (the default) or get a record each.
    bool PackArrays() const { return packArrays_; }
    void SetPackArrays(bool pack) { packArrays_ = pack; }

    // --- What views hear (handlers are removed with RemoveHandler) ------------------------
    // Lines are about to be added or removed: a view must not read the tree until the change
    // ends. Changes nest; the handlers hear only the outermost begin and end.
    int AddChangeBeginHandler(Notifier::Handler handler) {
        return changeBegins_.Add(std::move(handler));
    }
    // The change ended: show the tree as it now is.
    int AddChangeEndHandler(Notifier::Handler handler) {
        return changeEnds_.Add(std::move(handler));
    }
    // Existing ids were renumbered or removed: whatever holds node ids lets go of them.
    int AddInvalidatedHandler(Notifier::Handler handler) {
        return invalidated_.Add(std::move(handler));
    }
    // The node's text changed.
    int AddNodeChangedHandler(BasicNotifier<NodeId>::Handler handler) {
        return nodeChanged_.Add(std::move(handler));
    }
    void RemoveHandler(int id);

    // --- Life cycle (the data session) -------------------------------------------------------
    // Removes every node below the root, which stays open (new nodes go under it) with the data
    // size as its end; without a root, creates "Noname" over the whole data.
    void ResetTree();
    // The tree describes these bytes from now on.
    void AttachData(std::shared_ptr<const IByteSource> bytes);
    // Packed elements read their values from these bytes from now on (the live bytes of the
    // document, so that edits show), instead of the attached data's; nullptr returns to those.
    // The bytes must outlive the tree's use of them.
    void ReadValuesFrom(const IByteSource* bytes);
    // The tree becomes one open root with this name over the whole data.
    void NewRoot(std::string_view name);
    // Removes the node and its subtree after the session deleted its bytes from the data: every
    // offset behind those bytes moves Size() bytes to the front, wherever its node lies in the
    // tree (so an ancestor shrinks by as much), and an offset inside them goes to their start.
    // A node that ends at or before its start has no bytes: nothing moves. Deleting the root
    // empties the tree.
    void DeleteNode(NodeId node);
    void SetNodeName(NodeId node, std::string_view name);
    // The values of the leaves that overlap the bytes [start, end) are read again from the
    // bytes (see ReadValuesFrom), after those bytes changed in place. Packed elements need
    // nothing: they always read theirs.
    void RefreshValues(std::int64_t start, std::int64_t end);
    // A leaf's value after an edit of its bytes (a packed element and the kinds that read
    // their bytes keep none); views hear that the node changed.
    void SetNodeValue(NodeId node, std::int32_t value);

    // Batches changes: views hear one change begin and end for the outermost pair. The data
    // session wraps ResetTree and Apply in one update so a view rebuilds once.
    void BeginUpdate();
    void EndUpdate();

    // --- Reading ----------------------------------------------------------------------------
    std::size_t NodeCount() const { return nodes_.Size() + packed_.NodeCount(); }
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
    // or the set's item list; nothing for a node without a value. The kinds that read their
    // bytes (see KindReadsBytes) show them as they are now: 64-bit integers in decimal,
    // floats in their shortest form, text in double quotes (see FieldText.h).
    void AppendNodeValueText(NodeId node, std::string& out) const;
    // Text fields show at most this many bytes, then "..." after the closing quote.
    static constexpr std::size_t kShownTextBytes = 4096;
    // Copies up to limit bytes of the node's field into destination; returns how many there
    // were.
    std::size_t ReadFieldBytes(const NodeRecord& record, std::size_t limit,
                               std::uint8_t* destination) const;

    // --- Selection --------------------------------------------------------------------------
    // The innermost node that covers the selection (StartOffset <= start and end < EndOffset),
    // or kNoNode: the one with the fewest bytes, and of those the later in pre-order (so a
    // child before its parent of equal range, the later of two fields over the same bytes).
    // The ends are taken in order.
    NodeId FindInnermostNode(std::int64_t start, std::int64_t end) const;
    // Whether every node lies at or behind the nodes before it in pre-order and within its
    // ancestors, so that queries by offset need no index.
    bool InOffsetOrder() const { return forward_; }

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
    friend class TreeBuilder;

    // Appends the record under parent (the deepest open node, or none for the root).
    NodeId AttachNode(const NodeRecord& record, NodeId parent);
    // Appends count packed elements under parent (each of elements.NodesPerElement() ids).
    NodeId AttachPacked(const PackedElements& elements, std::uint32_t count, NodeId parent);
    // Closes the open node at end.
    void CloseNodeAt(NodeId node, std::int64_t end);
    // The open node that new nodes go under: the last node's nearest open ancestor-or-self.
    NodeId DeepestOpenNode() const;
    // The stored record of a node that is not a packed element.
    NodeRecord& Stored(NodeId node) { return nodes_[StoreIndex(node)]; }
    NodeId StoreIndex(NodeId node) const {
        return static_cast<NodeId>(node - packed_.NodesBelow(node));
    }
    // A packed node's run becomes records (ids stay); anything else is left as it is.
    void Unpack(NodeId node);
    // The bytes [Start, End) of a deleted node (none when it ends at or before its start) and
    // where an offset goes when they are removed from the data.
    struct DeletedBytes {
        std::int64_t Start;
        std::int64_t End;
        DeletedBytes(std::int64_t start, std::int64_t end)
            : Start(start), End(end > start ? end : start) {}
        std::uint64_t Size() const {
            return static_cast<std::uint64_t>(End) - static_cast<std::uint64_t>(Start);
        }
        std::int64_t Moved(std::int64_t offset) const {
            if (offset >= End)
                return static_cast<std::int64_t>(static_cast<std::uint64_t>(offset) - Size());
            return offset > Start ? Start : offset;
        }
    };
    void UnpackRunsAcross(const DeletedBytes& bytes, NodeId first, NodeId last);
    NodeRecord RecordAmongPacked(NodeId node) const;
    void AppendName(const NodeRecord& record, std::string& out) const;
    void AppendValueOf(const NodeRecord& record, const std::string& typeName,
                       std::string& out) const;
    void AppendReadValueText(const NodeRecord& record, const std::string& typeName,
                             std::string& out) const;
    const std::string& TypeNameOf(const NodeRecord& record) const;
    void ClearTree();
    void Invalidate();
    const IByteSource* ValueBytes() const;
    // The stored value of a leaf as its bytes now hold it (records of other nodes unchanged).
    void RereadValue(NodeRecord& record) const;
    // The index of the nodes' ranges, built if the tree changed since it was last asked for.
    const NodeIntervalIndex& Index() const;
    void ForgetIndex() {
        if (index_.Built())
            index_.Clear();
    }

    std::shared_ptr<const IByteSource> data_;
    const Analysis* analysis_ = nullptr;
    Notifier changeBegins_;
    Notifier changeEnds_;
    Notifier invalidated_;
    BasicNotifier<NodeId> nodeChanged_;

    NodeStore nodes_;
    PackedRuns packed_;
    bool packArrays_ = true;
    const IByteSource* valueBytes_ = nullptr;
    std::int64_t lastStart_ = 0; // start offset of the last node
    StringTable strings_;
    // True while every node was added at or behind the ends of all closed nodes, and every
    // closed node ends at or behind its descendants, which lets the queries by offset search
    // the pre-order instead of the index.
    bool forward_ = true;
    std::int64_t frontier_ = std::numeric_limits<std::int64_t>::min(); // largest end offset of a closed node
    int updateDepth_ = 0;
    std::uint64_t generation_ = 0;
    mutable NodeIntervalIndex index_; // only for a tree out of offset order
};

} // namespace bytrelle
