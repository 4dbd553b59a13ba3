#pragma once
// The buffered token stream: fills once from its token source, keeps every token (hidden
// ones too) and hands the parser only the tokens of its channel. Tokens handed out share
// ownership of the whole buffer, so they live as long as anyone holds one.
#include "script/Token.h"
#include "script/TokenBuffer.h"
#include "script/IntStream.h"

#include <memory>
#include <set>

namespace bytrelle {

class TokenSource {
public:
    virtual ~TokenSource() = default;
    // The next token; one of type kEOF at the end of input.
    virtual Token NextToken() = 0;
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
    // Where the token k ahead (k > 0) or behind (k < 0) stands; Size() past the end, -1
    // before the start.
    int IndexAhead(int k) const;
    TokenPtr Share(int i) const { return TokenPtr(tokens_, &(*tokens_)[i]); }

    std::shared_ptr<bytrelle::TokenSource> source_;
    std::shared_ptr<TokenBuffer> tokens_ = std::make_shared<TokenBuffer>();
    int channel_ = 0;
    std::set<int> discard_;
    int position_ = -1;
    int lastMarker_ = 0;
};

} // namespace bytrelle
