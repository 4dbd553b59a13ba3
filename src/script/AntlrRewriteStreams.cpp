/*
 * Hands out collected tokens or subtrees as tree nodes during rewriting. Add fills the list,
 * NextElement moves the cursor over it, and ToTree makes a tree from what was drawn. NextTree and
 * NextNode add a copy where the same node could otherwise be used twice.
 */
#include "script/AntlrRewriteStreams.h"

namespace bytrelle {
namespace {
bool IsAbsent(const TRewriteElement& el) {
    return std::visit([](const auto& p) { return p == nullptr; }, el);
}
} // namespace

TRewriteRuleElementStream::TRewriteRuleElementStream(std::shared_ptr<ITreeAdaptor> adaptor,
                                                     std::string description)
    : adaptor_(std::move(adaptor)), description_(std::move(description)) {}

TRewriteRuleElementStream::TRewriteRuleElementStream(std::shared_ptr<ITreeAdaptor> adaptor,
                                                     std::string description,
                                                     const TRewriteElement& first)
    : TRewriteRuleElementStream(std::move(adaptor), std::move(description)) {
    Add(first);
}

ITreePtr TRewriteRuleElementStream::ToTree(const TRewriteElement& el) {
    return std::get<ITreePtr>(el);
}

void TRewriteRuleElementStream::Reset() {
    cursor_ = 0;
    // Earlier draws may already hang in a tree, so subtrees drawn after a reset are copied.
    dirty_ = true;
}

void TRewriteRuleElementStream::Add(const TRewriteElement& el) {
    if (!IsAbsent(el)) elements_.push_back(el);
}

ITreePtr TRewriteRuleElementStream::NextElement() {
    // Two elements give two draws and the third throws; a single element is returned again without
    // limit.
    const int n = Size();
    if (n == 0) throw ERewriteEmptyStreamException(description_);
    if (cursor_ < n) return ToTree(elements_[cursor_++]);
    if (n == 1) return ToTree(elements_[0]);
    throw ERewriteCardinalityException(description_);
}

ITreePtr TRewriteRuleElementStream::NextTree() {
    // Asked before the draw, since NextElement moves the cursor: with one element, asking
    // afterwards would see cursor 1 of 1 and copy even the first draw.
    const bool copy = ShouldCopy();
    ITreePtr el = NextElement();
    return copy ? Dup(el) : el;
}

ITreePtr TRewriteRuleTokenStream::Dup(const ITreePtr&) {
    throw std::runtime_error("dup can't be called for a token stream.");
}

ITreePtr TRewriteRuleTokenStream::ToTree(const TRewriteElement& el) {
    return adaptor_->Create(std::get<ITokenPtr>(el));
}

ITreePtr TRewriteRuleSubtreeStream::NextNode() {
    const bool copy = ShouldCopy();
    ITreePtr el = NextElement();
    return copy ? adaptor_->DupNode(el) : el;
}

} // namespace bytrelle
