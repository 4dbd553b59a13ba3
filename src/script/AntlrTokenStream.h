/*
 * Declares the chain from token source to parser: a source yields tokens one at a time, a token
 * stream gives access to them by index or by distance, and the common stream joins the two. The
 * source is read on the first call that needs tokens, so DiscardTokenType has an effect only
 * before that.
 */
#pragma once
// The buffered token stream: fills once from its token source, keeps every token (hidden
// ones too) and hands the parser only the tokens of its channel.
#include "script/AntlrToken.h"
#include "script/IntStream.h"

#include <memory>
#include <set>
#include <vector>

namespace bytrelle {

class ITokenSource {
public:
    virtual ~ITokenSource() = default;
    virtual ITokenPtr NextToken() = 0;
    virtual void Reset() = 0;
};

class ITokenStream : public IIntStream {
public:
    virtual ITokenPtr TokenAhead(int k) = 0;
    virtual ITokenPtr Get(int i) = 0;
    virtual std::shared_ptr<ITokenSource> TokenSource() = 0;
    virtual std::string ToString() = 0;
    virtual std::string ToString(int start, int stop) = 0;
    virtual std::string ToString(const ITokenPtr& startToken, const ITokenPtr& stopToken) = 0;
    virtual void DiscardTokenType(int t) = 0;
};

class TAntlrCommonTokenStream : public ITokenStream {
public:
    explicit TAntlrCommonTokenStream(std::shared_ptr<ITokenSource> source);

    void Consume() override;
    int LookAhead(int i) override;
    int Mark() override;
    int Index() override;
    // A marker is simply a position, so rewinding is a seek and there is nothing to release.
    void Rewind(int marker) override { Seek(marker); }
    void Rewind() override { Seek(lastMarker_); }
    void Release(int) override {}
    void Seek(int index) override;
    int Size() override;

    ITokenPtr TokenAhead(int k) override;
    ITokenPtr Get(int i) override;
    std::shared_ptr<ITokenSource> TokenSource() override { return source_; }
    std::string ToString() override;
    std::string ToString(int start, int stop) override;
    std::string ToString(const ITokenPtr& startToken, const ITokenPtr& stopToken) override;
    void DiscardTokenType(int t) override { discard_.insert(t); }

private:
    void FillIfNeeded();
    int SkipOffChannelForward(int i) const;
    int SkipOffChannelBackward(int i) const;
    ITokenPtr LookBack(int k);

    std::shared_ptr<ITokenSource> source_;
    std::vector<ITokenPtr> tokens_;
    int channel_ = 0;
    std::set<int> discard_;
    // -1 means not filled yet; filling sets it to 0 or more, which stops a second read of the
    // source.
    int position_ = -1;
    // Kept by Mark for the Rewind without an argument; a later Mark overwrites it, so nested marks
    // need the other overload.
    int lastMarker_ = 0;
};

} // namespace bytrelle
