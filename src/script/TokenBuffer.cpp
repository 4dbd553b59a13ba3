/*
 * Pulls tokens from the source one by one and stores them in chunks whose size is a power of two,
 * so that a shift finds the chunk and a mask the slot. Indexes count stored tokens only, and the
 * end-of-input token is not stored; it just stops the reading.
 */
#include "script/TokenBuffer.h"

#include "script/RecognizerConstants.h"

#include <algorithm>
#include <bit>

namespace bytrelle {

// An estimate of 100 rounds up to 128: 7 bits and a mask of 127. Without a source the buffer
// starts out ended.
TokenBuffer::TokenBuffer(std::shared_ptr<TokenSource> source, int expectedTokens)
    : source_(std::move(source)),
      chunkBits_(std::countr_zero(std::bit_ceil(
          static_cast<unsigned>(std::clamp(expectedTokens, 16, kMaxChunkSize))))),
      chunkMask_((1 << chunkBits_) - 1), ended_(source_ == nullptr) {}

bool TokenBuffer::Load(int i) {
    while (size_ <= i && ReadOne()) {}
    return i >= 0 && i < size_;
}

void TokenBuffer::LoadAll() {
    while (ReadOne()) {}
}

// Stores the next token of the source that is not discarded; false at the end.
bool TokenBuffer::ReadOne() {
    while (!ended_) {
        Token t = source_->NextToken();
        if (t.TokenType() == kEOF) {
            // Remembered, so the source is not asked again after its end.
            ended_ = true;
        } else if (!discarded_.count(t.TokenType())) {
            // Numbered on storing, so discarded tokens leave no gaps and the index matches the
            // slot.
            t.SetTokenIndex(size_);
            Append(std::move(t));
            return true;
        }
    }
    return false;
}

void TokenBuffer::Append(Token token) {
    if ((size_ & chunkMask_) == 0) {
        chunks_.push_back(std::make_shared<std::vector<Token>>());
        chunks_.back()->reserve(chunkMask_ + 1); // never grows past this, so never moves
    }
    chunks_.back()->push_back(std::move(token));
    ++size_;
}

std::shared_ptr<Token> TokenBuffer::Share(int i) const {
    const auto& chunk = chunks_[i >> chunkBits_];
    // The pointer aims at the token but shares ownership of its whole chunk.
    return {chunk, &(*chunk)[i & chunkMask_]};
}

void TokenBuffer::ReleaseBefore(int i) {
    const int chunk = std::min(i, size_) >> chunkBits_;
    // With chunks of 128 and i = 300, chunks 0 and 1 go and firstKept_ becomes 256. Their slots
    // stay as null pointers, so later indexes still find their chunk.
    for (int c = firstKept_ >> chunkBits_; c < chunk; ++c) chunks_[c].reset();
    firstKept_ = std::max(firstKept_, chunk << chunkBits_);
}

} // namespace bytrelle
