#include "script/TokenBuffer.h"

#include "script/RecognizerConstants.h"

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
        chunks_.emplace_back();
        chunks_.back().reserve(kChunkSize); // never grows past this, so never moves
    }
    chunks_.back().push_back(std::move(token));
    ++size_;
}

} // namespace bytrelle
