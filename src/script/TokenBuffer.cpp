#include "script/TokenBuffer.h"

#include "script/RecognizerConstants.h"

#include <algorithm>

namespace bytrelle {

TokenBuffer::TokenBuffer(std::shared_ptr<TokenSource> source)
    : source_(std::move(source)), ended_(source_ == nullptr) {}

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
            ended_ = true;
        } else if (!discarded_.count(t.TokenType())) {
            t.SetTokenIndex(size_);
            Append(std::move(t));
            return true;
        }
    }
    return false;
}

void TokenBuffer::Append(Token token) {
    if (size_ % kChunkSize == 0) {
        chunks_.push_back(std::make_shared<std::vector<Token>>());
        chunks_.back()->reserve(kChunkSize); // never grows past this, so never moves
    }
    chunks_.back()->push_back(std::move(token));
    ++size_;
}

std::shared_ptr<Token> TokenBuffer::Share(int i) const {
    const auto& chunk = chunks_[i / kChunkSize];
    return {chunk, &(*chunk)[i % kChunkSize]};
}

void TokenBuffer::ReleaseBefore(int i) {
    const int chunk = std::min(i, size_) / kChunkSize;
    for (int c = firstKept_ / kChunkSize; c < chunk; ++c) chunks_[c].reset();
    firstKept_ = std::max(firstKept_, chunk * kChunkSize);
}

} // namespace bytrelle
