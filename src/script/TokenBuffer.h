#pragma once
// Every token of a script, in order, stored in fixed-size chunks: a token never moves once
// stored (handed-out pointers stay valid), and growing never copies what is already stored.
#include "script/Token.h"

#include <memory>
#include <vector>

namespace bytrelle {

class TokenBuffer {
public:
    static constexpr int kChunkSize = 4096;

    void Append(Token token);
    int Size() const { return size_; }
    Token& operator[](int i) { return chunks_[i / kChunkSize][i % kChunkSize]; }
    const Token& operator[](int i) const { return chunks_[i / kChunkSize][i % kChunkSize]; }

private:
    std::vector<std::vector<Token>> chunks_;
    int size_ = 0;
};

} // namespace bytrelle
