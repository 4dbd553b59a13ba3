/*
 * Flattens a tree into parallel arrays of nodes and types and moves a cursor over them.
 * Construction does not walk the tree: the first call that needs the entries goes through
 * FillIfNeeded, which runs Fill and puts the cursor at 0. Fill hands its entries to Append, which
 * keeps the arrays and the index map in step. Push and Pop keep return positions on a stack, so a
 * walker can jump to a subtree and come back, even when jumps are nested.
 */
#include "script/AntlrTreeNodeStream.h"

#include "script/AntlrConstants.h"

#include <stdexcept>

namespace bytrelle {
namespace {
const ITreePtr kNoNode;
} // namespace

TAntlrCommonTreeNodeStream::TAntlrCommonTreeNodeStream(ITreePtr tree)
    : TAntlrCommonTreeNodeStream(std::make_shared<TAntlrCommonTreeAdaptor>(), 100,
                                 std::move(tree)) {}

TAntlrCommonTreeNodeStream::TAntlrCommonTreeNodeStream(std::shared_ptr<ITreeAdaptor> adaptor,
                                                       ITreePtr tree)
    : TAntlrCommonTreeNodeStream(std::move(adaptor), 100, std::move(tree)) {}

TAntlrCommonTreeNodeStream::TAntlrCommonTreeNodeStream(std::shared_ptr<ITreeAdaptor> adaptor,
                                                       int initialBufferSize, ITreePtr tree)
    : root_(std::move(tree)), adaptor_(std::move(adaptor)) {
    nodes_.reserve(initialBufferSize);
    down_ = adaptor_->Create(kDOWN, "DOWN");
    up_ = adaptor_->Create(kUP, "UP");
    eof_ = adaptor_->Create(kEOF, "EOF");
    jumpStack_.reserve(10);
}

void TAntlrCommonTreeNodeStream::FillIfNeeded() {
    // The value -1 marks a stream that is not filled yet. A null root leaves the arrays empty, and
    // LookAhead(1) then gives kEOF.
    if (position_ != -1) return;
    Fill(root_);
    position_ = 0;
}

void TAntlrCommonTreeNodeStream::Append(const ITreePtr& node) {
    // emplace keeps an existing entry, so the shared DOWN and UP nodes, which are appended many
    // times, map to their first position only.
    firstIndex_.emplace(node.get(), static_cast<int>(nodes_.size()));
    nodes_.push_back(node);
    types_.push_back(adaptor_->GetType(node));
}

// Iterative pre-order walk, so that the depth of the tree never limits the stack.
void TAntlrCommonTreeNodeStream::Fill(const ITreePtr& root) {
    if (!root) return;
    struct Frame {
        const ITree* node;
        int next; // index of the next child to visit
    };
    std::vector<Frame> stack;
    // A root A with children B and C gives A DOWN B C UP. A nil root adds neither itself nor DOWN
    // and UP, so its children stand side by side at the top.
    const auto enter = [&](const ITreePtr& t) {
        const bool nil = adaptor_->IsNil(t);
        if (!nil) Append(t);
        const int n = adaptor_->GetChildCount(t);
        if (!nil && n > 0)
            Append(uniqueNavigationNodes_ ? adaptor_->Create(kDOWN, "DOWN") : down_);
        stack.push_back({t.get(), 0});
    };
    enter(root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.node->ChildCount()) {
            const ITreePtr& child = top.node->GetChild(top.next++);
            // enter pushes a frame and may reallocate the stack, so top must not be used after
            // this call.
            enter(child);
            continue;
        }
        if (!top.node->IsNil() && top.node->ChildCount() > 0)
            Append(uniqueNavigationNodes_ ? adaptor_->Create(kUP, "UP") : up_);
        stack.pop_back();
    }
}

void TAntlrCommonTreeNodeStream::Consume() {
    FillIfNeeded();
    ++position_;
}

int TAntlrCommonTreeNodeStream::LookAhead(int i) {
    FillIfNeeded();
    if (i == 0) return 0;
    // Offset 0 names no node, so forward steps are shifted by one: at position 5, LookAhead(1)
    // reads entry 5, LookAhead(2) entry 6 and LookAhead(-1) entry 4.
    const long at = static_cast<long>(position_) + (i > 0 ? i - 1 : i);
    if (i < 0 && at < 0) return 0;
    if (at >= static_cast<long>(types_.size())) return kEOF;
    return types_[at];
}

const ITreePtr& TAntlrCommonTreeNodeStream::NodeAhead(int k) {
    FillIfNeeded();
    if (k == 0) return kNoNode;
    if (k < 0) {
        const long at = static_cast<long>(position_) + k;
        return at >= 0 && at < static_cast<long>(nodes_.size()) ? nodes_[at] : kNoNode;
    }
    const long at = static_cast<long>(position_) + k - 1;
    // Past the end the caller gets the EOF node rather than null, in line with the kEOF type from
    // LookAhead.
    return at < static_cast<long>(nodes_.size()) ? nodes_[at] : eof_;
}

int TAntlrCommonTreeNodeStream::Mark() {
    FillIfNeeded();
    lastMarker_ = position_;
    return lastMarker_;
}

void TAntlrCommonTreeNodeStream::Seek(int index) {
    FillIfNeeded();
    position_ = index;
}

int TAntlrCommonTreeNodeStream::Size() {
    FillIfNeeded();
    return static_cast<int>(nodes_.size());
}

const ITreePtr& TAntlrCommonTreeNodeStream::Get(int i) {
    FillIfNeeded();
    return nodes_.at(i);
}

int TAntlrCommonTreeNodeStream::GetNodeIndex(const ITreePtr& node) {
    FillIfNeeded();
    // The lookup is by address, so an equal copy of a node is not found and gives -1.
    const auto it = firstIndex_.find(node.get());
    return it == firstIndex_.end() ? -1 : it->second;
}

void TAntlrCommonTreeNodeStream::Push(int index) {
    FillIfNeeded();
    // The position has to be saved before Seek overwrites it.
    jumpStack_.push_back(position_);
    Seek(index);
}

int TAntlrCommonTreeNodeStream::Pop() {
    if (jumpStack_.empty()) throw std::logic_error("node stream: Pop without Push");
    const int ret = jumpStack_.back();
    jumpStack_.pop_back();
    Seek(ret);
    return ret;
}

} // namespace bytrelle
