#pragma once
// The buffered token stream: reads tokens from its source as far as the parser looks ahead,
// keeps every token read (hidden ones too) and hands the parser only the tokens of its
// channel. Tokens handed out share ownership of their part of the buffer, so they live as long
// as anyone holds one.
#include "script/IntStream.h"
#include "script/Token.h"
#include "script/TokenBuffer.h"
#include "script/TokenSource.h"

#include <memory>

namespace bytrelle {

class TokenStream : public IntStream {
public:
    virtual TokenPtr TokenAhead(int k) = 0;
    // Token i; nothing when it was not read or was let go of.
    virtual TokenPtr Get(int i) = 0;
    virtual std::shared_ptr<bytrelle::TokenSource> TokenSource() = 0;
    virtual std::string ToString() = 0;
    virtual std::string ToString(int start, int stop) = 0;
    virtual std::string ToString(const TokenPtr& startToken, const TokenPtr& stopToken) = 0;
    virtual void DiscardTokenType(int t) = 0;
    // The reader will not look further back than the previous token: what stands before it
    // may be let go of.
    virtual void ReleaseBehind() = 0;
};

class CommonTokenStream : public TokenStream {
public:
    explicit CommonTokenStream(std::shared_ptr<bytrelle::TokenSource> source);
    // A stream over the tokens of another stream, read or still to be read: it starts at the
    // first token, and both read on from the same source.
    explicit CommonTokenStream(std::shared_ptr<TokenBuffer> tokens);

    void Consume() override;
    int LookAhead(int i) override;
    int Mark() override;
    int Index() override;
    void Rewind(int marker) override { Seek(marker); }
    void Rewind() override { Seek(lastMarker_); }
    void Release(int) override {}
    void Seek(int index) override;
    // Every token of the source: the stream reads to its end first.
    int Size() override;

    TokenPtr TokenAhead(int k) override;
    TokenPtr Get(int i) override;
    std::shared_ptr<bytrelle::TokenSource> TokenSource() override { return tokens_->Source(); }
    std::string ToString() override;
    std::string ToString(int start, int stop) override;
    std::string ToString(const TokenPtr& startToken, const TokenPtr& stopToken) override;
    void DiscardTokenType(int t) override { tokens_->Discard(t); }
    void ReleaseBehind() override;
    const std::shared_ptr<TokenBuffer>& Tokens() const { return tokens_; }

private:
    void StartIfNeeded();
    int SkipOffChannelForward(int i);
    int SkipOffChannelBackward(int i) const;
    // Where the token k ahead (k > 0) or behind (k < 0) stands; the number of tokens when the
    // source ends before it, -1 before the start.
    int IndexAhead(int k);

    std::shared_ptr<TokenBuffer> tokens_;
    int channel_ = 0;
    int position_ = -1;
    int lastMarker_ = 0;
};

} // namespace bytrelle
