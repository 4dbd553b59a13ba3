/*
 * Defines one cursor over a list of elements and two variants that differ in how a drawn element
 * becomes a tree. The token variant builds a node from the token on each draw, so it has no use
 * for copies. The subtree variant passes out the collected tree itself and must copy it when it is
 * drawn again. Reset starts a new pass over the same elements.
 */
#pragma once
// Element streams that tree rewriting draws from: the tokens or subtrees a rule collected,
// taken in order; a stream of one element may be drawn again and again (copies after the first).
#include "script/AntlrTreeAdaptor.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace bytrelle {

class ERewriteCardinalityException : public std::runtime_error {
public:
    explicit ERewriteCardinalityException(const std::string& description)
        : std::runtime_error(description), ElementDescription(description) {}
    std::string ElementDescription;
};

// Derives from the cardinality error, so a handler for that one catches an empty stream too.
class ERewriteEmptyStreamException : public ERewriteCardinalityException {
public:
    using ERewriteCardinalityException::ERewriteCardinalityException;
};

using TRewriteElement = std::variant<ITokenPtr, ITreePtr>;

class TRewriteRuleElementStream {
public:
    TRewriteRuleElementStream(std::shared_ptr<ITreeAdaptor> adaptor, std::string description);
    TRewriteRuleElementStream(std::shared_ptr<ITreeAdaptor> adaptor, std::string description,
                              const TRewriteElement& first);
    virtual ~TRewriteRuleElementStream() = default;

    virtual ITreePtr Dup(const ITreePtr& el) = 0;
    // The default expects a subtree; a token element would make std::get throw, which is why the
    // token stream overrides this.
    virtual ITreePtr ToTree(const TRewriteElement& el);
    virtual ITreePtr NextTree();
    void Reset();
    void Add(const TRewriteElement& el);
    // False once a single element has been drawn, although NextTree would still return it.
    bool HasNext() const { return cursor_ < Size(); }
    int Size() const { return static_cast<int>(elements_.size()); }
    const std::string& Description() const { return description_; }

protected:
    ITreePtr NextElement();
    bool ShouldCopy() const { return dirty_ || (cursor_ >= Size() && Size() == 1); }

    std::shared_ptr<ITreeAdaptor> adaptor_;

private:
    std::vector<TRewriteElement> elements_;
    std::string description_;
    int cursor_ = 0;
    // Set by Reset and never cleared, so from then on ShouldCopy is true for the life of the
    // stream.
    bool dirty_ = false;
};

class TRewriteRuleTokenStream : public TRewriteRuleElementStream {
public:
    using TRewriteRuleElementStream::TRewriteRuleElementStream;
    ITreePtr Dup(const ITreePtr& el) override;
    ITreePtr ToTree(const TRewriteElement& el) override;
    ITreePtr NextTree() override { return NextElement(); }
};

class TRewriteRuleSubtreeStream : public TRewriteRuleElementStream {
public:
    using TRewriteRuleElementStream::TRewriteRuleElementStream;
    ITreePtr Dup(const ITreePtr& el) override { return adaptor_->DupTree(el); }
    ITreePtr NextNode();
};

} // namespace bytrelle
