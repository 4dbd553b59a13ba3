/*
 * Collects the elements matched for a rewrite and hands them out as trees, one per call.
 * NextElement moves the cursor and enforces the count, while the virtual ToTree and Dup let token
 * and subtree streams differ in how an element becomes a tree.
 */
#include "script/RewriteStreams.h"

namespace bytrelle {
namespace {
bool IsAbsent(const RewriteElement& el) {
    return std::visit([](const auto& p) { return p == nullptr; }, el);
}
} // namespace

RewriteRuleElementStream::RewriteRuleElementStream(std::shared_ptr<TreeAdaptor> adaptor,
                                                     std::string description)
    : adaptor_(std::move(adaptor)), description_(std::move(description)) {}

RewriteRuleElementStream::RewriteRuleElementStream(std::shared_ptr<TreeAdaptor> adaptor,
                                                     std::string description,
                                                     const RewriteElement& first)
    : RewriteRuleElementStream(std::move(adaptor), std::move(description)) {
    Add(first);
}

TreePtr RewriteRuleElementStream::ToTree(const RewriteElement& el) {
    return std::get<TreePtr>(el);
}

void RewriteRuleElementStream::Reset() {
    cursor_ = 0;
    dirty_ = true;
}

void RewriteRuleElementStream::Add(const RewriteElement& el) {
    // Null elements are dropped, so they never count towards the size.
    if (!IsAbsent(el)) elements_.push_back(el);
}

TreePtr RewriteRuleElementStream::NextElement() {
    const int n = Size();
    if (n == 0) throw RewriteEmptyStreamException(description_);
    if (cursor_ < n) return ToTree(elements_[cursor_++]);
    // A single element may be asked for repeatedly; with three elements, the fourth call throws.
    if (n == 1) return ToTree(elements_[0]);
    throw RewriteCardinalityException(description_);
}

TreePtr RewriteRuleElementStream::NextTree() {
    // Decided before NextElement advances cursor_.
    const bool copy = ShouldCopy();
    TreePtr el = NextElement();
    return copy ? Dup(el) : el;
}

TreePtr RewriteRuleTokenStream::Dup(const TreePtr&) {
    // ToTree already creates a node from the token on each call, so there is no tree to copy.
    throw std::runtime_error("dup can't be called for a token stream.");
}

TreePtr RewriteRuleTokenStream::ToTree(const RewriteElement& el) {
    return adaptor_->Create(std::get<TokenPtr>(el));
}

TreePtr RewriteRuleSubtreeStream::NextNode() {
    const bool copy = ShouldCopy();
    TreePtr el = NextElement();
    return copy ? adaptor_->DupNode(el) : el;
}

} // namespace bytrelle
