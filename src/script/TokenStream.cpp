#include "script/TokenStream.h"

#include "script/RecognizerConstants.h"

#include <algorithm>

namespace bytrelle {

CommonTokenStream::CommonTokenStream(std::shared_ptr<bytrelle::TokenSource> source)
    : source_(std::move(source)) {}

void CommonTokenStream::FillIfNeeded() {
    if (position_ != -1) return;
    for (Token t = source_->NextToken(); t.TokenType() != kEOF; t = source_->NextToken()) {
        if (discard_.count(t.TokenType())) continue;
        t.SetTokenIndex(tokens_->Size());
        tokens_->Append(std::move(t));
    }
    position_ = SkipOffChannelForward(0);
}

int CommonTokenStream::SkipOffChannelForward(int i) const {
    const int n = tokens_->Size();
    while (i < n && (*tokens_)[i].Channel() != channel_) ++i;
    return std::min(i, n);
}

int CommonTokenStream::SkipOffChannelBackward(int i) const {
    while (i >= 0 && (*tokens_)[i].Channel() != channel_) --i;
    return i;
}

void CommonTokenStream::Consume() {
    FillIfNeeded();
    if (position_ < tokens_->Size()) position_ = SkipOffChannelForward(position_ + 1);
}

int CommonTokenStream::IndexAhead(int k) const {
    const int n = tokens_->Size();
    if (k < 0) {
        if (position_ + k < 0) return -1;
        int i = position_;
        for (int step = 1; step <= -k && i >= 0; ++step) i = SkipOffChannelBackward(i - 1);
        return i;
    }
    if (position_ + k - 1 >= n) return n;
    int i = position_;
    for (int step = 1; step < k; ++step) i = SkipOffChannelForward(i + 1);
    return std::min(i, n);
}

TokenPtr CommonTokenStream::TokenAhead(int k) {
    FillIfNeeded();
    if (k == 0) return nullptr;
    const int i = IndexAhead(k);
    if (i < 0) return nullptr;
    if (i >= tokens_->Size()) return MakeEofToken();
    return Share(i);
}

int CommonTokenStream::LookAhead(int k) {
    FillIfNeeded();
    if (k == 0) return 0;
    const int i = IndexAhead(k);
    if (i < 0) return 0;
    if (i >= tokens_->Size()) return kEOF;
    return (*tokens_)[i].TokenType();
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
    return tokens_->Size();
}

TokenPtr CommonTokenStream::Get(int i) {
    FillIfNeeded();
    if (i < 0 || i >= tokens_->Size()) return nullptr;
    return Share(i);
}

std::string CommonTokenStream::ToString() {
    FillIfNeeded();
    return ToString(0, tokens_->Size() - 1);
}

std::string CommonTokenStream::ToString(int start, int stop) {
    FillIfNeeded();
    if (start < 0 || stop < 0) return {};
    stop = std::min(stop, tokens_->Size() - 1);
    std::string s;
    for (int i = start; i <= stop; ++i) s += (*tokens_)[i].Text();
    return s;
}

std::string CommonTokenStream::ToString(const TokenPtr& startToken,
                                              const TokenPtr& stopToken) {
    if (!startToken || !stopToken) return {};
    return ToString(startToken->TokenIndex(), stopToken->TokenIndex());
}

} // namespace bytrelle
