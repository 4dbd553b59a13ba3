/*
 * Implements the syntax tree node: filling its child list, copying, printing and tearing it down.
 * AddChild decides when lists are shared: a nil node's list is taken over or copied in, so nil
 * nodes dissolve as trees are built. The destructor and the child readers therefore go through
 * HasList and List, which treat an absent list and an emptied holder alike.
 */
#include "script/Tree.h"

#include <new>
#include <stdexcept>

namespace bytrelle {
namespace {
// GetChild returns a reference, so its null answer needs an object that outlives the call.
const TreePtr kNoTree;
constexpr const char* kNilText = "nil";
} // namespace

CommonTree::CommonTree(TokenPtr token) : token_(std::move(token)) {}

// Children are released level by level, so even a degenerate tree never unwinds the stack.
// That takes memory; when there is none left, what remains is released the recursive way
// (trees of scripts nest no deeper than the parser allows).
CommonTree::~CommonTree() {
    if (!HasList() || List().use_count() > 1) return;
    try {
        ReleaseChildren();
    } catch (const std::bad_alloc&) {
    }
}

void CommonTree::ReleaseChildren() {
    std::vector<std::shared_ptr<ChildList>> pending;
    pending.push_back(std::move(*children_));
    while (!pending.empty()) {
        // The moved list dies at the end of each round. Children it alone owned have given up
        // their lists by then, so their destructors return at once.
        std::shared_ptr<ChildList> list = std::move(pending.back());
        pending.pop_back();
        for (TreePtr& child : *list) {
            // A child or list that someone else still holds must keep its content. In a chain with
            // one child per node, pending holds at most one list at a time.
            if (child.use_count() != 1) continue;
            auto* node = dynamic_cast<CommonTree*>(child.get());
            if (node && node->HasList() && node->List().use_count() == 1)
                pending.push_back(std::move(*node->children_));
        }
    }
}

const std::shared_ptr<ChildList>& CommonTree::List() const {
    static const std::shared_ptr<ChildList> kNoList;
    return children_ ? *children_ : kNoList;
}

void CommonTree::SetList(std::shared_ptr<ChildList> list) {
    if (children_)
        *children_ = std::move(list);
    else
        children_ = std::make_unique<std::shared_ptr<ChildList>>(std::move(list));
}

// The reference points into the list and goes stale when AddChild makes the list reallocate.
const TreePtr& CommonTree::GetChild(int i) const {
    if (i < 0 || i >= ChildCount()) return kNoTree;
    return (*List())[i];
}

TreePtr CommonTree::GetFirstChildWithType(int type) const {
    for (int i = 0; i < ChildCount(); ++i)
        if (GetChild(i)->TokenType() == type) return GetChild(i);
    return nullptr;
}

void CommonTree::AddChild(const TreePtr& t) {
    if (!t) return;
    if (t->IsNil()) {
        const auto& theirs = t->GetChildren();
        // Happens when a nil node is added again to the node that took over its list.
        if (HasList() && List() == theirs)
            throw std::runtime_error("attempt to add child list to itself");
        if (!theirs) return;
        if (HasList()) {
            // Copy first: the list may be appended to itself through another node.
            const ChildList added = *theirs;
            List()->insert(List()->end(), added.begin(), added.end());
        } else {
            // Both nodes now hold one list, so a later AddChild on either shows in both.
            SetList(theirs);
        }
        return;
    }
    if (!HasList()) {
        SetList(std::make_shared<ChildList>());
        List()->reserve(4);
    }
    List()->push_back(t);
}

int CommonTree::TokenStartIndex() const {
    if (startIndex_ == -1 && token_) return token_->TokenIndex();
    return startIndex_;
}

int CommonTree::TokenStopIndex() const {
    if (stopIndex_ == -1 && token_) return token_->TokenIndex();
    return stopIndex_;
}

// The copy shares the token; start and stop indices set on this node are not carried over.
TreePtr CommonTree::DupNode() const { return std::make_shared<CommonTree>(token_); }

TreePtr CommonTree::DupTree() const {
    TreePtr copy = DupNode();
    for (int i = 0; i < ChildCount(); ++i) copy->AddChild(GetChild(i)->DupTree());
    return copy;
}

int CommonTree::TokenType() const { return token_ ? token_->TokenType() : 0; }

int CommonTree::Line() const {
    if (token_ && token_->Line() != 0) return token_->Line();
    if (ChildCount() > 0) return GetChild(0)->Line();
    return 0;
}

int CommonTree::Column() const {
    if (token_ && token_->Column() != -1) return token_->Column();
    if (ChildCount() > 0) return GetChild(0)->Column();
    return 0;
}

std::string CommonTree::ToString() const {
    return token_ ? token_->Text() : std::string(kNilText);
}

std::string CommonTree::ToStringTree() const {
    std::string out;
    AppendTree(out);
    return out;
}

// A plus over 1 and 2 gives (+ 1 2), while a nil root over a and b gives just a b.
void CommonTree::AppendTree(std::string& out) const {
    if (ChildCount() == 0) {
        out += ToString();
        return;
    }
    if (!IsNil()) out += "(" + ToString() + " ";
    for (int i = 0; i < ChildCount(); ++i) {
        if (i > 0) out += ' ';
        auto* child = dynamic_cast<const CommonTree*>(GetChild(i).get());
        if (child)
            child->AppendTree(out);
        else
            out += GetChild(i)->ToStringTree();
    }
    if (!IsNil()) out += ")";
}

} // namespace bytrelle
