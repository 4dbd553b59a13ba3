#include "result/ResultTree.h"

#include <algorithm>
#include <stdexcept>

#include "hex/ByteSource.h"
#include "symbols/Messages.h"

namespace bytrelle {
namespace {

void CheckNode(NodeId node, std::size_t count) {
    if (node >= count)
        throw std::out_of_range("no result node with this id");
}

} // namespace

void ResultTree::BeginUpdate() {
    if (updateDepth_++ == 0)
        changeBegins_.Notify();
}

void ResultTree::EndUpdate() {
    if (--updateDepth_ == 0)
        changeEnds_.Notify();
}

void ResultTree::RemoveHandler(int id) {
    changeBegins_.Remove(id) || changeEnds_.Remove(id) || invalidated_.Remove(id) ||
        nodeChanged_.Remove(id);
}

// --- Building ---------------------------------------------------------------------------------

// Appends the node under parent (pre-order holds because parent is Current or the tree is
// empty). A node without parent becomes the root and Current.
NodeId ResultTree::AttachNode(const NodeRecord& record, NodeId parent) {
    if (parent == kNoNode && !nodes_.Empty())
        throw std::logic_error("the result tree has a root already");
    UpdateGuard update(*this);
    if (NodeCount() >= kNoNode)
        throw std::length_error("too many result nodes");
    const auto id = static_cast<NodeId>(NodeCount());
    ForgetIndex();
    if (!nodes_.Empty())
        forward_ = forward_ && record.StartOffset() >= lastStart_ &&
                   record.StartOffset() >= frontier_;
    lastStart_ = record.StartOffset();
    if (parent != kNoNode && !record.IsOpen() && record.EndOffset() != -1)
        frontier_ = std::max(frontier_, record.EndOffset());
    // The record is completed where it is stored: the caller's copy was just written field by
    // field, and changing it here before the copy would hold the copy up.
    NodeRecord& stored = nodes_[nodes_.Append(record)];
    stored.Parent = parent;
    stored.SubtreeEnd = id + 1;
    if (parent == kNoNode) stored.SetOpen(true);
    return id;
}

NodeId ResultTree::AttachPacked(const PackedElements& elements, std::uint32_t count,
                                NodeId parent) {
    UpdateGuard update(*this);
    if (NodeCount() + std::uint64_t{count} * elements.NodesPerElement() >= kNoNode)
        throw std::length_error("too many result nodes");
    const auto first = static_cast<NodeId>(NodeCount());
    ForgetIndex();
    const std::int64_t start = elements.StartOffset;
    const auto end = static_cast<std::int64_t>(static_cast<std::uint64_t>(start) +
                                               count * elements.ElementBytes());
    forward_ = forward_ && start >= lastStart_ && start >= frontier_;
    lastStart_ = end - elements.LastNodeWidth();
    frontier_ = std::max(frontier_, end);
    packed_.Append(elements, count, first, parent);
    return first;
}

// A node that ends before its start or before one of its descendants ends (a script jumped
// back) puts the tree out of offset order.
void ResultTree::CloseNodeAt(NodeId node, std::int64_t end) {
    ForgetIndex();
    NodeRecord& record = Stored(node);
    record.SetEndOffset(end);
    forward_ = forward_ && record.EndOffset() >= record.StartOffset() &&
               record.EndOffset() >= frontier_;
    record.SubtreeEnd = static_cast<NodeId>(NodeCount());
    record.SetOpen(false);
    frontier_ = std::max(frontier_, record.EndOffset());
}

// Open nodes are the last node's ancestors-or-self up to the root: a node closes only after
// every node of its subtree was added.
NodeId ResultTree::DeepestOpenNode() const {
    if (nodes_.Empty())
        return kNoNode;
    NodeId node = static_cast<NodeId>(NodeCount() - 1);
    while (node != kNoNode && !Record(node).IsOpen())
        node = Parent(node);
    return node;
}

// --- Life cycle -------------------------------------------------------------------------------

void ResultTree::Invalidate() {
    ++generation_;
    invalidated_.Notify();
}

void ResultTree::ClearTree() {
    Invalidate();
    ForgetIndex();
    nodes_.Clear();
    packed_.Clear();
    lastStart_ = 0;
    strings_.Clear();
    forward_ = true;
    frontier_ = std::numeric_limits<std::int64_t>::min();
}

void ResultTree::ResetTree() {
    UpdateGuard update(*this);
    NodeRecord root;
    std::string name(SymbolMessage(MessageCode::Noname));
    std::string typeName;
    if (!nodes_.Empty()) {
        root = nodes_[0];
        name = NodeName(0);
        typeName = NodeTypeName(0);
    }
    ClearTree();
    root.SetEndOffset(DataSize());
    root.NameId = strings_.Intern(name);
    root.TypeId = strings_.Intern(typeName);
    root.Index = 0;
    root.Flags = static_cast<std::uint8_t>(NameForm::Plain);
    AttachNode(root, kNoNode);
}

std::int64_t ResultTree::DataSize() const {
    return data_ ? static_cast<std::int64_t>(data_->Size()) : 0;
}

void ResultTree::AttachData(std::shared_ptr<const IByteSource> bytes) {
    data_ = std::move(bytes);
    packed_.SetBytes(ValueBytes());
}

void ResultTree::ReadValuesFrom(const IByteSource* bytes) {
    valueBytes_ = bytes;
    packed_.SetBytes(ValueBytes());
}

const IByteSource* ResultTree::ValueBytes() const {
    return valueBytes_ != nullptr ? valueBytes_ : data_.get();
}

void ResultTree::NewRoot(std::string_view name) {
    UpdateGuard update(*this);
    ClearTree();
    NodeRecord root;
    root.SetEndOffset(DataSize());
    root.NameId = strings_.Intern(name);
    AttachNode(root, kNoNode);
}

void ResultTree::SetNodeName(NodeId node, std::string_view name) {
    CheckNode(node, NodeCount());
    Unpack(node);
    NodeRecord& record = Stored(node);
    record.NameId = strings_.Intern(name);
    record.Index = 0;
    record.Flags = static_cast<std::uint8_t>((record.Flags & ~NodeRecord::kFormMask) |
                                             static_cast<std::uint8_t>(NameForm::Plain));
    nodeChanged_.Notify(node);
}

void ResultTree::SetNodeValue(NodeId node, std::int32_t value) {
    CheckNode(node, NodeCount());
    // A packed one reads its value from the bytes, and so do the kinds that keep none.
    if (packed_.RunOf(node) == PackedRuns::kNoRun && KindHasValue(Stored(node).Kind))
        Stored(node).Value = value;
    nodeChanged_.Notify(node);
}

// Stored records are in pre-order; while the tree is forward they are also sorted by start,
// and a leaf that keeps its value is at most 4 bytes wide, so the leaves to read again start at
// most 3 bytes before start. Out of order, the index names the nodes that overlap (a packed run
// rereads nothing).
void ResultTree::RefreshValues(std::int64_t start, std::int64_t end) {
    if (start >= end)
        return;
    if (!forward_) {
        Index().ForEachOverlapping(start, end, [this](const NodeIntervalIndex::Span& span) {
            if (span.Count == 0)
                RereadValue(Stored(span.First));
        });
        return;
    }
    const auto size = static_cast<NodeId>(nodes_.Size());
    NodeId first = 0; // the first record starting at or behind start - 3
    NodeId high = size;
    while (first < high) {
        const NodeId middle = first + (high - first) / 2;
        if (nodes_[middle].StartOffset() < start - 3)
            first = middle + 1;
        else
            high = middle;
    }
    for (NodeId i = first; i < size; ++i) {
        NodeRecord& record = nodes_[i];
        if (record.StartOffset() >= end)
            break;
        if (record.StartOffset() < end && start < record.EndOffset())
            RereadValue(record);
    }
}

void ResultTree::RereadValue(NodeRecord& record) const {
    const std::int64_t width = record.EndOffset() - record.StartOffset();
    if (KindHasValue(record.Kind) && width >= 1 && width <= 4)
        record.Value = packed_.RecordValue(record.Kind, static_cast<std::uint8_t>(width),
                                           record.ByteOrder(), record.ValueSigned(),
                                           record.StartOffset());
}

void ResultTree::Unpack(NodeId node) {
    const std::size_t run = packed_.RunOf(node);
    if (run == PackedRuns::kNoRun)
        return;
    ForgetIndex();
    const PackedRun& packed = packed_.Run(run);
    std::vector<NodeRecord> records;
    records.reserve(packed.Count);
    for (NodeId id = packed.FirstId; id - packed.FirstId < packed.Count; ++id)
        records.push_back(packed_.ElementRecord(run, id));
    nodes_.Insert(packed.FirstId - packed.PackedBefore, records);
    packed_.Remove(run);
}

// The records behind the subtree move down over it and their links to records behind the
// subtree are renumbered. Offsets follow the bytes wherever the node lies in the tree: those
// behind the node's bytes move back by its size, those inside them go to its start (see
// DeletedBytes). An open node keeps its end of -1.
void ResultTree::DeleteNode(NodeId node) {
    CheckNode(node, NodeCount());
    UpdateGuard update(*this);
    if (node == 0) {
        ClearTree();
        return;
    }
    Invalidate();
    ForgetIndex();
    Unpack(node);
    const NodeRecord deleted = Stored(node);
    const NodeId last = SubtreeEnd(node);
    const NodeId count = last - node;
    const DeletedBytes bytes{deleted.StartOffset(), deleted.EndOffset()};
    UnpackRunsAcross(bytes, node, last);

    const NodeId storeFirst = StoreIndex(node);
    const NodeId storeLast = StoreIndex(last);
    const NodeId stored = storeLast - storeFirst;
    const auto follow = [&](NodeRecord& record) {
        record.SetStartOffset(bytes.Moved(record.StartOffset()));
        if (record.EndOffset() != -1)
            record.SetEndOffset(bytes.Moved(record.EndOffset()));
        if (record.Parent != kNoNode && record.Parent >= last)
            record.Parent -= count;
        if (!record.IsOpen() && record.SubtreeEnd >= last)
            record.SubtreeEnd -= count;
    };
    for (NodeId i = 0; i < storeFirst; ++i)
        follow(nodes_[i]);
    const auto size = static_cast<NodeId>(nodes_.Size());
    for (NodeId i = storeLast; i < size; ++i) {
        NodeRecord record = nodes_[i];
        follow(record);
        nodes_[i - stored] = record;
    }
    nodes_.Truncate(size - stored);
    packed_.RemoveRange(node, last, bytes.End, bytes.Size());

    frontier_ = bytes.Moved(frontier_);
    if (node < NodeCount())
        forward_ = forward_ && Record(node).StartOffset() >= Record(node - 1).StartOffset();
    lastStart_ = Record(static_cast<NodeId>(NodeCount() - 1)).StartOffset();
}

// A run of packed elements outside the deleted subtree that lies across the deleted bytes
// becomes records: its elements no longer lie one behind the other.
void ResultTree::UnpackRunsAcross(const DeletedBytes& bytes, NodeId first, NodeId last) {
    if (bytes.Size() == 0)
        return;
    std::vector<NodeId> across;
    for (std::size_t r = 0; r < packed_.RunCount(); ++r) {
        const PackedRun& run = packed_.Run(r);
        if (run.FirstId >= first && run.FirstId < last)
            continue;
        const NodeRecord end = packed_.ElementRecord(r, run.FirstId + run.Count - 1);
        if (run.StartOffset < bytes.End && bytes.Start < end.EndOffset())
            across.push_back(run.FirstId);
    }
    for (const NodeId id : across)
        Unpack(id);
}

// --- Reading ----------------------------------------------------------------------------------

NodeRecord ResultTree::RecordAmongPacked(NodeId node) const {
    if (const std::size_t run = packed_.RunOf(node); run != PackedRuns::kNoRun)
        return packed_.ElementRecord(run, node);
    return nodes_[StoreIndex(node)];
}

NodeId ResultTree::Parent(NodeId node) const {
    if (packed_.Empty())
        return nodes_[node].Parent;
    if (const std::size_t run = packed_.RunOf(node); run != PackedRuns::kNoRun)
        return packed_.ParentOf(run, node);
    return nodes_[StoreIndex(node)].Parent;
}

NodeId ResultTree::SubtreeEnd(NodeId node) const {
    const NodeRecord record = Record(node);
    return record.IsOpen() ? static_cast<NodeId>(NodeCount()) : record.SubtreeEnd;
}

NodeId ResultTree::FirstChild(NodeId node) const {
    return HasChildren(node) ? node + 1 : kNoNode;
}

NodeId ResultTree::NextSibling(NodeId node) const {
    const NodeId parent = Parent(node);
    if (parent == kNoNode)
        return kNoNode;
    const NodeId next = SubtreeEnd(node);
    return next < SubtreeEnd(parent) ? next : kNoNode;
}

int ResultTree::Level(NodeId node) const {
    int level = 0;
    for (NodeId p = Parent(node); p != kNoNode; p = Parent(p))
        ++level;
    return level;
}

std::size_t ResultTree::MemoryBytes() const {
    return nodes_.MemoryBytes() + packed_.MemoryBytes() + strings_.MemoryBytes() +
           index_.MemoryBytes();
}

// --- Selection --------------------------------------------------------------------------------

// In offset order, nodes are sorted by start offset, and a node added behind a closed one
// starts at or after its end. So every node that covers the selection and is not an ancestor
// of the last node starting at or before it would end before the selection starts: the
// covering nodes are that last node and some of its ancestors. Each of those ends at or behind
// its descendants, so the nearest covering one has the fewest bytes (the later on a tie).
NodeId ResultTree::FindInnermostNode(std::int64_t start, std::int64_t end) const {
    if (start > end)
        std::swap(start, end);
    if (!forward_)
        return Index().FindInnermost(
            start, end, [this](const NodeIntervalIndex::Span& run, std::int64_t from,
                               std::int64_t to) {
                return packed_.Covering(packed_.RunOf(run.First), from, to);
            });
    NodeId low = 0;
    auto high = static_cast<NodeId>(NodeCount());
    while (low < high) { // first node starting behind start
        const NodeId middle = low + (high - low) / 2;
        if (Record(middle).StartOffset() <= start)
            low = middle + 1;
        else
            high = middle;
    }
    for (NodeId node = low == 0 ? kNoNode : low - 1; node != kNoNode; node = Parent(node)) {
        const NodeRecord record = Record(node);
        if (record.StartOffset() <= start && end < record.EndOffset())
            return node;
    }
    return kNoNode;
}

// One span per stored record and per packed run, in the order of their ids.
const NodeIntervalIndex& ResultTree::Index() const {
    if (index_.Built())
        return index_;
    std::vector<NodeIntervalIndex::Span> spans;
    spans.reserve(nodes_.Size() + packed_.RunCount());
    NodeId id = 0;
    NodeId stored = 0;
    const auto addRecordsBefore = [&](std::size_t idLimit) {
        for (; id < idLimit; ++id, ++stored) {
            const NodeRecord& record = nodes_[stored];
            spans.push_back({record.StartOffset(), record.EndOffset(), id, 0});
        }
    };
    for (std::size_t r = 0; r < packed_.RunCount(); ++r) {
        const PackedRun& run = packed_.Run(r);
        addRecordsBefore(run.FirstId);
        const NodeRecord last = packed_.ElementRecord(r, run.FirstId + run.Count - 1);
        spans.push_back({run.StartOffset, last.EndOffset(), run.FirstId, run.Count});
        id += run.Count;
    }
    addRecordsBefore(NodeCount());
    index_.Build(std::move(spans));
    return index_;
}

} // namespace bytrelle
