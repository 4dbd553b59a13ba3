#include "script/TokenStream.h"

#include "script/RecognizerConstants.h"

#include <algorithm>

namespace bytrelle {

CommonTokenStream::CommonTokenStream(std::shared_ptr<bytrelle::TokenSource> source)
    : source_(std::move(source)) {}

void CommonTokenStream::FillIfNeeded() {
    if (position_ != -1) return;
    for (TokenPtr t = source_->NextToken(); t && t->TokenType() != kEOF; t = source_->NextToken()) {
        if (discard_.count(t->TokenType())) continue;
        t->SetTokenIndex(static_cast<int>(tokens_.size()));
        tokens_.push_back(std::move(t));
    }
    position_ = SkipOffChannelForward(0);
}

int CommonTokenStream::SkipOffChannelForward(int i) const {
    const int n = static_cast<int>(tokens_.size());
    while (i < n && tokens_[i]->Channel() != channel_) ++i;
    return std::min(i, n);
}

int CommonTokenStream::SkipOffChannelBackward(int i) const {
    while (i >= 0 && tokens_[i]->Channel() != channel_) --i;
    return i;
}

void CommonTokenStream::Consume() {
    FillIfNeeded();
    if (position_ < static_cast<int>(tokens_.size()))
        position_ = SkipOffChannelForward(position_ + 1);
}

TokenPtr CommonTokenStream::TokenAhead(int k) {
    FillIfNeeded();
    if (k == 0) return nullptr;
    if (k < 0) return LookBack(-k);
    const int n = static_cast<int>(tokens_.size());
    if (position_ + k - 1 >= n) return MakeEofToken();
    int i = position_;
    for (int step = 1; step < k; ++step) i = SkipOffChannelForward(i + 1);
    if (i >= n) return MakeEofToken();
    return tokens_[i];
}

TokenPtr CommonTokenStream::LookBack(int k) {
    if (position_ - k < 0) return nullptr;
    int i = position_;
    for (int step = 1; step <= k; ++step) {
        i = SkipOffChannelBackward(i - 1);
        if (i < 0) return nullptr;
    }
    return tokens_[i];
}

int CommonTokenStream::LookAhead(int i) {
    const TokenPtr t = TokenAhead(i);
    return t ? t->TokenType() : 0;
}

int CommonTokenStream::Mark() {
    FillIfNeeded();
    lastMarker_ = position_;
    return lastMarker_;
}

int CommonTokenStream::Index() {
    FillIfNeeded();
    return position_;
}

void CommonTokenStream::Seek(int index) {
    FillIfNeeded();
    position_ = index;
}

int CommonTokenStream::Size() {
    FillIfNeeded();
    return static_cast<int>(tokens_.size());
}

TokenPtr CommonTokenStream::Get(int i) {
    FillIfNeeded();
    if (i < 0 || i >= static_cast<int>(tokens_.size())) return nullptr;
    return tokens_[i];
}

std::string CommonTokenStream::ToString() {
    FillIfNeeded();
    return ToString(0, static_cast<int>(tokens_.size()) - 1);
}

std::string CommonTokenStream::ToString(int start, int stop) {
    FillIfNeeded();
    if (start < 0 || stop < 0) return {};
    stop = std::min(stop, static_cast<int>(tokens_.size()) - 1);
    std::string s;
    for (int i = start; i <= stop; ++i) s += tokens_[i]->Text();
    return s;
}

std::string CommonTokenStream::ToString(const TokenPtr& startToken,
                                              const TokenPtr& stopToken) {
    if (!startToken || !stopToken) return {};
    return ToString(startToken->TokenIndex(), stopToken->TokenIndex());
}

} // namespace bytrelle
