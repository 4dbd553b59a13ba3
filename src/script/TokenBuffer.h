#pragma once
// The tokens read from a token source, in order. They are read on demand, as far as a reader
// asks, and kept in fixed-size chunks: a token never moves once stored (pointers handed out
// stay valid), and growing never copies what is stored already.
#include "script/Token.h"
#include "script/TokenSource.h"

#include <memory>
#include <set>
#include <vector>

namespace bytrelle {

class TokenBuffer {
public:
    static constexpr int kChunkSize = 1024;

    explicit TokenBuffer(std::shared_ptr<TokenSource> source);

    // Reads until token i is stored or the source ends; whether token i exists.
    bool Load(int i);
    void LoadAll();
    // Tokens of the type are dropped as they are read.
    void Discard(int type) { discarded_.insert(type); }
    // The tokens stored so far.
    int Size() const { return size_; }
    Token& operator[](int i) { return chunks_[i / kChunkSize][i % kChunkSize]; }
    const Token& operator[](int i) const { return chunks_[i / kChunkSize][i % kChunkSize]; }
    const std::shared_ptr<TokenSource>& Source() const { return source_; }

private:
    bool ReadOne();
    void Append(Token token);

    std::shared_ptr<TokenSource> source_;
    std::set<int> discarded_;
    bool ended_ = false;
    std::vector<std::vector<Token>> chunks_;
    int size_ = 0;
};

} // namespace bytrelle
