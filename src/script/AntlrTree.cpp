/*
 * Implements a tree node that wraps a token and holds its children in a shared list. A nil node
 * serves as a bare list: adding it to another node hands over its children rather than the node.
 * Such a hand-over can leave two nodes owning one list, and the destructor checks for this before
 * taking the list apart. Position queries fall back from the token to the first child.
 */
#include "script/AntlrTree.h"

#include <stdexcept>

namespace bytrelle {
namespace {
// GetChild returns a reference, so a missing child needs an object that outlives the call.
const ITreePtr kNoTree;
const std::string kNilText = "nil";
} // namespace

TAntlrCommonTree::TAntlrCommonTree(ITokenPtr token) : token_(std::move(token)) {}

// Children are released level by level, so even a degenerate tree never unwinds the stack.
TAntlrCommonTree::~TAntlrCommonTree() {
    if (!children_ || children_.use_count() > 1) return;
    std::vector<std::shared_ptr<TChildList>> pending{std::move(children_)};
    while (!pending.empty()) {
        std::shared_ptr<TChildList> list = std::move(pending.back());
        pending.pop_back();
        for (ITreePtr& child : *list) {
            // A child held elsewhere lives on and needs its list. For the others an unshared list
            // is moved into pending, so their own destructors find nothing left and do not
            // recurse, even in a chain of 100000 nodes.
            if (child.use_count() != 1) continue;
            auto* node = dynamic_cast<TAntlrCommonTree*>(child.get());
            if (node && node->children_ && node->children_.use_count() == 1)
                pending.push_back(std::move(node->children_));
        }
    }
}

const ITreePtr& TAntlrCommonTree::GetChild(int i) const {
    if (!children_ || i < 0 || i >= static_cast<int>(children_->size())) return kNoTree;
    return (*children_)[i];
}

ITreePtr TAntlrCommonTree::GetFirstChildWithType(int type) const {
    for (int i = 0; i < ChildCount(); ++i)
        if ((*children_)[i]->TokenType() == type) return (*children_)[i];
    return nullptr;
}

void TAntlrCommonTree::AddChild(const ITreePtr& t) {
    if (!t) return;
    if (t->IsNil()) {
        const auto& theirs = t->GetChildren();
        if (children_ && children_ == theirs)
            throw std::runtime_error("attempt to add child list to itself");
        if (!theirs) return;
        if (children_) {
            // Copy first: the list may be appended to itself through another node.
            const TChildList added = *theirs;
            children_->insert(children_->end(), added.begin(), added.end());
        } else {
            // Shares the list instead of copying it, so a child later added through either node
            // shows up in both.
            children_ = theirs;
        }
        return;
    }
    if (!children_) {
        children_ = std::make_shared<TChildList>();
        children_->reserve(4);
    }
    children_->push_back(t);
}

int TAntlrCommonTree::TokenStartIndex() const {
    if (startIndex_ == -1 && token_) return token_->TokenIndex();
    return startIndex_;
}

int TAntlrCommonTree::TokenStopIndex() const {
    if (stopIndex_ == -1 && token_) return token_->TokenIndex();
    return stopIndex_;
}

// The copy shares the token and starts without children.
ITreePtr TAntlrCommonTree::DupNode() const { return std::make_shared<TAntlrCommonTree>(token_); }

ITreePtr TAntlrCommonTree::DupTree() const {
    ITreePtr copy = DupNode();
    for (int i = 0; i < ChildCount(); ++i) copy->AddChild((*children_)[i]->DupTree());
    return copy;
}

int TAntlrCommonTree::TokenType() const { return token_ ? token_->TokenType() : 0; }

int TAntlrCommonTree::Line() const {
    if (token_ && token_->Line() != 0) return token_->Line();
    if (ChildCount() > 0) return (*children_)[0]->Line();
    return 0;
}

int TAntlrCommonTree::Column() const {
    if (token_ && token_->Column() != -1) return token_->Column();
    if (ChildCount() > 0) return (*children_)[0]->Column();
    return 0;
}

const std::string& TAntlrCommonTree::ToString() const {
    return token_ ? token_->Text() : kNilText;
}

std::string TAntlrCommonTree::ToStringTree() const {
    std::string out;
    AppendTree(out);
    return out;
}

void TAntlrCommonTree::AppendTree(std::string& out) const {
    if (ChildCount() == 0) {
        out += ToString();
        return;
    }
    // A plus node over 1 and 2 prints as (+ 1 2); under a nil node the same children print as 1 2.
    if (!IsNil()) out += "(" + ToString() + " ";
    for (int i = 0; i < ChildCount(); ++i) {
        if (i > 0) out += ' ';
        auto* child = dynamic_cast<const TAntlrCommonTree*>((*children_)[i].get());
        if (child)
            child->AppendTree(out);
        else
            out += (*children_)[i]->ToStringTree();
    }
    if (!IsNil()) out += ")";
}

} // namespace bytrelle
