#include "script/TreeNodeStream.h"

#include "script/RecognizerConstants.h"

#include <stdexcept>

namespace bytrelle {
namespace {
const TreePtr kNoNode;
} // namespace

CommonTreeNodeStream::CommonTreeNodeStream(TreePtr tree)
    : CommonTreeNodeStream(std::make_shared<CommonTreeAdaptor>(), 100,
                                 std::move(tree)) {}

CommonTreeNodeStream::CommonTreeNodeStream(std::shared_ptr<bytrelle::TreeAdaptor> adaptor,
                                                       TreePtr tree)
    : CommonTreeNodeStream(std::move(adaptor), 100, std::move(tree)) {}

CommonTreeNodeStream::CommonTreeNodeStream(std::shared_ptr<bytrelle::TreeAdaptor> adaptor,
                                                       int initialBufferSize, TreePtr tree)
    : root_(std::move(tree)), adaptor_(std::move(adaptor)) {
    nodes_.reserve(initialBufferSize);
    down_ = adaptor_->Create(kDOWN, "DOWN");
    up_ = adaptor_->Create(kUP, "UP");
    eof_ = adaptor_->Create(kEOF, "EOF");
    jumpStack_.reserve(10);
}

void CommonTreeNodeStream::FillIfNeeded() {
    if (position_ != -1) return;
    Fill(root_);
    position_ = 0;
}

void CommonTreeNodeStream::Append(const TreePtr* node) {
    nodes_.push_back(node);
    types_.push_back(adaptor_->GetType(*node));
}

namespace {

// Iterative pre-order walk, so that the depth of the tree never limits the stack. Calls
// visit(&node, 0) for each node that is not nil, visit(nullptr, kDOWN) before the children of
// such a node and visit(nullptr, kUP) after them.
template <typename Visit>
void Walk(TreeAdaptor& adaptor, const TreePtr& root, Visit visit) {
    if (!root) return;
    struct Frame {
        const Tree* node;
        int next; // index of the next child to visit
    };
    std::vector<Frame> stack;
    const auto enter = [&](const TreePtr& t) {
        const bool nil = adaptor.IsNil(t);
        if (!nil) visit(&t, 0);
        if (!nil && adaptor.GetChildCount(t) > 0) visit(nullptr, kDOWN);
        stack.push_back({t.get(), 0});
    };
    enter(root);
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.node->ChildCount()) {
            const TreePtr& child = top.node->GetChild(top.next++);
            enter(child);
            continue;
        }
        if (!top.node->IsNil() && top.node->ChildCount() > 0) visit(nullptr, kUP);
        stack.pop_back();
    }
}

} // namespace

// Counts first, so that the arrays are made once at their size: a tree of millions of nodes
// is not copied while its arrays grow.
void CommonTreeNodeStream::Fill(const TreePtr& root) {
    size_t count = 0;
    Walk(*adaptor_, root, [&count](const TreePtr*, int) { ++count; });
    nodes_.reserve(count);
    types_.reserve(count);
    Walk(*adaptor_, root, [this](const TreePtr* node, int navigation) {
        Append(node ? node : navigation == kDOWN ? &down_ : &up_);
    });
}

void CommonTreeNodeStream::Consume() {
    FillIfNeeded();
    ++position_;
}

int CommonTreeNodeStream::LookAhead(int i) {
    FillIfNeeded();
    if (i == 0) return 0;
    const long at = static_cast<long>(position_) + (i > 0 ? i - 1 : i);
    if (i < 0 && at < 0) return 0;
    if (at >= static_cast<long>(types_.size())) return kEOF;
    return types_[at];
}

const TreePtr& CommonTreeNodeStream::NodeAhead(int k) {
    FillIfNeeded();
    if (k == 0) return kNoNode;
    if (k < 0) {
        const long at = static_cast<long>(position_) + k;
        return at >= 0 && at < static_cast<long>(nodes_.size()) ? *nodes_[at] : kNoNode;
    }
    const long at = static_cast<long>(position_) + k - 1;
    return at < static_cast<long>(nodes_.size()) ? *nodes_[at] : eof_;
}

int CommonTreeNodeStream::Mark() {
    FillIfNeeded();
    lastMarker_ = position_;
    return lastMarker_;
}

void CommonTreeNodeStream::Seek(int index) {
    FillIfNeeded();
    position_ = index;
}

int CommonTreeNodeStream::Size() {
    FillIfNeeded();
    return static_cast<int>(nodes_.size());
}

const TreePtr& CommonTreeNodeStream::Get(int i) {
    FillIfNeeded();
    return *nodes_.at(i);
}

// The index is made on the first look-up: the passes that only walk the stream never pay
// for it.
int CommonTreeNodeStream::GetNodeIndex(const TreePtr& node) {
    FillIfNeeded();
    if (firstIndex_.empty()) {
        firstIndex_.reserve(nodes_.size());
        for (int i = 0; i < static_cast<int>(nodes_.size()); ++i)
            firstIndex_.emplace(nodes_[i]->get(), i);
    }
    const auto it = firstIndex_.find(node.get());
    return it == firstIndex_.end() ? -1 : it->second;
}

void CommonTreeNodeStream::Push(int index) {
    FillIfNeeded();
    jumpStack_.push_back(position_);
    Seek(index);
}

int CommonTreeNodeStream::Pop() {
    if (jumpStack_.empty()) throw std::logic_error("node stream: Pop without Push");
    const int ret = jumpStack_.back();
    jumpStack_.pop_back();
    Seek(ret);
    return ret;
}

} // namespace bytrelle
