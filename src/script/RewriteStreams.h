/*
 * Keeps the collected elements in a list with a cursor, while subclasses decide how an element
 * becomes a tree and how it is copied. The token stream overrides both steps and draws through
 * NextElement directly; the subtree stream copies whole trees through the shared adaptor and can
 * also give single nodes. ShouldCopy is the test for whether a draw has to be a duplicate.
 */
#pragma once
// Element streams that tree rewriting draws from: the tokens or subtrees a rule collected,
// taken in order; a stream of one element may be drawn again and again (copies after the first).
#include "script/TreeAdaptor.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace bytrelle {

class RewriteCardinalityException : public std::runtime_error {
public:
    // The description serves twice: it is the whole what() text, and it stays readable as
    // ElementDescription.
    explicit RewriteCardinalityException(const std::string& description)
        : std::runtime_error(description), ElementDescription(description) {}
    std::string ElementDescription;
};

// A handler for RewriteCardinalityException also catches this type, so a handler meant for empty
// streams alone has to stand before it.
class RewriteEmptyStreamException : public RewriteCardinalityException {
public:
    using RewriteCardinalityException::RewriteCardinalityException;
};

using RewriteElement = std::variant<TokenPtr, TreePtr>;

class RewriteRuleElementStream {
public:
    RewriteRuleElementStream(std::shared_ptr<TreeAdaptor> adaptor, std::string description);
    RewriteRuleElementStream(std::shared_ptr<TreeAdaptor> adaptor, std::string description,
                              const RewriteElement& first);
    virtual ~RewriteRuleElementStream() = default;

    virtual TreePtr Dup(const TreePtr& el) = 0;
    virtual TreePtr ToTree(const RewriteElement& el);
    virtual TreePtr NextTree();
    void Reset();
    void Add(const RewriteElement& el);
    // Compares the cursor with the list and nothing else: with one element and the cursor at 1
    // this is false, although ShouldCopy is then true.
    bool HasNext() const { return cursor_ < Size(); }
    int Size() const { return static_cast<int>(elements_.size()); }
    const std::string& Description() const { return description_; }

protected:
    TreePtr NextElement();
    // With one element, cursor 0 gives false and cursor 1 gives true. With two elements, a cursor
    // of 2 does not ask for a copy; only dirty_ does, whatever the cursor.
    bool ShouldCopy() const { return dirty_ || (cursor_ >= Size() && Size() == 1); }

    std::shared_ptr<TreeAdaptor> adaptor_;

private:
    std::vector<RewriteElement> elements_;
    std::string description_;
    int cursor_ = 0;
    bool dirty_ = false;
};

class RewriteRuleTokenStream : public RewriteRuleElementStream {
public:
    using RewriteRuleElementStream::RewriteRuleElementStream;
    TreePtr Dup(const TreePtr& el) override;
    TreePtr ToTree(const RewriteElement& el) override;
    TreePtr NextTree() override { return NextElement(); }
};

class RewriteRuleSubtreeStream : public RewriteRuleElementStream {
public:
    using RewriteRuleElementStream::RewriteRuleElementStream;
    TreePtr Dup(const TreePtr& el) override { return adaptor_->DupTree(el); }
    TreePtr NextNode();
};

} // namespace bytrelle
