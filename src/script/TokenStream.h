#pragma once
// The buffered token stream: fills once from its token source, keeps every token (hidden
// ones too) and hands the parser only the tokens of its channel.
#include "script/Token.h"
#include "script/IntStream.h"

#include <memory>
#include <set>
#include <vector>

namespace bytrelle {

class TokenSource {
public:
    virtual ~TokenSource() = default;
    virtual TokenPtr NextToken() = 0;
    virtual void Reset() = 0;
};

class TokenStream : public IntStream {
public:
    virtual TokenPtr TokenAhead(int k) = 0;
    virtual TokenPtr Get(int i) = 0;
    virtual std::shared_ptr<bytrelle::TokenSource> TokenSource() = 0;
    virtual std::string ToString() = 0;
    virtual std::string ToString(int start, int stop) = 0;
    virtual std::string ToString(const TokenPtr& startToken, const TokenPtr& stopToken) = 0;
    virtual void DiscardTokenType(int t) = 0;
};

class CommonTokenStream : public TokenStream {
public:
    explicit CommonTokenStream(std::shared_ptr<bytrelle::TokenSource> source);

    void Consume() override;
    int LookAhead(int i) override;
    int Mark() override;
    int Index() override;
    void Rewind(int marker) override { Seek(marker); }
    void Rewind() override { Seek(lastMarker_); }
    void Release(int) override {}
    void Seek(int index) override;
    int Size() override;

    TokenPtr TokenAhead(int k) override;
    TokenPtr Get(int i) override;
    std::shared_ptr<bytrelle::TokenSource> TokenSource() override { return source_; }
    std::string ToString() override;
    std::string ToString(int start, int stop) override;
    std::string ToString(const TokenPtr& startToken, const TokenPtr& stopToken) override;
    void DiscardTokenType(int t) override { discard_.insert(t); }

private:
    void FillIfNeeded();
    int SkipOffChannelForward(int i) const;
    int SkipOffChannelBackward(int i) const;
    TokenPtr LookBack(int k);

    std::shared_ptr<bytrelle::TokenSource> source_;
    std::vector<TokenPtr> tokens_;
    int channel_ = 0;
    std::set<int> discard_;
    int position_ = -1;
    int lastMarker_ = 0;
};

} // namespace bytrelle
