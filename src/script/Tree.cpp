#include "script/Tree.h"

#include <stdexcept>

namespace bytrelle {
namespace {
const TreePtr kNoTree;
constexpr const char* kNilText = "nil";
} // namespace

CommonTree::CommonTree(TokenPtr token) : token_(std::move(token)) {}

// Children are released level by level, so even a degenerate tree never unwinds the stack.
CommonTree::~CommonTree() {
    if (!children_ || children_.use_count() > 1) return;
    std::vector<std::shared_ptr<ChildList>> pending{std::move(children_)};
    while (!pending.empty()) {
        std::shared_ptr<ChildList> list = std::move(pending.back());
        pending.pop_back();
        for (TreePtr& child : *list) {
            if (child.use_count() != 1) continue;
            auto* node = dynamic_cast<CommonTree*>(child.get());
            if (node && node->children_ && node->children_.use_count() == 1)
                pending.push_back(std::move(node->children_));
        }
    }
}

const TreePtr& CommonTree::GetChild(int i) const {
    if (!children_ || i < 0 || i >= static_cast<int>(children_->size())) return kNoTree;
    return (*children_)[i];
}

TreePtr CommonTree::GetFirstChildWithType(int type) const {
    for (int i = 0; i < ChildCount(); ++i)
        if ((*children_)[i]->TokenType() == type) return (*children_)[i];
    return nullptr;
}

void CommonTree::AddChild(const TreePtr& t) {
    if (!t) return;
    if (t->IsNil()) {
        const auto& theirs = t->GetChildren();
        if (children_ && children_ == theirs)
            throw std::runtime_error("attempt to add child list to itself");
        if (!theirs) return;
        if (children_) {
            // Copy first: the list may be appended to itself through another node.
            const ChildList added = *theirs;
            children_->insert(children_->end(), added.begin(), added.end());
        } else {
            children_ = theirs;
        }
        return;
    }
    if (!children_) {
        children_ = std::make_shared<ChildList>();
        children_->reserve(4);
    }
    children_->push_back(t);
}

int CommonTree::TokenStartIndex() const {
    if (startIndex_ == -1 && token_) return token_->TokenIndex();
    return startIndex_;
}

int CommonTree::TokenStopIndex() const {
    if (stopIndex_ == -1 && token_) return token_->TokenIndex();
    return stopIndex_;
}

TreePtr CommonTree::DupNode() const { return std::make_shared<CommonTree>(token_); }

TreePtr CommonTree::DupTree() const {
    TreePtr copy = DupNode();
    for (int i = 0; i < ChildCount(); ++i) copy->AddChild((*children_)[i]->DupTree());
    return copy;
}

int CommonTree::TokenType() const { return token_ ? token_->TokenType() : 0; }

int CommonTree::Line() const {
    if (token_ && token_->Line() != 0) return token_->Line();
    if (ChildCount() > 0) return (*children_)[0]->Line();
    return 0;
}

int CommonTree::Column() const {
    if (token_ && token_->Column() != -1) return token_->Column();
    if (ChildCount() > 0) return (*children_)[0]->Column();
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

void CommonTree::AppendTree(std::string& out) const {
    if (ChildCount() == 0) {
        out += ToString();
        return;
    }
    if (!IsNil()) out += "(" + ToString() + " ";
    for (int i = 0; i < ChildCount(); ++i) {
        if (i > 0) out += ' ';
        auto* child = dynamic_cast<const CommonTree*>((*children_)[i].get());
        if (child)
            child->AppendTree(out);
        else
            out += (*children_)[i]->ToStringTree();
    }
    if (!IsNil()) out += ")";
}

} // namespace bytrelle
