#pragma once
// The tokens read from a token source, in order. They are read on demand, as far as a reader
// asks, and kept in fixed-size chunks: a token never moves once stored (pointers handed out
// stay valid), and growing never copies what is stored already. A reader that will not look
// back lets go of the chunks behind it; a chunk lives on while a token of it is shared.
// A short text gets chunks no larger than its tokens need.
#include "script/Token.h"
#include "script/TokenSource.h"

#include <memory>
#include <set>
#include <vector>

namespace bytrelle {

class TokenBuffer {
public:
    static constexpr int kMaxChunkSize = 1024;

    // expectedTokens: how many tokens the source may give at most (a text of n characters
    // gives no more than n + 1); it only sizes the chunks.
    explicit TokenBuffer(std::shared_ptr<TokenSource> source, int expectedTokens = kMaxChunkSize);

    // Reads until token i is stored or the source ends; whether token i exists.
    bool Load(int i);
    void LoadAll();
    // Tokens of the type are dropped as they are read.
    void Discard(int type) { discarded_.insert(type); }
    // The tokens stored so far.
    int Size() const { return size_; }
    // Token i, stored and not let go of.
    Token& operator[](int i) { return (*chunks_[i >> chunkBits_])[i & chunkMask_]; }
    const Token& operator[](int i) const { return (*chunks_[i >> chunkBits_])[i & chunkMask_]; }
    // Token i, stored and not let go of, owning a share of its chunk.
    std::shared_ptr<Token> Share(int i) const;
    // Lets go of the whole chunks before token i: they are freed once no token of theirs is
    // shared, and those tokens cannot be read from the buffer any more.
    void ReleaseBefore(int i);
    // The first token that can still be read; 0 unless chunks were let go of.
    int FirstKept() const { return firstKept_; }
    const std::shared_ptr<TokenSource>& Source() const { return source_; }

private:
    bool ReadOne();
    void Append(Token token);

    std::shared_ptr<TokenSource> source_;
    int chunkBits_; // a chunk holds 2^chunkBits_ tokens
    int chunkMask_;
    std::set<int> discarded_;
    bool ended_ = false;
    std::vector<std::shared_ptr<std::vector<Token>>> chunks_;
    int size_ = 0;
    int firstKept_ = 0;
};

} // namespace bytrelle
